#pragma once
// The shape a collider gives its fixture, and whether that shape has changed.
#include <vector>

#include "engine/physics/PhysicsRecords.h"

namespace engine::physics {

/// What the collider's fixture would be built from now.
ShapeKey KeyOf(const ColliderRecord& record);
/// Whether the collider no longer matches what its fixture was built from (every step, so
/// without building a key).
bool Changed(const ColliderRecord& record);
/// Fills one of the two shapes for `record` joining `body`; nullptr when the shape is too thin
/// for Box2D (it has vanished).
b2Shape* MakeShape(const ColliderRecord& record, const BodyRecord& body, b2CircleShape& circle,
                   b2PolygonShape& polygon);

}  // namespace engine::physics
