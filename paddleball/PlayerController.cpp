/*
 * Turns one button into paddle motion and keeps the score. Press and release only set the state
 * and the body's constraints; FixedUpdate turns that state into velocity.
 */
#include "paddleball/PlayerController.h"

#include <string>

#include "engine/run/Engine.h"
#include "paddleball/ScoreDisplayManager.h"
#include "shell/MenuPanel.h"
#include "shell/Pulses.h"
#include "shell/Side.h"

namespace paddleball {

void PlayerController::Start() {
    body = GetComponent<engine::Rigidbody2D>();
}

void PlayerController::MoveWhenPressed() {
    // While paused only the constraints change, so FixedUpdate() still holds the paddle at rest.
    if (!world().time().paused) moving = true;
    if (body) body->SetConstraints(engine::kFreezePositionX | engine::kFreezeRotation);
}

void PlayerController::ButtonReleased() {
    moving = false;
    goUp = !goUp;
    // Freezes y as well, so the ball cannot push a resting paddle.
    if (body) body->SetConstraints(engine::kFreezeAll);
}

void PlayerController::Goal() {
    // Counted first, since the trace line and the score panel read the new total.
    ++points;
    // Tests and tools follow the match through this line.
    const char* side =
        shell::SideName(shell::SideAt(gameObject().position().x, shell::Side::Right));
    engine::Engine::Get().trace.Event("point", std::string(side) + " " + std::to_string(points));
    shell::Pulse(shell::SideAt(gameObject().position().x, shell::Side::Right));
    if (scoreDisplay) scoreDisplay->StartRoutine(scoreDisplay->DisplayAndUpdateScore());
}

void PlayerController::FixedUpdate() {
    if (!body) return;
    if (!moving) {
        body->SetVelocity({0, 0});
        return;
    }
    const float direction = goUp ? 1.0f : -1.0f;
    // The step length scales the velocity itself: speed 500 with a 0.02 s step gives 10 units per
    // second.
    body->SetVelocity({0, speed * direction * engine::Engine::Get().time.fixedDeltaTime});
}

}  // namespace paddleball
