#pragma once
// Where the game's 16:9 design view sits in the window: centred, as large as fits, bars
// around it. Window points are fractions with the origin top-left; design points are in the
// 1920 x 1080 design units, origin bottom-left, y up.
#include "engine/core/Math.h"

namespace engine {

inline constexpr Vec2 kDesignSize{1920, 1080};

/// Window fractions of a point in design units.
Vec2 DesignToWindow(Vec2 design);
Vec2 WindowToDesign(Vec2 window);
/// The window's aspect, set by the video backend.
void SetWindowAspect(float widthOverHeight);

}  // namespace engine
