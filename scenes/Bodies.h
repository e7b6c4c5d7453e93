#pragma once
// Rigid bodies for scenes, made from a plain plan.
#include "engine/core/Object.h"
#include "engine/physics/Physics.h"

namespace scenes {

/// A rigid body's tuning. The games are seen from above or in space, so bodies float (no
/// gravity) unless the plan says otherwise; the rest are the body's own defaults.
struct BodyPlan {
    float mass = 1;
    float linearDrag = 0;
    float angularDrag = 0.05f;
    float gravityScale = 0;
    /// Swept against fast tunnelling through thin walls.
    bool bullet = false;
    unsigned constraints = engine::kFreezeNone;
};

engine::Rigidbody2D& AddBody(engine::GameObject& object, const BodyPlan& plan);

}  // namespace scenes
