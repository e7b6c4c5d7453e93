/*
 * Shakes the camera by moving it quickly to a random point near its rest position and slowly back.
 * Start records the rest position, and each request replaces a shake still running, so two
 * routines never pull at the camera together.
 */
#include "shell/CameraShake.h"

#include "engine/draw/Camera.h"
#include "engine/run/Engine.h"
#include "shell/PlayerOptions.h"

namespace shell {

void CameraShake::Start() {
    initPos = gameObject().position();
}

CameraShake* CameraShake::OnMainCamera() {
    engine::Camera* camera = engine::Camera::main(engine::Engine::Get().world);
    return camera ? camera->GetComponent<CameraShake>() : nullptr;
}

void CameraShake::AskShake() {
    if (running) StopRoutine(shakeRoutine);
    // The new shake sets out from wherever the camera is now, but aims around initPos, so repeated
    // requests do not add up.
    shakeRoutine = StartRoutine(Shake(false));
}

void CameraShake::AskLittleShake() {
    if (running) StopRoutine(shakeRoutine);
    shakeRoutine = StartRoutine(Shake(true));
}

engine::Routine CameraShake::Shake(bool isLittleShake) {
    auto& engine = engine::Engine::Get();
    if (!OptionOn("cameraShake")) co_return;
    running = true;
    // Each axis moves at least 0.2 either way, so maxOffset must not be below 0.2.
    auto offset = [&] {
        const float u = engine.random.Range(0.0f, 1.0f);
        return u < 0.5f ? engine.random.Range(-maxOffset, -0.2f)
                        : engine.random.Range(0.2f, maxOffset);
    };
    float dx = offset();
    float dy = offset();
    if (isLittleShake) {
        dx /= 3;
        dy /= 3;
    }
    const engine::Vec3 goal{initPos.x + dx, initPos.y + dy, initPos.z};
    auto& self = gameObject();
    // Offsets of 0.4 and 0.3 make a distance of 0.5: about 3 frames out at 0.2 and 10 back at
    // 0.05.
    while (!engine::Approximately(self.position(), goal)) {
        const engine::Vec3 p = engine::MoveTowards(self.position(), goal, 0.2f);
        self.SetPosition({p.x, p.y, initPos.z});
        co_await engine::NextFrame();
    }
    while (!engine::Approximately(self.position(), initPos)) {
        const engine::Vec3 p = engine::MoveTowards(self.position(), initPos, 0.05f);
        self.SetPosition({p.x, p.y, initPos.z});
        co_await engine::NextFrame();
    }
    running = false;
}

}  // namespace shell
