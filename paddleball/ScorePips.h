#pragma once
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/UI.h"

namespace paddleball {

class PlayerController;

/// One player's points during play, quietly: a row of pips (as many as the points needed to
/// win) that fill one by one. Each pip is a ring whose hole, its first child, goes away once
/// the point is won.
class ScorePips : public engine::Component {
  public:
    PlayerController* player = nullptr;
    std::vector<engine::GameObject*> pips;

    void Start() override { Show(); }
    void Update() override { Show(); }
    /// How many pips are filled.
    int filled() const { return shown_; }

  private:
    void Show();
    int shown_ = -1;
};

}  // namespace paddleball
