#pragma once
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/UI.h"

namespace fruitmatch {

class FruitsRotation;
class TargetFruitController;
class TouchAndScoreController;

/// The game timer on its own label, and the end of the game when it runs out.
class GameCountDown : public engine::Component {
  public:
    /// Length of a match in seconds.
    static constexpr int kMatchSeconds = 30;
    float time = kMatchSeconds;
    TargetFruitController* targetFruitController = nullptr;
    FruitsRotation* r1 = nullptr;
    FruitsRotation* r2 = nullptr;
    TouchAndScoreController* tc1 = nullptr;
    TouchAndScoreController* tc2 = nullptr;
    engine::Text* timerLabel = nullptr;

    /// The running timer; ends the game in the frame after it has reached zero.
    engine::Routine StartCountDown();
    void EndTheGame();
    /// Two decimals, as the timer shows them; a French player reads a decimal comma.
    static std::string Format(float seconds, bool french = false);

    void Start() override;
};

}  // namespace fruitmatch
