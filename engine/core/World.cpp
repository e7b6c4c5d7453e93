/*
 * Keeps a scene's objects, components and routines, and moves them through each frame. New
 * components join the update lists at once, but a component acts there only after Awake, OnEnable
 * and Start have run; inside Build, Awake waits until the outermost build is complete. Destruction
 * has two stages: Destroy only marks, and FlushDestroyed runs the callbacks, cleans every list
 * that holds component pointers, and frees the objects last. Frame fixes the order: starts, fixed
 * steps, updates, routines, systems, removal, then a pending scene load.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <cassert>
#include <utility>

#include "engine/core/Trace.h"

namespace engine {

// Objects go first, while the world can still serve their OnDisable and OnDestroy. The arena goes
// last, because deleting a routine state hands its block back to it.
World::~World() {
    DestroyAll();
    for (const RoutineEntry& entry : routineEntries_)
        delete entry.state;
    routineEntries_.clear();
    routineFrames_.clear();
    arena_->Abandon();
}

World::World(WorldServices services)
    : services_(std::move(services)), time_(&services_.time()), arena_(new Arena) {}

namespace detail {
int NextServiceId() {
    static int next = 0;
    return next++;
}
}  // namespace detail

// ---------------------------------------------------------------- objects

GameObject& World::CreateObject(std::string name, GameObject* parent) {
    std::unique_ptr<GameObject> made;
    {
        const Arena::Scope scope(arena_);
        made.reset(new GameObject(*this));
    }
    objects_.push_back(std::move(made));
    GameObject& object = *objects_.back();
    // Orders only grow and objects_ is in creation order, so the keys made from them sort
    // components by the age of their object.
    object.order_ = ++nextObjectOrder_;
    object.name = std::move(name);
    if (parent) {
        object.parent_ = parent;
        parent->children_.push_back(&object);
        object.activeInHierarchy_ = parent->activeInHierarchy_;
    }
    return object;
}

GameObject& World::Instantiate(const ObjectTemplate& make, Vec3 position, Quat rotation,
                               GameObject* parent) {
    GameObject* made = nullptr;
    // Inside Build, Awake waits until the parent and the world position and rotation are set.
    Build([&] {
        GameObject& object = make(*this);
        if (parent) object.SetParent(parent);
        object.SetPosition(position);
        object.SetRotation(rotation);
        made = &object;
    });
    return *made;
}

void World::Build(const std::function<void()>& build) {
    // Builds nest: only the outermost call wakes components, so an Awake can find everything the
    // build made. The list is swapped out before the walk because an Awake may itself build and
    // fill it again.
    const Arena::Scope scope(arena_);
    ++buildDepth_;
    build();
    if (--buildDepth_ > 0) return;
    while (!pendingWake_.empty()) {
        std::vector<Component*> wake;
        wake.swap(pendingWake_);
        // A component may be listed twice, by ComponentAttached and by ObjectActivated, and an
        // earlier Awake may have deactivated or destroyed its object, so each is checked again
        // here.
        for (Component* c : wake)
            if (!c->awoken_ && c->object_ && c->object_->activeInHierarchy() &&
                !c->object_->destroyed())
                Wake(*c);
    }
}

void World::AddUpdating(Component& component) {
    updating_.push_back(&component);
    StretchOver(component, updating_.size());
}

// Keeps updating_ divided into runs with the same update function, each stored by its end only.
// Classes A, A, B give {2, A} and {3, B}; another B just moves the last end to 4.
void World::StretchOver(const Component& component, std::size_t end) {
    const auto update =
        component.type_ ? component.type_->updateStretch : &detail::UpdateStretchVirtual;
    if (!updateStretches_.empty() && updateStretches_.back().update == update) {
        updateStretches_.back().end = end;
    } else {
        updateStretches_.push_back({end, update});
    }
}

// The component must already be last in its object's components_, as its key takes size() - 1 for
// its index. It is listed even when inactive, since the walks test acts_.
void World::ComponentAttached(Component& component) {
    if (!component.type_ || component.type_->updates) AddUpdating(component);
    if (!component.type_ || component.type_->fixedUpdates) fixedUpdating_.push_back(&component);
    const KindKey key{component.object_->order_, component.object_->components_.size() - 1};
    for (const auto& list : kinds_)
        if (list && list->matches(component)) Insert(*list, component, key);
    if (!component.object_->activeInHierarchy()) return;
    if (buildDepth_ > 0) {
        pendingWake_.push_back(&component);
    } else {
        Wake(component);
    }
}

void World::Wake(Component& component) {
    // Set before the call, so that an Awake that switches its own object off and on is not run
    // again. Awake may also disable the component, hence the test after it.
    component.awoken_ = true;
    component.Awake();
    if (component.enabled_ && component.object_->activeInHierarchy()) Enable(component);
}

// enabledCalled_ keeps OnEnable and OnDisable strictly in turn, however often activation is
// reported. A component switched off and on before its Start is listed twice; RunStarts passes
// over the second entry.
void World::Enable(Component& component) {
    if (component.enabledCalled_) return;
    component.enabledCalled_ = true;
    if (!component.started_) pendingStart_.push_back(&component);
    component.OnEnable();
}

void World::Disable(Component& component) {
    if (!component.enabledCalled_) return;
    component.enabledCalled_ = false;
    component.OnDisable();
}

void World::ObjectActivated(GameObject& object) {
    // By index, because callbacks may add components and move the vector. One added here and
    // already enabled is reached again, and Enable then does nothing.
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        if (!c.awoken_) {
            if (buildDepth_ > 0) {
                pendingWake_.push_back(&c);
            } else {
                Wake(c);
            }
        } else if (c.enabled_) {
            Enable(c);
        }
    }
    for (auto* system : systems_)
        system->ObjectActivityChanged(object);
}

void World::ObjectDeactivated(GameObject& object) {
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        StopRoutines(c);
        Disable(c);
    }
    for (auto* system : systems_)
        system->ObjectActivityChanged(object);
}

// Marks the object and everything below it; memory and pointers stay valid until FlushDestroyed.
void World::Destroy(GameObject& object) {
    if (object.destroyPending_) return;
    object.destroyPending_ = true;
    object.MarkLive();
    destroyPending_ = true;
    for (auto* child : object.children_)
        Destroy(*child);
}

GameObject* World::Find(std::string_view name) const {
    for (const auto& o : objects_)
        if (o->name == name && o->activeInHierarchy() && !o->destroyed()) return o.get();
    return nullptr;
}

// Takes children before their parent, and leaves the object itself in objects_ with world_ null
// for FlushDestroyed to free.
void World::DestroyNow(GameObject& object) {
    object.destroyPending_ = true;
    object.MarkLive();
    object.dying_ = true;
    // Walks a copy, since callbacks of a child may change children_.
    for (auto* child : std::vector<GameObject*>(object.children_))
        DestroyNow(*child);
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        StopRoutines(c);
        Disable(c);
        if (c.awoken_) c.OnDestroy();
    }
    // Routines started by OnDisable or OnDestroy would outlive their owner.
    for (const auto& c : object.components_)
        StopRoutines(*c);
    for (auto* system : systems_)
        system->ObjectDestroyed(object);
    // A parent going too lets go of all its children at once.
    if (object.parent_ && !object.parent_->dying_) std::erase(object.parent_->children_, &object);
    object.parent_ = nullptr;
    for (auto* child : object.children_)
        child->parent_ = nullptr;
    object.children_.clear();
    // A null object_ is the mark by which FlushDestroyed drops the component from the lists.
    for (auto& c : object.components_)
        c->object_ = nullptr;
    componentsDirty_ = true;
    // Marks the object for removal from objects_ without moving the vector under callers.
    object.world_ = nullptr;
}

void World::FlushDestroyed() {
    // Callbacks may destroy further objects, which sets the flag again, so this repeats until none
    // are left. Only the topmost marked objects are collected; DestroyNow takes their children
    // along.
    while (destroyPending_) {
        destroyPending_ = false;
        std::vector<GameObject*> doomed;
        for (const auto& o : objects_)
            if (o->destroyPending_ && o->world_ && (!o->parent_ || !o->parent_->destroyPending_))
                doomed.push_back(o.get());
        for (GameObject* o : doomed)
            if (o->world_) DestroyNow(*o);
    }
    if (!componentsDirty_) return;
    componentsDirty_ = false;
    const auto gone = [](const Component* c) { return c->object_ == nullptr; };
    // Removal shifts the ends and can join runs: A, A, B, A without its B becomes one stretch
    // ending at 3.
    updateStretches_.clear();
    std::size_t kept = 0;
    for (Component* c : updating_) {
        if (gone(c)) continue;
        updating_[kept++] = c;
        StretchOver(*c, kept);
    }
    updating_.resize(kept);
    std::erase_if(fixedUpdating_, gone);
    std::erase_if(pendingStart_, gone);
    std::erase_if(pendingWake_, gone);
    for (const auto& list : kinds_) {
        if (!list) continue;
        // Members and keys are packed in step, so index i still means the same component in both
        // and the keys stay sorted.
        std::size_t kept = 0;
        for (std::size_t i = 0; i < list->members.size(); ++i) {
            if (gone(list->members[i])) continue;
            list->members[kept] = list->members[i];
            list->keys[kept] = list->keys[i];
            ++kept;
        }
        list->members.resize(kept);
        list->keys.resize(kept);
        std::erase_if(list->held, [&](const auto& held) { return gone(held.first); });
    }
    // Must come last: the passes above read object_ from components that are freed here.
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return !o->world_; });
}

void World::DestroyAll() {
    for (const auto& o : objects_)
        if (o->world_ && !o->parent_) DestroyNow(*o);
    destroyPending_ = false;
    FlushDestroyed();
    EraseEndedRoutines();
}

// ---------------------------------------------------------------- lookups by type

World::KindList& World::MakeKind(std::size_t id, bool (*matches)(Component&)) const {
    if (kinds_.size() <= id) kinds_.resize(id + 1);
    auto list = std::make_unique<KindList>();
    list->matches = matches;
    // Objects in creation order and components by index give ascending keys, so no sort is needed.
    for (const auto& o : objects_) {
        if (!o->world_) continue;
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            if (!matches(*o->components_[i])) continue;
            list->members.push_back(o->components_[i].get());
            list->keys.push_back({o->order_, i});
        }
    }
    kinds_[id] = std::move(list);
    return *kinds_[id];
}

// Appending moves no existing member, so it is allowed during a visit. A second component on
// object 3, key {3, 1}, belongs before {7, 0}; while the list is being visited it is held instead.
void World::Insert(KindList& list, Component& component, KindKey key) {
    // Components mostly join the newest object, which goes last.
    if (list.keys.empty() || list.keys.back() < key) {
        list.members.push_back(&component);
        list.keys.push_back(key);
    } else if (list.visiting > 0) {
        list.held.emplace_back(&component, key);
    } else {
        const auto at = std::upper_bound(list.keys.begin(), list.keys.end(), key);
        list.members.insert(list.members.begin() + (at - list.keys.begin()), &component);
        list.keys.insert(at, key);
    }
}

void World::MergeHeld(KindList& list) {
    std::vector<std::pair<Component*, KindKey>> held;
    // Emptied first, because Insert adds to held itself while a visit is on.
    held.swap(list.held);
    for (const auto& [component, key] : held)
        Insert(list, *component, key);
}

// ---------------------------------------------------------------- scenes

void World::RegisterScene(int index, std::string name, SceneBuilder build, int loadFrames) {
    assert(index >= 0);
    if (scenes_.size() <= static_cast<std::size_t>(index))
        scenes_.resize(static_cast<std::size_t>(index) + 1);
    scenes_[static_cast<std::size_t>(index)] = {std::move(name), std::move(build), loadFrames};
}

bool World::HasScene(int index) const {
    return index >= 0 && static_cast<std::size_t>(index) < scenes_.size() &&
           scenes_[static_cast<std::size_t>(index)].build;
}

void World::SetLoadFrames(int index, int frames) {
    if (HasScene(index)) scenes_[static_cast<std::size_t>(index)].loadFrames = frames;
}

void World::LoadScene(int index) {
    if (!HasScene(index)) {
        Log("scene " + std::to_string(index) + " does not exist");
        return;
    }
    SwitchScene(index);
}

std::shared_ptr<SceneLoad> World::LoadSceneAsync(int index) {
    auto load = std::make_shared<SceneLoad>();
    load->sceneIndex = index;
    if (!HasScene(index)) {
        Log("scene " + std::to_string(index) + " does not exist");
        // This load never becomes pendingLoad_, so Frame neither counts it down nor finishes it.
        load->framesLeft = 1 << 30;
        return load;
    }
    load->framesLeft = scenes_[static_cast<std::size_t>(index)].loadFrames;
    // Only one load is pending: a second request replaces the first, whose handle then stops
    // advancing.
    pendingLoad_ = load;
    return load;
}

// The old scene's callbacks finish before activeScene_ changes. Persistence is read on roots only,
// so a persistent child goes with its root.
void World::SwitchScene(int index) {
    for (const auto& o : objects_)
        if (o->world_ && !o->parent_ && !o->persistent_) Destroy(*o);
    FlushDestroyed();
    activeScene_ = index;
    trace().Event("scene", std::to_string(index));
    Build([&] { scenes_[static_cast<std::size_t>(index)].build(*this); });
}

void World::RemoveSystem(WorldSystem* system) {
    std::erase(systems_, system);
}

// ---------------------------------------------------------------- frame

void World::RunStarts() {
    std::vector<Component*> starting;
    starting.swap(pendingStart_);
    for (Component* c : starting) {
        // A component that is inactive now is dropped from the list; Enable lists it again, as
        // started_ is still false.
        if (c->started_ || !c->object_ || !c->IsActiveAndEnabled()) continue;
        c->started_ = true;
        c->RefreshActs();
        c->Start();
    }
}

void World::Frame(float realDeltaTime) {
    const Arena::Scope scope(arena_);
    Time& t = time();
    // A stall of 2 s counts as 0.25 s by default, and a negative time as 0; both clocks advance by
    // the limited value.
    const float dt = std::clamp(realDeltaTime, 0.0f, t.maximumDeltaTime);
    t.unscaledDeltaTime = dt;
    t.deltaTime = dt * t.timeScale;
    t.time += t.deltaTime;
    t.unscaledTime += dt;
    // A wait begun inside frame N ends in frame N + 1; between frames, in the coming one.
    nextFrame_ = t.frameCount + 1;

    RunStarts();

    fixedAccumulator_ += t.deltaTime;
    const float frameDelta = t.deltaTime;
    // With steps of 0.02, a delta of 0.05 runs two and carries 0.01 over. The factor lets a sum
    // that rounding left just short still count as a step. A step length of 0 would never end the
    // loop, hence the first test.
    while (t.fixedDeltaTime > 0 && fixedAccumulator_ >= t.fixedDeltaTime * 0.9999f) {
        fixedAccumulator_ -= t.fixedDeltaTime;
        t.inFixedStep = true;
        t.deltaTime = t.fixedDeltaTime;
        const std::size_t count = fixedUpdating_.size();
        for (std::size_t i = 0; i < count; ++i) {
            Component* c = fixedUpdating_[i];
            if (c->acts_) c->FixedUpdate();
        }
        for (auto* system : systems_)
            system->PhysicsStep(t.fixedDeltaTime);
        t.inFixedStep = false;
        t.deltaTime = frameDelta;
    }

    // Components added by an Update act from the next frame: they lie past this count.
    const std::size_t count = updating_.size();
    for (std::size_t stretch = 0, begin = 0; begin < count; ++stretch) {
        // Copied, because an Update that adds a component may move updateStretches_. It may also
        // extend the last stretch, say from 5 to 6, which the min cuts back to the count of 5.
        const UpdateStretch s = updateStretches_[stretch];
        const std::size_t end = std::min(s.end, count);
        s.update(updating_, begin, end);
        begin = end;
    }

    ResumeRoutines();
    for (auto* system : systems_)
        system->LateFrame();
    FlushDestroyed();

    if (pendingLoad_) {
        SceneLoad& load = *pendingLoad_;
        if (load.framesLeft > 0) --load.framesLeft;
        if (load.loaded() && load.allowSceneActivation) {
            // Moved out first, so that a load requested while the new scene is built stays
            // pending.
            auto done = std::move(pendingLoad_);
            SwitchScene(done->sceneIndex);
            done->isDone = true;
        }
    }
    // During frame 7 nextFrame_ is 8; afterwards both are 8, so a wait begun between frames ends
    // in frame 8.
    ++t.frameCount;
    nextFrame_ = t.frameCount;
}

}  // namespace engine
