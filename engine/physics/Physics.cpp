#include "engine/physics/Physics.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <set>
#include <unordered_map>
#include <utility>

namespace engine {

namespace {

// A shape thinner than this counts as vanished: Box2D asserts on degenerate polygons.
constexpr float kMinExtent = 2e-3f;
// Objects that scale every frame would otherwise rebuild their fixture every step.
constexpr float kScaleTolerance = 0.01f;
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

b2Vec2 ToB2(Vec2 v) {
    return {v.x, v.y};
}

Vec2 FromB2(b2Vec2 v) {
    return {v.x, v.y};
}

b2BodyType ToB2(BodyType type) {
    switch (type) {
        case BodyType::Dynamic:
            return b2_dynamicBody;
        case BodyType::Kinematic:
            return b2_kinematicBody;
        case BodyType::Static:
            return b2_staticBody;
    }
    return b2_dynamicBody;
}

Vec2 Rotate(Vec2 v, float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    return {c * v.x - s * v.y, s * v.x + c * v.y};
}

bool ScaleChanged(float before, float now) {
    return std::fabs(now - before) > kScaleTolerance * std::fabs(before) + 1e-5f;
}

Physics* PhysicsOf(const Component& component) {
    return component.world().Service<Physics>();
}

using Pair = std::pair<std::uint64_t, std::uint64_t>;

Pair MakePair(std::uint64_t a, std::uint64_t b) {
    return a < b ? Pair{a, b} : Pair{b, a};
}

}  // namespace

struct Physics::Impl {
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

    // Box2D forbids changing the world inside its callbacks: only collect here.
    struct Collector : b2ContactListener {
        std::vector<ContactBegin>* begun = nullptr;
        void BeginContact(b2Contact* contact) override {
            b2Fixture* fa = contact->GetFixtureA();
            b2Fixture* fb = contact->GetFixtureB();
            if (fa->IsSensor() || fb->IsSensor()) return;
            auto* ra = reinterpret_cast<ColliderRecord*>(fa->GetUserData().pointer);
            auto* rb = reinterpret_cast<ColliderRecord*>(fb->GetUserData().pointer);
            if (!ra || !rb) return;
            ContactBegin begin;
            begin.a = ra->id;
            begin.b = rb->id;
            b2WorldManifold manifold;
            contact->GetWorldManifold(&manifold);
            begin.normal = FromB2(manifold.normal);
            const int count = contact->GetManifold()->pointCount;
            for (int i = 0; i < count; ++i)
                begin.points.push_back(FromB2(manifold.points[i]));
            begin.velocityA = FromB2(fa->GetBody()->GetLinearVelocity());
            begin.velocityB = FromB2(fb->GetBody()->GetLinearVelocity());
            begun->push_back(std::move(begin));
        }
    };

    struct SensorQuery : b2QueryCallback {
        b2Fixture* sensor = nullptr;
        std::vector<b2Fixture*> found;
        bool ReportFixture(b2Fixture* fixture) override {
            if (fixture == sensor || fixture->GetBody() == sensor->GetBody()) return true;
            if (fixture->GetBody()->GetType() == b2_staticBody &&
                sensor->GetBody()->GetType() == b2_staticBody)
                return true;
            if (b2TestOverlap(sensor->GetShape(), 0, fixture->GetShape(), 0,
                              sensor->GetBody()->GetTransform(),
                              fixture->GetBody()->GetTransform()))
                found.push_back(fixture);
            return true;
        }
    };

    b2World world{b2Vec2(0, -9.81f)};
    Collector collector;
    std::vector<ContactBegin> begun;
    // Destroyed records stay (marked) until the next step, so destroying many objects never
    // moves the lists once per object.
    std::vector<std::unique_ptr<BodyRecord>> bodies;
    std::vector<std::unique_ptr<ColliderRecord>> colliders;
    bool bodiesDirty = false, collidersDirty = false;
    std::uint64_t nextBodySequence = 1;
    std::unordered_map<std::uint64_t, Collider2D*> live;
    std::uint64_t nextId = 1;
    // Pairs of collider ids touching (solid) or overlapping (trigger) after the last step; an
    // entry is reported only for a pair missing here, so a rebuilt fixture does not re-enter.
    std::set<Pair> touching;
    std::set<Pair> overlapping;

    Impl() {
        world.SetAllowSleeping(false);
        collector.begun = &begun;
        world.SetContactListener(&collector);
    }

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
            ApplyMass(ref);
            ClampFrozen(ref);
        }
        return ref;
    }

    void DestroyBody(BodyRecord& record) {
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
            record.rigidbody->pendingVelocity_ = FromB2(record.body->GetLinearVelocity());
            record.rigidbody->hasPendingVelocity_ = true;
        }
        world.DestroyBody(record.body);
        record.body = nullptr;
        record.gone = true;
        bodiesDirty = true;
    }

    // ------------------------------------------------------------ fixtures

    static ShapeKey KeyOf(const ColliderRecord& record) {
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

    // Whether the collider no longer matches what its fixture was built from (every step, so
    // without building a key).
    static bool Changed(const ColliderRecord& record) {
        const ShapeKey& a = record.built;
        const Collider2D& c = *record.collider;
        const Vec2 scale = record.object->lossyScale().xy();
        if (ScaleChanged(a.scale.x, scale.x) || ScaleChanged(a.scale.y, scale.y) ||
            !(a.offset == c.offset) || a.isTrigger != c.isTrigger || a.density != c.density)
            return true;
        const auto* box = ComponentCast<BoxCollider2D>(&c);
        const auto* circle = ComponentCast<CircleCollider2D>(&c);
        const auto* polygon = ComponentCast<PolygonCollider2D>(&c);
        return !(a.size == (box ? box->size : Vec2{})) ||
               a.radius != (circle ? circle->radius : 0) ||
               (polygon ? a.points != polygon->points : !a.points.empty());
    }

    // A point in the collider object's own units, in the frame of the body it joins.
    static Vec2 InBodyFrame(const ColliderRecord& collider, const BodyRecord& body, Vec2 local) {
        if (collider.object == body.object) {
            const Vec3 s = collider.object->lossyScale();
            return {local.x * s.x, local.y * s.y};
        }
        const Vec3 world = collider.object->TransformPoint({local.x, local.y, 0});
        const Vec3 origin = body.object->position();
        return Rotate((world - origin).xy(), -body.object->rotation().Angle2D());
    }

    // Box2D welds points closer than half a linear slop and asserts on what is left.
    static bool Usable(const std::vector<b2Vec2>& points) {
        if (points.size() < 3) return false;
        for (std::size_t i = 0; i < points.size(); ++i)
            for (std::size_t j = i + 1; j < points.size(); ++j)
                if (b2DistanceSquared(points[i], points[j]) < kMinExtent * kMinExtent) return false;
        float area = 0;
        for (std::size_t i = 0; i < points.size(); ++i)
            area += b2Cross(points[i], points[(i + 1) % points.size()]);
        return std::fabs(area) > 1e-5f;
    }

    void CreateFixture(ColliderRecord& record, BodyRecord& body) {
        const Collider2D& c = *record.collider;
        record.built = KeyOf(record);
        b2CircleShape circleShape;
        b2PolygonShape polygonShape;
        b2Shape* shape = nullptr;
        if (auto* circle = ComponentCast<CircleCollider2D>(&c)) {
            const Vec2 s = record.built.scale;
            const float radius = circle->radius * std::max(std::fabs(s.x), std::fabs(s.y));
            if (radius < kMinExtent) return;
            circleShape.m_radius = radius;
            circleShape.m_p = ToB2(InBodyFrame(record, body, c.offset));
            shape = &circleShape;
        } else {
            std::vector<Vec2> local;
            if (auto* box = ComponentCast<BoxCollider2D>(&c)) {
                const Vec2 h = box->size * 0.5f;
                local = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
            } else if (auto* polygon = ComponentCast<PolygonCollider2D>(&c)) {
                local = polygon->points;
                if (local.size() > b2_maxPolygonVertices) local.resize(b2_maxPolygonVertices);
            }
            std::vector<b2Vec2> points;
            for (Vec2 p : local)
                points.push_back(ToB2(InBodyFrame(record, body, p + c.offset)));
            if (!Usable(points)) return;
            polygonShape.Set(points.data(), static_cast<int32>(points.size()));
            shape = &polygonShape;
        }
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
        body.massDirty = true;
    }

    void DestroyFixture(ColliderRecord& record) {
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
        DestroyBody(*record.ownBody);
    }

    void UpdateFixture(ColliderRecord& record) {
        Collider2D& c = *record.collider;
        const bool wanted = record.object->activeInHierarchy() && c.enabled();
        BodyRecord* target = nullptr;
        if (Rigidbody2D* rb = c.attachedRigidbody()) {
            DestroyOwnBody(record);
            target = RecordOf(*rb);
        } else if (wanted) {
            if (!record.ownBody) {
                record.ownBody = &CreateBody(*record.object, nullptr);
                record.ownBody->ownerCollider = &record;
                c.ownBody_ = record.ownBody->body;
            }
            target = record.ownBody;
        }
        if (record.fixture && (!wanted || record.body != target || Changed(record)))
            DestroyFixture(record);
        if (wanted && target && !record.fixture) CreateFixture(record, *target);
        if (record.fixture) {
            record.fixture->SetFriction(c.friction);
            record.fixture->SetRestitution(c.bounciness);
        }
    }

    void RemoveCollider(Collider2D& collider) {
        ColliderRecord* record = RecordOf(collider);
        if (!record) return;
        DestroyFixture(*record);
        DestroyOwnBody(*record);
        live.erase(record->id);
        collider.record_ = nullptr;
        record->collider = nullptr;
        collidersDirty = true;
    }

    // Drops the records of destroyed bodies and colliders, keeping the order of the rest.
    void Compact() {
        if (bodiesDirty)
            std::erase_if(bodies, [](const std::unique_ptr<BodyRecord>& b) { return b->gone; });
        if (collidersDirty)
            std::erase_if(colliders,
                          [](const std::unique_ptr<ColliderRecord>& c) { return !c->collider; });
        bodiesDirty = collidersDirty = false;
    }

    void Forget(std::uint64_t id) {
        std::erase_if(touching, [id](const Pair& p) { return p.first == id || p.second == id; });
        std::erase_if(overlapping, [id](const Pair& p) { return p.first == id || p.second == id; });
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
        std::sort(bodies.begin(), bodies.end(), [](const BodyRecord* a, const BodyRecord* b) {
            return a->sequence < b->sequence;
        });
        std::sort(colliders.begin(), colliders.end(),
                  [](const ColliderRecord* a, const ColliderRecord* b) { return a->id < b->id; });
    }

    // ------------------------------------------------------------ stepping

    void SyncBeforeStep() {
        Compact();
        for (std::size_t i = 0; i < bodies.size(); ++i) {
            BodyRecord& record = *bodies[i];
            const bool active = record.object->activeInHierarchy();
            if (record.body->IsEnabled() != active) record.body->SetEnabled(active);
            if (!active) continue;
            if (record.rigidbody) ApplySettings(record);
            const Vec2 position = record.object->position().xy();
            const float angle = record.object->rotation().Angle2D();
            if (!(position == record.seenPosition) || angle != record.seenAngle) {
                record.body->SetTransform(ToB2(position), angle);
                record.seenPosition = position;
                record.seenAngle = angle;
            }
        }
        for (std::size_t i = 0; i < colliders.size(); ++i)
            if (colliders[i]->collider) UpdateFixture(*colliders[i]);
        for (auto& record : bodies) {
            // A collider that found a rigidbody has given up its own body.
            if (record->gone) continue;
            if (record->massDirty) ApplyMass(*record);
            ClampFrozen(*record);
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
            if (frozen & kFreezePositionX) position.x = record->stepStartPosition.x;
            if (frozen & kFreezePositionY) position.y = record->stepStartPosition.y;
            if (frozen & kFreezeRotation) angle = record->stepStartAngle;
            if (position != body.GetPosition() || angle != body.GetAngle())
                body.SetTransform(position, angle);
            ClampFrozen(*record);
            if (position == record->stepStartPosition && angle == record->stepStartAngle) continue;
            GameObject& object = *record->object;
            object.SetPosition({position.x, position.y, object.position().z});
            if (angle != record->stepStartAngle) object.SetRotation(Quat::FromAngle2D(angle));
            record->seenPosition = object.position().xy();
            record->seenAngle = object.rotation().Angle2D();
        }
    }

    std::vector<Pair> FindTriggerEntries() {
        std::set<Pair> now;
        std::vector<Pair> entered;
        SensorQuery query;
        for (auto& record : colliders) {
            if (!record->fixture || !record->fixture->IsSensor() ||
                !record->fixture->GetBody()->IsEnabled())
                continue;
            query.sensor = record->fixture;
            query.found.clear();
            world.QueryAABB(&query, record->fixture->GetAABB(0));
            for (b2Fixture* f : query.found) {
                auto* other = reinterpret_cast<ColliderRecord*>(f->GetUserData().pointer);
                if (!other) continue;
                const Pair pair = MakePair(record->id, other->id);
                if (now.insert(pair).second && !overlapping.contains(pair))
                    entered.push_back({record->id, other->id});
            }
        }
        overlapping = std::move(now);
        return entered;
    }

    std::vector<ContactBegin> FindCollisionEntries() {
        std::set<Pair> now;
        for (b2Contact* c = world.GetContactList(); c; c = c->GetNext()) {
            if (!c->IsTouching() || c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor())
                continue;
            auto* a = reinterpret_cast<ColliderRecord*>(c->GetFixtureA()->GetUserData().pointer);
            auto* b = reinterpret_cast<ColliderRecord*>(c->GetFixtureB()->GetUserData().pointer);
            if (a && b) now.insert(MakePair(a->id, b->id));
        }
        std::vector<ContactBegin> entered;
        std::set<Pair> reported;
        for (auto& begin : begun) {
            const Pair pair = MakePair(begin.a, begin.b);
            if (touching.contains(pair) || !reported.insert(pair).second) continue;
            entered.push_back(std::move(begin));
        }
        begun.clear();
        touching = std::move(now);
        return entered;
    }

    // ------------------------------------------------------------ delivery

    Collider2D* Alive(std::uint64_t id) const {
        const auto it = live.find(id);
        if (it == live.end()) return nullptr;
        const GameObject& object = it->second->gameObject();
        return object.activeInHierarchy() && !object.destroyed() ? it->second : nullptr;
    }

    // The collider's object hears of its contacts, and so does its body's object.
    static std::vector<GameObject*> Listeners(Collider2D& collider) {
        std::vector<GameObject*> objects{&collider.gameObject()};
        if (Rigidbody2D* rb = collider.attachedRigidbody())
            if (&rb->gameObject() != &collider.gameObject()) objects.push_back(&rb->gameObject());
        return objects;
    }

    template <class Call>
    void Deliver(std::uint64_t self, std::uint64_t other, const Call& call) {
        Collider2D* me = Alive(self);
        if (!me || !Alive(other)) return;
        for (GameObject* object : Listeners(*me)) {
            // A handler may have destroyed or deactivated either side.
            if (!Alive(self) || !Alive(other)) return;
            const std::size_t count = object->components().size();
            for (std::size_t i = 0; i < count; ++i) {
                if (!Alive(self) || !Alive(other)) return;
                Component& component = *object->components()[i];
                if (component.IsActiveAndEnabled()) call(component);
            }
        }
    }

    void DeliverCollision(const ContactBegin& begin, bool sideA) {
        const std::uint64_t self = sideA ? begin.a : begin.b;
        const std::uint64_t other = sideA ? begin.b : begin.a;
        Collider2D* me = Alive(self);
        Collider2D* them = Alive(other);
        if (!me || !them) return;
        Collision collision;
        collision.gameObject = &them->gameObject();
        collision.collider = them;
        collision.otherCollider = me;
        collision.rigidbody = them->attachedRigidbody();
        // Box2D's normal points from a to b; each side sees it pointing towards itself.
        const Vec2 normal = sideA ? begin.normal * -1.0f : begin.normal;
        for (Vec2 p : begin.points)
            collision.contacts.push_back({p, normal});
        collision.relativeVelocity =
            sideA ? begin.velocityB - begin.velocityA : begin.velocityA - begin.velocityB;
        Deliver(self, other, [&](Component& c) { c.OnCollisionEnter(collision); });
    }

    void DeliverTrigger(std::uint64_t self, std::uint64_t other) {
        Deliver(self, other, [&](Component& c) {
            if (Collider2D* them = Alive(other)) c.OnTriggerEnter(them->gameObject());
        });
    }

    void Step(float dt) {
        SyncBeforeStep();
        world.Step(dt, kVelocityIterations, kPositionIterations);
        WriteBackAfterStep();
        const std::vector<ContactBegin> collisions = FindCollisionEntries();
        const std::vector<Pair> triggers = FindTriggerEntries();
        for (const auto& begin : collisions) {
            DeliverCollision(begin, true);
            DeliverCollision(begin, false);
        }
        for (const auto& [self, other] : triggers) {
            DeliverTrigger(self, other);
            DeliverTrigger(other, self);
        }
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
    Physics::Impl::ClampFrozen(*Physics::Impl::RecordOf(*this));
}

float Rigidbody2D::angularVelocity() const {
    return body_ ? static_cast<b2Body*>(body_)->GetAngularVelocity() : 0;
}

void Rigidbody2D::SetAngularVelocity(float radiansPerSecond) {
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
        pendingVelocity_ += impulse / (mass > 0 ? mass : 1);
        hasPendingVelocity_ = true;
        return;
    }
    static_cast<b2Body*>(body_)->ApplyLinearImpulseToCenter(ToB2(impulse), true);
    Physics::Impl::ClampFrozen(*Physics::Impl::RecordOf(*this));
}

void Rigidbody2D::SetConstraints(unsigned constraints) {
    constraints_ = constraints & kFreezeAll;
    if (!body_) return;
    Physics::Impl::BodyRecord& record = *Physics::Impl::RecordOf(*this);
    Physics* physics = PhysicsOf(*this);
    if (physics) physics->impl_->ApplySettings(record);
    Physics::Impl::ClampFrozen(record);
}

void Rigidbody2D::Awake() {
    if (Physics* physics = PhysicsOf(*this); physics && !body_)
        physics->impl_->CreateBody(gameObject(), this);
}

void Rigidbody2D::OnDestroy() {
    if (!body_) return;
    if (Physics* physics = PhysicsOf(*this))
        physics->impl_->DestroyBody(*Physics::Impl::RecordOf(*this));
}

// ---------------------------------------------------------------- Collider2D

Rigidbody2D* Collider2D::attachedRigidbody() const {
    for (const GameObject* o = &gameObject(); o; o = o->parent())
        if (auto* rb = o->GetComponent<Rigidbody2D>()) return rb;
    return nullptr;
}

void Collider2D::Awake() {
    Physics* physics = PhysicsOf(*this);
    if (!physics || physics->impl_->RecordOf(*this)) return;
    Physics::Impl& impl = *physics->impl_;
    auto record = std::make_unique<Physics::Impl::ColliderRecord>();
    record->collider = this;
    record->id = impl.nextId++;
    record->object = &gameObject();
    impl.live[record->id] = this;
    record_ = record.get();
    impl.colliders.push_back(std::move(record));
}

void Collider2D::OnDestroy() {
    if (Physics* physics = PhysicsOf(*this)) physics->impl_->RemoveCollider(*this);
}

// ---------------------------------------------------------------- Physics

Physics::Physics(World&) : impl_(std::make_unique<Impl>()) {}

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
            impl_->Forget(record->id);
        }
    }
}

void Physics::ObjectDestroyed(GameObject& object) {
    std::vector<Impl::BodyRecord*> bodies;
    std::vector<Impl::ColliderRecord*> colliders;
    Impl::RecordsOf(object, bodies, colliders);
    for (Impl::ColliderRecord* record : colliders)
        if (record->object == &object) impl_->RemoveCollider(*record->collider);
    for (auto it = bodies.rbegin(); it != bodies.rend(); ++it)
        if ((*it)->object == &object && (*it)->rigidbody && !(*it)->gone) impl_->DestroyBody(**it);
}

}  // namespace engine
