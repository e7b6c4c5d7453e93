#pragma once
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/UI.h"

namespace paddleball {

class PlayerController;

/// The score panel: after each goal it slides in, shows both new scores with a sound, and
/// slides back to where it rests.
class ScoreDisplayManager : public engine::Component {
  public:
    /// Canvas units per second of game time.
    float speed = 1000;
    PlayerController* leftPlayer = nullptr;
    PlayerController* rightPlayer = nullptr;
    engine::Text* leftPlayerScoreTxt = nullptr;
    engine::Text* rightPlayerScoreTxt = nullptr;
    engine::RectTransform* rect = nullptr;

    static constexpr engine::Vec2 kDisplayPos{0, -88};

    /// Started by PlayerController::Goal on this component.
    engine::Routine DisplayAndUpdateScore();

    void Start() override;
};

}  // namespace paddleball
