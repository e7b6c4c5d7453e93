/*
 * Keeps a Box2D world and the game objects in agreement: poses and settings go in before a step,
 * resulting poses come back after it, and contact handlers run last. A rigidbody gets its body in
 * Awake, while a collider only gets a record there; its fixture is built at the next step, on the
 * nearest rigidbody up its parents or on a static body of its own. Records, components and Box2D
 * user data point at each other, so links must be set and cleared together. Records of removed
 * things are only marked, then dropped when the next step starts.
 */
#include "engine/physics/Physics.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cstdint>

#include "engine/physics/Contacts.h"
#include "engine/physics/PhysicsRecords.h"
#include "engine/physics/Shapes.h"

namespace engine {

using physics::FromB2;
using physics::Rotate;
using physics::ToB2;

namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

b2BodyType ToB2(BodyType type) {
    switch (type) {
        case BodyType::Dynamic:
            return b2_dynamicBody;
        case BodyType::Kinematic:
            return b2_kinematicBody;
        case BodyType::Static:
            return b2_staticBody;
    }
    // Reached only by a value outside the enumerators, which is treated as dynamic.
    return b2_dynamicBody;
}

Physics* PhysicsOf(const Component& component) {
    // Callers check the result for null, so a component in a world without this service simply
    // goes without a body or record.
    return component.world().Service<Physics>();
}

}  // namespace

struct Physics::Impl {
    using BodyRecord = physics::BodyRecord;
    using ColliderRecord = physics::ColliderRecord;

    b2World world{b2Vec2(0, -9.81f)};
    // Destroyed records stay (marked) until the next step, so destroying many objects never
    // moves the lists once per object.
    std::vector<std::unique_ptr<BodyRecord>> bodies;
    // Held by pointer so that a record's address survives growth and compaction of the list;
    // fixtures and colliders keep that address.
    std::vector<std::unique_ptr<ColliderRecord>> colliders;
    bool bodiesDirty = false, collidersDirty = false;
    std::uint64_t nextBodySequence = 1;
    // Declared after world because its constructor registers a listener there.
    physics::ContactFeed contacts{world};
    // Ids are handed out once and not reused, so a pair remembered for a removed collider cannot
    // match a later one.
    std::uint64_t nextId = 1;

    // With sleeping off, a changed gravity or damping acts at the next step without code to wake
    // the body.
    Impl() { world.SetAllowSleeping(false); }

    static BodyRecord* RecordOf(const Rigidbody2D& rigidbody) {
        if (!rigidbody.body_) return nullptr;
        return reinterpret_cast<BodyRecord*>(
            static_cast<b2Body*>(rigidbody.body_)->GetUserData().pointer);
    }

    static ColliderRecord* RecordOf(const Collider2D& collider) {
        return static_cast<ColliderRecord*>(collider.record_);
    }

    // ------------------------------------------------------------ bodies

    void ApplyMass(BodyRecord& record) {
        // Densities only decide where the mass sits; the total comes from the rigidbody. Fixtures
        // of mass 1 at x = 0 and mass 3 at x = 4 put the centre at x = 3, and a rigidbody mass of
        // 2 then scales their inertia by 2 / 4.
        record.massDirty = false;
        if (record.body->GetType() != b2_dynamicBody) return;
        b2MassData total{0, {0, 0}, 0};
        for (b2Fixture* f = record.body->GetFixtureList(); f; f = f->GetNext()) {
            if (f->GetDensity() <= 0) continue;
            b2MassData data;
            f->GetMassData(&data);
            total.mass += data.mass;
            total.center += data.mass * data.center;
            total.I += data.I;
        }
        const float mass =
            record.rigidbody && record.rigidbody->mass > 0 ? record.rigidbody->mass : 1;
        b2MassData wanted{mass, {0, 0}, 0};
        // Without a fixture that has density the centre stays at the body's origin and the inertia
        // at 0, which Box2D takes as a body that contacts can push but not turn.
        if (total.mass > 0) {
            wanted.center = (1 / total.mass) * total.center;
            // Scaling the fixtures' inertia keeps it above mass * |center|^2, as Box2D asserts.
            wanted.I = total.I * (mass / total.mass);
        }
        record.body->SetMassData(&wanted);
        record.mass = mass;
    }

    void ApplySettings(BodyRecord& record) {
        const Rigidbody2D& rb = *record.rigidbody;
        b2Body& body = *record.body;
        // Box2D recomputes the mass from densities when the type or the fixed rotation changes,
        // which discards the mass set here. Both changes therefore raise massDirty, and ApplyMass
        // comes last to put the rigidbody's own mass back.
        if (rb.bodyType != record.type) {
            record.type = rb.bodyType;
            body.SetType(ToB2(rb.bodyType));
            record.massDirty = true;
        }
        const bool fixedRotation = (rb.constraints_ & kFreezeRotation) != 0;
        if (body.IsFixedRotation() != fixedRotation) {
            body.SetFixedRotation(fixedRotation);
            record.massDirty = true;
        }
        if (rb.mass != record.mass) record.massDirty = true;
        body.SetLinearDamping(rb.linearDrag);
        body.SetAngularDamping(rb.angularDrag);
        body.SetGravityScale(rb.gravityScale);
        body.SetBullet(rb.bullet);
        if (record.massDirty) ApplyMass(record);
    }

    static void ClampFrozen(const BodyRecord& record) {
        // Box2D has no lock for a single axis, so frozen motion is removed from the velocity
        // wherever it may have been set: by callers, before a step and after it. Bodies that
        // belong to a lone collider have no rigidbody and no constraints.
        if (!record.rigidbody) return;
        const unsigned frozen = record.rigidbody->constraints_;
        if (frozen == kFreezeNone) return;
        b2Vec2 v = record.body->GetLinearVelocity();
        if (frozen & kFreezePositionX) v.x = 0;
        if (frozen & kFreezePositionY) v.y = 0;
        record.body->SetLinearVelocity(v);
        if (frozen & kFreezeRotation) record.body->SetAngularVelocity(0);
    }

    BodyRecord& CreateBody(GameObject& object, Rigidbody2D* rigidbody) {
        auto record = std::make_unique<BodyRecord>();
        record->object = &object;
        record->rigidbody = rigidbody;
        record->sequence = nextBodySequence++;
        // Starting from the object's own pose keeps the next sync from seeing a move that never
        // happened.
        record->seenPosition = object.position().xy();
        record->seenAngle = object.rotation().Angle2D();
        b2BodyDef def;
        def.type = rigidbody ? ToB2(rigidbody->bodyType) : b2_staticBody;
        def.position = ToB2(record->seenPosition);
        def.angle = record->seenAngle;
        def.enabled = object.activeInHierarchy();
        def.userData.pointer = reinterpret_cast<std::uintptr_t>(record.get());
        if (rigidbody) {
            record->type = rigidbody->bodyType;
            // This velocity was set before the body existed, or was saved by DestroyBody when an
            // earlier one went away.
            if (rigidbody->hasPendingVelocity_)
                def.linearVelocity = ToB2(rigidbody->pendingVelocity_);
        }
        record->body = world.CreateBody(&def);
        BodyRecord& ref = *record;
        bodies.push_back(std::move(record));
        if (rigidbody) {
            rigidbody->body_ = ref.body;
            rigidbody->hasPendingVelocity_ = false;
            ApplySettings(ref);
            // ApplySettings reaches the mass only when something was flagged, so a new body gets
            // it explicitly. ClampFrozen follows because the pending velocity may run along a
            // frozen axis.
            ApplyMass(ref);
            ClampFrozen(ref);
        }
        return ref;
    }

    void DestroyBody(BodyRecord& record) {
        // Everything that points at the body or its fixtures is cleared before Box2D frees them; a
        // collider record left with its old fixture would hand a dangling pointer to
        // DestroyFixture later.
        for (b2Fixture* f = record.body->GetFixtureList(); f; f = f->GetNext()) {
            auto* c = reinterpret_cast<ColliderRecord*>(f->GetUserData().pointer);
            if (!c || c->body != &record) continue;
            // Box2D destroys the fixtures with their body.
            c->fixture = nullptr;
            c->collider->fixture_ = nullptr;
            c->body = nullptr;
        }
        if (ColliderRecord* c = record.ownerCollider; c && c->ownBody == &record) {
            c->ownBody = nullptr;
            c->collider->ownBody_ = nullptr;
        }
        if (record.rigidbody) {
            record.rigidbody->body_ = nullptr;
            // Saved while the body still exists, so velocity() keeps its answer and a new body
            // would start with it.
            record.rigidbody->pendingVelocity_ = FromB2(record.body->GetLinearVelocity());
            record.rigidbody->hasPendingVelocity_ = true;
        }
        world.DestroyBody(record.body);
        record.body = nullptr;
        // The record stays in the list, so loops over bodies have to skip it until Compact runs.
        record.gone = true;
        bodiesDirty = true;
    }

    // ------------------------------------------------------------ fixtures

    void CreateFixture(ColliderRecord& record, BodyRecord& body) {
        const Collider2D& c = *record.collider;
        record.built = physics::KeyOf(record);
        b2CircleShape circleShape;
        // The shapes can live on the stack because Box2D clones the one it is given.
        b2PolygonShape polygonShape;
        b2Shape* shape = physics::MakeShape(record, body, circleShape, polygonShape);
        // The record is left without a fixture, so UpdateFixture tries again at the next step.
        if (!shape) return;
        b2FixtureDef def;
        def.shape = shape;
        def.friction = c.friction;
        def.restitution = c.bounciness;
        def.density = c.density;
        def.isSensor = c.isTrigger;
        def.userData.pointer = reinterpret_cast<std::uintptr_t>(&record);
        record.fixture = body.body->CreateFixture(&def);
        record.body = &body;
        record.collider->fixture_ = record.fixture;
        // Adding a fixture can make Box2D recompute the body's mass from densities, so the
        // rigidbody's mass must be applied again.
        body.massDirty = true;
    }

    void DestroyFixture(ColliderRecord& record) {
        // Without a fixture this only clears the links, so callers need not check first. The
        // collider pointer must still be set, as the last line writes through it.
        if (record.fixture && record.body) {
            record.body->body->DestroyFixture(record.fixture);
            record.body->massDirty = true;
        }
        record.fixture = nullptr;
        record.body = nullptr;
        record.collider->fixture_ = nullptr;
    }

    void DestroyOwnBody(ColliderRecord& record) {
        if (!record.ownBody) return;
        if (record.body == record.ownBody) DestroyFixture(record);
        // DestroyBody also clears record.ownBody through ownerCollider, which makes a second call
        // do nothing.
        DestroyBody(*record.ownBody);
    }

    void UpdateFixture(ColliderRecord& record) {
        Collider2D& c = *record.collider;
        // Settles where the collider belongs and rebuilds its fixture only if that or its built
        // key has changed. The rigidbody is looked up at each step, so adding one to a parent
        // later moves the fixture there and drops the collider's own static body.
        const bool wanted = record.object->activeInHierarchy() && c.enabled();
        BodyRecord* target = nullptr;
        if (Rigidbody2D* rb = c.attachedRigidbody()) {
            DestroyOwnBody(record);
            // This is null while that rigidbody has no body yet; the collider then goes without a
            // fixture until a later step.
            target = RecordOf(*rb);
        } else if (wanted) {
            if (!record.ownBody) {
                record.ownBody = &CreateBody(*record.object, nullptr);
                record.ownBody->ownerCollider = &record;
                c.ownBody_ = record.ownBody->body;
            }
            target = record.ownBody;
        }
        // Removal comes before creation so that a moved or reshaped collider is rebuilt in the
        // same pass.
        if (record.fixture && (!wanted || record.body != target || physics::Changed(record)))
            DestroyFixture(record);
        if (wanted && target && !record.fixture) CreateFixture(record, *target);
        if (record.fixture) {
            // These two can change on a live fixture, so they are copied over at each step without
            // a rebuild.
            record.fixture->SetFriction(c.friction);
            record.fixture->SetRestitution(c.bounciness);
        }
    }

    void RemoveCollider(Collider2D& collider) {
        ColliderRecord* record = RecordOf(collider);
        if (!record) return;
        // The fixture and the own body go first, since removing them writes through the record's
        // collider pointer. Clearing that pointer afterwards is the mark Compact looks for, and
        // leaving live stops entries still waiting for this id.
        DestroyFixture(*record);
        DestroyOwnBody(*record);
        contacts.live.erase(record->id);
        collider.record_ = nullptr;
        record->collider = nullptr;
        collidersDirty = true;
    }

    // Drops the records of destroyed bodies and colliders, keeping the order of the rest.
    void Compact() {
        // The flags spare both scans in steps where nothing was removed.
        if (bodiesDirty)
            std::erase_if(bodies, [](const std::unique_ptr<BodyRecord>& b) { return b->gone; });
        if (collidersDirty)
            std::erase_if(colliders,
                          [](const std::unique_ptr<ColliderRecord>& c) { return !c->collider; });
        bodiesDirty = collidersDirty = false;
    }

    // The records that belong to one object, in the order stepping keeps them.
    static void RecordsOf(const GameObject& object, std::vector<BodyRecord*>& bodies,
                          std::vector<ColliderRecord*>& colliders) {
        bodies.clear();
        colliders.clear();
        for (const auto& c : object.components()) {
            if (auto* rb = ComponentCast<Rigidbody2D>(c.get())) {
                if (BodyRecord* record = RecordOf(*rb)) bodies.push_back(record);
            } else if (auto* collider = ComponentCast<Collider2D>(c.get())) {
                if (ColliderRecord* record = RecordOf(*collider)) {
                    colliders.push_back(record);
                    if (record->ownBody) bodies.push_back(record->ownBody);
                }
            }
        }
        // Component order can differ from creation order, as a collider's own body is made only
        // when a step first needs it.
        std::sort(bodies.begin(), bodies.end(), [](const BodyRecord* a, const BodyRecord* b) {
            return a->sequence < b->sequence;
        });
        std::sort(colliders.begin(), colliders.end(),
                  [](const ColliderRecord* a, const ColliderRecord* b) { return a->id < b->id; });
    }

    // ------------------------------------------------------------ stepping

    void SyncBeforeStep() {
        // Records are dropped here, before the loops of the step and outside the handlers of the
        // last one, so pointers taken while objects are being destroyed stay valid.
        Compact();
        for (std::size_t i = 0; i < bodies.size(); ++i) {
            BodyRecord& record = *bodies[i];
            const bool active = record.object->activeInHierarchy();
            if (record.body->IsEnabled() != active) record.body->SetEnabled(active);
            // An inactive object's settings and pose wait until it is active again.
            if (!active) continue;
            if (record.rigidbody) ApplySettings(record);
            const Vec2 position = record.object->position().xy();
            const float angle = record.object->rotation().Angle2D();
            // The body is moved only if the object's pose differs from the one last seen, meaning
            // that something outside the step moved it. Otherwise the body keeps its own values,
            // free of rounding from the trip through the object's rotation.
            if (!(position == record.seenPosition) || angle != record.seenAngle) {
                record.body->SetTransform(ToB2(position), angle);
                record.seenPosition = position;
                record.seenAngle = angle;
            }
        }
        // Runs after the body loop because it may append static bodies to the list; the loop below
        // then covers those too.
        for (std::size_t i = 0; i < colliders.size(); ++i)
            if (colliders[i]->collider) UpdateFixture(*colliders[i]);
        for (auto& record : bodies) {
            // A collider that found a rigidbody has given up its own body.
            if (record->gone) continue;
            // Fixtures built or removed just above have flagged bodies whose settings were already
            // applied.
            if (record->massDirty) ApplyMass(*record);
            ClampFrozen(*record);
            // Taken after all moves, so frozen axes return to where the object was put for this
            // step.
            record->stepStartPosition = record->body->GetPosition();
            record->stepStartAngle = record->body->GetAngle();
        }
    }

    void WriteBackAfterStep() {
        for (auto& record : bodies) {
            if (record->gone || !record->rigidbody || !record->body->IsEnabled() ||
                record->body->GetType() == b2_staticBody)
                continue;
            b2Body& body = *record->body;
            const unsigned frozen = record->rigidbody->constraints_;
            b2Vec2 position = body.GetPosition();
            float angle = body.GetAngle();
            // Zero velocity is not enough to hold an axis, as Box2D also shifts positions to push
            // overlapping bodies apart. A body frozen in x that started at x = 2 and was pushed to
            // 2.1 goes back to 2, while its y may still change.
            if (frozen & kFreezePositionX) position.x = record->stepStartPosition.x;
            if (frozen & kFreezePositionY) position.y = record->stepStartPosition.y;
            if (frozen & kFreezeRotation) angle = record->stepStartAngle;
            if (position != body.GetPosition() || angle != body.GetAngle())
                body.SetTransform(position, angle);
            ClampFrozen(*record);
            // A body that did not move leaves its object's transform untouched.
            if (position == record->stepStartPosition && angle == record->stepStartAngle) continue;
            GameObject& object = *record->object;
            // Physics knows only x and y, so the object's own z is kept.
            object.SetPosition({position.x, position.y, object.position().z});
            if (angle != record->stepStartAngle) object.SetRotation(Quat::FromAngle2D(angle));
            // Read back from the object instead of copied from the body, so that rounding in the
            // conversion is not taken for a move at the next sync.
            record->seenPosition = object.position().xy();
            record->seenAngle = object.rotation().Angle2D();
        }
    }

    void Step(float dt) {
        // The order matters: handlers run last, when poses are current and Box2D is no longer
        // stepping, so they may create and destroy freely. Delivery runs even when the world step
        // is skipped, which clears pairs left from earlier steps.
        SyncBeforeStep();
        // Box2D times each phase of a step with the clock, even in a world with no bodies.
        if (world.GetBodyCount() > 0) world.Step(dt, kVelocityIterations, kPositionIterations);
        WriteBackAfterStep();
        contacts.DeliverNewEntries(world, colliders);
    }
};

// ---------------------------------------------------------------- Rigidbody2D

Vec2 Rigidbody2D::velocity() const {
    if (!body_) return pendingVelocity_;
    return FromB2(static_cast<b2Body*>(body_)->GetLinearVelocity());
}

void Rigidbody2D::SetVelocity(Vec2 velocity) {
    if (!body_) {
        pendingVelocity_ = velocity;
        hasPendingVelocity_ = true;
        return;
    }
    static_cast<b2Body*>(body_)->SetLinearVelocity(ToB2(velocity));
    // Clamped at once, so reading the velocity back already shows zero on a frozen axis.
    Physics::Impl::ClampFrozen(*Physics::Impl::RecordOf(*this));
}

float Rigidbody2D::angularVelocity() const {
    return body_ ? static_cast<b2Body*>(body_)->GetAngularVelocity() : 0;
}

void Rigidbody2D::SetAngularVelocity(float radiansPerSecond) {
    // A spin set without a body is not kept, unlike linear velocity.
    if (!body_) return;
    static_cast<b2Body*>(body_)->SetAngularVelocity(radiansPerSecond);
    Physics::Impl::ClampFrozen(*Physics::Impl::RecordOf(*this));
}

void Rigidbody2D::AddRelativeImpulse(Vec2 impulse) {
    // The object's own rotation, which game code may have turned since the last step.
    AddImpulse(Rotate(impulse, gameObject().rotation().Angle2D()));
}

void Rigidbody2D::AddImpulse(Vec2 impulse) {
    if (bodyType != BodyType::Dynamic) return;
    if (!body_) {
        // Does by hand what Box2D would do: an impulse of (6, 0) on mass 2 adds (3, 0). A mass of
        // zero or less counts as 1, as in ApplyMass.
        pendingVelocity_ += impulse / (mass > 0 ? mass : 1);
        hasPendingVelocity_ = true;
        return;
    }
    static_cast<b2Body*>(body_)->ApplyLinearImpulseToCenter(ToB2(impulse), true);
    Physics::Impl::ClampFrozen(*Physics::Impl::RecordOf(*this));
}

void Rigidbody2D::SetConstraints(unsigned constraints) {
    // Bits outside kFreezeAll are dropped.
    constraints_ = constraints & kFreezeAll;
    if (!body_) return;
    Physics::Impl::BodyRecord& record = *Physics::Impl::RecordOf(*this);
    Physics* physics = PhysicsOf(*this);
    // Applied now, so the rotation lock and the mass that depends on it do not wait for the next
    // step.
    if (physics) physics->impl_->ApplySettings(record);
    Physics::Impl::ClampFrozen(record);
}

void Rigidbody2D::Awake() {
    if (Physics* physics = PhysicsOf(*this); physics && !body_)
        physics->impl_->CreateBody(gameObject(), this);
}

void Rigidbody2D::OnDestroy() {
    // ObjectDestroyed may have removed the body already, which leaves body_ null.
    if (!body_) return;
    if (Physics* physics = PhysicsOf(*this))
        physics->impl_->DestroyBody(*Physics::Impl::RecordOf(*this));
}

// ---------------------------------------------------------------- Collider2D

Rigidbody2D* Collider2D::attachedRigidbody() const {
    // The search starts at the collider's own object, so the nearest rigidbody wins over those
    // further up.
    for (const GameObject* o = &gameObject(); o; o = o->parent())
        if (auto* rb = o->GetComponent<Rigidbody2D>()) return rb;
    return nullptr;
}

void Collider2D::Awake() {
    Physics* physics = PhysicsOf(*this);
    // An existing record means Awake has run before; a second one would leave the first in the
    // list with the same collider.
    if (!physics || physics->impl_->RecordOf(*this)) return;
    Physics::Impl& impl = *physics->impl_;
    auto record = std::make_unique<Physics::Impl::ColliderRecord>();
    record->collider = this;
    record->id = impl.nextId++;
    record->object = &gameObject();
    impl.contacts.live[record->id] = this;
    record_ = record.get();
    impl.colliders.push_back(std::move(record));
}

void Collider2D::OnDestroy() {
    if (Physics* physics = PhysicsOf(*this)) physics->impl_->RemoveCollider(*this);
}

// ---------------------------------------------------------------- Physics

Physics::Physics(World&) : impl_(std::make_unique<Impl>()) {}

// Defined here because the unique_ptr can destroy Impl only where that type is complete.
Physics::~Physics() = default;

Vec2 Physics::gravity() const {
    return FromB2(impl_->world.GetGravity());
}

void Physics::SetGravity(Vec2 gravity) {
    impl_->world.SetGravity(ToB2(gravity));
}

void Physics::PhysicsStep(float dt) {
    impl_->Step(dt);
}

void Physics::ObjectActivityChanged(GameObject& object) {
    // Visits the object and its whole subtree, since activity in the hierarchy passes down. Bodies
    // switch at once in both directions; fixtures are removed at once, but come back only through
    // UpdateFixture at the next step.
    std::vector<GameObject*> walk{&object};
    std::vector<Impl::BodyRecord*> bodies;
    std::vector<Impl::ColliderRecord*> colliders;
    while (!walk.empty()) {
        GameObject* o = walk.back();
        walk.pop_back();
        for (GameObject* child : o->children())
            walk.push_back(child);
        const bool active = o->activeInHierarchy();
        Impl::RecordsOf(*o, bodies, colliders);
        for (Impl::BodyRecord* record : bodies)
            if (record->object == o && record->body->IsEnabled() != active)
                record->body->SetEnabled(active);
        for (Impl::ColliderRecord* record : colliders) {
            if (record->object != o || active) continue;
            impl_->DestroyFixture(*record);
            // Leaving and coming back between two steps still counts as a new entry.
            impl_->contacts.Forget(record->id);
        }
    }
}

void Physics::ObjectDestroyed(GameObject& object) {
    std::vector<Impl::BodyRecord*> bodies;
    std::vector<Impl::ColliderRecord*> colliders;
    // Handles this object's own components and does not walk its children. The pointers gathered
    // here stay good throughout, because removal only marks records.
    Impl::RecordsOf(object, bodies, colliders);
    for (Impl::ColliderRecord* record : colliders)
        if (record->object == &object) impl_->RemoveCollider(*record->collider);
    // Rigidbody bodies go in reverse order of creation. Bodies made for a lone collider were
    // already destroyed with it above, which is why gone is checked.
    for (auto it = bodies.rbegin(); it != bodies.rend(); ++it)
        if ((*it)->object == &object && (*it)->rigidbody && !(*it)->gone) impl_->DestroyBody(**it);
}

}  // namespace engine
