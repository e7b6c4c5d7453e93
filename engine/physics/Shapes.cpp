/*
 * Turns a collider component into the Box2D shape for its fixture and tells when that shape is out
 * of date. KeyOf snapshots the inputs that matter, Changed compares such a snapshot, held in the
 * record's `built`, with the live component, and MakeShape produces the geometry in the frame of
 * the body. MakeShape reads a circle's scale from `built`, so the key has to be stored there
 * before the shape is made.
 */
#include "engine/physics/Shapes.h"

#include <algorithm>
#include <cmath>

namespace engine::physics {
namespace {

// Relative to the scale at build time, so slow drift adds up until it counts: from 1, a scale of
// 1.005 is ignored and 1.02 is a change. The small constant keeps a zero scale from reacting to
// rounding noise.
bool ScaleChanged(float before, float now) {
    return std::fabs(now - before) > kScaleTolerance * std::fabs(before) + 1e-5f;
}

// A point in the collider object's own units, in the frame of the body it joins.
Vec2 InBodyFrame(const ColliderRecord& collider, const BodyRecord& body, Vec2 local) {
    // The body already carries its own object's position and rotation, so only scale is left to
    // apply.
    if (collider.object == body.object) {
        const Vec3 s = collider.object->lossyScale();
        return {local.x * s.x, local.y * s.y};
    }
    const Vec3 world = collider.object->TransformPoint({local.x, local.y, 0});
    const Vec3 origin = body.object->position();
    return Rotate((world - origin).xy(), -body.object->rotation().Angle2D());
}

// Box2D welds points closer than half a linear slop and asserts on what is left.
bool Usable(const std::vector<b2Vec2>& points) {
    if (points.size() < 3) return false;
    for (std::size_t i = 0; i < points.size(); ++i)
        for (std::size_t j = i + 1; j < points.size(); ++j)
            if (b2DistanceSquared(points[i], points[j]) < kMinExtent * kMinExtent) return false;
    // Twice the signed area, zero for points on one line. Its sign is ignored because a mirroring
    // scale reverses the winding.
    float area = 0;
    for (std::size_t i = 0; i < points.size(); ++i)
        area += b2Cross(points[i], points[(i + 1) % points.size()]);
    return std::fabs(area) > 1e-5f;
}

}  // namespace

ShapeKey KeyOf(const ColliderRecord& record) {
    const Collider2D& c = *record.collider;
    ShapeKey key;
    key.scale = record.object->lossyScale().xy();
    key.offset = c.offset;
    key.isTrigger = c.isTrigger;
    key.density = c.density;
    if (auto* box = ComponentCast<BoxCollider2D>(&c)) key.size = box->size;
    if (auto* circle = ComponentCast<CircleCollider2D>(&c)) key.radius = circle->radius;
    if (auto* polygon = ComponentCast<PolygonCollider2D>(&c)) key.points = polygon->points;
    return key;
}

bool Changed(const ColliderRecord& record) {
    const ShapeKey& a = record.built;
    const Collider2D& c = *record.collider;
    const Vec2 scale = record.object->lossyScale().xy();
    if (ScaleChanged(a.scale.x, scale.x) || ScaleChanged(a.scale.y, scale.y) ||
        !(a.offset == c.offset) || a.isTrigger != c.isTrigger || a.density != c.density)
        return true;
    const auto* box = ComponentCast<BoxCollider2D>(&c);
    const auto* circle = ComponentCast<CircleCollider2D>(&c);
    const auto* polygon = ComponentCast<PolygonCollider2D>(&c);
    // Fields the collider's kind lacks are compared with the defaults KeyOf leaves in them.
    return !(a.size == (box ? box->size : Vec2{})) || a.radius != (circle ? circle->radius : 0) ||
           (polygon ? a.points != polygon->points : !a.points.empty());
}

b2Shape* MakeShape(const ColliderRecord& record, const BodyRecord& body, b2CircleShape& circleShape,
                   b2PolygonShape& polygonShape) {
    const Collider2D& c = *record.collider;
    if (auto* circle = ComponentCast<CircleCollider2D>(&c)) {
        const Vec2 s = record.built.scale;
        // A circle stays round under uneven scale by taking the larger axis: radius 0.5 at scale
        // (2, -3) becomes 1.5.
        const float radius = circle->radius * std::max(std::fabs(s.x), std::fabs(s.y));
        if (radius < kMinExtent) return nullptr;
        circleShape.m_radius = radius;
        circleShape.m_p = ToB2(InBodyFrame(record, body, c.offset));
        return &circleShape;
    }
    std::vector<Vec2> local;
    if (auto* box = ComponentCast<BoxCollider2D>(&c)) {
        const Vec2 h = box->size * 0.5f;
        local = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
    } else if (auto* polygon = ComponentCast<PolygonCollider2D>(&c)) {
        local = polygon->points;
        if (local.size() > b2_maxPolygonVertices) local.resize(b2_maxPolygonVertices);
    }
    // A collider of no known kind arrives here without points and gets nullptr from the check
    // below.
    std::vector<b2Vec2> points;
    for (Vec2 p : local)
        points.push_back(ToB2(InBodyFrame(record, body, p + c.offset)));
    if (!Usable(points)) return nullptr;
    polygonShape.Set(points.data(), static_cast<int32>(points.size()));
    return &polygonShape;
}

}  // namespace engine::physics
