#pragma once
#include <string>

#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace starship {

class StarshipController;

/// Something on the field that a ship picks up by flying through it: a sound and an effect
/// play where it was, it acts on the picking ship, and it goes.
class PowerUp : public engine::Component {
  public:
    engine::ObjectTemplate pickedParticle;

    /// What the power-up does to the ship that picked it up.
    virtual void ActivatePowerUp(StarshipController& pickerStarship) = 0;

    void OnTriggerEnter(engine::GameObject& other) override;

  protected:
    std::string nameSoundEffect = "PickPowerUp";
    /// How the trace names this kind: "speed", "death", "star" or "missile".
    std::string traceKind;
};

}  // namespace starship
