/*
 * Wraps objects around the view. Start turns the camera's pixel corners into world edges once, and
 * TPWhenOffCamera compares positions with those stored edges, so they don't follow a camera that
 * moves later.
 */
#include "starship/TeleportOffCamera.h"

#include "engine/draw/Camera.h"
#include "shell/AudioManager.h"

namespace starship {

void TeleportOffCamera::Start() {
    const auto* camera = GetComponent<engine::Camera>();
    if (!camera) camera = engine::Camera::main(world());
    if (!camera) return;
    const auto width = static_cast<float>(camera->pixelWidth());
    const auto height = static_cast<float>(camera->pixelHeight());
    minXcam = camera->ScreenToWorldPoint({0, 0, 0}).x;
    maxXcam = camera->ScreenToWorldPoint({width, 0, 0}).x;
    minYcam = camera->ScreenToWorldPoint({0, 0, 0}).y;
    maxYcam = camera->ScreenToWorldPoint({0, height, 0}).y;
}

void TeleportOffCamera::TPWhenOffCamera(engine::GameObject& toMove) {
    engine::Vec3 p = toMove.position();
    // The object lands exactly on the far edge, which these strict comparisons accept, so the next
    // call doesn't send it straight back.
    if (p.x < minXcam)
        p.x = maxXcam;
    else if (p.x > maxXcam)
        p.x = minXcam;
    else if (p.y < minYcam)
        p.y = maxYcam;
    else if (p.y > maxYcam)
        p.y = minYcam;
    else
        return;
    toMove.SetPosition(p);
    shell::PlayGameSound(world(), "Teleport");
}

}  // namespace starship
