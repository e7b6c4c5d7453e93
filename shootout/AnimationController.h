#pragma once
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Animation.h"

namespace shootout {

/// Drives a gunslinger's animation player: plays the named states (`characterName` + "_idle",
/// "_shoot", "_hurt", "_dead", "_blink"), sets the flags "reloading", "blinking" and
/// "round_victory", and asks for a blink at random moments.
class AnimationController : public engine::Component {
  public:
    std::string characterName;
    /// Upper bound, in seconds, of the random time between two blinks.
    float maxDelayBlink = 16;
    engine::Animator* animator = nullptr;
    /// A blink was asked for and the animation player has not entered the blink state yet.
    bool blinking = false;

    AnimationController();

    void PlayShootAnimation();
    void PlayHurtAnimation();
    void PlayDead();
    /// Back to idle for a new round. Answers the message "Reset".
    void Reset();
    void StartPlayingReload();
    void StopPlayingReload();
    void PlayRoundVictoryAnimation();
    engine::Routine RandomlyPlayBlink();

    void Start() override;
    void Update() override;

  private:
    void SetFlag(const char* flag, bool value);
    std::string blinkState_;  // characterName + "_blink", named once
};

}  // namespace shootout
