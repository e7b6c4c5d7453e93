/*
 * Places the 16:9 view inside the window's safe area and converts points between window fractions
 * and design units. The window's aspect and the safe insets are shared state for the whole
 * program. The conversions work the view out afresh on each call, so a new aspect or inset counts
 * from the next call on.
 */
#include "engine/draw/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kDesignAspect = kDesignSize.x / kDesignSize.y;
float windowAspect = kDesignAspect;
SafeInsets safeInsets;

bool Usable(const SafeInsets& s) {
    for (float v : {s.left, s.top, s.right, s.bottom})
        if (!std::isfinite(v) || v < 0) return false;
    // A sliver is still a place to play in; nothing at all is not.
    return s.left + s.right < 0.9f && s.top + s.bottom < 0.9f;
}

}  // namespace

WindowBox ViewInWindow() {
    const float safeWidth = 1 - safeInsets.left - safeInsets.right;
    const float safeHeight = 1 - safeInsets.top - safeInsets.bottom;
    // Width and height fractions have different units, so the window's aspect brings them
    // together. Without insets, an aspect of 2 gives a view of height 1, width 0.889 and x 0.056.
    const float safeAspect = windowAspect * safeWidth / safeHeight;
    WindowBox box;
    if (safeAspect > kDesignAspect) {
        box.height = safeHeight;
        box.width = safeWidth * kDesignAspect / safeAspect;
    } else {
        box.width = safeWidth;
        box.height = safeHeight * safeAspect / kDesignAspect;
    }
    box.x = safeInsets.left + (safeWidth - box.width) / 2;
    box.y = safeInsets.top + (safeHeight - box.height) / 2;
    return box;
}

Vec2 DesignToWindow(Vec2 design) {
    const WindowBox view = ViewInWindow();
    const float u = design.x / kDesignSize.x;
    const float v = 1 - design.y / kDesignSize.y;
    return {view.x + u * view.width, view.y + v * view.height};
}

// Nothing is clamped: in that window of aspect 2, x = 0 lies in the left bar and gives -120.
Vec2 WindowToDesign(Vec2 window) {
    const WindowBox view = ViewInWindow();
    const float u = (window.x - view.x) / view.width;
    const float v = (window.y - view.y) / view.height;
    return {u * kDesignSize.x, (1 - v) * kDesignSize.y};
}

void SetWindowAspect(float widthOverHeight) {
    // A bad value, NaN included, keeps the last good aspect.
    if (widthOverHeight > 0 && std::isfinite(widthOverHeight)) windowAspect = widthOverHeight;
}

void SetSafeInsets(SafeInsets insets) {
    safeInsets = Usable(insets) ? insets : SafeInsets{};
}

SafeInsets CurrentSafeInsets() {
    return safeInsets;
}

PixelBox SafeAreaInPixels(int width, int height) {
    const auto share = [](float fraction, int size) {
        return static_cast<int>(std::lround(fraction * static_cast<float>(size)));
    };
    const int left = share(safeInsets.left, width), right = share(safeInsets.right, width);
    const int top = share(safeInsets.top, height), bottom = share(safeInsets.bottom, height);
    return {left, top, std::max(width - left - right, 1), std::max(height - top - bottom, 1)};
}

PixelBox ViewInPixels(PixelBox safe) {
    // A 2000 x 900 area would need 1125 rows at full width, so the view becomes 1600 x 900,
    // starting 200 pixels in.
    const int w = std::max(safe.width, 1), h = std::max(safe.height, 1);
    int vw = w, vh = static_cast<int>(std::lround(static_cast<float>(w) / kDesignAspect));
    if (vh > h) {
        vh = h;
        vw = static_cast<int>(std::lround(static_cast<float>(h) * kDesignAspect));
    }
    return {safe.x + (w - vw) / 2, safe.y + (h - vh) / 2, vw, vh};
}

}  // namespace engine
