#pragma once
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"

namespace shell {
class CameraShake;
class WinMenu;
}  // namespace shell

namespace paddleball {

class PlayerController;

/// The ball, which runs the match: kick-off towards a random side, bounces off the paddles at
/// an angle set by where it meets them, speeds up to a cap, and at a goal shrinks, explodes,
/// gives the point and either respawns or hands the winner (first to 5) to the win menu.
class BallController : public engine::Component {
  public:
    static constexpr int kWinningPoints = 5;

    shell::WinMenu* winMenu = nullptr;
    shell::CameraShake* camShake = nullptr;
    PlayerController* leftPlayer = nullptr;
    PlayerController* rightPlayer = nullptr;
    engine::ObjectTemplate goalParticle;
    engine::ObjectTemplate hitParticle;
    /// World units per second.
    float startSpeed = 6;
    /// Square of the speed cap.
    float maxSpeedSqr = 196;
    /// Factor on the speed at every paddle hit.
    float acceleration = 1.08f;
    /// Scale units per second.
    float shrinkSpeed = 1.5f;
    engine::Vec3 initSize{1, 1, 1};
    /// Half the size of the field between the walls' inner faces and the goals' inner faces;
    /// the ball never leaves it, however hard a paddle pinches it against a wall. Zero: no
    /// bound.
    engine::Vec2 fieldHalfSize{};
    engine::Rigidbody2D* body = nullptr;
    /// The velocity the ball was last given by this code.
    engine::Vec2 previousVelocity{};
    bool goalRoutineRunning = false;

    // The ball's own steps, public for tests.
    engine::Routine KickOff();
    void PlayHitParticleAccordingToCollision(const engine::Collision& contact);
    void CalculateNewTrajectory(const engine::Collision& contact);
    engine::Routine Goal();
    engine::Routine EndGame();

    /// Puts a ball that has been pushed through a wall back on the field, heading inwards, and
    /// scores a ball that has slipped past a goal.
    void KeepInField();

    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void OnCollisionEnter(const engine::Collision& contact) override;

  private:
    void SetVelocity(engine::Vec2 velocity);
};

}  // namespace paddleball
