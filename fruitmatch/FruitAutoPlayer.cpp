/*
 * Decides when a computer player touches, from what its wheel and the target show. Start loads the
 * timings for the strength, and Update then runs two clocks: one for random mistakes, and one for
 * the reaction to a matching fruit. aimed_ is the fruit a reaction began with and done_ the one
 * already dealt with, so a fruit gets one reaction per stay in the frame.
 */
#include "fruitmatch/FruitAutoPlayer.h"

#include <cmath>

#include "engine/draw/Sprite.h"
#include "engine/run/Engine.h"
#include "fruitmatch/FruitStrength.h"
#include "fruitmatch/FruitsRotation.h"
#include "shell/ComputerPlayer.h"
#include "shell/MenuPanel.h"
#include "shell/WinMenu.h"

namespace fruitmatch {

void FruitAutoPlayer::Start() {
    // The row replaces whatever these fields were set to before Start.
    const FruitStrength& row = FruitStrengthFor(strength);
    minReaction = row.minReaction;
    maxReaction = row.maxReaction;
    misclickChance = row.misclickChance;
    minMistakeInterval = row.minMistakeInterval;
    maxMistakeInterval = row.maxMistakeInterval;
    nextMistake_ = engine::Engine::Get().random.Range(minMistakeInterval, maxMistakeInterval);
}

const engine::GameObject* FruitAutoPlayer::FruitInFrame() const {
    if (!wheel || !holder) return nullptr;
    const float frameY = holder->position().y;
    const engine::GameObject* nearest = nullptr;
    float best = 0;
    for (const auto* fruit : wheel->fruitArray) {
        const float d = std::fabs(fruit->position().y - frameY);
        if (!nearest || d < best) {
            nearest = fruit;
            best = d;
        }
    }
    return nearest;
}

bool FruitAutoPlayer::Matches(const engine::GameObject* fruit) const {
    if (!fruit || !target || target->gameObject().localScale.x < readableScale) return false;
    const auto* sprite = fruit->GetComponent<engine::SpriteRenderer>();
    return sprite && sprite->picture && sprite->picture == target->picture;
}

void FruitAutoPlayer::Update() {
    auto& engine = engine::Engine::Get();
    if (EndTap() || MatchOver() || WaitWhilePaused()) return;

    const float dt = engine.time.deltaTime;
    nextMistake_ -= dt;
    // A mistake ends the frame's work, so it never presses in the same frame as a reaction.
    if (nextMistake_ <= 0) {
        nextMistake_ = engine.random.Range(minMistakeInterval, maxMistakeInterval);
        PressArea();
        return;
    }

    const engine::GameObject* fruit = FruitInFrame();
    // Once another fruit is nearest, the one dealt with can be reacted to again on its next pass.
    if (fruit != done_) done_ = nullptr;
    if (reaction_ < 0) {
        if (fruit != done_ && Matches(fruit)) {
            aimed_ = fruit;
            reaction_ = engine.random.Range(minReaction, maxReaction);
        }
        return;
    }
    reaction_ -= dt;
    if (reaction_ > 0) return;
    reaction_ = -1;
    const bool stillThere = fruit == aimed_ && Matches(fruit);
    // With a misclickChance of 0.25, about one missed match in four still gets a touch.
    if (stillThere || engine.random.Range(0.0f, 1.0f) < misclickChance) PressArea();
    done_ = aimed_;
}

}  // namespace fruitmatch
