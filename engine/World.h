#pragma once
// The world: every scene object, the routine scheduler and the scene registry.
//
// Frame order (World::Frame):
//   1. input events are delivered (before the call, by the Engine);
//   2. Start for components that have not had their first frame;
//   3. fixed steps from an accumulator of scaled time: FixedUpdate, then the physics step
//      and its contacts;
//   4. Update on every active component (objects created during it act from the next frame);
//   5. routines whose wait is over are resumed;
//   6. late systems (camera view checks), end-of-frame destruction, then a scene switch if a
//      load is ready and allowed;
//   7. drawing (by the Engine, after the call).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Time.h"

namespace engine {

class Engine;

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
    explicit World(Engine& engine) : engine_(&engine) {}
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    Engine& engine() const { return *engine_; }
    Time& time() const;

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
    template <class T, class F>
    void ForEach(F&& f) const {
        for (std::size_t i = 0; i < objects_.size(); ++i) {
            GameObject& o = *objects_[i];
            if (!o.activeInHierarchy() || o.destroyed()) continue;
            for (std::size_t c = 0; c < o.components().size(); ++c)
                if (auto* t = dynamic_cast<T*>(o.components()[c].get())) f(*t);
        }
    }
    template <class T>
    T* FindFirst() const {
        for (const auto& o : objects_)
            if (o->activeInHierarchy() && !o->destroyed())
                if (auto* t = o->GetComponent<T>()) return t;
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
    std::size_t routineCount() const { return routines_.size(); }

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
    friend struct detail::TimedWait;

    struct SceneEntry {
        std::string name;
        SceneBuilder build;
        int loadFrames = 1;
    };

    void Wake(Component& component);
    void Enable(Component& component);
    void Disable(Component& component);
    void ObjectActivated(GameObject& object);
    void ObjectDeactivated(GameObject& object);
    void ComponentAttached(Component& component);
    void RunStarts();
    void ResumeRoutines();
    void Resume(RoutineState& state);
    void Finish(RoutineState& state);
    void DestroyNow(GameObject& object);
    void FlushDestroyed();
    void SwitchScene(int index);
    RoutineState* FindRoutine(std::uint64_t id) const;

    Engine* engine_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> components_;  // in creation order; pruned at the end of frames
    std::vector<Component*> pendingStart_;
    std::vector<Component*> pendingWake_;
    int buildDepth_ = 0;
    bool destroyPending_ = false;
    bool componentsDirty_ = false;

    std::vector<std::unique_ptr<RoutineState>> routines_;
    std::uint64_t nextRoutineId_ = 1;
    bool routinesDirty_ = false;

    std::vector<SceneEntry> scenes_;
    int activeScene_ = -1;
    std::shared_ptr<SceneLoad> pendingLoad_;
    float fixedAccumulator_ = 0;
    bool inFrame_ = false;
    std::vector<WorldSystem*> systems_;
};

}  // namespace engine
