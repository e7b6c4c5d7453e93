#pragma once
#include "engine/core/Object.h"
#include "engine/physics/Physics.h"

namespace paddleball {

class ScoreDisplayManager;

/// A paddle steered by one button: it moves while the button is held, and every release turns
/// the next move around (the first press goes up). Also holds the player's score.
class PlayerController : public engine::Component {
  public:
    ScoreDisplayManager* scoreDisplay = nullptr;
    int points = 0;
    /// Multiplied by the fixed step length into the paddle's velocity.
    float speed = 5;
    engine::Rigidbody2D* body = nullptr;
    bool goUp = true;
    bool moving = false;

    /// Press of the player's button; starts no move while the game is paused.
    void MoveWhenPressed();
    /// Release of the player's button.
    void ButtonReleased();
    /// The player scored: one more point and the score panel shows it.
    void Goal();

    void Start() override;
    void FixedUpdate() override;
};

}  // namespace paddleball
