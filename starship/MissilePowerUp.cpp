/*
 * Builds the missile at a point behind the picking ship and hands it that ship, from which it
 * takes its target. Without a template nothing is launched and no launch is traced.
 */
#include "starship/MissilePowerUp.h"

#include "engine/run/Engine.h"
#include "starship/MissileBehavior.h"
#include "starship/StarshipController.h"

namespace starship {

void MissilePowerUp::ActivatePowerUp(StarshipController& pickerStarship) {
    if (!missileTemplate) return;
    // A ship at (2, 0) heading along (1, 0) with distance 4 gets its missile at (-2, 0).
    const engine::Vec2 behind =
        pickerStarship.gameObject().position().xy() - pickerStarship.forward() * distance;
    engine::World& scene = world();
    engine::GameObject* missile = nullptr;
    // Built directly rather than instantiated, so that the template's own rotation stays.
    scene.Build([&] {
        missile = &missileTemplate(scene);
        missile->SetPosition({behind.x, behind.y, 0});
        if (auto* behavior = missile->GetComponent<MissileBehavior>())
            behavior->SetAttributes(pickerStarship);
    });
    engine::Engine::Get().trace.Event("missile", "launch");
}

}  // namespace starship
