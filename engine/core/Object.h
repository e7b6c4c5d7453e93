#pragma once
// Scene objects and the components that give them behaviour.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Arena.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

namespace engine {

class Component;
class GameObject;
class World;
struct Collision;

namespace detail {
/// What one concrete component class is, as far as lookups by type have asked: whether it is
/// a T is worked out once per (class, T) with a dynamic_cast and then read from a table, so
/// finding components by type in the frame loop costs an array read.
struct ComponentType {
    // By kind id: -1 not asked yet, 0 no, 1 yes.
    std::vector<signed char> isA;
    // Whether the class has an Update or FixedUpdate of its own: the frame calls only those.
    bool updates = true, fixedUpdates = true;
    // Updates a stretch of the frame's list that holds only components of this class, with a
    // direct call the compiler can inline rather than one through the vtable per component.
    void (*updateStretch)(const std::vector<Component*>& list, std::size_t begin,
                          std::size_t end) = nullptr;
};
// Components are made as exactly the class handed to AddComponent, so T's own Update is the
// one a virtual call would reach. An Update the engine may not name (private) goes through
// the vtable.
template <class T>
void UpdateStretch(const std::vector<Component*>& list, std::size_t begin, std::size_t end);
void UpdateStretchVirtual(const std::vector<Component*>& list, std::size_t begin, std::size_t end);
int NextKindId();
/// A small number for each type that components are looked up by.
template <class T>
int KindId() {
    static const int id = NextKindId();
    return id;
}
// A class whose callback is still Component's own does nothing there; one that the check
// cannot see into (a private override) counts as having its own.
template <class T>
constexpr bool OwnUpdate() {
    if constexpr (requires { &T::Update; })
        return !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
    return true;
}
template <class T>
constexpr bool OwnFixedUpdate() {
    if constexpr (requires { &T::FixedUpdate; })
        return !std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>;
    return true;
}
template <class T>
ComponentType& TypeOf() {
    static ComponentType type{{}, OwnUpdate<T>(), OwnFixedUpdate<T>(), &UpdateStretch<T>};
    return type;
}
}  // namespace detail

/// The component as a T, or nullptr: dynamic_cast's answer, worked out once per class.
template <class T>
T* ComponentCast(Component* component);
template <class T>
const T* ComponentCast(const Component* component) {
    return ComponentCast<T>(const_cast<Component*>(component));
}

/// Behaviour attached to a GameObject. Override the callbacks you need.
///
/// Order: Awake when the object is first active (after the whole scene or template that made
/// it is built), OnEnable, Start before the component's first frame, then Update every frame
/// and FixedUpdate every fixed step. Callbacks run only while the component is enabled and its
/// object active in the hierarchy.
class Component {
  public:
    virtual ~Component() = default;
    // Components are made in their world's arena, beside each other and their routines.
    static void* operator new(std::size_t size);
    // Sized, so that the arena need not keep a block's size: the deleting destructor passes
    // the size of the component's own class.
    static void operator delete(void* block, std::size_t size);
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return *object_; }
    World& world() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;

    /// Runs `routine` at once up to its first wait; it then belongs to this component.
    RoutineHandle StartRoutine(Routine routine);
    /// Stops one routine of this component's world (nothing if it has ended).
    void StopRoutine(RoutineHandle handle);
    /// Stops every routine that belongs to this component, and only those.
    void StopAllRoutines();

    template <class T>
    T* GetComponent() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // Out of line, so that the frame's walks (which call only classes with their own) are
    // not compiled to test for these first.
    virtual void Update();
    virtual void FixedUpdate();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    /// The object's drawn bounds left every camera's view.
    virtual void OnBecameInvisible() {}
    /// A solid contact began (delivered after the physics step).
    virtual void OnCollisionEnter(const Collision&) {}
    /// Another collider entered this object's trigger area, or this one entered a trigger.
    virtual void OnTriggerEnter(GameObject&) {}
    /// The player looked away: the window lost focus or the app went to the background.
    virtual void OnFocusLost() {}

  protected:
    Component() = default;
    /// Answers the message `name` sent to this object with GameObject::SendMessage.
    void OnMessage(std::string name, std::function<void()> handler) {
        if (!messages_) messages_ = std::make_unique<Messages>();
        messages_->emplace_back(std::move(name), std::move(handler));
    }

  private:
    friend class GameObject;
    friend class World;
    template <class T>
    friend T* ComponentCast(Component*);
    template <class T>
    friend void detail::UpdateStretch(const std::vector<Component*>&, std::size_t, std::size_t);
    friend void detail::UpdateStretchVirtual(const std::vector<Component*>&, std::size_t,
                                             std::size_t);
    // The flag the frame loop reads sits next to the vtable pointer: started, enabled and its
    // object live, kept up by whatever changes one of them, so a frame reads one byte.
    bool acts_ = false;
    void RefreshActs() { acts_ = started_ && enabled_ && live_; }
    bool enabled_ = true;
    // Its object is active in the hierarchy and not being destroyed; kept here so the frame
    // loop reads only the component.
    bool live_ = false;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
    GameObject* object_ = nullptr;
    detail::ComponentType* type_ = nullptr;
    // The routines it owns, newest first (linked through their states).
    RoutineState* routines_ = nullptr;
    // Few components answer messages; the rest keep only a pointer, to stay small.
    using Messages = std::vector<std::pair<std::string, std::function<void()>>>;
    std::unique_ptr<Messages> messages_;
};

/// A thing in a scene: name, tag, active flag, a place in the hierarchy, a transform and
/// components. Made by World::CreateObject or from a template; owned by the World.
class GameObject {
  public:
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();
    // Made in its world's arena, apart from what the frame walks, so that a scene's objects
    // come and go without the heap's bookkeeping.
    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size);

    std::string name;
    std::string tag;

    World& world() const { return *world_; }

    // Activity
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    /// Deactivating calls OnDisable on the components and ends their routines.
    void SetActive(bool active);

    // Hierarchy
    GameObject* parent() const { return parent_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    GameObject* Child(int index) const;
    const std::vector<GameObject*>& children() const { return children_; }
    /// Keeps the world position when `keepWorld` is true, otherwise the local values.
    void SetParent(GameObject* parent, bool keepWorld = false);

    // Transform, local to the parent
    Vec3 localPosition{};
    Quat localRotation{};
    Vec3 localScale{1, 1, 1};

    // A root object's world transform is its local one; only children pay for the walk up.
    Vec3 position() const { return parent_ ? PositionUnderParent() : localPosition; }
    void SetPosition(Vec3 world);
    Quat rotation() const { return parent_ ? RotationUnderParent() : localRotation; }
    void SetRotation(Quat world);
    Vec3 lossyScale() const { return parent_ ? ScaleUnderParent() : localScale; }
    void SetLocalEulerAngles(float xDeg, float yDeg, float zDeg) {
        localRotation = Quat::Euler(xDeg, yDeg, zDeg);
    }
    /// World point of a point given in this object's own frame.
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;

    // Components
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        std::unique_ptr<T> component;
        {
            const Arena::Scope scope(&WorldArena());
            component = std::make_unique<T>(std::forward<Args>(args)...);
        }
        T& ref = *component;
        Attach(std::move(component), detail::TypeOf<T>());
        return ref;
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = ComponentCast<T>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren() const {
        if (auto* t = GetComponent<T>()) return t;
        for (auto* child : children_)
            if (auto* t = child->GetComponentInChildren<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    /// Calls every handler named `message` on this object's components.
    void SendMessage(std::string_view message);

    /// Keeps this object (a root object) and its children through scene loads.
    void DontDestroyOnLoad() { persistent_ = true; }
    bool persistent() const { return persistent_; }
    bool destroyed() const { return destroyPending_; }

  private:
    friend class World;
    explicit GameObject(World& world) : world_(&world) {}
    Arena& WorldArena() const;
    void Attach(std::unique_ptr<Component> component, detail::ComponentType& type);
    void RefreshActive();
    void MarkLive();
    Vec3 PositionUnderParent() const;
    Quat RotationUnderParent() const;
    Vec3 ScaleUnderParent() const;

    World* world_;
    std::uint64_t order_ = 0;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool persistent_ = false;
    bool destroyPending_ = false;
    bool dying_ = false;  // being destroyed right now, children first
};

template <class T>
T* ComponentCast(Component* component) {
    if constexpr (std::is_base_of_v<Component, T>) {
        if (!component) return nullptr;
        detail::ComponentType* type = component->type_;
        if (!type) return dynamic_cast<T*>(component);
        const auto kind = static_cast<std::size_t>(detail::KindId<T>());
        if (kind >= type->isA.size()) type->isA.resize(kind + 1, -1);
        signed char& known = type->isA[kind];
        if (known < 0) known = dynamic_cast<T*>(component) != nullptr ? 1 : 0;
        return known ? static_cast<T*>(component) : nullptr;
    } else {
        return dynamic_cast<T*>(component);
    }
}

template <class T>
void detail::UpdateStretch(const std::vector<Component*>& list, std::size_t begin,
                           std::size_t end) {
    if constexpr (requires(T & t) { t.T::Update(); }) {
        // Read afresh each time: an Update may add components, and the list grow.
        for (std::size_t i = begin; i < end; ++i) {
            Component* c = list[i];
            if (c->acts_) static_cast<T*>(c)->T::Update();
        }
    } else {
        UpdateStretchVirtual(list, begin, end);
    }
}

inline bool Component::IsActiveAndEnabled() const {
    return enabled_ && live_;
}

template <class T>
T* Component::GetComponent() const {
    return object_->GetComponent<T>();
}

}  // namespace engine
