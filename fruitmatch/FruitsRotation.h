#pragma once
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/draw/Pictures.h"

namespace fruitmatch {

/// A wheel: its child objects are the fruits, a column that turns downwards one `distance`
/// at a time, easing into each slot.
class FruitsRotation : public engine::Component {
  public:
    using Pictures = std::vector<const engine::Picture*>;

    /// Shuffled before the first frame; child i then shows picture i. Must hold at least as
    /// many pictures as the wheel has children.
    Pictures fruitsSprites;
    float distance = 3;
    /// Speed added per unit of squared remaining distance.
    float moveSpeed = 1;
    /// Speed left when the remaining distance is 0 (units per second).
    float baseSpeed = 1;
    /// Scale units per second while the fruits shrink away at the end.
    float disappearSpeed = 1;
    std::vector<engine::GameObject*> fruitArray;

    /// Every order is equally likely; one draw per element, the last one included.
    static void shuffle(Pictures& array);

    void MakeAllFruitsMove();
    /// Freezes every fruit where it is and shrinks them all away.
    void End();

    void Start() override;

  private:
    engine::Routine MakeOneFruitMove(engine::GameObject* fruit);
    engine::Routine MakeOneFruitDisappear(engine::GameObject* fruit);
};

}  // namespace fruitmatch
