/*
 * Holds a Box2D world whose gravity can be read and set, while the body, collider and step methods
 * here leave that world alone.
 */
#include "engine/Physics.h"

#include <box2d/box2d.h>

namespace engine {

struct Physics::Impl {
    b2World world{b2Vec2(0, -9.81f)};
};

// Returns what SetVelocity last stored; PhysicsStep does not change it.
Vec2 Rigidbody2D::velocity() const {
    return pendingVelocity_;
}
void Rigidbody2D::SetVelocity(Vec2 velocity) {
    pendingVelocity_ = velocity;
}
float Rigidbody2D::angularVelocity() const {
    return 0;
}
void Rigidbody2D::SetAngularVelocity(float) {}
void Rigidbody2D::AddRelativeImpulse(Vec2) {}
void Rigidbody2D::AddImpulse(Vec2) {}
void Rigidbody2D::SetConstraints(unsigned constraints) {
    constraints_ = constraints;
}
void Rigidbody2D::Awake() {}
void Rigidbody2D::OnDestroy() {}

// Null for every collider, so callers have to cope with a collider that has no body.
Rigidbody2D* Collider2D::attachedRigidbody() const {
    return nullptr;
}
void Collider2D::Awake() {}
void Collider2D::OnDestroy() {}

Physics::Physics(World&) : impl_(std::make_unique<Impl>()) {}
Physics::~Physics() = default;
// Read from the Box2D world itself, which starts at (0, -9.81), so no second copy can drift from
// it.
Vec2 Physics::gravity() const {
    const b2Vec2 g = impl_->world.GetGravity();
    return {g.x, g.y};
}
void Physics::SetGravity(Vec2 gravity) {
    impl_->world.SetGravity(b2Vec2(gravity.x, gravity.y));
}
void Physics::PhysicsStep(float) {}
void Physics::ObjectActivityChanged(GameObject&) {}
void Physics::ObjectDestroyed(GameObject&) {}

}  // namespace engine
