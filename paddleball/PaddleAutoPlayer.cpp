/*
 * Plays one paddle by pressing and releasing its touch area. Update lets Look refresh the target
 * at random intervals, then compares it with the paddle's height every frame and holds or releases
 * through Push. Because a release reverses the paddle, expectUp_ tracks the direction of the next
 * or current hold, and observed motion overrules it.
 */
#include "paddleball/PaddleAutoPlayer.h"

#include <cmath>

#include "engine/run/Engine.h"
#include "paddleball/PaddleStrength.h"
#include "shell/ComputerPlayer.h"
#include "shell/MenuPanel.h"
#include "shell/WinMenu.h"

namespace paddleball {

namespace {

// Slower than this along x the ball is taken as standing still.
constexpr float kStillSpeed = 0.5f;
// Frames of holding before the paddle's motion is trusted to show its direction.
constexpr int kSettleFrames = 3;

}  // namespace

// Replaces the reaction times and blunder chance set before the start; the sizes of the errors
// stay as they are.
void PaddleAutoPlayer::Start() {
    const PaddleStrength& row = PaddleStrengthFor(strength);
    minReaction = row.minReaction;
    maxReaction = row.maxReaction;
    blunderChance = row.blunderChance;
}

void PaddleAutoPlayer::Push(engine::InputEvent::Kind kind) {
    if (kind == engine::InputEvent::Kind::Press) {
        PressArea();
        heldFrames_ = 0;
    } else if (kind == engine::InputEvent::Kind::Release) {
        // Mirrors PlayerController::ButtonReleased(), which turns the paddle on every release.
        ReleaseArea();
        expectUp_ = !expectUp_;
    }
}

// Needs a velocity.x other than zero, which Look() ensures. With walls at -4.3 and 4.3, a straight
// path reaching y = 6 gives m = 10.3; past the range of 8.6 it folds back to 2.6, as far below the
// wall as 6 is above it.
float PaddleAutoPlayer::PredictCrossing(engine::Vec2 position, engine::Vec2 velocity) const {
    const float t = (paddle->position().x - position.x) / velocity.x;
    const float y = position.y + velocity.y * t;
    const float range = topBound - bottomBound;
    if (range <= 0) return y;
    // Unfold the bounces between the walls.
    float m = std::fmod(y - bottomBound, 2 * range);
    // fmod keeps the sign of its first argument, so paths below the bottom wall are shifted into
    // the positive period.
    if (m < 0) m += 2 * range;
    return m <= range ? bottomBound + m : bottomBound + 2 * range - m;
}

void PaddleAutoPlayer::Look() {
    auto& engine = engine::Engine::Get();
    const engine::Vec2 position = ball->position().xy();
    const double now = engine.time.time;
    engine::Vec2 velocity{};
    // The first look has no earlier sample, so the velocity stays zero and the ball counts as not
    // approaching.
    if (hasSample_ && now > sampleTime_)
        velocity = (position - sample_) / static_cast<float>(now - sampleTime_);
    sample_ = position;
    sampleTime_ = now;
    hasSample_ = true;

    // Positive only while the ball moves towards the paddle's line, whichever side the paddle is
    // on.
    const float towards = (paddle->position().x - position.x) * velocity.x;
    if (towards <= 0 || std::fabs(velocity.x) < kStillSpeed) {
        approaching_ = false;
        // Waits near the middle, leaning towards the ball.
        target_ = position.y * 0.3f;
        return;
    }
    // The error is drawn once per approach and kept, so the aim does not jump at each look.
    if (!approaching_) {
        approaching_ = true;
        error_ = engine.random.Range(-aimError, aimError);
        if (engine.random.Range(0.0f, 1.0f) < blunderChance)
            error_ += engine.random.Range(0, 2) == 0 ? -blunderError : blunderError;
    }
    target_ = PredictCrossing(position, velocity) + error_;
}

void PaddleAutoPlayer::Update() {
    using Kind = engine::InputEvent::Kind;
    auto& engine = engine::Engine::Get();
    if (MatchOver()) {
        if (held()) Push(Kind::Release);
        return;
    }
    if (WaitWhilePaused()) return;
    if (!paddle || !ball) return;

    const float paddleY = paddle->position().y;
    if (held() && ++heldFrames_ > kSettleFrames) {
        const float moved = paddleY - lastPaddleY_;
        if (std::fabs(moved) > 1e-4f && (moved > 0) != expectUp_) expectUp_ = !expectUp_;
    }
    // Updated on frames without a hold too, so that moved spans a single frame.
    lastPaddleY_ = paddleY;

    nextLook_ -= engine.time.deltaTime;
    if (nextLook_ <= 0) {
        Look();
        nextLook_ = engine.random.Range(minReaction, maxReaction);
    }

    const float gap = target_ - paddleY;
    if (std::fabs(gap) < deadBand) {
        if (held()) Push(Kind::Release);
        return;
    }
    const bool wantUp = gap > 0;
    // A wrong-way hold is let go (turning the paddle); a wrong-way rest becomes a short tap.
    if (held() && expectUp_ != wantUp)
        Push(Kind::Release);
    else if (!held())
        Push(Kind::Press);
}

}  // namespace paddleball
