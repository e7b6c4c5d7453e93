#pragma once
#include <string>

#include "engine/core/Object.h"
#include "engine/ui/UI.h"
#include "shell/ComputerPlayer.h"
#include "shell/Strength.h"

namespace shell {
class HelpMenu;
class WinMenu;
}  // namespace shell

namespace fruitmatch {

class FruitsRotation;

/// A computer player for one side. It plays like a person: it looks at the fruit nearest its
/// frame and at the target picture, touches its half through the input queue after a
/// reaction time, and now and then touches when it should not.
class FruitAutoPlayer : public shell::ComputerPlayer {
  public:
    FruitsRotation* wheel = nullptr;
    /// The frame the player watches.
    engine::GameObject* holder = nullptr;
    engine::Image* target = nullptr;
    float minReaction = 0.25f, maxReaction = 0.6f;
    /// Chance of touching anyway when the match has gone by the time it reacts.
    float misclickChance = 0.25f;
    /// Seconds between touches made for no reason.
    float minMistakeInterval = 8, maxMistakeInterval = 20;
    /// A target drawn smaller than this (its scale) cannot be read yet.
    float readableScale = 0.5f;

    void Start() override;
    void Update() override;

  private:
    const engine::GameObject* FruitInFrame() const;
    bool Matches(const engine::GameObject* fruit) const;

    float reaction_ = -1;  // below 0: nothing to react to
    const engine::GameObject* aimed_ = nullptr;
    const engine::GameObject* done_ = nullptr;
    float nextMistake_ = 0;
};

}  // namespace fruitmatch
