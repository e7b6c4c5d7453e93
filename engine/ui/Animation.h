#pragma once
// Animation playback: a graph of named states, written as data in the scenes.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/draw/Pictures.h"

namespace engine {

enum class AnimProperty { Picture, Scale, Color, Position };

/// One key of a track. Only the field of the track's property is read.
struct AnimKey {
    float time = 0;
    Vec3 vector{};
    Color color{};
    const Picture* picture = nullptr;
};

/// A keyframed change of one property of the animator's object or of a child (by name).
/// Vectors and colours are interpolated linearly; pictures step.
/// Scale and Position act on the RectTransform (scale, anchoredPosition) of UI objects and
/// on the transform of others; Color and Picture on the SpriteRenderer, Image or Text.
struct AnimTrack {
    AnimProperty property = AnimProperty::Scale;
    std::string child;  // empty: the animator's own object
    std::vector<AnimKey> keys;
};

struct AnimState {
    std::string name;
    int layer = 0;
    float length = 1;  // seconds
    bool loop = false;
    std::vector<AnimTrack> tracks;
    /// State to enter when a non-looping state reaches its end; empty: stay on the last frame.
    std::string next;
};

/// Leaves `from` (empty: any state of the layer of `to`) for `to` when the flag has `value`.
struct AnimTransition {
    std::string from, to, flag;
    bool value = true;
};

struct AnimGraph {
    std::vector<AnimState> states;
    std::vector<AnimTransition> transitions;
    /// The state each layer starts in, by layer index; missing layers start idle.
    std::vector<std::string> entry;
};

class Animator : public Component {
  public:
    std::shared_ptr<const AnimGraph> graph;
    /// Runs on real time instead of game time (menus that animate while paused).
    bool unscaledTime = false;

    /// Plays the named state from its start in whichever layer holds it.
    void Play(const std::string& state);
    /// Plays the named state in the given layer; nothing if that layer has no such state.
    void Play(const std::string& state, int layer);
    void SetBool(const std::string& flag, bool value);
    bool GetBool(const std::string& flag) const;
    /// Name of the current state of a layer ("" when idle).
    std::string CurrentStateName(int layer = 0) const;
    /// Time into the current state, in seconds.
    float StateTime(int layer = 0) const;

    void Start() override;
    void Update() override;

  private:
    struct Layer {
        const AnimState* state = nullptr;
        float time = 0;
    };
    // The graph's names worked out as indices, once per graph, so a frame compares numbers.
    struct Resolved {
        struct Transition {
            int to = -1;         // the state entered, -1 when the graph has none of that name
            int from = kAny;     // the name left, as the index of its first state
            std::size_t flag{};  // into flags_
            bool value = true;
        };
        static constexpr int kAny = -1, kNoState = -2;
        // Held, so that a graph replaced by another at the same address is still told apart.
        std::shared_ptr<const AnimGraph> graph;
        std::size_t layers = 0;
        std::vector<int> next;    // by state: its next state, -1 none
        std::vector<int> nameOf;  // by state: the first state of the same name
        std::vector<Transition> transitions;
    };
    const Resolved& Resolve();
    /// The index of `state` in the current graph, or -1 (a state of an earlier graph).
    int IndexOf(const AnimState* state) const;
    void Enter(int layer, const AnimState* state);
    /// Sizes layers_ to the graph's layers.
    void EnsureLayers();
    void Apply(const AnimState& state, float time);
    void CheckTransitions();
    const AnimState* Find(const std::string& name) const;
    std::vector<Layer> layers_;
    // By name, in the order first set or first read by a transition; never shrinks, so a
    // resolved transition's index stays good.
    std::vector<std::pair<std::string, bool>> flags_;
    Resolved resolved_;
    bool entered_ = false;
};

}  // namespace engine
