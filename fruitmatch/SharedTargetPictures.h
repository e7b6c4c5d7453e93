#pragma once
#include "engine/core/Object.h"

namespace fruitmatch {

class FruitsRotation;
class TargetFruitController;

/// Gives the target only pictures that both wheels show, so that every target can be caught
/// on either side even when each wheel shows its own random subset of the pictures.
class SharedTargetPictures : public engine::Component {
  public:
    FruitsRotation* r1 = nullptr;
    FruitsRotation* r2 = nullptr;
    TargetFruitController* targetFruitController = nullptr;

    // The wheels pick their pictures before their first frame; every Start of the scene has
    // run by the first Update.
    void Update() override;
};

}  // namespace fruitmatch
