#include "paddleball/PlayerController.h"

#include <string>

#include "engine/Engine.h"
#include "paddleball/ScoreDisplayManager.h"
#include "shell/AbstractMenu.h"

namespace paddleball {

void PlayerController::Start() {
    rb = GetComponent<engine::Rigidbody2D>();
}

void PlayerController::MoveWhenPressed() {
    if (!world().time().paused) moving = true;
    if (rb) rb->SetConstraints(engine::kFreezePositionX | engine::kFreezeRotation);
}

void PlayerController::ButtonReleased() {
    moving = false;
    goUp = !goUp;
    if (rb) rb->SetConstraints(engine::kFreezeAll);
}

void PlayerController::Goal() {
    ++points;
    // Tests and tools follow the match through this line.
    const char* side = gameObject().position().x < 0 ? "left" : "right";
    engine::Engine::Get().trace.Event("point", std::string(side) + " " + std::to_string(points));
    if (scoreDM) scoreDM->StartRoutine(scoreDM->DisplayAndUpdateScore());
}

void PlayerController::FixedUpdate() {
    if (!rb) return;
    if (!moving) {
        rb->SetVelocity({0, 0});
        return;
    }
    const float direction = goUp ? 1.0f : -1.0f;
    rb->SetVelocity({0, speed * direction * engine::Engine::Get().time.fixedDeltaTime});
}

}  // namespace paddleball
