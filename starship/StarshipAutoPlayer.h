#pragma once
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/InputEvents.h"
#include "shell/ComputerPlayer.h"
#include "shell/Strength.h"

namespace shell {
class HelpMenu;
class WinMenu;
}  // namespace shell

namespace starship {

class StarshipController;

/// A computer player for one ship. It plays through its side's touch area, from what a player
/// sees: it picks a goal (a star or a power-up, the other ship when it carries the death touch,
/// or away from a ship with the death touch or a missile chasing it), and presses when its
/// turning ship will face that goal by the time the press lands.
class StarshipAutoPlayer : public shell::ComputerPlayer {
  public:
    StarshipController* ship = nullptr;
    StarshipController* otherShip = nullptr;
    engine::GameObject* starHolder = nullptr;
    engine::GameObject* powerUpHolder = nullptr;
    /// Closer than this, a missile or a ship with the death touch is fled.
    float dangerRadius = 5;
    /// How far a ship and what it picks up may be apart, centre to centre, for a pick-up.
    float reach = 0.75f;

    void Update() override;

  private:
    struct Goal {
        engine::Vec2 direction{};
        float tolerance = 0;  // radians either side
        bool any = false;
    };
    /// The best goal seen from `headingAhead`; no aiming window is narrower than
    /// `minTolerance` (radians either side).
    Goal Choose(float headingAhead, float minTolerance) const;
    engine::Vec2 Towards(engine::Vec2 from, engine::Vec2 to) const;

    int pressIn_ = 0;  // frames until a planned press lands; 0: none
    float lastHeading_ = 0;
    bool hasHeading_ = false;
};

}  // namespace starship
