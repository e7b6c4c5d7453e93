/*
 * Gathers game time until it reaches a random pause, then blinks and draws the next pause; the
 * cosmetic random stream keeps these draws apart from the game's own.
 */
#include "starship/StarAnimation.h"

#include "engine/run/Engine.h"

namespace starship {

void StarAnimation::Start() {
    counter = 0;
    delayAnim = engine::Engine::Get().visualRandom.Range(0.0f, maxDelayAnim);
    animator = GetComponent<engine::Animator>();
}

void StarAnimation::Update() {
    if (counter >= delayAnim) {
        if (animator) animator->Play("blink");
        counter = 0;
        delayAnim = engine::Engine::Get().visualRandom.Range(0.0f, maxDelayAnim);
    }
    counter += world().time().deltaTime;
}

}  // namespace starship
