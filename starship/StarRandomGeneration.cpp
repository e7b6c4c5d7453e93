/*
 * Draws the number of stars, then a screen point and a kind for each, and converts the point to a
 * world place at kDepth. Without a main camera no star appears, though nbStars is already drawn.
 */
#include "starship/StarRandomGeneration.h"

#include "engine/run/Engine.h"

namespace starship {

void StarRandomGeneration::Start() {
    // Decoration draws from the cosmetic stream, so the field never shifts the game's draws.
    auto& random = engine::Engine::Get().visualRandom;
    nbStars = random.Range(minNbStars, maxNbStars);
    cam = engine::Camera::main(world());
    if (!cam) return;
    const auto width = static_cast<float>(cam->pixelWidth());
    const auto height = static_cast<float>(cam->pixelHeight());
    for (int i = 0; i < nbStars; ++i) {
        const float x = random.Range(0.0f, width);
        const float y = random.Range(0.0f, height);
        // Drawn before the template is checked, so each star uses three draws even when its kind
        // is unset.
        const float u = random.Range(0.0f, 1.0f);
        const engine::Vec3 at = cam->ScreenToWorldPoint({x, y, kDepth});
        const engine::ObjectTemplate& kind = u < 0.5f ? etoile1 : etoile2;
        if (kind) world().Instantiate(kind, at, {}, &gameObject());
    }
}

}  // namespace starship
