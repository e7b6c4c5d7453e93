/*
 * Lets the player pick a series length and start a new series or resume the kept one through the
 * scene fade. The slides are MenuPanel's, wrapped to show the fader object before the panel comes
 * in and hide it after it has gone. SetUp has to run first, since it places the panel and marks
 * the current length.
 */
#include "shell/PartyMenu.h"

#include "engine/run/Engine.h"
#include "shell/AudioManager.h"
#include "shell/LoadSceneUtility.h"
#include "shell/Party.h"

namespace shell {

void PartyMenu::SetUp() {
    MenuPanel::SetUp();
    inactivePosition = {rect->size().x, 0};
    rect->anchoredPosition = inactivePosition;
    ShowChoice();
}

void PartyMenu::ShowChoice() {
    for (std::size_t i = 0; i < lengthChoices.size(); ++i) {
        // Index 0 stands for length 2, so a length of 3 marks the second button.
        const bool chosen = static_cast<int>(i) + 2 == length;
        if (lengthChoices[i]) lengthChoices[i]->color = chosen ? chosenColor : choiceColor;
        if (i < lengthLabels.size() && lengthLabels[i])
            lengthLabels[i]->color = chosen ? chosenLabelColor : choiceLabelColor;
    }
}

void PartyMenu::Choose(int seriesLength) {
    if (!Series::ValidLength(seriesLength)) return;
    PlayMenuSound(world(), "clickResume");
    length = seriesLength;
    ShowChoice();
}

void PartyMenu::StartParty() {
    // Checked before StartSeries, which replaces the kept series at once, even if the fade were
    // then refused.
    if (!blackFadeQuitEnter || LoadSceneUtility::Busy(*blackFadeQuitEnter)) return;
    PlayGameSound(world(), "PlayRestart");
    LoadSceneUtility::LoadLevelAsyncWithFade(*blackFadeQuitEnter,
                                             Index(StartSeries(world(), length)));
}

void PartyMenu::ContinueParty() {
    if (!blackFadeQuitEnter || LoadSceneUtility::Busy(*blackFadeQuitEnter)) return;
    const Series& kept = PartyOf(world()).series;
    if (!kept.active() || !kept.next()) return;
    ContinueSeries(world());
    PlayGameSound(world(), "PlayRestart");
    LoadSceneUtility::LoadLevelAsyncWithFade(*blackFadeQuitEnter, Index(*kept.next()));
}

// ActivateMenu has paused the game before this starts. Just the time scale is undone here; the
// paused flag stays set until the panel has slid out.
engine::Routine PartyMenu::MoveToActivePosWithFadeIn() {
    // The main menu keeps moving behind the panel.
    engine::Engine::Get().time.timeScale = 1;
    if (fader) fader->gameObject().SetActive(true);
    co_await StartRoutine(MenuPanel::MoveToActivePosWithFadeIn());
}

engine::Routine PartyMenu::MoveToNotActivePosWithFadeOut() {
    co_await StartRoutine(MenuPanel::MoveToNotActivePosWithFadeOut());
    // Comes after the slide, which still lightens the fader on its way.
    if (fader) fader->gameObject().SetActive(false);
}

}  // namespace shell
