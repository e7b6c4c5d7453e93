#pragma once
#include <vector>

#include "engine/ui/UI.h"
#include "shell/MenuPanel.h"

namespace shell {

/// The main menu's party panel: the series length, START, and CONTINUE for a series kept from
/// an earlier run. Slides in from the right while the main menu keeps moving behind it.
class PartyMenu : public MenuPanel {
  public:
    /// The lengths' buttons' backgrounds and labels, first to 2, first to 3, all four; the
    /// chosen one is drawn dark with a light label.
    std::vector<engine::Image*> lengthChoices;
    std::vector<engine::Text*> lengthLabels;
    engine::Color chosenColor{0, 0, 0, 1}, choiceColor{1, 1, 1, 1};
    engine::Color chosenLabelColor{1, 1, 1, 1}, choiceLabelColor{0, 0, 0, 1};
    /// The series length START plays: 2, 3 or 4 (all four).
    int length = 3;

    void SetUp() override;
    void Choose(int seriesLength);
    /// Starts a new series of the chosen length at its first game.
    void StartParty();
    /// Plays the kept series on.
    void ContinueParty();

  protected:
    void ShowChoice();
    engine::Routine MoveToActivePosWithFadeIn() override;
    engine::Routine MoveToNotActivePosWithFadeOut() override;
};

}  // namespace shell
