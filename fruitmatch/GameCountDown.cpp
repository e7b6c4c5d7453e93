/*
 * Runs the match clock on a label and closes the match when it reaches zero. StartCountDown lowers
 * a local copy of time, so the field keeps the match length, and then calls EndTheGame to start
 * the closing animations.
 */
#include "fruitmatch/GameCountDown.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/run/Engine.h"
#include "fruitmatch/FruitsRotation.h"
#include "fruitmatch/TargetFruitController.h"
#include "fruitmatch/TouchAndScoreController.h"
#include "shell/AudioManager.h"

namespace fruitmatch {

namespace {

bool French() {
    return engine::Engine::Get().prefs.GetString("lang", "en") == "fr";
}

}  // namespace

std::string GameCountDown::Format(float seconds, bool french) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(seconds));
    std::string shown = text;
    if (french) std::replace(shown.begin(), shown.end(), '.', ',');
    return shown;
}

void GameCountDown::Start() {
    timerLabel = GetComponent<engine::Text>();
    // With the default time the label reads 30.00, or 30,00 in French, until the clock starts.
    if (timerLabel) timerLabel->text = Format(std::trunc(time), French());
}

engine::Routine GameCountDown::StartCountDown() {
    float counter = time;
    const bool french = French();
    while (counter > 0) {
        counter -= engine::Engine::Get().time.deltaTime;
        // The last frame usually takes counter below zero; the label then shows 0.00.
        if (timerLabel) timerLabel->text = Format(counter < 0 ? 0 : counter, french);
        co_await engine::NextFrame();
    }
    EndTheGame();
}

void GameCountDown::EndTheGame() {
    shell::PlayGameSound(world(), "End");
    // Touches stop before the scores are displayed, so Points no longer changes while they count
    // up.
    TouchAndScoreController::AllowTouches(world(), false);
    if (targetFruitController) targetFruitController->End();
    if (r1) r1->End();
    if (r2) r2->End();
    if (tc1) tc1->DisplayScore();
    if (tc2) tc2->DisplayScore();
}

}  // namespace fruitmatch
