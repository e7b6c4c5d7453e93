#pragma once
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/World.h"
#include "engine/draw/Camera.h"

namespace shootout {

/// Blows a gust of wind somewhere on the screen at random moments, for the life of the scene.
class WindSpawner : public engine::Component {
  public:
    engine::Camera* camera = nullptr;
    /// A gust: carries a WindAnimation and an animation player ending in the state "empty".
    engine::ObjectTemplate wind;
    /// Upper bound, in seconds, of the random wait before each gust.
    float maxDelay = 5;

    engine::Routine RandomlySpawnWind();

    void Start() override;
};

}  // namespace shootout
