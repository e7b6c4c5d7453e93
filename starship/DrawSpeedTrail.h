#pragma once
#include <deque>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/draw/Sprite.h"
#include "engine/physics/Physics.h"

namespace starship {

/// The line behind a fast ship: it grows a point a frame to its full length once the ship is
/// fast, follows the ship while it stays fast, then shrinks from its tail.
///
/// `points` holds one point a frame; the line shows them without repeats, and only from the
/// last screen wrap on.
class DrawSpeedTrail : public engine::Component {
  public:
    /// Consecutive points farther apart than this are a wrap, not flight.
    static constexpr float kWrapJump = 3;

    /// Squared speed above which a trail starts.
    float minSpeedTrail = 30;
    /// Points of a full trail, one a frame; at least 1.
    int pointCount = 20;
    engine::Rigidbody2D* shipBody = nullptr;
    engine::LineRenderer* lr = nullptr;
    /// Oldest first.
    std::deque<engine::Vec3> points;
    bool drawing = false;

    engine::Routine StartDrawTrail();
    engine::Routine ContinueTrail();
    engine::Routine CleanTrail();

    void Start() override;
    void Update() override;
    void OnDisable() override;

  private:
    bool Fast() const;
    engine::Vec3 Here() const;
    void ShowPoints();
};

}  // namespace starship
