/*
 * Opens and closes the credits as a sequence on real time: the frame unfolds from its centre, the
 * lines grow one after another, then the quit button unfolds. Closing folds the button, shrinks
 * the lines together and folds the frame last. Start must run first, because it records the full
 * anchors and font sizes that the opening returns to and then collapses everything. Showing and
 * closing share the running flag, so a request made during either one is ignored.
 */
#include "shell/Credits.h"

#include <cmath>

#include "engine/run/Engine.h"
#include "engine/ui/Animation.h"
#include "shell/AudioManager.h"

namespace shell {

using engine::Vec2;

namespace {

constexpr float kAnchorSpeed = 1.2f;  // parent sizes per second
constexpr float kGrowSeconds = 0.6f;
constexpr float kShrinkSpeed = 200;  // font-size units per second
constexpr float kLineDelay = 0.25f;
// At kShrinkSpeed this wait covers font sizes up to 80 (200 * 0.4) before the frame starts to
// fold.
constexpr float kLinesShrinkWait = 0.4f;

float RealFrameTime() {
    return engine::Engine::Get().time.unscaledDeltaTime;
}

Vec2 Centre(const engine::RectTransform& rect) {
    return {(rect.anchorMin.x + rect.anchorMax.x) / 2, (rect.anchorMin.y + rect.anchorMax.y) / 2};
}

}  // namespace

void Credits::Start() {
    // The full anchors are saved before SetAnchorsToTheirMiddle overwrites them.
    anchorMinOutline = outline->anchorMin;
    anchorMaxOutline = outline->anchorMax;
    anchorMinQuitButton = quitButton->anchorMin;
    anchorMaxQuitButton = quitButton->anchorMax;
    FillArrayTextsStructAndFontSizeToZero();
    SetAnchorsToTheirMiddle();
}

void Credits::FillArrayTextsStructAndFontSizeToZero() {
    // The last child of the holder is left out. With no children n is -1, which the max below
    // turns into an empty list.
    const int n = holder->gameObject().childCount() - 1;
    arrayTextsStruct.assign(static_cast<std::size_t>(std::max(n, 0)), {});
    for (int i = 0; i < n; ++i) {
        engine::Text* label = holder->gameObject().Child(i)->GetComponent<engine::Text>();
        if (!label) continue;
        // The layout is forced first so that the size recorded is the fitted one; automatic sizing
        // then goes off so that it cannot undo the animated sizes.
        label->ForceLayout();
        label->autoSize = false;
        arrayTextsStruct[static_cast<std::size_t>(i)] = {label, label->fontSize};
        label->fontSize = 0;
    }
}

void Credits::SetAnchorsToTheirMiddle() {
    for (engine::RectTransform* rect : {outline, quitButton}) {
        const Vec2 centre = Centre(*rect);
        // With equal anchors the rectangle spans no part of its parent: anchors 0.1 and 0.9 both
        // become 0.5.
        rect->anchorMin = rect->anchorMax = centre;
    }
}

void Credits::ShowCredits() {
    if (running) return;
    running = true;
    StartRoutine(ShowAllCredits());
}

void Credits::CloseCredits() {
    if (running) return;
    running = true;
    StartRoutine(CloseAllCredits());
}

engine::Routine Credits::ShowAllCredits() {
    PlayMenuSound(world(), "clickPause");
    blackFadeWarning->gameObject().SetActive(true);
    outline->gameObject().SetActive(true);
    co_await StartRoutine(MoveAnchorsTo(outline, anchorMinOutline, anchorMaxOutline));
    for (const TextWithInitialFontSize& record : arrayTextsStruct) {
        // A child without a label has an empty record: nothing grows, but its delay still passes.
        // The handles are kept so that closing can stop lines that are still growing.
        if (record.text) growing_.push_back(StartRoutine(ChangeFontSizeToInit(record)));
        co_await engine::RealSeconds(kLineDelay);
    }
    co_await StartRoutine(MoveAnchorsTo(quitButton, anchorMinQuitButton, anchorMaxQuitButton));
    running = false;
}

engine::Routine Credits::CloseAllCredits() {
    PlayMenuSound(world(), "Quit");
    if (auto* animator = blackFadeWarning->GetComponent<engine::Animator>())
        animator->Play("BlackFadeWarningOut");
    const Vec2 buttonCentre = Centre(*quitButton);
    co_await StartRoutine(MoveAnchorsTo(quitButton, buttonCentre, buttonCentre));
    // A line still growing would fight its shrink for ever and stay hidden at the next opening.
    for (engine::RoutineHandle handle : growing_)
        StopRoutine(handle);
    growing_.clear();
    for (const TextWithInitialFontSize& record : arrayTextsStruct)
        if (record.text) StartRoutine(ChangeFontSizeToZero(record));
    co_await engine::RealSeconds(kLinesShrinkWait);
    const Vec2 frameCentre = Centre(*outline);
    co_await StartRoutine(MoveAnchorsTo(outline, frameCentre, frameCentre));
    running = false;
    // The warning object stays active until now so that its fade-out has time to play.
    blackFadeWarning->gameObject().SetActive(false);
}

engine::Routine Credits::MoveAnchorsTo(engine::RectTransform* toMove, Vec2 anchorsMin,
                                       Vec2 anchorsMax) {
    // Two points count as equal when they are less than 0.00001 apart.
    const auto arrived = [](Vec2 a, Vec2 b) { return (a - b).SqrMagnitude() < 1e-10f; };
    // The loop ends as soon as either corner arrives. That suits moves to or from the centre,
    // where both corners have the same distance to cover at the same speed.
    while (!arrived(toMove->anchorMin, anchorsMin) && !arrived(toMove->anchorMax, anchorsMax)) {
        const float step = kAnchorSpeed * RealFrameTime();
        toMove->anchorMin = engine::MoveTowards(toMove->anchorMin, anchorsMin, step);
        toMove->anchorMax = engine::MoveTowards(toMove->anchorMax, anchorsMax, step);
        co_await engine::NextFrame();
    }
}

// The record is taken by value, so the routine keeps its own copy across frames. The speed follows
// from the distance, so every line takes about 0.6 s: size 36 grows at 60 units per second.
engine::Routine Credits::ChangeFontSizeToInit(TextWithInitialFontSize t) {
    const float speed = std::fabs(t.initFontSize - t.text->fontSize) / kGrowSeconds;
    while (t.text->fontSize != t.initFontSize) {
        t.text->fontSize =
            engine::MoveTowards(t.text->fontSize, t.initFontSize, speed * RealFrameTime());
        co_await engine::NextFrame();
    }
}

engine::Routine Credits::ChangeFontSizeToZero(TextWithInitialFontSize t) {
    // The exact comparison can end the loop because MoveTowards stops on its target instead of
    // passing it. The speed is fixed here, so larger text takes longer: size 40 needs 0.2 s.
    while (t.text->fontSize != 0) {
        t.text->fontSize =
            engine::MoveTowards(t.text->fontSize, 0.0f, kShrinkSpeed * RealFrameTime());
        co_await engine::NextFrame();
    }
}

// The state starts anew whenever the object is enabled, so hiding and showing it again replays the
// animation.
void PlayStateOnEnable::OnEnable() {
    if (auto* animator = GetComponent<engine::Animator>()) animator->Play(state);
}

}  // namespace shell
