/*
 * Plays keyframed states on an object and its descendants, one current state and clock per layer.
 * Resolve turns the names in the graph into indices, and EnsureLayers runs it and grows the layers
 * to match, so it has to come before any direct use of resolved_. A layer changes state through
 * Enter, whether the cause is Play, a flag transition, an entry state or a finished state's
 * `next`. Each Update advances the clocks, follows `next`, checks transitions and only then writes
 * the resulting pose.
 */
#include "engine/ui/Animation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/draw/Sprite.h"
#include "engine/ui/UI.h"

namespace engine {

namespace {

// Bounds the chains of transitions (and of `next` states) taken in one step, so that a graph
// whose transitions point at each other cannot hang the frame.
constexpr int kMaximumChain = 16;

// Searches depth first: a child's whole subtree is tried before its next sibling, so with
// duplicate names the first in that order wins. The root itself is never returned.
GameObject* FindDescendant(GameObject& root, const std::string& name) {
    for (GameObject* child : root.children()) {
        if (child->name == name) return child;
        if (GameObject* found = FindDescendant(*child, name)) return found;
    }
    return nullptr;
}

template <class V>
V Lerp(const V& a, const V& b, float t) {
    return a + (b - a) * t;
}

/// The keys around `time`: the index of the last key at or before it, and how far it is
/// towards the next one.
std::pair<std::size_t, float> Locate(const std::vector<AnimKey>& keys, float time) {
    // Needs at least one key, in ascending time. For keys at 0, 0.5 and 1, a time of 0.75 gives
    // index 1 and 0.5. Times outside the keys hold the first or last one.
    if (time <= keys.front().time) return {0, 0.0f};
    for (std::size_t i = 0; i + 1 < keys.size(); ++i) {
        const float start = keys[i].time, end = keys[i + 1].time;
        // Moving on at equality means that, of two later keys at the same time, the second takes
        // over at once, which gives a jump without blending.
        if (time >= end) continue;
        return {i, end > start ? (time - start) / (end - start) : 1.0f};
    }
    return {keys.size() - 1, 0.0f};
}

void ApplyTrack(const AnimTrack& track, GameObject& target, float time) {
    if (track.keys.empty()) return;
    const auto [index, t] = Locate(track.keys, time);
    const AnimKey& key = track.keys[index];
    // At the last key this is the same key again, so the blend has no effect and no index runs
    // past the end.
    const AnimKey& following = track.keys[std::min(index + 1, track.keys.size() - 1)];
    switch (track.property) {
        case AnimProperty::Scale:
            target.localScale = Lerp(key.vector, following.vector, t);
            break;
        case AnimProperty::Position: {
            const Vec3 position = Lerp(key.vector, following.vector, t);
            // An object laid out by a RectTransform is moved through its anchored position, and
            // the key's z is dropped.
            if (auto* rect = target.GetComponent<RectTransform>())
                rect->anchoredPosition = position.xy();
            else
                target.localPosition = position;
            break;
        }
        case AnimProperty::Color: {
            const Color color = Lerp(key.color, following.color, t);
            // Only the first component found is coloured, in this order; an object with none of
            // them is left alone.
            if (auto* sprite = target.GetComponent<SpriteRenderer>())
                sprite->color = color;
            else if (auto* image = target.GetComponent<Image>())
                image->color = color;
            else if (auto* text = target.GetComponent<Text>())
                text->color = color;
            break;
        }
        case AnimProperty::Picture:
            // Pictures cannot be blended, so each one holds until the next key's time.
            if (auto* sprite = target.GetComponent<SpriteRenderer>())
                sprite->picture = key.picture;
            else if (auto* image = target.GetComponent<Image>())
                image->picture = key.picture;
            break;
    }
}

}  // namespace

const AnimState* Animator::Find(const std::string& name) const {
    if (!graph) return nullptr;
    for (const auto& state : graph->states)
        if (state.name == name) return &state;
    return nullptr;
}

const Animator::Resolved& Animator::Resolve() {
    // The cache is keyed on the graph pointer alone. States and transitions changed inside a graph
    // that is already resolved are not picked up, so a graph should be complete before it is used
    // here.
    if (resolved_.graph == graph) return resolved_;
    Resolved resolved;
    resolved.graph = graph;
    if (graph) {
        const auto& states = graph->states;
        auto find = [&states](const std::string& name) {
            for (std::size_t i = 0; i < states.size(); ++i)
                if (states[i].name == name) return static_cast<int>(i);
            return -1;
        };
        resolved.layers = graph->entry.size();
        for (const auto& state : states) {
            // There are enough layers for every entry and for the highest layer a state names: two
            // entries and a state on layer 3 give four. A negative layer counts as 0 here.
            resolved.layers =
                std::max(resolved.layers, static_cast<std::size_t>(std::max(state.layer, 0)) + 1);
            resolved.next.push_back(state.next.empty() ? -1 : find(state.next));
            // Holds the index of the first state with the same name, so states that share a name
            // on different layers compare equal when a transition's `from` is matched.
            resolved.nameOf.push_back(find(state.name));
        }
        for (const auto& transition : graph->transitions) {
            Resolved::Transition t;
            t.to = find(transition.to);
            if (!transition.from.empty()) {
                const int from = find(transition.from);
                // An unknown name must not look like an empty one, which means any state; kNoState
                // keeps such a transition from applying everywhere.
                t.from = from < 0 ? Resolved::kNoState : from;
            }
            t.value = transition.value;
            auto flag = std::find_if(flags_.begin(), flags_.end(), [&](const auto& entry) {
                return entry.first == transition.flag;
            });
            if (flag == flags_.end()) {
                // A flag not set yet starts as false, so a transition waiting for false can fire
                // without any SetBool call. Adding may move the vector's storage, so the iterator
                // is taken again, and the transition stores an index.
                flags_.emplace_back(transition.flag, false);
                flag = flags_.end() - 1;
            }
            t.flag = static_cast<std::size_t>(flag - flags_.begin());
            resolved.transitions.push_back(t);
        }
    }
    resolved_ = std::move(resolved);
    return resolved_;
}

int Animator::IndexOf(const AnimState* state) const {
    if (!graph || !state || graph->states.empty()) return -1;
    const AnimState* first = graph->states.data();
    // A layer may still hold a state from a graph that was set earlier; such a pointer lies
    // outside this array and gives -1, and the callers then fall back on names.
    if (state < first || state >= first + graph->states.size()) return -1;
    return static_cast<int>(state - first);
}

void Animator::EnsureLayers() {
    const std::size_t count = Resolve().layers;
    // Layers are only ever added, so switching to a graph with fewer keeps the higher ones and
    // their states.
    if (layers_.size() < count) layers_.resize(count);
}

void Animator::Enter(int layer, const AnimState* state) {
    EnsureLayers();
    if (layer < 0 || layer >= static_cast<int>(layers_.size())) return;
    // The clock restarts even if the state is already current, so Play on a running state begins
    // it again. A null state empties the layer.
    layers_[layer] = {state, 0.0f};
    // The first pose is written at once, without waiting for the next Update.
    if (state) Apply(*state, 0.0f);
}

void Animator::Apply(const AnimState& state, float time) {
    for (const auto& track : state.tracks) {
        GameObject* target =
            track.child.empty() ? &gameObject() : FindDescendant(gameObject(), track.child);
        if (target) ApplyTrack(track, *target, time);
    }
}

void Animator::Play(const std::string& state) {
    // The first state with this name decides the layer; use the overload with a layer when several
    // share the name. An unknown name changes nothing.
    if (const AnimState* found = Find(state)) Enter(found->layer, found);
}

void Animator::Play(const std::string& state, int layer) {
    if (!graph) return;
    for (const auto& candidate : graph->states)
        if (candidate.name == state && candidate.layer == layer) return Enter(layer, &candidate);
}

void Animator::SetBool(const std::string& flag, bool value) {
    auto found = std::find_if(flags_.begin(), flags_.end(),
                              [&flag](const auto& entry) { return entry.first == flag; });
    if (found == flags_.end())
        flags_.emplace_back(flag, value);
    else
        found->second = value;
    // Transitions are taken inside this call, so the new state is already current when SetBool
    // returns.
    CheckTransitions();
}

bool Animator::GetBool(const std::string& flag) const {
    for (const auto& [name, value] : flags_)
        if (name == flag) return value;
    return false;
}

std::string Animator::CurrentStateName(int layer) const {
    if (layer < 0 || layer >= static_cast<int>(layers_.size()) || !layers_[layer].state) return "";
    return layers_[layer].state->name;
}

float Animator::StateTime(int layer) const {
    if (layer < 0 || layer >= static_cast<int>(layers_.size())) return 0;
    return layers_[layer].time;
}

void Animator::CheckTransitions() {
    if (!graph) return;
    EnsureLayers();
    // The reference stays valid through the calls to Enter below: the graph is the same, so
    // Resolve returns without rebuilding.
    const Resolved& resolved = resolved_;
    const auto& states = graph->states;
    // Transitions are tried in list order, and a later one sees the state an earlier one entered.
    // With A to B and B to C on the same flag, that order gets to C in one pass and the reverse
    // order needs a second. Passes repeat until nothing changes or the limit is reached.
    for (int pass = 0; pass < kMaximumChain; ++pass) {
        bool changed = false;
        for (std::size_t i = 0; i < resolved.transitions.size(); ++i) {
            const Resolved::Transition& transition = resolved.transitions[i];
            if (flags_[transition.flag].second != transition.value) continue;
            if (transition.to < 0) continue;
            const AnimState* to = &states[static_cast<std::size_t>(transition.to)];
            if (to->layer < 0 || to->layer >= static_cast<int>(layers_.size())) continue;
            const AnimState* current = layers_[to->layer].state;
            // A state does not re-enter itself while its flag stays set.
            if (current == to) continue;
            if (transition.from != Resolved::kAny) {
                // A transition with a named `from` cannot leave an empty layer.
                if (!current) continue;
                const int index = IndexOf(current);
                // Resolved transitions are in the same order as the graph's, so `i` finds the
                // original name for a state that is not in the current graph.
                const bool fromMatches =
                    index >= 0 ? resolved.nameOf[static_cast<std::size_t>(index)] == transition.from
                               : current->name == graph->transitions[i].from;
                if (!fromMatches) continue;
            }
            Enter(to->layer, to);
            changed = true;
        }
        if (!changed) break;
    }
}

void Animator::Start() {
    // Without a graph, entered_ stays false, so the entry states are not used up.
    if (entered_ || !graph) return;
    entered_ = true;
    EnsureLayers();
    for (std::size_t i = 0; i < graph->entry.size(); ++i) {
        // A Play made before the first frame wins over the entry state.
        if (graph->entry[i].empty() || layers_[i].state) continue;
        const int layer = static_cast<int>(i);
        // Both name and layer must match, since the entry at position i is meant for layer i.
        for (const auto& state : graph->states)
            if (state.name == graph->entry[i] && state.layer == layer) {
                Enter(layer, &state);
                break;
            }
    }
    // Flags set before the first frame may have matched transitions that had no current state to
    // leave; now they can fire.
    CheckTransitions();
}

void Animator::Update() {
    if (!graph) return;
    EnsureLayers();
    const Time& time = world().time();
    const float dt = unscaledTime ? time.unscaledDeltaTime : time.deltaTime;
    for (std::size_t i = 0; i < layers_.size(); ++i) {
        // This reference survives Enter below, because the layers were already grown for this
        // graph and are not resized again.
        Layer& layer = layers_[i];
        if (!layer.state) continue;
        layer.time += dt;
        for (int step = 0; step < kMaximumChain; ++step) {
            const AnimState& state = *layer.state;
            if (state.loop) {
                // The remainder keeps the rhythm of the loop: with a length of 1, a time of 1.02
                // becomes 0.02. A length of 0 would make fmod return NaN, so it is skipped.
                if (state.length > 0) layer.time = std::fmod(layer.time, state.length);
                break;
            }
            if (layer.time < state.length) break;
            const AnimState* next = nullptr;
            if (const int index = IndexOf(&state); index >= 0) {
                const int following = resolved_.next[static_cast<std::size_t>(index)];
                if (following >= 0) next = &graph->states[static_cast<std::size_t>(following)];
            } else if (!state.next.empty()) {
                next = Find(state.next);
            }
            if (!next) {
                // With nothing to follow, the clock stays at the end and the last pose is held.
                layer.time = state.length;
                break;
            }
            // The time past the end carries into the next state, so chains keep their rhythm.
            const float overflow = layer.time - state.length;
            const int index = static_cast<int>(i);
            Enter(next->layer, next);
            if (next->layer != index) break;
            // A state of 0.5 s that reaches 0.53 starts the next one at 0.03. The loop then tests
            // that state too, so several short ones can pass in a single frame.
            layer.time = overflow;
        }
    }
    CheckTransitions();
    // Poses are written last, in layer order, so where two layers drive the same property of an
    // object the higher one wins.
    for (const Layer& layer : layers_)
        if (layer.state) Apply(*layer.state, layer.time);
}

}  // namespace engine
