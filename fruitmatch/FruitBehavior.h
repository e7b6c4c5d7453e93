#pragma once
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace fruitmatch {

/// One fruit of a wheel: drawn smaller the farther it is from y = 0, and brought back to the
/// top once it has passed the bottom.
class FruitBehavior : public engine::Component {
  public:
    /// True once the game has ended (for every fruit of both wheels at once), which stops the
    /// scaling by position so that the fruits can shrink away.
    bool ending = false;
    /// Full size, at y = 0.
    engine::Vec3 initScale{1, 1, 1};

    /// A fruit at or below -6.5 reappears at y = 6.
    void CheckPosition();
    void CalculateScaleAccordingToPosition();

    void Start() override;
    void Update() override;
};

}  // namespace fruitmatch
