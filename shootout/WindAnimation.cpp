/*
 * Looks up its animator once, then checks its state each frame; without an animator the object is
 * never removed here.
 */
#include "shootout/WindAnimation.h"

#include "engine/core/World.h"

namespace shootout {

void WindAnimation::Start() {
    animator = GetComponent<engine::Animator>();
}

void WindAnimation::Update() {
    if (animator && animator->CurrentStateName(0) == "empty") world().Destroy(gameObject());
}

}  // namespace shootout
