#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/draw/Pictures.h"
#include "engine/ui/UI.h"

namespace shootout {

class ShootController;

/// The countdown sign: slides down to the panel position (0, 0), shows its pictures 0, 3, 2, 1,
/// waits a random moment on picture 4, then shows picture 5 and lets both guns fire good shots.
class CountdownManagement : public engine::Component {
  public:
    /// Panel units per frame while sliding (so the slide follows the frame rate).
    float moveSpeed = 2;
    /// Upper bound, in seconds, of the random wait before the last picture.
    float maxDelayCountDown = 5;
    ShootController* shootController1 = nullptr;
    ShootController* shootController2 = nullptr;
    /// Rest, 3, 2, 1 (by index), the wait, and the last picture; at least 6 entries.
    std::vector<const engine::Picture*> sprites;
    engine::RectTransform* rect = nullptr;
    engine::Vec3 initPosition{};
    engine::Image* image = nullptr;
    /// Descents begun so far (the round being counted).
    int rounds = 0;

    CountdownManagement();

    engine::Routine MoveDownAndStartCountDown();
    engine::Routine MoveUp();
    engine::Routine CountDown();
    /// Back at rest at once. Answers the message "Reset".
    void Reset();

    void Start() override;

  private:
    void Show(std::size_t index);
    void SetGoodShot(bool good);
};

}  // namespace shootout
