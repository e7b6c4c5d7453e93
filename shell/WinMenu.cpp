/*
 * Shows who won a game, with the score, and leads on to a replay or the next scene. SetWinner and
 * SetResult fill in the panel and remember what they were given; ActivateMenu then opens it and
 * reports the outcome through `onDecided`. Both must therefore come before the activation whose
 * report should carry them. Calls may repeat, so the report, the trace events and the win pulse
 * are guarded against being sent twice for the same outcome. Once the scene is being left,
 * SetWinner and ActivateMenu do nothing.
 */
#include "shell/WinMenu.h"

#include <algorithm>
#include <cmath>

#include "engine/run/Engine.h"
#include "shell/AudioManager.h"
#include "shell/Confetti.h"
#include "shell/LoadSceneUtility.h"
#include "shell/Pulses.h"

namespace shell {

void WinMenu::SetUp() {
    MenuPanel::SetUp();
    rect->anchoredPosition = {0, 0};
    // The hidden place is one panel width to the right of the shown one, and the panel starts
    // there.
    inactivePosition = {rect->anchoredPosition.x + rect->size().x, rect->anchoredPosition.y};
    rect->anchoredPosition = inactivePosition;
}

// Any word but "left" or "right" counts as a tie. With a computer playing, the text speaks to the
// person as "you"; otherwise it names the side.
std::string WinMenu::ResultText(const std::string& winner, bool french) const {
    const bool known = winner == "left" || winner == "right";
    if (!known) return french ? "ÉGALITÉ !" : "IT'S A TIE!";
    if (computerSide) {
        if (winner == SideName(*computerSide))
            return french ? "L'ORDINATEUR GAGNE !" : "THE COMPUTER WINS!";
        return french ? "VOUS AVEZ GAGNÉ !" : "YOU WIN!";
    }
    if (winner == "right") return french ? "LE JOUEUR DE DROITE GAGNE !" : "RIGHT PLAYER WINS!";
    return french ? "LE JOUEUR DE GAUCHE GAGNE !" : "LEFT PLAYER WINS!";
}

bool WinMenu::ComputerWon() const {
    // False until SetWinner has run, and false when no side belongs to the computer.
    return computerSide && winner_ && *winner_ == SideName(*computerSide);
}

bool WinMenu::Leaving() const {
    return blackFadeQuitEnter && LoadSceneUtility::Leaving(*blackFadeQuitEnter);
}

void WinMenu::ActivateMenu() {
    // A late result must not pause the game again while Replay fades out.
    if (Leaving()) return;
    MenuPanel::ActivateMenu();
    // Reported once in the life of this menu, and only when a winner is known. An activation
    // without a winner leaves `decided_` false, so a later one can still report. The scores are
    // those SetResult has left by now, or empty ones.
    if (onDecided && winner_ && !decided_) {
        decided_ = true;
        onDecided(*winner_, leftResult_, rightResult_);
    }
}

void WinMenu::SetWinner(const std::string& winner) {
    if (Leaving()) return;
    auto& engine = engine::Engine::Get();
    const bool fr = engine.prefs.GetString("lang", "en") == "fr";
    // Must be compared before `winner_` is overwritten. A repeat still redraws the texts but sends
    // no second trace event or pulse.
    const bool repeated = winner_ == winner;
    winner_ = winner;
    const bool left = winner == "left", right = winner == "right";
    if (winTxt) {
        winTxt->text = ResultText(winner, fr);
        winTxt->color = left ? leftInk : right ? rightInk : tieInk;
        // Every result of this language gets the same size, on one line: the size at which
        // the longest fits. A winner is never shown smaller than the other side would be.
        if (const auto* box = winTxt->GetComponent<engine::RectTransform>()) {
            const engine::Vec2 size = box->size();
            float fontSize = winTxt->fontSizeMax;
            for (const char* each : {"left", "right", "tie"}) {
                const std::string text = ResultText(each, fr);
                // Widths are measured at the largest size and scaled down in proportion: at size
                // 80, a text 800 wide in a box of 600 gives 80 * 600 / 800 = 60. The smallest size
                // among the three results is kept.
                const float width = engine.fonts.LineWidth(text, winTxt->fontSizeMax, winTxt->bold);
                if (width > size.x)
                    fontSize = std::min(fontSize, winTxt->fontSizeMax * size.x / width);
            }
            const float tallest = engine.fonts.LineHeight(fontSize);
            if (tallest > size.y) fontSize *= size.y / tallest;
            // Automatic sizing and wrapping are turned off so that the size worked out here
            // stands. Rounding down keeps the text within the box.
            winTxt->autoSize = false;
            winTxt->wrap = false;
            winTxt->fontSize = std::floor(fontSize);
        }
    }
    if (encouragementTxt) {
        encouragementTxt->text =
            fr ? "Encore une partie ? Vous pouvez le battre !" : "One more game? You can beat it!";
        // The line is written each time but shown only when the computer won, so `winner_` must
        // already be set.
        encouragementTxt->gameObject().SetActive(ComputerWon());
    }
    // The winner's colour fills both bands; at a tie each band keeps its own side's colour.
    if (leftBand) leftBand->color = right ? rightColor : leftColor;
    if (rightBand) rightBand->color = left ? leftColor : rightColor;
    if (!repeated) engine.trace.Event("winner", winner);
    if (!repeated) PulseWin(winner);
}

void WinMenu::SetResult(const std::string& left, const std::string& right) {
    if (leftResultTxt) leftResultTxt->text = left;
    if (rightResultTxt) rightResultTxt->text = right;
    if (resultRow) resultRow->SetActive(true);
    // Kept even when the result is a repeat, since ActivateMenu hands these on.
    leftResult_ = left;
    rightResult_ = right;
    // Both fruit-match players hand in the same result: it is one result.
    const std::string result = left + " " + right;
    if (result_ == result) return;
    result_ = result;
    engine::Engine::Get().trace.Event("result", result);
}

engine::Routine WinMenu::MoveToActivePosWithFadeIn() {
    co_await StartRoutine(MenuPanel::MoveToActivePosWithFadeIn());
    // The celebration waits for the panel to land, so it is seen. The computer's win is
    // only announced: a person who lost is not shown a party for the machine.
    if (ComputerWon()) {
        PlayGameSound(world(), "Consolation");
        co_return;
    }
    PlayGameSound(world(), "Fanfare");
    if (confetti) {
        // The winner's colour goes in three times beside one sparkle. At a tie both sides' colours
        // go in, three of each, making seven entries.
        const bool left = winner_ == "left", right = winner_ == "right";
        std::vector<engine::Color> colors;
        if (!right) colors.insert(colors.end(), 3, leftColor);
        if (!left) colors.insert(colors.end(), 3, rightColor);
        colors.push_back(sparkle);
        confetti->Burst(colors);
    }
}

void WinMenu::Replay() {
    // Without a fade image, or while a fade runs, the press is ignored: no sound, no loading, and
    // the game stays paused. A double press thus loads only once.
    if (!blackFadeQuitEnter || LoadSceneUtility::Busy(*blackFadeQuitEnter)) return;
    PlayMenuSound(world(), "PlayRestart");
    LoadSceneUtility::LoadLevelAsyncWithFade(*blackFadeQuitEnter,
                                             engine::Engine::Get().world.activeSceneIndex());
    Unpause();
}

// Goes on just as Replay does, but to the given scene.
void WinMenu::Next(int sceneIndex) {
    if (!blackFadeQuitEnter || LoadSceneUtility::Busy(*blackFadeQuitEnter)) return;
    PlayMenuSound(world(), "PlayRestart");
    LoadSceneUtility::LoadLevelAsyncWithFade(*blackFadeQuitEnter, sceneIndex);
    Unpause();
}

}  // namespace shell
