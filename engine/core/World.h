#pragma once
// The world: every scene object, the routine scheduler and the scene registry.
//
// Frame order (World::Frame):
//   1. input events are delivered (before the call, by whoever runs the frames);
//   2. Start for components that have not had their first frame;
//   3. fixed steps from an accumulator of scaled time: FixedUpdate, then the physics step
//      and its contacts;
//   4. Update on every active component (objects created during it act from the next frame);
//   5. routines whose wait is over are resumed;
//   6. late systems (camera view checks), end-of-frame destruction, then a scene switch if a
//      load is ready and allowed;
//   7. drawing (by whoever runs the frames, after the call).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Arena.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"

namespace engine {

namespace detail {
int NextServiceId();
template <class T>
std::size_t ServiceId() {
    static const auto id = static_cast<std::size_t>(NextServiceId());
    return id;
}
}  // namespace detail

/// What the parts of a world reach beyond it, handed in by whoever makes the world: its clock,
/// its trace and the random numbers of cosmetic draws, and one service of each further type
/// (the physics, the sound output, the fonts, the screen) found by that type. Each layer asks
/// for its own kind of service, so no part reaches the engine above it.
class WorldServices {
  public:
    WorldServices(Time& time, Trace& trace, Random& visualRandom)
        : time_(&time), trace_(&trace), visualRandom_(&visualRandom) {}

    Time& time() const { return *time_; }
    Trace& trace() const { return *trace_; }
    /// Cosmetic draws (particles) use their own stream, so that they never shift the game's.
    Random& visualRandom() const { return *visualRandom_; }

    /// Hands in the service of type T (nullptr takes it back); it must outlive the world.
    template <class T>
    void Provide(T* service) {
        const std::size_t id = detail::ServiceId<T>();
        if (byType_.size() <= id) byType_.resize(id + 1, nullptr);
        byType_[id] = service;
    }
    /// The service of type T, or nullptr when none was handed in.
    template <class T>
    T* Find() const {
        const std::size_t id = detail::ServiceId<T>();
        return id < byType_.size() ? static_cast<T*>(byType_[id]) : nullptr;
    }

  private:
    Time* time_;
    Trace* trace_;
    Random* visualRandom_;
    std::vector<void*> byType_;
};

/// Code that builds an object (a template) or a whole scene.
using ObjectTemplate = std::function<GameObject&(World&)>;
using SceneBuilder = std::function<void(World&)>;

/// A scene loading in the background. The switch happens at the end of a frame once the
/// scene has loaded and `allowSceneActivation` is true.
struct SceneLoad {
    int sceneIndex = 0;
    int framesLeft = 0;
    bool allowSceneActivation = true;
    bool isDone = false;  // switched in
    bool loaded() const { return framesLeft <= 0; }
};

/// Systems of the platform layer (physics, cameras) that step with the frame.
class WorldSystem {
  public:
    virtual ~WorldSystem() = default;
    virtual void PhysicsStep(float) {}
    virtual void LateFrame() {}
    virtual void ObjectDestroyed(GameObject&) {}
    virtual void ObjectActivityChanged(GameObject&) {}
};

class World {
  public:
    explicit World(WorldServices services);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    Time& time() const { return *time_; }
    Trace& trace() const { return services_.trace(); }
    Random& visualRandom() const { return services_.visualRandom(); }
    WorldServices& services() { return services_; }
    /// The service of type T handed in with the world, or nullptr.
    template <class T>
    T* Service() const {
        return services_.Find<T>();
    }

    /// The game's own state that outlives scenes (the command line's choices, say): one value
    /// of each type, made on first use and gone with the world.
    template <class T>
    T& State() {
        const auto id = static_cast<std::size_t>(detail::KindId<T>());
        if (id >= states_.size()) states_.resize(id + 1);
        if (!states_[id]) states_[id] = std::make_shared<T>();
        return *static_cast<T*>(states_[id].get());
    }

    // Objects
    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    /// Builds an object from a template at a world position and rotation, under a parent or not.
    GameObject& Instantiate(const ObjectTemplate& make, Vec3 position, Quat rotation = {},
                            GameObject* parent = nullptr);
    /// Destroys the object and its children at the end of the frame.
    void Destroy(GameObject& object);
    /// Finds an active object by name (the first made).
    GameObject* Find(std::string_view name) const;
    /// Every component of type T on active objects, in creation order.
    template <class T>
    std::vector<T*> FindAll() const {
        std::vector<T*> found;
        ForEach<T>([&found](T& t) { found.push_back(&t); });
        return found;
    }
    /// Calls `f(T&)` for every component of type T on active objects, without the list that
    /// FindAll builds (for per-frame systems). Objects made by `f` may be visited too.
    ///
    /// The world keeps a list of the components of each type asked for, so this walks only
    /// the T's, however many other objects the scene holds.
    template <class T, class F>
    void ForEach(F&& f) const {
        static_assert(std::is_base_of_v<Component, T>, "components are found by their type");
        KindList& list = Kind<T>();
        ++list.visiting;
        for (std::size_t i = 0; i < list.members.size(); ++i) {
            Component* c = list.members[i];
            const GameObject* o = c->object_;
            if (!o || !o->activeInHierarchy() || o->destroyed()) continue;
            f(*static_cast<T*>(c));
        }
        if (--list.visiting == 0 && !list.held.empty()) MergeHeld(list);
    }
    template <class T>
    T* FindFirst() const {
        static_assert(std::is_base_of_v<Component, T>, "components are found by their type");
        for (Component* c : Kind<T>().members) {
            const GameObject* o = c->object_;
            if (o && o->activeInHierarchy() && !o->destroyed()) return static_cast<T*>(c);
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

    /// Runs `build` with Awake and OnEnable held back until it returns, so that every field
    /// and reference is set before any component wakes. Nests.
    void Build(const std::function<void()>& build);

    // Scenes
    void RegisterScene(int index, std::string name, SceneBuilder build, int loadFrames = 1);
    bool HasScene(int index) const;
    int activeSceneIndex() const { return activeScene_; }
    /// The scene a background load is bringing in, or -1.
    int loadingSceneIndex() const { return pendingLoad_ ? pendingLoad_->sceneIndex : -1; }
    /// Replaces the current scene at once (start-up, tests).
    void LoadScene(int index);
    /// Begins loading `index` in the background; a later request replaces an earlier one.
    std::shared_ptr<SceneLoad> LoadSceneAsync(int index);
    /// How many frames a background load of `index` takes (tests make loads slow).
    void SetLoadFrames(int index, int frames);
    /// There is no start-up splash screen on our platforms.
    bool splashScreenFinished() const { return true; }

    // Routines
    RoutineHandle StartRoutine(Component& owner, Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopRoutines(const Component& owner);
    bool IsRunning(RoutineHandle handle) const;
    std::size_t routineCount() const { return routineEntries_.size(); }
    /// Where the world's components and routines are made.
    Arena& arena() const { return *arena_; }

    // Frame
    void Frame(float realDeltaTime);
    /// Destroys every object now, kept-alive ones too.
    void DestroyAll();
    void AddSystem(WorldSystem* system) { systems_.push_back(system); }
    void RemoveSystem(WorldSystem* system);

  private:
    friend class GameObject;
    friend class Component;
    friend class RoutineHandle;

    struct SceneEntry {
        std::string name;
        SceneBuilder build;
        int loadFrames = 1;
    };

    // Where a component stands in lookups by type: its object's creation number, then its
    // place among the object's components (which only ever grow).
    struct KindKey {
        std::uint64_t object;
        std::size_t index;
        bool operator<(const KindKey& other) const {
            return object != other.object ? object < other.object : index < other.index;
        }
    };
    // The components of one type (and its subclasses), in the order of their objects'
    // creation, then their own; those of destroyed objects go at the end of the frame.
    struct KindList {
        bool (*matches)(Component&) = nullptr;
        std::vector<Component*> members;
        // Each member's key, kept beside the list rather than in the component, which the
        // frame reads and so should stay small.
        std::vector<KindKey> keys;
        // Added out of order while the list was being walked; merged in after the walk.
        std::vector<std::pair<Component*, KindKey>> held;
        int visiting = 0;
    };
    template <class T>
    KindList& Kind() const {
        const auto id = static_cast<std::size_t>(detail::KindId<T>());
        if (id < kinds_.size() && kinds_[id]) return *kinds_[id];
        return MakeKind(id, [](Component& c) { return ComponentCast<T>(&c) != nullptr; });
    }
    KindList& MakeKind(std::size_t id, bool (*matches)(Component&)) const;
    static void Insert(KindList& list, Component& component, KindKey key);
    static void MergeHeld(KindList& list);

    void Wake(Component& component);
    void Enable(Component& component);
    void Disable(Component& component);
    void ObjectActivated(GameObject& object);
    void ObjectDeactivated(GameObject& object);
    void ComponentAttached(Component& component);
    void RunStarts();
    void ResumeRoutines();
    void Resume(RoutineState& state);
    void AfterResume(RoutineState& state);
    void Finish(RoutineState& state);
    void DestroyNow(GameObject& object);
    void FlushDestroyed();
    void LinkOwned(RoutineState& state);
    void UnlinkOwned(RoutineState& state);
    void SwitchScene(int index);
    RoutineState* FindRoutine(std::uint64_t id) const;
    void FrameGone(RoutineState& state);
    // After a resume: the wait begun ends next frame at the earliest; an end or a stop is
    // seen to.
    void Suspended(Routine::promise_type& promise, std::uint32_t nextFrame);
    // Its routine is running now: stopping it must wait until it suspends.
    bool Resuming(const Routine::promise_type& promise) const;
    void EraseEndedRoutines();
    std::size_t FindIndex(std::uint64_t id) const;

    WorldServices services_;
    Time* time_;
    // Where the world's components and routines are made; it goes with the last of them.
    Arena* arena_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    // The components whose class has an Update or a FixedUpdate, in creation order.
    std::vector<Component*> updating_, fixedUpdating_;
    // updating_ in stretches of one class each, so that each stretch calls its class's Update
    // directly: where each ends, and how its class updates one.
    struct UpdateStretch {
        std::size_t end;
        void (*update)(const std::vector<Component*>&, std::size_t, std::size_t);
    };
    std::vector<UpdateStretch> updateStretches_;
    void AddUpdating(Component& component);
    // Ends the last stretch at `end` with this component, or begins a new one for its class.
    void StretchOver(const Component& component, std::size_t end);
    mutable std::vector<std::unique_ptr<KindList>> kinds_;  // by kind id
    std::uint64_t nextObjectOrder_ = 0;
    std::vector<Component*> pendingStart_;
    std::vector<Component*> pendingWake_;
    int buildDepth_ = 0;
    bool destroyPending_ = false;
    bool componentsDirty_ = false;

    // Every routine by id, which only grows, in two lists of the same length: the frames
    // alone, so that the frame's walk reads only them and the frames they point to (a shared
    // parked frame once a routine's own has gone), and beside them what finding a routine by id and
    // freeing it need.
    std::vector<Routine::Handle> routineFrames_;
    struct RoutineEntry {
        RoutineState* state;
        std::uint64_t id;
    };
    std::vector<RoutineEntry> routineEntries_;
    std::uint64_t nextRoutineId_ = 1;
    bool routinesDirty_ = false;
    // The routines running now: the one the frame's walk resumed, and those resumed inside
    // it or outside the walk (started, or woken by the end of the one they waited for).
    Routine::Handle walkResuming_;
    std::vector<Routine::promise_type*> resuming_;

    std::vector<SceneEntry> scenes_;
    int activeScene_ = -1;
    std::shared_ptr<SceneLoad> pendingLoad_;
    float fixedAccumulator_ = 0;
    std::uint64_t nextFrame_ = 0;  // the frame a wait begun now ends in
    std::vector<WorldSystem*> systems_;
    std::vector<std::shared_ptr<void>> states_;  // by kind id
};

}  // namespace engine
