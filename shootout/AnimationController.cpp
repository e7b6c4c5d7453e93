/*
 * Drives one animator in two ways: by playing a named state outright, and by setting flags for the
 * animator's graph to react to. Without an animator both kinds of call do nothing. A blink passes
 * between two places: the routine begun in Start raises the request, and Update withdraws it once
 * the blink state has been entered.
 */
#include "shootout/AnimationController.h"

#include "engine/run/Engine.h"

namespace shootout {

AnimationController::AnimationController() {
    OnMessage("Reset", [this] { Reset(); });
}

void AnimationController::Start() {
    animator = GetComponent<engine::Animator>();
    // Built once, so characterName must be set before Start; a later change would alter the states
    // played here but not the one Update waits for.
    blinkState_ = characterName + "_blink";
    StartRoutine(RandomlyPlayBlink());
}

void AnimationController::SetFlag(const char* flag, bool value) {
    if (animator) animator->SetBool(flag, value);
}

void AnimationController::PlayShootAnimation() {
    if (animator) animator->Play(characterName + "_shoot", 0);
}

void AnimationController::PlayHurtAnimation() {
    if (animator) animator->Play(characterName + "_hurt", 0);
}

void AnimationController::PlayDead() {
    if (animator) animator->Play(characterName + "_dead");
}

void AnimationController::Reset() {
    // The graph has no one-shot flags: a celebration still flagged would start again at once.
    SetFlag("round_victory", false);
    if (animator) animator->Play(characterName + "_idle");
}

void AnimationController::StartPlayingReload() {
    SetFlag("reloading", true);
}

void AnimationController::StopPlayingReload() {
    SetFlag("reloading", false);
}

void AnimationController::PlayRoundVictoryAnimation() {
    StopPlayingReload();
    SetFlag("round_victory", true);
}

engine::Routine AnimationController::RandomlyPlayBlink() {
    auto& engine = engine::Engine::Get();
    float delay = engine.random.Range(0.0f, maxDelayBlink);
    float counter = 0;
    while (true) {
        // One request a frame at most, so a zero bound blinks every frame instead of hanging.
        if (counter >= delay) {
            blinking = true;
            SetFlag("blinking", true);
            // Each blink draws a fresh wait: with a draw of 4, deltaTime adds up over the frames
            // until counter reaches 4, then both start over.
            delay = engine.random.Range(0.0f, maxDelayBlink);
            counter = 0;
        }
        counter += engine.time.deltaTime;
        co_await engine::NextFrame();
    }
}

void AnimationController::Update() {
    if (!blinking || !animator) return;
    // The flag stays up until the state is really entered, so a request made during another
    // animation is not dropped after one frame.
    if (animator->CurrentStateName(0) == blinkState_) {
        blinking = false;
        SetFlag("blinking", false);
    }
}

}  // namespace shootout
