#pragma once
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace shell {

/// Jolts the main camera to a random point near its rest position and back, a fixed step per
/// frame (so it also plays while paused). Off while the preference "cameraShake" is not 1.
class CameraShake : public engine::Component {
  public:
    float maxOffset = 0.5f;
    engine::Vec3 initPos{};
    bool running = false;
    engine::RoutineHandle shakeRoutine;

    void AskShake();
    void AskLittleShake();
    /// The CameraShake on the main camera, or nullptr.
    static CameraShake* OnMainCamera();

    void Start() override;

  private:
    engine::Routine Shake(bool isLittleShake);
};

}  // namespace shell
