/*
 * Keeps a tree of objects with the components they own. Activity flows down it: SetActive and
 * SetParent lead to RefreshActive, which updates component flags, tells the world and visits the
 * children. Placement is worked out upwards, from local values through the chain of parents.
 * Routines and enabling are handed on to the object's world.
 */
#include "engine/core/Object.h"

#include <algorithm>

#include "engine/core/World.h"

namespace engine {

int detail::NextKindId() {
    static int next = 0;
    return next++;
}

void* Component::operator new(std::size_t size) {
    return Arena::Allocate(size);
}

void Component::operator delete(void* block, std::size_t size) {
    Arena::Free(block, size);
}

// Apart keeps objects out of the stretch that components fill. The matching delete must name the
// same region, since each region has its own free lists.
void* GameObject::operator new(std::size_t size) {
    return Arena::Allocate(size, Arena::Region::Apart);
}

void GameObject::operator delete(void* block, std::size_t size) {
    Arena::Free(block, size, Arena::Region::Apart);
}

Arena& GameObject::WorldArena() const {
    return world_->arena();
}

void Component::Update() {}

void Component::FixedUpdate() {}

void detail::UpdateStretchVirtual(const std::vector<Component*>& list, std::size_t begin,
                                  std::size_t end) {
    for (std::size_t i = begin; i < end; ++i) {
        Component* c = list[i];
        // Tested just before each call, so a component whose flag an earlier Update cleared is
        // skipped.
        if (c->acts_) c->Update();
    }
}

World& Component::world() const {
    return object_->world();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    RefreshActs();
    // On an inactive object, or before waking, only the flags change and the world is not told.
    if (!object_->activeInHierarchy() || !awoken_) return;
    if (enabled) {
        object_->world().Enable(*this);
    } else {
        object_->world().Disable(*this);
    }
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return object_->world().StartRoutine(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
    object_->world().StopRoutine(handle);
}

void Component::StopAllRoutines() {
    object_->world().StopRoutines(*this);
}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActive();
}

void GameObject::RefreshActive() {
    // An object with activeSelf_ set is still inactive under an inactive parent. If the result is
    // unchanged, the children's cannot change either, so the walk stops here.
    const bool now = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    // Flags are set before the world is told, so whatever it calls already sees the new state.
    MarkLive();
    // Parents first on the way up, children first on the way down, as players would expect
    // of a panel and its buttons.
    if (now) {
        world_->ObjectActivated(*this);
        // Walks a copy, so the loop stays valid if a handler changes children_.
        for (auto* child : std::vector<GameObject*>(children_))
            child->RefreshActive();
    } else {
        for (auto* child : std::vector<GameObject*>(children_))
            child->RefreshActive();
        world_->ObjectDeactivated(*this);
    }
}

void GameObject::MarkLive() {
    const bool live = activeInHierarchy_ && !destroyPending_;
    for (const auto& c : components_) {
        c->live_ = live;
        c->RefreshActs();
    }
}

GameObject* GameObject::Child(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<std::size_t>(index)];
}

void GameObject::SetParent(GameObject* parent, bool keepWorld) {
    if (parent == parent_ || parent == this) return;
    // World placement must be read before relinking, while the old parent still counts. Without
    // keepWorld the local values stay and the object moves with its new parent; localScale is kept
    // in both cases.
    const Vec3 worldPos = position();
    const Quat worldRot = rotation();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (keepWorld) {
        SetPosition(worldPos);
        SetRotation(worldRot);
    }
    RefreshActive();
}

Vec3 GameObject::PositionUnderParent() const {
    return parent_->TransformPoint(localPosition);
}

void GameObject::SetPosition(Vec3 world) {
    localPosition = parent_ ? parent_->InverseTransformPoint(world) : world;
}

Quat GameObject::RotationUnderParent() const {
    return parent_->rotation() * localRotation;
}

void GameObject::SetRotation(Quat world) {
    if (!parent_) {
        localRotation = world;
        return;
    }
    // For a unit quaternion, negating x, y and z gives the inverse. With the parent at 30 degrees
    // about z and a wanted 90, the local rotation becomes 60.
    Quat inverse = parent_->rotation();
    inverse.x = -inverse.x;
    inverse.y = -inverse.y;
    inverse.z = -inverse.z;
    localRotation = inverse * world;
}

Vec3 GameObject::ScaleUnderParent() const {
    const Vec3 p = parent_->lossyScale();
    return {p.x * localScale.x, p.y * localScale.y, p.z * localScale.z};
}

// Scales, rotates, then moves, and repeats in the parent. At the root with scale 2, a 90 degree
// turn about z and position (5, 0, 0), the point (1, 0, 0) goes through (2, 0, 0) and (0, 2, 0) to
// (5, 2, 0).
Vec3 GameObject::TransformPoint(Vec3 local) const {
    const Vec3 scaled{local.x * localScale.x, local.y * localScale.y, local.z * localScale.z};
    const Vec3 here = localRotation.Rotate(scaled) + localPosition;
    return parent_ ? parent_->TransformPoint(here) : here;
}

// Undoes TransformPoint in reverse order, so the outermost parent comes first.
Vec3 GameObject::InverseTransformPoint(Vec3 world) const {
    const Vec3 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
    Quat inverse = localRotation;
    inverse.x = -inverse.x;
    inverse.y = -inverse.y;
    inverse.z = -inverse.z;
    const Vec3 unrotated = inverse.Rotate(inParent - localPosition);
    // An axis scaled to zero has lost its coordinate, so 0 is returned instead of dividing by
    // zero.
    auto divide = [](float v, float s) { return s == 0 ? 0.0f : v / s; };
    return {divide(unrotated.x, localScale.x), divide(unrotated.y, localScale.y),
            divide(unrotated.z, localScale.z)};
}

void GameObject::Attach(std::unique_ptr<Component> component, detail::ComponentType& type) {
    component->object_ = this;
    component->type_ = &type;
    component->live_ = activeInHierarchy_ && !destroyPending_;
    component->RefreshActs();
    // Taken before the move, which leaves the pointer null.
    Component& ref = *component;
    components_.push_back(std::move(component));
    world_->ComponentAttached(ref);
}

void GameObject::SendMessage(std::string_view message) {
    // Handlers may add components; walk by index over the ones present now.
    const std::size_t count = components_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Refers to the component itself, not its slot, so it survives components_ growing.
        Component& c = *components_[i];
        if (!c.messages_) continue;
        for (std::size_t h = 0; h < c.messages_->size(); ++h)
            if ((*c.messages_)[h].first == message) (*c.messages_)[h].second();
    }
}

}  // namespace engine
