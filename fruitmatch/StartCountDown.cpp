/*
 * Plays the count before a match and then sets everything else going. Start launches Begin, a
 * routine that waits between the numbers, fades the label and only then opens touches and starts
 * the target, the wheels and the clock.
 */
#include "fruitmatch/StartCountDown.h"

#include "engine/run/Engine.h"
#include "fruitmatch/FruitsRotation.h"
#include "fruitmatch/GameCountDown.h"
#include "fruitmatch/TargetFruitController.h"
#include "fruitmatch/TouchAndScoreController.h"
#include "shell/AudioManager.h"

namespace fruitmatch {

void StartCountDown::Start() {
    startCountDownTxt = GetComponent<engine::Text>();
    StartRoutine(Begin());
}

void StartCountDown::Show(const char* text) {
    if (startCountDownTxt) startCountDownTxt->text = text;
}

engine::Routine StartCountDown::Begin() {
    co_await engine::Seconds(0.2f);
    for (const char* count : {"3", "2", "1"}) {
        shell::PlayGameSound(world(), "panneauChange");
        Show(count);
        co_await engine::Seconds(1);
    }
    shell::PlayGameSound(world(), "panneauGo");
    // French sets a space before the exclamation mark.
    Show(engine::Engine::Get().prefs.GetString("lang", "en") == "fr" ? "GO !" : "GO!");
    co_await engine::Seconds(0.5f);
    const engine::Color white{1, 1, 1, 1};
    // Play waits for this fade, so a label colour farther from white delays it longer. Without a
    // label the fade is skipped.
    while (startCountDownTxt && !engine::Approximately(startCountDownTxt->color, white)) {
        startCountDownTxt->color = engine::MoveTowards(startCountDownTxt->color, white,
                                                       3 * engine::Engine::Get().time.deltaTime);
        co_await engine::NextFrame();
    }
    Show("");
    TouchAndScoreController::AllowTouches(world(), true);
    // The first target comes in the same way as later ones: the image shrinks, takes a random
    // picture and grows back.
    if (targetFruitController) targetFruitController->ReactToGoodAnswer();
    if (r1) r1->MakeAllFruitsMove();
    if (r2) r2->MakeAllFruitsMove();
    // The clock starts only here, so the count before play costs no match time.
    if (gameCountDown) StartRoutine(gameCountDown->StartCountDown());
}

}  // namespace fruitmatch
