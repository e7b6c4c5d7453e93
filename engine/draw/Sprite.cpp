#include "engine/draw/Sprite.h"

#include <cmath>

namespace engine {

Vec2 SpriteRenderer::worldSize() const {
    Vec2 size{};
    if (drawSize) {
        size = *drawSize;
    } else if (picture) {
        size = picture->worldSize();
    }
    const Vec3 scale = gameObject().lossyScale();
    return {size.x * std::fabs(scale.x), size.y * std::fabs(scale.y)};
}

WorldBox SpriteBounds(const SpriteRenderer& sprite) {
    const GameObject& object = sprite.gameObject();
    const Vec2 size = sprite.worldSize();
    const float angle = object.rotation().Angle2D();
    const float c = std::fabs(std::cos(angle)), s = std::fabs(std::sin(angle));
    const Vec2 half{(c * size.x + s * size.y) / 2, (s * size.x + c * size.y) / 2};
    return {object.position().xy(), half};
}

}  // namespace engine
