/*
 * Runs the settings panel: it shows the stored preferences when set up, and changes them as its
 * controls are pressed. Each control follows the same path: a click sound, the new value into the
 * preferences, then the display brought up to date. The opponent and head start rows are redrawn
 * from the stored value, not from the argument, so they show what was really kept. A language
 * change also reaches out to every active label in the world.
 */
#include "shell/SettingsMenu.h"

#include "engine/run/Engine.h"
#include "shell/AudioManager.h"
#include "shell/HeadStart.h"
#include "shell/MenuDecorations.h"
#include "shell/Opponent.h"
#include "shell/PlayerOptions.h"
#include "shell/TextToLanguage.h"

namespace shell {

void SettingsMenu::SetUp() {
    MenuPanel::SetUp();
    auto& prefs = engine::Engine::Get().prefs;
    // An odd stored value (2) shows as the game plays it, so the first click visibly flips it.
    const std::pair<const char*, engine::Text*> marks[] = {{"music", musicButtonText},
                                                           {"sound", soundButtonText},
                                                           {"helpMenus", helpMenusButtonText},
                                                           {"cameraShake", cameraShakeButtonText},
                                                           {"vibration", vibrationButtonText}};
    for (const auto& [key, mark] : marks)
        ShowMark(mark, !OptionOn(key));
    ShowOpponent();
    ShowHeadStart();
    // Only French needs work here; for other stored values the flag and label stay as they were
    // laid out.
    if (prefs.GetString("lang", "en") == "fr") {
        if (flagImage) flagImage->picture = flagFR;
        if (languageLabel) languageLabel->text = "fr";
    }
    // The resting place is one panel width to the right, and the panel is put there at once so
    // that it starts out of view.
    inactivePosition = {rect->size().x, 0};
    rect->anchoredPosition = inactivePosition;
}

engine::Routine SettingsMenu::MoveToActivePosWithFadeIn() {
    // The main menu keeps moving behind the panel; the game stays paused.
    engine::Engine::Get().time.timeScale = 1;
    if (fader) fader->gameObject().SetActive(true);
    co_await StartRoutine(MenuPanel::MoveToActivePosWithFadeIn());
}

engine::Routine SettingsMenu::MoveToNotActivePosWithFadeOut() {
    // The fader is switched off only after the panel's own move has ended; switching it off sooner
    // would cut the fade short.
    co_await StartRoutine(MenuPanel::MoveToNotActivePosWithFadeOut());
    if (fader) fader->gameObject().SetActive(false);
}

void SettingsMenu::OnClickDisableOption(const std::string& prefKey) {
    auto& engine = engine::Engine::Get();
    engine::Text* mark = nullptr;
    // The mark is found from the selected button: its first child is the icon, and the icon's
    // first child is the mark. If a step is missing, `mark` stays null, and the preference still
    // changes without a mark being drawn.
    if (engine::GameObject* pressed = engine.ui.selected())
        if (engine::GameObject* box = pressed->Child(0))
            if (engine::GameObject* markObject = box->Child(0))
                mark = markObject->GetComponent<engine::Text>();
    int stored = 0;
    // The click is heard on either side of the change, so turning the sounds off or on
    // still answers.
    if (OptionOn(prefKey)) {
        Click(false);
        engine.prefs.SetInt(prefKey, 0);
        ShowMark(mark, true);
    } else {
        stored = 1;
        engine.prefs.SetInt(prefKey, 1);
        ShowMark(mark, false);
        Click(true);
    }
    AudioManager* game = GameSounds(world());
    // Only the music has something already playing that must change at once.
    if (prefKey != "music" || !game) return;
    if (Sound* theme = game->Find("MainTheme"); theme && theme->source) {
        // `stored` is 0 or 1 and serves directly as the volume.
        theme->source->volume = static_cast<float>(stored);
        theme->source->Refresh();
    }
}

void SettingsMenu::ShowMark(engine::Text* mark, bool off) const {
    if (!mark) return;
    mark->text = off ? kOffMark : kOnMark;
    mark->color = off ? offMarkColor : onMarkColor;
    // Both sizes come from `fontSizeMax` and not from the current size, so repeated flips do not
    // shrink the tick. With a maximum of 40 the cross is 40 and the tick 26.
    mark->fontSize = off ? mark->fontSizeMax : mark->fontSizeMax * 0.65f;
    // The display face has no tick; the reading face has both marks.
    mark->bold = off;
    // The cross lies across the option's own icon, which fades behind it; the tick sits at
    // the lit icon's corner, leaving the icon whole.
    if (auto* box = mark->GetComponent<engine::RectTransform>()) {
        if (off) {
            box->anchorMin = {0, 0};
            box->anchorMax = {1, 1};
            box->anchoredPosition = {0, 0};
            box->sizeDelta = {40, 40};
        } else {
            box->anchorMin = box->anchorMax = {1, 0};
            box->anchoredPosition = {-6, 8};
            box->sizeDelta = {46, 46};
        }
    }
    // The mark's parent is the icon. Only its alpha is changed, so the icon keeps its own tint.
    if (engine::GameObject* icon = mark->gameObject().parent())
        if (auto* image = icon->GetComponent<engine::Image>()) image->color.a = off ? 0.35f : 1;
}

void SettingsMenu::Click(bool on) const {
    PlayMenuSound(world(), on ? "clickPause" : "clickResume");
}

void SettingsMenu::ChooseOpponent(int strength) {
    Click();
    SetOpponentStrength(strength);
    ShowOpponent();
}

void SettingsMenu::ShowOpponent() {
    const int chosen = OpponentStrength();
    for (std::size_t i = 0; i < opponentChoices.size(); ++i) {
        // The position in the list is the strength itself: 0 for a person, 1 to 3 for the
        // computer. A stored value beyond the list leaves no choice highlighted.
        const bool on = static_cast<int>(i) == chosen;
        if (opponentChoices[i]) opponentChoices[i]->color = on ? chosenColor : choiceColor;
        // The labels are a separate list that may be shorter or hold nulls, hence the check of
        // both.
        if (i < opponentLabels.size() && opponentLabels[i])
            opponentLabels[i]->color = on ? chosenLabelColor : choiceLabelColor;
    }
}

void SettingsMenu::ChooseHeadStart(int value) {
    Click();
    StoreHeadStart(HeadStartFromValue(value));
    ShowHeadStart();
}

void SettingsMenu::ShowHeadStart() {
    // The choices run from -2 to 2, left to right.
    const std::size_t chosen = static_cast<std::size_t>(HeadStartValue(StoredHeadStart()) + 2);
    for (std::size_t i = 0; i < headStartChoices.size(); ++i) {
        const bool on = i == chosen;
        if (headStartChoices[i]) headStartChoices[i]->color = on ? chosenColor : choiceColor;
        const engine::Color ink = on ? chosenLabelColor : choiceLabelColor;
        if (i < headStartIcons.size() && headStartIcons[i]) headStartIcons[i]->color = ink;
        if (i < headStartLabels.size() && headStartLabels[i]) headStartLabels[i]->color = ink;
    }
}

void SettingsMenu::ChangeLanguageSettings() {
    auto& prefs = engine::Engine::Get().prefs;
    // Only a stored "en" leads to French; "fr" and any unexpected value both lead to English.
    const bool toFrench = prefs.GetString("lang", "en") == "en";
    Click();
    const std::string language = toFrench ? "fr" : "en";
    // Stored before the labels are updated, because a label that wakes later reads this preference
    // for itself in TextToLanguage::Awake.
    prefs.SetString("lang", language);
    if (flagImage) flagImage->picture = toFrench ? flagFR : flagUK;
    if (languageLabel) languageLabel->text = language;
    UpdateAllTextToLanguage(language);
}

void SettingsMenu::UpdateAllTextToLanguage(const std::string& l) {
    for (TextToLanguage* text : world().FindAll<TextToLanguage>())
        text->ChangeLanguage(l);
    // The titles are sized last, when all the labels already carry their new wording.
    if (auto* titles = GetComponent<TitleFontSize>()) titles->NormalizeFonts();
}

}  // namespace shell
