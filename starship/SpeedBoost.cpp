/*
 * Overwrites shipSpeed rather than adding to it, so two boosts of equal newSpeed picked up before
 * a thrust do not stack.
 */
#include "starship/SpeedBoost.h"
#include "starship/StarshipController.h"

namespace starship {

void SpeedBoost::ActivatePowerUp(StarshipController& pickerStarship) {
    if (pickerStarship.outlineSprite)
        pickerStarship.outlineSprite->color = StarshipController::kBoostOutline;
    pickerStarship.shipSpeed = newSpeed;
}

}  // namespace starship
