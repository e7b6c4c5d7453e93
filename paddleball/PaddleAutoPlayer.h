#pragma once
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/InputEvents.h"
#include "shell/ComputerPlayer.h"
#include "shell/Strength.h"

namespace shell {
class HelpMenu;
class WinMenu;
}  // namespace shell

namespace paddleball {

/// A computer player for one paddle. It plays through the touch area like a person: it
/// watches the ball, predicts where it will cross the paddle's line (off the walls), and holds
/// or lets go of its half to bring the paddle there. It keeps in mind that every release turns
/// the paddle around, and corrects that belief from the paddle's motion. It reacts late and
/// aims imperfectly, drawn from the game's random numbers.
class PaddleAutoPlayer : public shell::ComputerPlayer {
  public:
    engine::GameObject* paddle = nullptr;
    engine::GameObject* ball = nullptr;
    /// Where the ball's centre turns at the walls.
    float bottomBound = -4.3f, topBound = 4.3f;
    /// Seconds between looks at the ball.
    float minReaction = 0.06f, maxReaction = 0.25f;
    /// Largest aiming error, world units.
    float aimError = 0.8f;
    /// Chance of misjudging a ball badly, and by how much.
    float blunderChance = 0.15f;
    float blunderError = 2.2f;
    /// Closer than this to its aim the paddle is left where it is.
    float deadBand = 0.25f;

    void Start() override;
    void Update() override;

  private:
    void Push(engine::InputEvent::Kind kind);
    void Look();
    float PredictCrossing(engine::Vec2 position, engine::Vec2 velocity) const;

    /// What the player believes the paddle does when held next.
    bool expectUp_ = true;
    int heldFrames_ = 0;
    float lastPaddleY_ = 0;
    float nextLook_ = 0;
    float target_ = 0;
    float error_ = 0;
    bool approaching_ = false;
    bool hasSample_ = false;
    engine::Vec2 sample_{};
    double sampleTime_ = 0;
};

}  // namespace paddleball
