#include "shell/WinMenu.h"

#include "engine/Engine.h"
#include "shell/AudioManager.h"
#include "shell/LoadSceneUtility.h"

namespace shell {

void WinMenu::SetUp() {
    AbstractMenu::SetUp();
    rect->anchoredPosition = {0, 0};
    notActivePos = {rect->anchoredPosition.x + rect->size().x, rect->anchoredPosition.y};
    rect->anchoredPosition = notActivePos;
}

bool WinMenu::Leaving() const {
    return blackFadeQuitEnter && LoadSceneUtility::Busy(*blackFadeQuitEnter);
}

void WinMenu::ActivateMenu() {
    // A late result must not pause the game again while Replay fades out.
    if (Leaving()) return;
    AbstractMenu::ActivateMenu();
}

void WinMenu::SetWinner(const std::string& winner) {
    if (Leaving()) return;
    auto& engine = engine::Engine::Get();
    const bool fr = engine.prefs.GetString("lang", "en") == "fr";
    std::string text;
    if (winner == "right") {
        text = fr ? "le joueur a droite gagne!" : "RIGHT PLAYER WINS!";
    } else if (winner == "left") {
        text = fr ? "le joueur a gauche gagne!" : "LEFT PLAYER WINS!";
    } else {
        text = fr ? "egalite!" : "IT'S A TIE!";
    }
    if (winTxt) winTxt->text = text;
    if (winner == given_) return;
    given_ = winner;
    engine.trace.Event("winner", winner);
}

void WinMenu::Replay() {
    if (!blackFadeQuitEnter || LoadSceneUtility::Busy(*blackFadeQuitEnter)) return;
    PlayOn(AudioManagerMenu::am, "PlayRestart");
    LoadSceneUtility::LoadLevelAsyncWithFade(*blackFadeQuitEnter,
                                             engine::Engine::Get().world.activeSceneIndex());
    Unpause();
}

}  // namespace shell
