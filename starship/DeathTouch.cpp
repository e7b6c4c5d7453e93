/*
 * Arms the picking ship through its deathTouchOn flag; the outline colour only shows it, so a ship
 * without an outline is armed too.
 */
#include "starship/DeathTouch.h"
#include "starship/StarshipController.h"

namespace starship {

void DeathTouch::ActivatePowerUp(StarshipController& pickerStarship) {
    if (pickerStarship.outlineSprite)
        pickerStarship.outlineSprite->color = StarshipController::kDeathTouchOutline;
    pickerStarship.deathTouchOn = true;
}

}  // namespace starship
