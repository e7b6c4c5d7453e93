/*
 * Sizes a fruit by its height, and lifts it back to the top when the wheel asks.
 */
#include "fruitmatch/FruitBehavior.h"

#include <cmath>

namespace fruitmatch {

void FruitBehavior::Start() {
    initScale = gameObject().localScale;
}

void FruitBehavior::Update() {
    if (!ending) CalculateScaleAccordingToPosition();
}

void FruitBehavior::CheckPosition() {
    const engine::Vec3 p = gameObject().position();
    if (p.y <= -6.5f) gameObject().SetPosition({p.x, 6, p.z});
}

void FruitBehavior::CalculateScaleAccordingToPosition() {
    // At y = 3 or -3 this is 0.5, giving half the full size. Beyond 6 the result would be
    // negative, so the last scale stays.
    const float a = std::fabs(gameObject().position().y) / 6;
    const float y = initScale.y - a * initScale.y;
    if (y < 0) return;
    const float x = initScale.x - a * initScale.x;
    if (x < 0) return;
    gameObject().localScale = {x, y, gameObject().localScale.z};
}

}  // namespace fruitmatch
