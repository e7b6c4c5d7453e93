#include "starship/SpeedBoost.h"
#include "starship/StarshipController.h"

namespace starship {

void SpeedBoost::ActivatePowerUp(StarshipController& pickerStarship) {
    if (pickerStarship.outlineSR)
        pickerStarship.outlineSR->color = StarshipController::kBoostOutline;
    pickerStarship.shipSpeed = newSpeed;
}

}  // namespace starship
