/*
 * Turns gamepad buttons into held fingers on interface buttons, and keeps a focus that a pad can
 * move through a menu. PadDown takes one of three paths: the on-screen pad of the player's seat,
 * the buttons bound to Escape, or the focused menu button. The fingers it makes are kept in
 * padFingers_, where PadUp finds them again and lifts them. PadsPlay decides between play and
 * menu: while it is true there are no focus candidates, so nothing can be focused.
 */
#include <cmath>

#include "engine/core/Trace.h"
#include "engine/ui/UI.h"
#include "engine/ui/UIReach.h"

namespace engine {

// ---------------------------------------------------------------- pads

namespace {

bool IsPlayingButton(const std::string& button) {
    return button == "a" || button == "b" || button == "x" || button == "y" ||
           button == "lefttrigger" || button == "righttrigger";
}

bool PlaysWithPads(const Button& button) {
    return button.pad && button.interactable && button.IsActiveAndEnabled() && OnScreen(button);
}

}  // namespace

// A paused world counts as a menu even while pads lie on the screen. Otherwise one reachable pad
// is enough, whichever seat it belongs to.
bool UISystem::PadsPlay() const {
    if (!watched_ || watched_->time().paused) return false;
    for (Button* button : watched_->FindAll<Button>())
        if (PlaysWithPads(*button) && Uncovered(*watched_, button->gameObject())) return true;
    return false;
}

std::vector<GameObject*> UISystem::FocusCandidates() const {
    std::vector<GameObject*> candidates;
    if (!watched_ || PadsPlay()) return candidates;
    for (Button* button : watched_->FindAll<Button>())
        if (!button->pad && button->answersFingers && button->interactable &&
            button->IsActiveAndEnabled() && OnScreen(*button) &&
            Uncovered(*watched_, button->gameObject()))
            candidates.push_back(&button->gameObject());
    return candidates;
}

GameObject* UISystem::Focus() {
    if (!focusShown_) return nullptr;
    const std::vector<GameObject*> candidates = FocusCandidates();
    // The remembered pointer is only compared here, so a focus that has since been hidden, covered
    // or removed simply falls through to a new choice.
    if (std::find(candidates.begin(), candidates.end(), focus_) != candidates.end()) return focus_;
    // Reading starts at the top left.
    focus_ = nullptr;
    float best = 0;
    for (GameObject* candidate : candidates) {
        const Vec2 c = candidate->GetComponent<RectTransform>()->drawnRect().center();
        // The canvas has y pointing up, so its top left corner is (0, kCanvasSize.y).
        const float distance = (c - Vec2{0, kCanvasSize.y}).Magnitude();
        if (!focus_ || distance < best) {
            focus_ = candidate;
            best = distance;
        }
    }
    return focus_;
}

void UISystem::MoveFocus(Vec2 direction) {
    GameObject* from = Focus();
    if (!from) return;
    const Rect start = from->GetComponent<RectTransform>()->drawnRect();
    const bool across = direction.x == 0;
    // The extent of a rectangle crosswise to the direction.
    const auto span = [across](const Rect& r) {
        return across ? std::pair{r.x, r.x + r.width} : std::pair{r.y, r.y + r.height};
    };
    GameObject* next = nullptr;
    bool bestInLine = false;
    float best = 0;
    for (GameObject* candidate : FocusCandidates()) {
        if (candidate == from) continue;
        const Rect r = candidate->GetComponent<RectTransform>()->drawnRect();
        const Vec2 d = r.center() - start.center();
        const float along = d.x * direction.x + d.y * direction.y;
        // Leaves out whatever lies behind, level with or no more than one unit ahead of the start.
        if (along <= 1) continue;
        // A button in line, in the same row or column, beats any beside it; then straight
        // ahead beats nearer but off to the side.
        const auto [low, high] = span(r);
        const auto [fromLow, fromHigh] = span(start);
        // Strict comparisons: two rectangles whose extents merely touch at an edge are not in
        // line.
        const bool inLine = low < fromHigh && high > fromLow;
        // The second term is the sideways offset, counted double. Moving right, a button 100 ahead
        // and 30 aside costs 160, so one 150 straight ahead wins with 150.
        const float cost = along + 2 * std::abs(d.x * direction.y - d.y * direction.x);
        if (!next || (inLine && !bestInLine) || (inLine == bestInLine && cost < best)) {
            next = candidate;
            best = cost;
            bestInLine = inLine;
        }
    }
    // With nothing ahead the focus stays where it is; it does not wrap round.
    if (next) focus_ = next;
}

void UISystem::PadDown(std::int64_t pad, const std::string& button) {
    if (!watched_) return;
    const auto escape = [](const Button& b) {
        return std::find(b.keys.begin(), b.keys.end(), "Escape") != b.keys.end();
    };
    const std::pair<std::int64_t, std::string> key{pad, button};
    // A press whose key still has an entry is dropped. Its fingers would otherwise replace the
    // first ones, which PadUp could then no longer lift.
    if (padFingers_.contains(key)) return;
    const std::optional<PadSeat> seat =
        watched_->Service<Input>() ? watched_->Service<Input>()->SeatOf(pad) : std::nullopt;
    // Without a seat, or with no reachable pad on the screen, the same buttons keep their menu
    // meaning below.
    if (IsPlayingButton(button) && seat && PadsPlay()) {
        // Any of them holds the player's button, until the last one is let go.
        std::set<std::string>& held = padPlaying_[pad];
        held.insert(button);
        if (held.size() > 1) return;
        padFingers_[{pad, "play"}] =
            HoldBound([seat](const Button& b) { return b.pad == seat && PlaysWithPads(b); });
        return;
    }
    if (button == "start" || button == "b") {
        focusShown_ = true;
        // The entry is made before HoldBound and looked up again after it, so nothing is stored if
        // the entry was removed during the call.
        padFingers_[key];
        std::vector<std::int64_t> fingers = HoldBound(escape);
        if (const auto it = padFingers_.find(key); it != padFingers_.end())
            it->second = std::move(fingers);
        return;
    }
    // The first press a menu gets from a pad only shows where the focus is.
    const bool shown = focusShown_;
    focusShown_ = true;
    if (!shown && Focus()) return;
    static const std::pair<const char*, Vec2> kDirections[] = {
        {"dpup", {0, 1}}, {"dpdown", {0, -1}}, {"dpleft", {-1, 0}}, {"dpright", {1, 0}}};
    for (const auto& [name, direction] : kDirections)
        if (button == name) return MoveFocus(direction);
    if (button == "a") {
        GameObject* focus = Focus();
        if (!focus) return;
        const std::int64_t finger = NewFinger();
        padFingers_[key] = {finger};
        Hold(finger, *focus, *focus->GetComponent<Button>(), {});
        // This finger comes from a pad and has no place of its own on the screen, so no position
        // is kept for it.
        positions_.erase(finger);
    }
}

void UISystem::PadUp(std::int64_t pad, const std::string& button) {
    std::pair<std::int64_t, std::string> key{pad, button};
    // A button pressed in a menu is not in this set, so it keeps its own name as the key even if
    // play has begun since.
    if (const auto playing = padPlaying_.find(pad);
        playing != padPlaying_.end() && playing->second.erase(button)) {
        if (!playing->second.empty()) return;
        padPlaying_.erase(playing);
        // The play buttons share one entry, so the last one let go must look there and not under
        // its own name.
        key.second = "play";
    }
    const auto it = padFingers_.find(key);
    if (it == padFingers_.end()) return;
    const std::vector<std::int64_t> fingers = std::move(it->second);
    // The entry goes before the fingers are lifted, so the loop does not depend on padFingers_
    // staying unchanged during Up.
    padFingers_.erase(it);
    for (std::int64_t finger : fingers)
        Up(finger);
}

}  // namespace engine
