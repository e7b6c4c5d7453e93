#include "engine/draw/Letterbox.h"

#include <cmath>

namespace engine {

namespace {

constexpr float kDesignAspect = kDesignSize.x / kDesignSize.y;
float windowAspect = kDesignAspect;

// Fraction of the window's width and height that the letterboxed view covers.
Vec2 ViewShare() {
    if (windowAspect > kDesignAspect) return {kDesignAspect / windowAspect, 1};
    return {1, windowAspect / kDesignAspect};
}

}  // namespace

Vec2 DesignToWindow(Vec2 design) {
    const Vec2 share = ViewShare();
    const float u = design.x / kDesignSize.x;
    const float v = 1 - design.y / kDesignSize.y;
    return {(1 - share.x) / 2 + u * share.x, (1 - share.y) / 2 + v * share.y};
}

Vec2 WindowToDesign(Vec2 window) {
    const Vec2 share = ViewShare();
    const float u = (window.x - (1 - share.x) / 2) / share.x;
    const float v = (window.y - (1 - share.y) / 2) / share.y;
    return {u * kDesignSize.x, (1 - v) * kDesignSize.y};
}

void SetWindowAspect(float widthOverHeight) {
    if (widthOverHeight > 0 && std::isfinite(widthOverHeight)) windowAspect = widthOverHeight;
}

}  // namespace engine
