/*
 * Judges one player's touches, flashes the answer and shows the final score. OnTouch compares the
 * framed picture with the target's, changes Points and calls Flash, whose routine fades
 * colorAnswer while Update derives the marks' alpha from it. After the match DisplayScore runs
 * AnimationScore, which counts to Points, compares them with the other controller's and fills the
 * win menu. Whether touches count is kept once per world, so both players are let in and shut out
 * together.
 */
#include "fruitmatch/TouchAndScoreController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/run/Engine.h"
#include "fruitmatch/FruitHolderController.h"
#include "fruitmatch/TargetFruitController.h"
#include "shell/AudioManager.h"
#include "shell/CameraShake.h"
#include "shell/MenuPanel.h"
#include "shell/Pulses.h"
#include "shell/WinMenu.h"

namespace fruitmatch {

namespace {

// Shared by both players of a match.
struct Play {
    bool touchesCount = false;
};

}  // namespace

void TouchAndScoreController::Start() {
    // Touches stay shut during the opening count, until StartCountDown allows them.
    AllowTouches(world(), false);
}

void TouchAndScoreController::AllowTouches(engine::World& world, bool allowed) {
    world.State<Play>().touchesCount = allowed;
}

bool TouchAndScoreController::TouchesAllowed(engine::World& world) {
    return world.State<Play>().touchesCount;
}

void TouchAndScoreController::OnTouch() {
    if (!TouchesAllowed(world()) || world().time().paused) return;
    const engine::Picture* held = fruitHolder ? fruitHolder->actualFruit : nullptr;
    const engine::Picture* wanted = targetFruit ? targetFruit->picture() : nullptr;
    // Without the check on held, an empty frame and a missing target picture would be two equal
    // null pointers and score a point. A match also means that targetFruit is set, so it is used
    // below without a check.
    if (held && held == wanted) {
        Points += 1;
        shell::PlayGameSound(world(), "goodChoice", side());
        targetFruit->ReactToGoodAnswer();
        Flash(kGoodColor);
        shell::Pulse(side());
    } else {
        shell::PlayGameSound(world(), "badChoice", side());
        Points -= 1;
        if (cameraShake) cameraShake->AskShake();
        Flash(kWrongColor);
    }
    engine::Engine::Get().trace.Event(
        "score", std::string(shell::SideName(side())) + " " + std::to_string(Points));
}

void TouchAndScoreController::Update() {
    // The shape follows the flash's own fade, whatever its speed or interruptions, but comes
    // up at full strength well before the flash does.
    const float flash = colorAnswer ? std::min(1.0f, 3 * colorAnswer->color.a) : 0;
    // The mark is at full strength from a flash alpha of one third; at 0.2 it has 0.6. The mark
    // that was not chosen last stays invisible.
    for (engine::SpriteRenderer* mark : {goodMark, wrongMark})
        if (mark) mark->color.a = mark == shownMark_ ? flash : 0;
}

void TouchAndScoreController::Flash(engine::Color color) {
    shownMark_ = color == kGoodColor ? goodMark : wrongMark;
    // The new flash sets out from the colour the stopped one had reached, so there is no jump.
    // Left running, the old routine would pull the same colour towards its own goal.
    if (colorChanging) StopRoutine(colorRoutine);
    colorRoutine = StartRoutine(changeColorAnswer(color));
}

void TouchAndScoreController::DisplayScore() {
    StartRoutine(AnimationScore());
}

engine::Routine TouchAndScoreController::changeColorAnswer(engine::Color targetColor) {
    colorChanging = true;
    const auto& time = engine::Engine::Get().time;
    if (colorAnswer) {
        while (!engine::Approximately(colorAnswer->color, targetColor)) {
            colorAnswer->color = engine::MoveTowards(colorAnswer->color, targetColor,
                                                     colorAnswerSpeed * time.deltaTime);
            co_await engine::NextFrame();
        }
        // The way back to clear begins only once the full colour is reached, so quick touches can
        // keep the flash from fading.
        while (!engine::Approximately(colorAnswer->color, kClearColor)) {
            colorAnswer->color = engine::MoveTowards(colorAnswer->color, kClearColor,
                                                     colorAnswerSpeed * time.deltaTime);
            co_await engine::NextFrame();
        }
    }
    colorChanging = false;
}

engine::Routine TouchAndScoreController::AnimationScore() {
    auto& engine = engine::Engine::Get();
    co_await engine::Seconds(0.5f);
    if (headStartBadge) headStartBadge->SetActive(false);
    if (scoreText) {
        scoreText->text = "0";
        while (!engine::Approximately(scoreText->color, scoreColor)) {
            scoreText->color = engine::MoveTowards(scoreText->color, scoreColor,
                                                   scoreFadeSpeed * engine.time.deltaTime);
            co_await engine::NextFrame();
        }
    }
    // The score counts up (or down, below zero) to its end, so both players watch theirs come.
    float c = 0;
    // A timeOfRandomScore of 0 skips the loop, so the division inside it never has a zero divisor.
    while (c < timeOfRandomScore) {
        const float share = c / timeOfRandomScore;
        // Truncation goes towards zero on both sides: half way, 7 points show as 3 and -7 as -3.
        const int shown = static_cast<int>(std::trunc(static_cast<float>(Points) * share));
        if (scoreText) scoreText->text = std::to_string(shown);
        c += engine.time.deltaTime;
        co_await engine::NextFrame();
    }
    shell::PlayGameSound(world(), "DisplayScore");
    // share stays below 1 in the loop, so the exact score has to be written here.
    if (scoreText) scoreText->text = std::to_string(Points);
    co_await engine::Seconds(2);
    // Without another controller the opponent counts as having 0 points.
    const int other = otherTouchAndScoreController ? otherTouchAndScoreController->Points : 0;
    const std::string mine = shell::SideName(side());
    const std::string theirs = shell::SideName(shell::Opposite(side()));
    const std::string winner = Points == other ? "tie" : Points > other ? mine : theirs;
    // A controller without a winMenu only shows its own score. One that has it reports for both
    // players, so the results are ordered by side and not by who reports.
    if (winMenu) {
        winMenu->SetWinner(winner);
        const bool onRight = side() == shell::Side::Right;
        const int left = onRight ? other : Points, right = onRight ? Points : other;
        winMenu->SetResult(std::to_string(left), std::to_string(right));
        winMenu->ActivateMenu();
    }
}

}  // namespace fruitmatch
