/*
 * Drives a match through a chain of routines fed by physics contacts and by a position check made
 * every step and frame. KickOff launches the ball, paddle hits replace its velocity, and Goal
 * leads either back to KickOff or on to EndGame. A goal can be noticed by contact or by position;
 * goalRoutineRunning makes both count as one. previousVelocity carries the last given speed from
 * one hit to the next.
 */
#include "paddleball/BallController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/draw/Particles.h"
#include "engine/run/Engine.h"
#include "paddleball/PlayerController.h"
#include "shell/AudioManager.h"
#include "shell/CameraShake.h"
#include "shell/WinMenu.h"

namespace paddleball {

namespace {

void PlayEffect(engine::GameObject& effect) {
    if (auto* particles = effect.GetComponent<engine::ParticleSystem>()) particles->Play();
}

}  // namespace

void BallController::Start() {
    body = GetComponent<engine::Rigidbody2D>();
    StartRoutine(KickOff());
    // Goal() shrinks the ball to nothing and grows it back to this size.
    initSize = gameObject().localScale;
    previousVelocity = {0, 0};
}

void BallController::FixedUpdate() {
    KeepInField();
}

void BallController::Update() {
    // Also after the frame's last physics step, so that the ball is never drawn in a wall.
    KeepInField();
}

void BallController::KeepInField() {
    if (fieldHalfSize.y <= 0) return;
    engine::GameObject& ball = gameObject();
    engine::Vec3 position = ball.position();
    float radius = 0;
    if (const auto* circle = GetComponent<engine::CircleCollider2D>())
        radius = circle->radius * std::abs(ball.lossyScale().y);
    // Never negative: a ball taller than the field is held at the middle line. With a half height
    // of 5 and a radius of 0.5 the limit is 4.5, and the correction starts beyond 4.75.
    const float limit = std::max(0.0f, fieldHalfSize.y - radius);
    // A ball resting on a wall sinks into it by the physics' tolerance; leave that to the
    // physics and step in only once the ball is half into the wall.
    if (std::abs(position.y) > limit + radius * 0.5f) {
        const float side = position.y > 0 ? 1.0f : -1.0f;
        position.y = side * limit;
        ball.SetPosition(position);
        if (body) {
            engine::Vec2 velocity = body->velocity();
            // Turns only a ball still heading outwards; one the physics has already sent back
            // keeps its velocity.
            if (velocity.y * side > 0) {
                velocity.y = -velocity.y;
                body->SetVelocity(velocity);
                if (previousVelocity.y * side > 0) previousVelocity.y = -previousVelocity.y;
            }
        }
    }
    // A goal missed by the physics still counts, for the side the ball went out on.
    if (fieldHalfSize.x > 0 && std::abs(position.x) > fieldHalfSize.x && !goalRoutineRunning) {
        // Stops the ball on the side where it went out, since Goal() reads the scorer from its
        // position much later.
        SetVelocity({0, 0});
        StartRoutine(Goal());
    }
}

// Leaves previousVelocity alone; callers that launch the ball record it themselves.
void BallController::SetVelocity(engine::Vec2 velocity) {
    if (body) body->SetVelocity(velocity);
}

engine::Routine BallController::KickOff() {
    float direction = 1;
    if (engine::Engine::Get().random.Range(0, 2) == 0) direction = -1;
    co_await engine::Seconds(0.5f);
    SetVelocity({startSpeed * direction, 0});
    // Replaces the speed left from the last rally, which would otherwise make the first paddle hit
    // too fast.
    if (body) previousVelocity = body->velocity();
}

void BallController::OnCollisionEnter(const engine::Collision& contact) {
    PlayHitParticleAccordingToCollision(contact);
    // The conditional yields a temporary string, which the const reference keeps alive to the end
    // of the function.
    const std::string& tag = contact.gameObject ? contact.gameObject->tag : std::string();
    if (tag == "raquette") {
        shell::PlayGameSound(world(), "pongHitPaddle",
                             shell::SideAt(contact.gameObject->position().x, shell::Side::Right));
        if (camShake) camShake->AskLittleShake();
        CalculateNewTrajectory(contact);
        return;
    }
    shell::PlayGameSound(world(), "pongHitWall");
    // A goal also makes the wall sound above. The flag needs no check here, as Goal() returns at
    // once while a sequence is running.
    if (tag == "but") {
        if (camShake) camShake->AskShake();
        SetVelocity({0, 0});
        StartRoutine(Goal());
    }
}

// Takes only the speed from the old motion; the direction comes from where the ball meets the
// paddle. The faster of the recorded and the current velocity counts, so a ball slowed by the
// contact loses nothing. From 6 the speed becomes 6.48, and the default cap is 14, the root of
// 196.
void BallController::CalculateNewTrajectory(const engine::Collision& contact) {
    if (!body || !contact.gameObject) return;
    const engine::Vec2 current = body->velocity();
    const engine::Vec2 base =
        previousVelocity.SqrMagnitude() > current.SqrMagnitude() ? previousVelocity : current;
    float speedSqr = (base * acceleration).SqrMagnitude();
    if (speedSqr > maxSpeedSqr) speedSqr = maxSpeedSqr;
    const float speed = std::sqrt(speedSqr);

    const engine::GameObject& paddle = *contact.gameObject;
    // One zone is an eighth of the paddle's height. On a paddle 2 high, a ball 0.5 above the
    // centre gives k = 2 and leaves upwards at 30 degrees; from k = 3 on it stays at 45.
    const float zone = paddle.lossyScale().y * 0.125f;
    const engine::Vec3 ball = gameObject().position();
    // The default rounding mode sends a quotient halfway between two integers to the even one.
    const int k = static_cast<int>(std::nearbyint((ball.y - paddle.position().y) / zone));
    static constexpr float kAngles[] = {0, 0.2617994f, 0.5235988f, 0.7853982f};
    const float angle = kAngles[std::abs(k) < 3 ? std::abs(k) : 3];
    // The ball leaves towards the other half of the field, whichever paddle it touched.
    const float h = ball.x > 0 ? -1.0f : 1.0f;
    const float s = k < 0 ? -1.0f : 1.0f;
    body->SetVelocity({h * std::cos(angle) * speed, s * std::sin(angle) * speed});
    previousVelocity = body->velocity();
}

void BallController::PlayHitParticleAccordingToCollision(const engine::Collision& contact) {
    if (!hitParticle || contact.contacts.empty()) return;
    const engine::Vec2 p = contact.contacts.front().point;
    engine::GameObject& effect = world().Instantiate(hitParticle, {p.x, p.y, 0});
    const engine::Vec3 ball = gameObject().position();
    // Within 0.2 of the contact in x, the ball is taken to have hit something above or below it;
    // otherwise something beside it. The effect is turned to match.
    if (ball.x > p.x - 0.2f && ball.x < p.x + 0.2f) {
        if (ball.y < p.y)
            effect.SetLocalEulerAngles(-270, 0, 0);
        else if (ball.y > p.y)
            effect.SetLocalEulerAngles(-90, 0, 0);
    } else if (ball.x > p.x) {
        effect.SetLocalEulerAngles(0, 90, 0);
    } else if (ball.x < p.x) {
        effect.SetLocalEulerAngles(0, 270, 0);
    }
    PlayEffect(effect);
}

engine::Routine BallController::Goal() {
    // The running sequence keeps its flag, so no later contact can start a second one.
    if (goalRoutineRunning) co_return;
    goalRoutineRunning = true;
    auto& time = engine::Engine::Get().time;
    engine::GameObject& ball = gameObject();

    co_await engine::Seconds(0.5f);
    shell::PlayGameSound(world(), "ballShrink");
    // The loop ends only on an exact match, so the steps must land on zero itself; z is set to 0
    // outright for the same reason.
    while (ball.localScale != engine::Vec3{0, 0, 0}) {
        const engine::Vec2 scale = engine::MoveTowards(ball.localScale.xy(), engine::Vec2{0, 0},
                                                       shrinkSpeed * time.deltaTime);
        ball.localScale = {scale.x, scale.y, 0};
        co_await engine::NextFrame();
    }
    co_await engine::Seconds(0.25f);

    shell::PlayGameSound(world(), "pongExplosion");
    if (goalParticle) PlayEffect(world().Instantiate(goalParticle, ball.position()));
    if (camShake) camShake->AskShake();
    co_await engine::Seconds(1);

    // The ball has not moved since it went out, so a positive x means the right goal and a point
    // for the left player.
    const float x = ball.position().x;
    if (x > 0 && leftPlayer)
        leftPlayer->Goal();
    else if (x < 0 && rightPlayer)
        rightPlayer->Goal();
    // Gives the score panel time to slide in and update before the match goes on.
    co_await engine::Seconds(2.5f);

    // Equality is enough because points rise one at a time and are checked after each goal.
    const bool leftWon = leftPlayer && leftPlayer->points == kWinningPoints;
    const bool rightWon = rightPlayer && rightPlayer->points == kWinningPoints;
    if (leftWon || rightWon) {
        // Leaves goalRoutineRunning set, so no further goal can start once the match is decided.
        StartRoutine(EndGame());
        co_return;
    }
    // Must happen before the flag is cleared, or KeepInField() would see the ball still outside
    // and score again.
    ball.SetPosition({0, 0, 0});
    shell::PlayGameSound(world(), "ballRespawn");
    while (ball.localScale != initSize) {
        ball.localScale =
            engine::MoveTowards(ball.localScale, initSize, shrinkSpeed * time.deltaTime);
        co_await engine::NextFrame();
    }
    StartRoutine(KickOff());
    goalRoutineRunning = false;
}

engine::Routine BallController::EndGame() {
    shell::PlayGameSound(world(), "End");
    // With equal points or a missing player the left side is named.
    const bool rightAhead = leftPlayer && rightPlayer && rightPlayer->points > leftPlayer->points;
    if (winMenu) {
        winMenu->SetWinner(rightAhead ? "right" : "left");
        if (leftPlayer && rightPlayer)
            winMenu->SetResult(std::to_string(leftPlayer->points),
                               std::to_string(rightPlayer->points));
    }
    co_await engine::Seconds(1);
    if (winMenu) winMenu->ActivateMenu();
}

}  // namespace paddleball
