#pragma once
#include <string>
#include <vector>

#include "engine/draw/Pictures.h"
#include "engine/ui/UI.h"
#include "shell/MenuPanel.h"

namespace shell {

/// The main menu's settings panel: the on/off options, the opponent and the language. Slides in
/// from the right while the main menu keeps moving behind it.
class SettingsMenu : public MenuPanel {
  public:
    // Marks of the option buttons: "X" across the dimmed icon while the option is off, a tick
    // at the corner of the lit icon while it is on.
    engine::Text* musicButtonText = nullptr;
    engine::Text* soundButtonText = nullptr;
    engine::Text* helpMenusButtonText = nullptr;
    engine::Text* cameraShakeButtonText = nullptr;
    /// nullptr where nothing can vibrate: the row is left out.
    engine::Text* vibrationButtonText = nullptr;
    engine::Image* flagImage = nullptr;
    const engine::Picture* flagFR = nullptr;
    const engine::Picture* flagUK = nullptr;
    engine::Text* languageLabel = nullptr;
    /// The opponent's choices, person then easy, fair, hard: each one's background and label.
    /// The chosen one is drawn dark with a light label, the others light with a dark label.
    std::vector<engine::Image*> opponentChoices;
    std::vector<engine::Text*> opponentLabels;
    /// The head start's choices, from two steps for the left player to two for the right (the
    /// stored values -2 to 2): each one's background, icon and label, drawn as the opponent's.
    std::vector<engine::Image*> headStartChoices;
    std::vector<engine::Image*> headStartIcons;
    std::vector<engine::Text*> headStartLabels;
    engine::Color chosenColor{0, 0, 0, 1}, choiceColor{1, 1, 1, 1};
    engine::Color chosenLabelColor{1, 1, 1, 1}, choiceLabelColor{0, 0, 0, 1};
    engine::Color onMarkColor{0, 0.5f, 0, 1}, offMarkColor{0.6f, 0.1f, 0.1f, 1};
    /// The marks' texts, shared so the tests and the layout agree.
    static constexpr const char* kOnMark = "\u2713";
    static constexpr const char* kOffMark = "X";

    void SetUp() override;
    /// Flips the integer preference `prefKey` between 1 and 0 and marks the button just pressed
    /// (the selected one). "music" also silences or restores the main theme at once.
    void OnClickDisableOption(const std::string& prefKey);
    /// Stores the "opponent" preference (0 a person, 1 to 3 the computer's strength) and
    /// shows it.
    void ChooseOpponent(int strength);
    /// Stores the "headStart" preference (-2 to 2) and shows it.
    void ChooseHeadStart(int value);
    /// Switches between English and French (any other stored value becomes English).
    void ChangeLanguageSettings();
    /// Translates every text on an active object, then gives the titles one size again.
    void UpdateAllTextToLanguage(const std::string& l);

  protected:
    void ShowOpponent();
    void ShowHeadStart();
    /// Writes a mark: "X" across its icon, dimmed, while the option is off; a tick at the lit
    /// icon's corner while on.
    void ShowMark(engine::Text* mark, bool off) const;
    /// Every touch of the panel's controls answers with a click; turning a thing off sounds
    /// lower than turning it on.
    void Click(bool on = true) const;

    engine::Routine MoveToActivePosWithFadeIn() override;
    engine::Routine MoveToNotActivePosWithFadeOut() override;
};

}  // namespace shell
