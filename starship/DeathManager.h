#pragma once
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/World.h"

namespace starship {

class StarshipController;

/// Kills ships and brings them back: a kill passes half of the killed ship's points (the odd
/// point included) to its opponent, blows the ship up and hides it; `respawnTime` seconds later
/// it comes back at its spawn place, announced in its side's colour.
class DeathManager : public engine::Component {
  public:
    static constexpr engine::Color kLeftRespawnColor{0.6f, 0.9f, 1, 1};
    static constexpr engine::Color kRightRespawnColor{1, 0.6f, 0.6f, 1};

    engine::ObjectTemplate deathParticle;
    engine::ObjectTemplate respawnParticle;
    engine::ObjectTemplate prepareRespawnParticle;
    /// Seconds of game time from a kill to the return; at least 1.
    float respawnTime = 3;

    void Kill(engine::GameObject& starship);
    /// The points a kill passes on: half, the odd point included.
    static int HalfPoints(int points) { return (points + points % 2) / 2; }

  private:
    void GiveHalfStar(StarshipController& killed);
    engine::Routine Respawn(engine::GameObject* starship, engine::Vec2 spawnPos,
                            engine::Quat spawnRot);
};

}  // namespace starship
