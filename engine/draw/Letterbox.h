#pragma once
// Where the game's 16:9 design view sits in the window: as large as fits inside the safe area
// (the window less a notch's or rounded corners' insets), centred in it. What lies around the
// view shows each scene's background. Window points are fractions with the origin top-left;
// design points are in the 1920 x 1080 design units, origin bottom-left, y up.
#include "engine/core/Math.h"

namespace engine {

inline constexpr Vec2 kDesignSize{1920, 1080};

/// What a notch or rounded corners take from each edge of the window: left and right as
/// fractions of its width, top and bottom of its height.
struct SafeInsets {
    float left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const SafeInsets&) const = default;
};

/// A box in window fractions, origin top-left.
struct WindowBox {
    float x = 0, y = 0, width = 1, height = 1;
};

/// Window fractions of a point in design units.
Vec2 DesignToWindow(Vec2 design);
Vec2 WindowToDesign(Vec2 window);
/// The window's aspect, set by the video backend.
void SetWindowAspect(float widthOverHeight);
/// The safe area's insets; ones that leave no room (or are not numbers) count as none.
void SetSafeInsets(SafeInsets insets);
SafeInsets CurrentSafeInsets();
/// The view in window fractions.
WindowBox ViewInWindow();

/// A box in whole pixels, origin top-left.
struct PixelBox {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const PixelBox&) const = default;
};
/// The largest 16:9 box of whole pixels that fits in `safe`, centred in it.
PixelBox ViewInPixels(PixelBox safe);
/// The safe area of a `width` x `height` output for the current insets.
PixelBox SafeAreaInPixels(int width, int height);

}  // namespace engine
