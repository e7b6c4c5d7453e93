#pragma once
// Contacts and trigger entries: collected while Box2D steps, found new after it, and delivered
// to the components of both objects once the world may change again.
#include <cstdint>
#include <memory>
#include <set>
#include <unordered_map>
#include <vector>

#include "engine/physics/PhysicsRecords.h"

namespace engine::physics {

class ContactFeed {
  public:
    /// Listens to `world`'s contacts; the feed must outlive the world's stepping.
    explicit ContactFeed(b2World& world);
    ContactFeed(const ContactFeed&) = delete;
    ContactFeed& operator=(const ContactFeed&) = delete;

    /// Colliders by id while they live; a contact is delivered only between living ones.
    std::unordered_map<std::uint64_t, Collider2D*> live;

    /// After a step: the solid contacts and trigger overlaps that began in it, each pair once,
    /// told to both sides (handlers may destroy either side).
    void DeliverNewEntries(b2World& world,
                           const std::vector<std::unique_ptr<ColliderRecord>>& colliders);
    /// A collider that is gone touches nothing any more.
    void Forget(std::uint64_t id);

  private:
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

    std::vector<Pair> FindTriggerEntries(
        b2World& world, const std::vector<std::unique_ptr<ColliderRecord>>& colliders);
    std::vector<ContactBegin> FindCollisionEntries(b2World& world);
    Collider2D* Alive(std::uint64_t id) const;
    template <class Call>
    void Deliver(std::uint64_t self, std::uint64_t other, const Call& call);
    void DeliverCollision(const ContactBegin& begin, bool sideA);
    void DeliverTrigger(std::uint64_t self, std::uint64_t other);

    Collector collector_;
    std::vector<ContactBegin> begun_;
    // Pairs of collider ids touching (solid) or overlapping (trigger) after the last step; an
    // entry is reported only for a pair missing here, so a rebuilt fixture does not re-enter.
    std::set<Pair> touching_;
    std::set<Pair> overlapping_;
};

}  // namespace engine::physics
