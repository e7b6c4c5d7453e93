#pragma once
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/draw/Sprite.h"
#include "engine/ui/UI.h"
#include "shell/Side.h"

namespace shell {
class CameraShake;
class WinMenu;
}  // namespace shell

namespace fruitmatch {

class FruitHolderController;
class TargetFruitController;

/// One player's touches and score. The side comes from the object's x.
class TouchAndScoreController : public engine::Component {
  public:
    static inline const engine::Color kGoodColor = engine::Color::FromBytes(134, 255, 151, 255);
    static inline const engine::Color kWrongColor = engine::Color::FromBytes(255, 121, 121, 255);
    static inline const engine::Color kClearColor = engine::Color::FromBytes(255, 255, 255, 0);

    /// Seconds the final score takes to count up from 0.
    float timeOfRandomScore = 2;

    TouchAndScoreController* otherTouchAndScoreController = nullptr;
    engine::SpriteRenderer* colorAnswer = nullptr;
    /// Shapes shown with the flash, so that it reads without its colour: a tick for a good
    /// answer, a cross for a wrong one. Each fades with the flash.
    engine::SpriteRenderer* goodMark = nullptr;
    engine::SpriteRenderer* wrongMark = nullptr;
    /// Colour units per second of the flash.
    float colorAnswerSpeed = 4;
    /// Colour units per second of the final score's fade in.
    float scoreFadeSpeed = 2;
    /// The colour the final score is written in: the side's own.
    engine::Color scoreColor{0, 0, 0, 1};
    shell::CameraShake* cameraShake = nullptr;
    TargetFruitController* targetFruit = nullptr;
    FruitHolderController* fruitHolder = nullptr;
    engine::Text* scoreText = nullptr;
    /// Says this player's head start during play, where the final score comes; gives way to it.
    engine::GameObject* headStartBadge = nullptr;
    shell::WinMenu* winMenu = nullptr;
    bool colorChanging = false;
    engine::RoutineHandle colorRoutine;
    /// May go below zero.
    int Points = 0;

    /// Judges one touch of this player.
    void OnTouch();
    /// Shows the final score, then names the winner.
    void DisplayScore();
    shell::Side side() const { return shell::SideAt(gameObject().position().x); }

    /// Lets the touches of both players count, or not: play is on between the start
    /// countdown's "GO!" and the end of the game's timer.
    static void AllowTouches(engine::World& world, bool allowed);
    static bool TouchesAllowed(engine::World& world);

    void Start() override;
    void Update() override;

  private:
    engine::Routine changeColorAnswer(engine::Color targetColor);
    engine::Routine AnimationScore();
    void Flash(engine::Color color);
    engine::SpriteRenderer* shownMark_ = nullptr;
};

}  // namespace fruitmatch
