#pragma once
#include "starship/PowerUp.h"

namespace starship {

/// The next contact of the picking ship with the other ship kills it.
class DeathTouch : public PowerUp {
  public:
    DeathTouch() { traceKind = "death"; }
    void ActivatePowerUp(StarshipController& pickerStarship) override;
};

}  // namespace starship
