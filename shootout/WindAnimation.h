#pragma once
#include "engine/core/Object.h"
#include "engine/ui/Animation.h"

namespace shootout {

/// A gust of wind: plays its animation once and removes itself when the animation player
/// reaches the state "empty".
class WindAnimation : public engine::Component {
  public:
    engine::Animator* animator = nullptr;

    void Start() override;
    void Update() override;
};

}  // namespace shootout
