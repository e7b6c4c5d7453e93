/*
 * Credits the point through the picking ship's point manager, and does nothing for a ship without
 * one; Awake replaces the base class's pickup sound.
 */
#include "starship/CollectibleStarPowerUp.h"
#include "starship/StarshipController.h"
#include "starship/StarshipPointManager.h"

namespace starship {

void CollectibleStarPowerUp::Awake() {
    nameSoundEffect = "PowerUpStar";
}

void CollectibleStarPowerUp::ActivatePowerUp(StarshipController& pickerStarship) {
    if (pickerStarship.pointManager) pickerStarship.pointManager->AddPoints(1);
}

}  // namespace starship
