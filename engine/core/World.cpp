#include "engine/core/World.h"

#include <algorithm>
#include <cassert>
#include <utility>

#include "engine/core/Trace.h"

namespace engine {

World::~World() {
    DestroyAll();
    for (const RoutineEntry& entry : routines_)
        delete entry.state;
    routines_.clear();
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
    objects_.push_back(std::unique_ptr<GameObject>(new GameObject(*this)));
    GameObject& object = *objects_.back();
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
    const Arena::Scope scope(arena_);
    ++buildDepth_;
    build();
    if (--buildDepth_ > 0) return;
    while (!pendingWake_.empty()) {
        std::vector<Component*> wake;
        wake.swap(pendingWake_);
        for (Component* c : wake)
            if (!c->awoken_ && c->object_ && c->object_->activeInHierarchy() &&
                !c->object_->destroyed())
                Wake(*c);
    }
}

void World::ComponentAttached(Component& component) {
    component.objectOrder_ = component.object_->order_;
    component.order_ = ++nextComponentOrder_;
    if (!component.type_ || component.type_->updates) updating_.push_back(&component);
    if (!component.type_ || component.type_->fixedUpdates) fixedUpdating_.push_back(&component);
    for (const auto& list : kinds_)
        if (list && list->matches(component)) Insert(*list, component);
    if (!component.object_->activeInHierarchy()) return;
    if (buildDepth_ > 0) {
        pendingWake_.push_back(&component);
    } else {
        Wake(component);
    }
}

void World::Wake(Component& component) {
    component.awoken_ = true;
    component.Awake();
    if (component.enabled_ && component.object_->activeInHierarchy()) Enable(component);
}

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

void World::DestroyNow(GameObject& object) {
    object.destroyPending_ = true;
    object.MarkLive();
    object.dying_ = true;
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
    for (auto& c : object.components_)
        c->object_ = nullptr;
    componentsDirty_ = true;
    // Marks the object for removal from objects_ without moving the vector under callers.
    object.world_ = nullptr;
}

void World::FlushDestroyed() {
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
    std::erase_if(updating_, gone);
    std::erase_if(fixedUpdating_, gone);
    std::erase_if(pendingStart_, gone);
    std::erase_if(pendingWake_, gone);
    for (const auto& list : kinds_) {
        if (!list) continue;
        std::erase_if(list->members, gone);
        std::erase_if(list->held, gone);
    }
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
    for (const auto& o : objects_) {
        if (!o->world_) continue;
        for (const auto& c : o->components_)
            if (matches(*c)) list->members.push_back(c.get());
    }
    kinds_[id] = std::move(list);
    return *kinds_[id];
}

void World::Insert(KindList& list, Component& component) {
    const auto before = [](const Component* a, const Component* b) {
        return a->objectOrder_ != b->objectOrder_ ? a->objectOrder_ < b->objectOrder_
                                                  : a->order_ < b->order_;
    };
    // Components mostly join the newest object, which goes last.
    if (list.members.empty() || before(list.members.back(), &component)) {
        list.members.push_back(&component);
    } else if (list.visiting > 0) {
        list.held.push_back(&component);
    } else {
        list.members.insert(
            std::upper_bound(list.members.begin(), list.members.end(), &component, before),
            &component);
    }
}

void World::MergeHeld(KindList& list) {
    std::vector<Component*> held;
    held.swap(list.held);
    for (Component* c : held)
        Insert(list, *c);
}

// ---------------------------------------------------------------- routines

RoutineHandle World::StartRoutine(Component& owner, Routine routine) {
    const Arena::Scope scope(arena_);
    const Routine::Handle frame = routine.Release();
    auto* state = new RoutineState();
    state->frame = frame;
    state->owner = &owner;
    state->world = this;
    state->id = nextRoutineId_++;
    Routine::promise_type& promise = frame.promise();
    promise.state = state;
    promise.nextFrame = &nextFrame_;
    promise.clock = time_;
    RoutineState& ref = *state;
    const RoutineHandle handle(ref.id);
    // A routine may not run on an object that is not active: it would never be resumed.
    if (!owner.object_ || !owner.object_->activeInHierarchy()) {
        ref.dead = true;
        ref.frame.destroy();
        ref.frame = {};
        routines_.push_back({{}, state, state->id});
        routinesDirty_ = true;
        return handle;
    }
    routines_.push_back({frame, state, state->id});
    LinkOwned(ref);
    Resume(ref);
    return handle;
}

void World::LinkOwned(RoutineState& state) {
    Component& owner = *state.owner;
    state.previousOwned = nullptr;
    state.nextOwned = owner.routines_;
    if (owner.routines_) owner.routines_->previousOwned = &state;
    owner.routines_ = &state;
}

void World::UnlinkOwned(RoutineState& state) {
    if (state.previousOwned) {
        state.previousOwned->nextOwned = state.nextOwned;
    } else if (state.owner && state.owner->routines_ == &state) {
        state.owner->routines_ = state.nextOwned;
    }
    if (state.nextOwned) state.nextOwned->previousOwned = state.previousOwned;
    state.previousOwned = state.nextOwned = nullptr;
}

World::RoutineEntry* World::FindEntry(std::uint64_t id) {
    const auto it =
        std::lower_bound(routines_.begin(), routines_.end(), id,
                         [](const RoutineEntry& r, std::uint64_t wanted) { return r.id < wanted; });
    return it != routines_.end() && it->id == id ? &*it : nullptr;
}

RoutineState* World::FindRoutine(std::uint64_t id) const {
    const RoutineEntry* entry = const_cast<World*>(this)->FindEntry(id);
    return entry ? entry->state : nullptr;
}

bool World::IsRunning(RoutineHandle handle) const {
    const RoutineState* state = handle ? FindRoutine(handle.id()) : nullptr;
    return state && !state->dead;
}

void World::StopRoutine(RoutineHandle handle) {
    RoutineState* state = handle ? FindRoutine(handle.id()) : nullptr;
    if (state && !state->dead) Finish(*state);
}

void World::StopRoutines(const Component& owner) {
    if (!owner.routines_) return;
    // Oldest first, and the ones that stopping starts on this owner too, as if walking every
    // routine in the order they were started.
    std::uint64_t done = 0;
    std::vector<RoutineState*> stopping;
    while (true) {
        stopping.clear();
        for (RoutineState* r = owner.routines_; r; r = r->nextOwned)
            if (r->id > done && !r->dead) stopping.push_back(r);
        if (stopping.empty()) return;
        std::sort(stopping.begin(), stopping.end(),
                  [](const RoutineState* a, const RoutineState* b) { return a->id < b->id; });
        done = stopping.back()->id;
        // Stopping one wakes its waiters, whose code may end or start other routines; states
        // are only freed between frames.
        for (RoutineState* r : stopping)
            if (!r->dead) Finish(*r);
    }
}

void World::FrameGone(RoutineState& state) {
    state.frame.destroy();
    state.frame = {};
    if (RoutineEntry* entry = FindEntry(state.id)) entry->frame = {};
}

void World::Resume(RoutineState& state) {
    Routine::promise_type& promise = state.frame.promise();
    promise.running = true;
    state.frame.resume();
    promise.running = false;
    AfterResume(state);
}

void World::AfterResume(RoutineState& state) {
    if (state.dead) {
        // Stopped while it ran: its frame could only go once it had suspended.
        FrameGone(state);
    } else if (state.frame.done()) {
        Finish(state);
    }
}

void World::Finish(RoutineState& state) {
    state.dead = true;
    routinesDirty_ = true;
    UnlinkOwned(state);
    if (state.frame) {
        if (state.frame.promise().running) {
            state.frame.promise().stopped = true;
        } else {
            FrameGone(state);
        }
    }
    if (state.waiters.empty()) return;
    const std::uint64_t id = state.id;
    std::vector<std::uint64_t> waiters;
    waiters.swap(state.waiters);
    // Those who wait hear of the end in the order they were started.
    std::sort(waiters.begin(), waiters.end());
    waiters.erase(std::unique(waiters.begin(), waiters.end()), waiters.end());
    for (std::uint64_t waiterId : waiters) {
        RoutineState* waiter = FindRoutine(waiterId);
        if (!waiter || waiter->dead || waiter->waitFor != id) continue;
        Routine::promise_type& promise = waiter->frame.promise();
        if (!promise.running && promise.kind == WaitKind::Routine) {
            waiter->waitFor = 0;
            promise.kind = WaitKind::Frame;
            Resume(*waiter);
        }
    }
}

void World::ResumeRoutines() {
    const Time& t = time();
    const std::uint64_t frame = t.frameCount;
    const std::size_t count = routines_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Read afresh each time: a resume may start routines (the list grows) or end them.
        Routine::Handle handle = routines_[i].frame;
        if (!handle) continue;
        Routine::promise_type& promise = handle.promise();
        if (promise.running || promise.readyFrame > frame) continue;
        bool ready = false;
        switch (promise.kind) {
            case WaitKind::Frame:
                ready = true;
                break;
            case WaitKind::GameTime:
                ready = t.time + 1e-9 >= promise.until;
                break;
            case WaitKind::RealTime:
                ready = t.unscaledTime + 1e-9 >= promise.until;
                break;
            case WaitKind::Routine:
                ready = false;
                break;
        }
        if (!ready) continue;
        promise.running = true;
        handle.resume();
        promise.running = false;
        // Only a routine that ended or was stopped needs its state.
        if (promise.stopped || handle.done()) AfterResume(*promise.state);
    }
    if (routinesDirty_) {
        routinesDirty_ = false;
        EraseEndedRoutines();
    }
}

void World::EraseEndedRoutines() {
    // A routine's frame goes when it ends, unless it was running then, and then as soon as it
    // suspends; so an empty frame is an ended routine no code is inside.
    std::erase_if(routines_, [](const RoutineEntry& r) {
        if (r.frame) return false;
        delete r.state;
        return true;
    });
}

bool RoutineHandle::WaitOn(RoutineState* waiter) const {
    // A routine that has already ended is no wait at all.
    if (!waiter->world->IsRunning(*this)) return false;
    waiter->frame.promise().kind = WaitKind::Routine;
    waiter->waitFor = id_;
    if (RoutineState* target = waiter->world->FindRoutine(id_))
        target->waiters.push_back(waiter->id);
    return true;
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
        load->framesLeft = 1 << 30;
        return load;
    }
    load->framesLeft = scenes_[static_cast<std::size_t>(index)].loadFrames;
    pendingLoad_ = load;
    return load;
}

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
        if (c->started_ || !c->object_ || !c->IsActiveAndEnabled()) continue;
        c->started_ = true;
        c->Start();
    }
}

void World::Frame(float realDeltaTime) {
    const Arena::Scope scope(arena_);
    Time& t = time();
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
    while (t.fixedDeltaTime > 0 && fixedAccumulator_ >= t.fixedDeltaTime * 0.9999f) {
        fixedAccumulator_ -= t.fixedDeltaTime;
        t.inFixedStep = true;
        t.deltaTime = t.fixedDeltaTime;
        const std::size_t count = fixedUpdating_.size();
        for (std::size_t i = 0; i < count; ++i) {
            Component* c = fixedUpdating_[i];
            if (c->started_ && c->IsActiveAndEnabled()) c->FixedUpdate();
        }
        for (auto* system : systems_)
            system->PhysicsStep(t.fixedDeltaTime);
        t.inFixedStep = false;
        t.deltaTime = frameDelta;
    }

    const std::size_t count = updating_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = updating_[i];
        if (c->started_ && c->IsActiveAndEnabled()) c->Update();
    }

    ResumeRoutines();
    for (auto* system : systems_)
        system->LateFrame();
    FlushDestroyed();

    if (pendingLoad_) {
        SceneLoad& load = *pendingLoad_;
        if (load.framesLeft > 0) --load.framesLeft;
        if (load.loaded() && load.allowSceneActivation) {
            auto done = std::move(pendingLoad_);
            SwitchScene(done->sceneIndex);
            done->isDone = true;
        }
    }
    ++t.frameCount;
    nextFrame_ = t.frameCount;
}

}  // namespace engine
