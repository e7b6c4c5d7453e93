#pragma once
// What the physics system keeps of each body and collider, shared by its files.
#include <box2d/box2d.h>

#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/physics/Physics.h"

namespace engine::physics {

// A shape thinner than this counts as vanished: Box2D asserts on degenerate polygons.
inline constexpr float kMinExtent = 2e-3f;
// Objects that scale every frame would otherwise rebuild their fixture every step.
inline constexpr float kScaleTolerance = 0.01f;

inline b2Vec2 ToB2(Vec2 v) {
    return {v.x, v.y};
}

inline Vec2 FromB2(b2Vec2 v) {
    return {v.x, v.y};
}

/// `v` turned counter-clockwise by `angle` radians.
inline Vec2 Rotate(Vec2 v, float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    return {c * v.x - s * v.y, s * v.x + c * v.y};
}

using Pair = std::pair<std::uint64_t, std::uint64_t>;

inline Pair MakePair(std::uint64_t a, std::uint64_t b) {
    return a < b ? Pair{a, b} : Pair{b, a};
}

struct ColliderRecord;
struct BodyRecord {
    b2Body* body = nullptr;
    GameObject* object = nullptr;
    // Null for the static body of a collider that has no Rigidbody2D.
    Rigidbody2D* rigidbody = nullptr;
    // The collider this static body was made for, if it was.
    ColliderRecord* ownerCollider = nullptr;
    std::uint64_t sequence = 0;  // creation order, which stepping keeps
    bool gone = false;           // destroyed; dropped from the list before the next step
    // The object's pose when it was last synced, to notice moves made by game code.
    Vec2 seenPosition;
    float seenAngle = 0;
    b2Vec2 stepStartPosition;
    float stepStartAngle = 0;
    BodyType type = BodyType::Dynamic;
    float mass = 1;
    bool massDirty = true;
};

// What a fixture was built from; a change rebuilds it.
struct ShapeKey {
    Vec2 scale;
    Vec2 offset;
    Vec2 size;
    float radius = 0;
    std::vector<Vec2> points;
    bool isTrigger = false;
    float density = 0;
};

struct ColliderRecord {
    Collider2D* collider = nullptr;
    std::uint64_t id = 0;
    GameObject* object = nullptr;
    BodyRecord* body = nullptr;
    b2Fixture* fixture = nullptr;
    BodyRecord* ownBody = nullptr;
    ShapeKey built;
};

struct ContactBegin {
    std::uint64_t a = 0, b = 0;
    // Normal from a to b.
    Vec2 normal;
    std::vector<Vec2> points;
    Vec2 velocityA, velocityB;
};

}  // namespace engine::physics
