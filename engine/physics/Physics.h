#pragma once
// 2D physics on Box2D. Bodies and colliders are components; contacts and trigger entries are
// collected during a step and delivered after it to the components of both objects.
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace engine {

enum class BodyType { Dynamic, Kinematic, Static };

enum Constraints : unsigned {
    kFreezeNone = 0,
    kFreezePositionX = 1,
    kFreezePositionY = 2,
    kFreezeRotation = 4,
    kFreezeAll = 7,
};

class Collider2D;

/// A physics body. Moving its object moves the body and keeps its velocity; a deactivated
/// object's body leaves the simulation and comes back with it.
class Rigidbody2D : public Component {
  public:
    BodyType bodyType = BodyType::Dynamic;
    float mass = 1;
    float linearDrag = 0;
    float angularDrag = 0.05f;
    float gravityScale = 1;
    /// Continuous collision for fast bodies (balls).
    bool bullet = false;

    Vec2 velocity() const;
    void SetVelocity(Vec2 velocity);
    float angularVelocity() const;
    void SetAngularVelocity(float radiansPerSecond);
    /// An impulse given in the body's own frame (x forward).
    void AddRelativeImpulse(Vec2 impulse);
    void AddImpulse(Vec2 impulse);
    unsigned constraints() const { return constraints_; }
    void SetConstraints(unsigned constraints);

    void Awake() override;
    void OnDestroy() override;

  private:
    friend class Physics;
    unsigned constraints_ = kFreezeNone;
    void* body_ = nullptr;  // b2Body
    Vec2 pendingVelocity_{};
    bool hasPendingVelocity_ = false;
};

class Collider2D : public Component {
  public:
    bool isTrigger = false;
    float bounciness = 0;
    float friction = 0.4f;
    float density = 1;
    Vec2 offset{};

    Rigidbody2D* attachedRigidbody() const;
    void Awake() override;
    void OnDestroy() override;

  protected:
    friend class Physics;
    void* fixture_ = nullptr;  // b2Fixture
    void* ownBody_ = nullptr;  // static body made for a collider without a Rigidbody2D
    void* record_ = nullptr;   // the physics system's record of it
};

/// Size in the object's own units, scaled by the object's scale.
class BoxCollider2D : public Collider2D {
  public:
    Vec2 size{1, 1};
};

class CircleCollider2D : public Collider2D {
  public:
    float radius = 0.5f;
};

class PolygonCollider2D : public Collider2D {
  public:
    std::vector<Vec2> points;  // convex, counter-clockwise, at most 8
};

struct ContactPoint {
    Vec2 point;
    Vec2 normal;
};

/// A solid contact as one side sees it: `gameObject` is the other object. Contact normals
/// point from the other object towards this one; `relativeVelocity` is the other body's
/// velocity minus this one's as they met. Box2D makes no contacts of a kinematic body with
/// static or kinematic ones (trigger entries are reported for every pair but static-static).
struct Collision {
    GameObject* gameObject = nullptr;
    Collider2D* collider = nullptr;       // the other collider
    Collider2D* otherCollider = nullptr;  // this side's collider
    Rigidbody2D* rigidbody = nullptr;     // the other body, if any
    std::vector<ContactPoint> contacts;
    Vec2 relativeVelocity;
};

/// The physics world. Stepped only with the fixed step.
class Physics : public WorldSystem {
  public:
    explicit Physics(World& world);
    ~Physics() override;
    Vec2 gravity() const;
    void SetGravity(Vec2 gravity);

    void PhysicsStep(float dt) override;
    void ObjectActivityChanged(GameObject& object) override;
    void ObjectDestroyed(GameObject& object) override;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    friend class Rigidbody2D;
    friend class Collider2D;
};

}  // namespace engine
