/*
 * Gives neutral results: rectangles are empty, input changes nothing, and points convert between
 * canvas and window unchanged. Fill and At return the object they were called on, so calls can be
 * chained.
 */
#include "engine/UI.h"

namespace engine {

Rect RectTransform::rect() const {
    return {};
}
Rect RectTransform::drawnRect() const {
    return {};
}
RectTransform& RectTransform::Fill() {
    return *this;
}
RectTransform& RectTransform::At(Vec2, Vec2, Vec2) {
    return *this;
}
void Text::ForceLayout() {}
std::uint64_t Text::version() const {
    return 0;
}
void UISystem::HandleInput(const InputEvent&) {}
void UISystem::Forget(GameObject&) {}
Vec2 UISystem::CanvasToWindow(Vec2 canvas) {
    return canvas;
}
Vec2 UISystem::WindowToCanvas(Vec2 window) {
    return window;
}
void UISystem::SetWindowAspect(float) {}

}  // namespace engine
