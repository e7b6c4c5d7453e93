#include "fruitmatch/GameCountDown.h"

#include <cmath>
#include <cstdio>

#include "engine/run/Engine.h"
#include "fruitmatch/FruitsRotation.h"
#include "fruitmatch/TargetFruitController.h"
#include "fruitmatch/TouchAndScoreController.h"
#include "shell/AudioManager.h"

namespace fruitmatch {

std::string GameCountDown::Format(float seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(seconds));
    return text;
}

void GameCountDown::Start() {
    timerLabel = GetComponent<engine::Text>();
    if (timerLabel) timerLabel->text = Format(std::trunc(time));
}

engine::Routine GameCountDown::StartCountDown() {
    float counter = time;
    while (counter > 0) {
        counter -= engine::Engine::Get().time.deltaTime;
        if (timerLabel) timerLabel->text = Format(counter < 0 ? 0 : counter);
        co_await engine::NextFrame();
    }
    EndTheGame();
}

void GameCountDown::EndTheGame() {
    shell::PlayOn(shell::AudioManagerForOneGame::am, "End");
    TouchAndScoreController::canTouch = false;
    if (targetFruitController) targetFruitController->End();
    if (r1) r1->End();
    if (r2) r2->End();
    if (tc1) tc1->DisplayScore();
    if (tc2) tc2->DisplayScore();
}

}  // namespace fruitmatch
