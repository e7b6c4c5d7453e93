#pragma once
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/UI.h"

namespace shootout {

class CountdownManagement;
class ShootController;

/// The round reset: the sign goes up, the screen fades out, every listed object gets the
/// message "Reset", the screen fades in and the sign comes down for the next count. A match
/// that ends during a reset has no next round: the dead stay down and the guns stay blocked.
class Resetter : public engine::Component {
  public:
    CountdownManagement* countdown = nullptr;
    /// Each of their objects receives "Reset" while the screen is covered.
    std::vector<engine::Component*> toReset;
    std::vector<ShootController*> shootControllers;
    /// Seconds of each half of the fade (out, then in).
    float fadeSpeed = 3;
    /// Covers the screen; only its alpha changes.
    engine::Image* fader = nullptr;
    bool running = false;

    /// Runs as a routine of whoever starts it; only one reset runs at a time.
    engine::Routine Reset();

  private:
    /// A character of one of the guns is dead.
    bool MatchOver() const;
};

}  // namespace shootout
