/*
 * Adds a rigid body to an object, copies the plan's tuning onto it and returns the new component
 * for further changes.
 */
#include "scenes/Bodies.h"

namespace scenes {

engine::Rigidbody2D& AddBody(engine::GameObject& object, const BodyPlan& plan) {
    auto& body = object.AddComponent<engine::Rigidbody2D>();
    body.gravityScale = plan.gravityScale;
    body.mass = plan.mass;
    body.linearDrag = plan.linearDrag;
    body.angularDrag = plan.angularDrag;
    body.bullet = plan.bullet;
    body.SetConstraints(plan.constraints);
    return body;
}

}  // namespace scenes
