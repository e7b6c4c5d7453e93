/*
 * Works out a sprite's size in the world and the upright box it covers once rotated. The size is
 * drawSize, else the picture's own, else zero, times the absolute scale, so mirroring never makes
 * it negative. SpriteBounds stores the rotated half extents in the sprite's mutable members, so
 * even this const call writes to it; the position is read afresh on each call.
 */
#include "engine/draw/Sprite.h"

#include <cmath>
#include <cstring>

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

namespace {

Vec2 ScaledSize(const SpriteRenderer& sprite, Vec3 scale) {
    Vec2 size{};
    if (sprite.drawSize) {
        size = *sprite.drawSize;
    } else if (sprite.picture) {
        size = sprite.picture->worldSize();
    }
    return {size.x * std::fabs(scale.x), size.y * std::fabs(scale.y)};
}

Vec2 RotatedHalf(Vec2 size, float c, float s) {
    // Expects c and s as absolute values: a 4 by 2 sprite turned by 90 degrees has c = 0 and s =
    // 1, which gives halves of 1 and 2.
    return {(c * size.x + s * size.y) / 2, (s * size.x + c * size.y) / 2};
}

Vec2 RotatedHalf(Vec2 size, Quat rotation) {
    // A turn about no axis has angle 0 exactly, whose cosine is 1 and sine 0.
    if (rotation.x == 0 && rotation.y == 0 && rotation.z == 0 && std::isfinite(rotation.w))
        return RotatedHalf(size, 1.0f, 0.0f);
    const float angle = rotation.Angle2D();
    return RotatedHalf(size, std::fabs(std::cos(angle)), std::fabs(std::sin(angle)));
}

}  // namespace

WorldBox SpriteBounds(const SpriteRenderer& sprite) {
    const GameObject& object = sprite.gameObject();
    const SpriteRenderer::BoundsKey key{object.rotation(), ScaledSize(sprite, object.lossyScale())};
    // Comparing bits means a NaN matches itself, while 0 against -0 merely costs one
    // recomputation.
    if (!sprite.boundsKnown_ || std::memcmp(&key, &sprite.boundsKey_, sizeof key) != 0) {
        sprite.boundsKey_ = key;
        sprite.boundsHalf_ = RotatedHalf(key.size, key.rotation);
        sprite.boundsKnown_ = true;
    }
    return {object.position().xy(), sprite.boundsHalf_};
}

WorldBox FreshSpriteBounds(const SpriteRenderer& sprite) {
    const GameObject& object = sprite.gameObject();
    const Vec2 size = sprite.worldSize();
    const float angle = object.rotation().Angle2D();
    const float c = std::fabs(std::cos(angle)), s = std::fabs(std::sin(angle));
    return {object.position().xy(), RotatedHalf(size, c, s)};
}

}  // namespace engine
