/*
 * Turns what Box2D reports into entry calls on components. While the world steps, the collector
 * fills begun_; DeliverNewEntries then compares that list, and a fresh overlap query for sensors,
 * with the pairs remembered from the previous step, and calls the handlers of both sides. It has
 * to run once after each step, since it also replaces the remembered pairs. Colliders are carried
 * as ids and looked up in live before use, because a handler may remove one that still has entries
 * waiting.
 */
#include "engine/physics/Contacts.h"

#include <algorithm>

namespace engine::physics {
namespace {

// The collider's object hears of its contacts, and so does its body's object.
std::vector<GameObject*> Listeners(Collider2D& collider) {
    std::vector<GameObject*> objects{&collider.gameObject()};
    // A collider on the body's own object is listed once, so its components are not told twice.
    if (Rigidbody2D* rb = collider.attachedRigidbody())
        if (&rb->gameObject() != &collider.gameObject()) objects.push_back(&rb->gameObject());
    return objects;
}

}  // namespace

ContactFeed::ContactFeed(b2World& world) {
    // The collector writes through this pointer and the world keeps the collector's address, so
    // the feed has to stay where it was built.
    collector_.begun = &begun_;
    world.SetContactListener(&collector_);
}

void ContactFeed::DeliverNewEntries(b2World& world,
                                    const std::vector<std::unique_ptr<ColliderRecord>>& colliders) {
    // Both lists are complete before the first handler runs, because handlers may change the world
    // and the colliders being searched here.
    const std::vector<ContactBegin> collisions = FindCollisionEntries(world);
    const std::vector<Pair> triggers = FindTriggerEntries(world, colliders);
    for (const auto& begin : collisions) {
        DeliverCollision(begin, true);
        DeliverCollision(begin, false);
    }
    for (const auto& [self, other] : triggers) {
        DeliverTrigger(self, other);
        DeliverTrigger(other, self);
    }
}

void ContactFeed::Forget(std::uint64_t id) {
    std::erase_if(touching_, [id](const Pair& p) { return p.first == id || p.second == id; });
    std::erase_if(overlapping_, [id](const Pair& p) { return p.first == id || p.second == id; });
}

std::vector<Pair> ContactFeed::FindTriggerEntries(
    b2World& world, const std::vector<std::unique_ptr<ColliderRecord>>& colliders) {
    std::set<Pair> now;
    std::vector<Pair> entered;
    SensorQuery query;
    for (auto& record : colliders) {
        if (!record->fixture || !record->fixture->IsSensor() ||
            !record->fixture->GetBody()->IsEnabled())
            continue;
        query.sensor = record->fixture;
        query.found.clear();
        // The box only preselects candidates; ReportFixture tests the real shapes.
        world.QueryAABB(&query, record->fixture->GetAABB(0));
        for (b2Fixture* f : query.found) {
            auto* other = reinterpret_cast<ColliderRecord*>(f->GetUserData().pointer);
            if (!other) continue;
            const Pair pair = MakePair(record->id, other->id);
            // Two overlapping sensors can each find the other; the insert lets the pair through
            // once.
            if (now.insert(pair).second && !overlapping_.contains(pair))
                entered.push_back({record->id, other->id});
        }
    }
    // Pairs that ended drop out here, so they count as new when they overlap again.
    overlapping_ = std::move(now);
    return entered;
}

std::vector<ContactBegin> ContactFeed::FindCollisionEntries(b2World& world) {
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
    for (auto& begin : begun_) {
        const Pair pair = MakePair(begin.a, begin.b);
        // Tested against the previous step's pairs, not against now, so a contact that began and
        // ended within one step is still reported. The second test drops repeats, such as a pair
        // that parted and met again during the step.
        if (touching_.contains(pair) || !reported.insert(pair).second) continue;
        entered.push_back(std::move(begin));
    }
    begun_.clear();
    touching_ = std::move(now);
    return entered;
}

Collider2D* ContactFeed::Alive(std::uint64_t id) const {
    const auto it = live.find(id);
    if (it == live.end()) return nullptr;
    const GameObject& object = it->second->gameObject();
    return object.activeInHierarchy() && !object.destroyed() ? it->second : nullptr;
}

template <class Call>
void ContactFeed::Deliver(std::uint64_t self, std::uint64_t other, const Call& call) {
    Collider2D* me = Alive(self);
    if (!me || !Alive(other)) return;
    for (GameObject* object : Listeners(*me)) {
        // A handler may have destroyed or deactivated either side.
        if (!Alive(self) || !Alive(other)) return;
        // The count is taken first, so components that a handler adds are not told of this entry,
        // and indexing copes with the list growing.
        const std::size_t count = object->components().size();
        for (std::size_t i = 0; i < count; ++i) {
            if (!Alive(self) || !Alive(other)) return;
            Component& component = *object->components()[i];
            if (component.IsActiveAndEnabled()) call(component);
        }
    }
}

void ContactFeed::DeliverCollision(const ContactBegin& begin, bool sideA) {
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
    // This is the other side's velocity as seen from self: with A moving at (3, 0) and B at rest,
    // A gets (-3, 0) and B gets (3, 0).
    collision.relativeVelocity =
        sideA ? begin.velocityB - begin.velocityA : begin.velocityA - begin.velocityB;
    Deliver(self, other, [&](Component& c) { c.OnCollisionEnter(collision); });
}

void ContactFeed::DeliverTrigger(std::uint64_t self, std::uint64_t other) {
    Deliver(self, other, [&](Component& c) {
        if (Collider2D* them = Alive(other)) c.OnTriggerEnter(them->gameObject());
    });
}

}  // namespace engine::physics
