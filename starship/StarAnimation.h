#pragma once
#include "engine/core/Object.h"
#include "engine/ui/Animation.h"

namespace starship {

/// A background star that plays its "blink" now and then, after random pauses.
class StarAnimation : public engine::Component {
  public:
    /// Longest pause between two blinks, seconds.
    float maxDelayAnim = 6;
    float delayAnim = 0;
    float counter = 0;
    engine::Animator* animator = nullptr;

    void Start() override;
    void Update() override;
};

}  // namespace starship
