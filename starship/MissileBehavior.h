#pragma once
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/World.h"
#include "engine/ui/Animation.h"

namespace starship {

class DeathManager;
class StarshipController;
class TeleportOffCamera;

/// A homing missile: it moves straight at the other ship at a constant speed while its nose
/// turns towards it, wraps like the ships, kills whichever ship it touches, and blows up by
/// itself after `lifetime` seconds, flashing red for the last three.
class MissileBehavior : public engine::Component {
  public:
    /// Seconds of flight, 3 to 10.
    float lifetime = 6;
    /// World units per second.
    float speed = 3;
    /// How far the tip of the nose's unit vector may move towards the target per second.
    float speedRotation = 2;
    engine::ObjectTemplate explosion;
    engine::Animator* animator = nullptr;
    TeleportOffCamera* tpOffCamera = nullptr;
    StarshipController* targetStarship = nullptr;
    DeathManager* deathManager = nullptr;

    static constexpr float kWarningSeconds = 3;

    /// Aims the missile at the launching ship's opponent.
    void SetAttributes(StarshipController& picker);
    engine::Routine Lifetime();
    engine::Vec2 forward() const;

    void Start() override;
    void Update() override;
    void OnCollisionEnter(const engine::Collision& contact) override;

  private:
    void Blast();
    void BlowUp();
    bool gone_ = false;
};

}  // namespace starship
