#pragma once
#include "engine/core/Object.h"

namespace starship {

/// The screen wrap of the arena, on the main camera: an object that leaves the view at one edge
/// comes back on the opposite edge, one axis per call (x first).
class TeleportOffCamera : public engine::Component {
  public:
    /// World coordinates of the view's edges, read from the camera before the first frame.
    float minXcam = 0, maxXcam = 0, minYcam = 0, maxYcam = 0;

    /// Moves `toMove` onto the opposite edge if it is past one, and plays "Teleport". An object
    /// exactly on an edge stays.
    void TPWhenOffCamera(engine::GameObject& toMove);

    void Start() override;
};

}  // namespace starship
