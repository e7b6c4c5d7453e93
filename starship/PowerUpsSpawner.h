#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/World.h"

namespace starship {

/// Puts power-ups at random places at random intervals, up to a number on the field at once,
/// and keeps two collectible stars in play, each new one after a random delay.
class PowerUpsSpawner : public engine::Component {
  public:
    /// Pixels every spawn keeps from each screen edge.
    static constexpr float kMargin = 50;
    /// Depth in front of the camera at which power-ups are placed.
    static constexpr float kDepth = 18;

    engine::GameObject* collectiblesStarHolder = nullptr;
    engine::ObjectTemplate collectibleStar;
    engine::GameObject* powerUpsHolder = nullptr;
    std::vector<engine::ObjectTemplate> powerUps;
    int maxPowerUpsOnField = 2;
    float maxDelayPowerUp = 8, minDelayPowerUp = 4;
    float maxDelayStarSpawn = 3, minDelayStarSpawn = 1;
    /// Seconds of game time gathered towards the next power-up.
    float counter = 0;
    /// The screen in pixels.
    float w = 0, h = 0;

    engine::Routine RandomlySpawnRandomPowerUp();
    engine::Routine SpawnCollectibleStarWhenNone();

    void Start() override;

  private:
    void SpawnPowerUp(const engine::ObjectTemplate& toSpawn, engine::GameObject& parent);
};

}  // namespace starship
