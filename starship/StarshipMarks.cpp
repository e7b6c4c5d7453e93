/*
 * Matches a ship's two marks to its power-ups on each update, calling SetActive only when a mark's
 * state differs.
 */
#include "starship/StarshipMarks.h"

#include "starship/StarshipController.h"

namespace starship {

void StarshipMarks::Update() {
    if (!ship) return;
    if (deathTouchMark && deathTouchMark->activeSelf() != ship->deathTouchOn)
        deathTouchMark->SetActive(ship->deathTouchOn);
    if (boostMark && boostMark->activeSelf() != ship->boostWaiting())
        boostMark->SetActive(ship->boostWaiting());
}

}  // namespace starship
