#pragma once
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/UI.h"

namespace fruitmatch {

class FruitsRotation;
class GameCountDown;
class TargetFruitController;

/// Counts "3", "2", "1", "GO!" on its own label, then starts play and the game timer.
class StartCountDown : public engine::Component {
  public:
    TargetFruitController* targetFruitController = nullptr;
    GameCountDown* gameCountDown = nullptr;
    FruitsRotation* r1 = nullptr;
    FruitsRotation* r2 = nullptr;
    engine::Text* startCountDownTxt = nullptr;

    engine::Routine Begin();

    void Start() override;

  private:
    void Show(const char* text);
};

}  // namespace fruitmatch
