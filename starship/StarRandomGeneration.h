#pragma once
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/draw/Camera.h"

namespace starship {

/// Scatters the background stars over the view when the scene starts, of two kinds at even
/// odds, as children of its own object.
class StarRandomGeneration : public engine::Component {
  public:
    /// Depth in front of the camera, one unit behind the power-ups.
    static constexpr float kDepth = 19;

    engine::ObjectTemplate etoile1, etoile2;
    /// The number of stars is drawn from [minNbStars, maxNbStars).
    int maxNbStars = 61, minNbStars = 40;
    int nbStars = 0;
    engine::Camera* cam = nullptr;

    void Start() override;
};

}  // namespace starship
