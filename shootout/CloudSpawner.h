#pragma once
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/World.h"

namespace shootout {

/// A random set of clouds between two markers, each drifting slowly right at its own speed.
/// A reset replaces the whole set.
class CloudSpawner : public engine::Component {
  public:
    /// World units per second.
    float maxSpeed = 0.01f;
    float minSpeed = 0.001f;
    /// A set holds from minNbClouds up to, not including, maxNbClouds clouds.
    int maxNbClouds = 8;
    int minNbClouds = 4;
    engine::GameObject* topLeftLimit = nullptr;
    engine::GameObject* topRightLimit = nullptr;
    std::vector<engine::ObjectTemplate> clouds_templates;
    int nbClouds = 0;
    /// The current set, in order of creation; the spawner owns them.
    std::vector<engine::GameObject*> clouds;

    CloudSpawner();

    void createClouds();
    engine::Routine MakeCloudMove(engine::GameObject* cloud, float speed);
    /// Answers the message "Reset".
    void Reset();

    void Start() override;
};

}  // namespace shootout
