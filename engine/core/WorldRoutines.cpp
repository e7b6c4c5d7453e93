// The world's routines: started for a component, resumed once a frame, ended with it.
#include <algorithm>
#include <cassert>

#include "engine/core/World.h"

namespace engine {

namespace {

Routine Parked() {
    co_return;
}

// Stands in the frames' list for a routine whose frame has gone, so that the frame's walk
// needs no test for an empty slot: it waits for another routine, which the walk passes over.
// Made once on the heap, never resumed, written or freed, so worlds on any thread share it.
Routine::Handle ParkedFrame() {
    static const Routine::Handle parked = [] {
        const Arena::Scope heap(nullptr);
        const Routine::Handle frame = Parked().Release();
        frame.promise().wait.kind = WaitKind::Routine;
        return frame;
    }();
    return parked;
}

}  // namespace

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
    RoutineState& ref = *state;
    const RoutineHandle handle(ref.id);
    // A routine may not run on an object that is not active: it would never be resumed.
    if (!owner.object_ || !owner.object_->activeInHierarchy()) {
        ref.dead = true;
        ref.frame.destroy();
        ref.frame = {};
        routineFrames_.push_back(ParkedFrame());
        routineEntries_.push_back({state, state->id});
        routinesDirty_ = true;
        return handle;
    }
    routineFrames_.push_back(frame);
    routineEntries_.push_back({state, state->id});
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

std::size_t World::FindIndex(std::uint64_t id) const {
    const std::size_t count = routineEntries_.size();
    if (count == 0 || id < routineEntries_.front().id) return count;
    // Ids only grow and none is used twice, so a routine lies no further from the first than
    // its id does, and exactly there while none before it has been let go.
    const std::uint64_t most = id - routineEntries_.front().id;
    if (most < count && routineEntries_[most].id == id) return static_cast<std::size_t>(most);
    const auto end =
        routineEntries_.begin() + static_cast<std::ptrdiff_t>(std::min<std::uint64_t>(most, count));
    const auto it =
        std::lower_bound(routineEntries_.begin(), end, id,
                         [](const RoutineEntry& r, std::uint64_t wanted) { return r.id < wanted; });
    return it != end && it->id == id ? static_cast<std::size_t>(it - routineEntries_.begin())
                                     : count;
}

RoutineState* World::FindRoutine(std::uint64_t id) const {
    const std::size_t i = FindIndex(id);
    return i < routineEntries_.size() ? routineEntries_[i].state : nullptr;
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
        // Most owners hold one routine at a time: that one needs no list.
        RoutineState* only = nullptr;
        std::size_t left = 0;
        for (RoutineState* r = owner.routines_; r; r = r->nextOwned) {
            if (r->id > done && !r->dead) {
                only = r;
                ++left;
            }
        }
        if (left == 0) return;
        if (left == 1) {
            done = only->id;
            Finish(*only);
            continue;
        }
        stopping.clear();
        for (RoutineState* r = owner.routines_; r; r = r->nextOwned)
            if (r->id > done && !r->dead) stopping.push_back(r);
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
    const std::size_t i = FindIndex(state.id);
    if (i < routineFrames_.size()) routineFrames_[i] = ParkedFrame();
}

void World::Resume(RoutineState& state) {
    Routine::promise_type& promise = state.frame.promise();
    resuming_.push_back(&promise);
    state.frame.resume();
    resuming_.pop_back();
    Suspended(promise, static_cast<std::uint32_t>(nextFrame_));
}

bool World::Resuming(const Routine::promise_type& promise) const {
    const auto frame = Routine::Handle::from_promise(const_cast<Routine::promise_type&>(promise));
    return frame == walkResuming_ ||
           std::find(resuming_.begin(), resuming_.end(), &promise) != resuming_.end();
}

void World::Suspended(Routine::promise_type& promise, std::uint32_t nextFrame) {
    if (promise.wait.ending) {
        AfterResume(*promise.state);
        return;
    }
    promise.wait.readyFrame = nextFrame;
}

void detail::TimedWait::await_suspend(Routine::Handle h) const {
    Routine::promise_type& promise = h.promise();
    const Time& t = promise.state->world->time();
    promise.wait.kind = kind;
    promise.state->until = (kind == WaitKind::GameTime ? t.time : t.unscaledTime) + seconds;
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
        if (Resuming(state.frame.promise())) {
            state.frame.promise().wait.ending = true;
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
        if (!Resuming(promise) && promise.wait.kind == WaitKind::Routine) {
            waiter->waitFor = 0;
            promise.wait.kind = WaitKind::Frame;
            Resume(*waiter);
        }
    }
}

void World::ResumeRoutines() {
    const Time& t = time();
    // A wait begun during this frame holds this; only a frame's start and end move it.
    const auto begunNow = static_cast<std::uint32_t>(nextFrame_);
    // The commonest wait of all: one frame, begun in the frame before.
    Routine::promise_type::Wait oneFrameBegunBefore;
    oneFrameBegunBefore.readyFrame = begunNow - 1;
    const std::uint64_t resumeAtOnce = oneFrameBegunBefore.Word();
    const std::size_t count = routineFrames_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Read afresh each time: a resume may start routines (the list grows) or end them.
        Routine::Handle handle = routineFrames_[i];
        Routine::promise_type& promise = handle.promise();
        if (promise.wait.Word() != resumeAtOnce) {
            // Suspended within this frame. Nothing runs here: every resume so far has returned.
            if (promise.wait.readyFrame == begunNow) continue;
            // Waits for the next frame are over once their frame is.
            if (promise.wait.kind != WaitKind::Frame) {
                if (promise.wait.kind == WaitKind::Routine) continue;
                const double now =
                    promise.wait.kind == WaitKind::GameTime ? t.time : t.unscaledTime;
                if (!(now + 1e-9 >= promise.state->until)) {
                    // Counted from this frame, so that 2^32 frames on it cannot pass for one.
                    promise.wait.readyFrame = begunNow - 1;
                    continue;
                }
                promise.wait.kind = WaitKind::Frame;
            }
        }
        walkResuming_ = handle;
        handle.resume();
        if (promise.wait.ending) {
            walkResuming_ = {};
            AfterResume(*promise.state);
            continue;
        }
        promise.wait.readyFrame = begunNow;
    }
    walkResuming_ = {};
    if (routinesDirty_) {
        routinesDirty_ = false;
        EraseEndedRoutines();
    }
}

void World::EraseEndedRoutines() {
    // A routine's frame goes when it ends, unless it was running then, and then as soon as it
    // suspends; so a parked frame is an ended routine no code is inside.
    const Routine::Handle parked = ParkedFrame();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < routineFrames_.size(); ++i) {
        if (routineFrames_[i] == parked) {
            delete routineEntries_[i].state;
            continue;
        }
        routineFrames_[kept] = routineFrames_[i];
        routineEntries_[kept] = routineEntries_[i];
        ++kept;
    }
    routineFrames_.resize(kept);
    routineEntries_.resize(kept);
}

bool RoutineHandle::WaitOn(RoutineState* waiter) const {
    // A routine that has already ended is no wait at all.
    if (!waiter->world->IsRunning(*this)) return false;
    waiter->frame.promise().wait.kind = WaitKind::Routine;
    waiter->waitFor = id_;
    if (RoutineState* target = waiter->world->FindRoutine(id_))
        target->waiters.push_back(waiter->id);
    return true;
}

}  // namespace engine
