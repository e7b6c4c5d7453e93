/*
 * Checks the main menu's settings panel, its translations, the credits panel and the menu's
 * decorations by what they draw, play and store. The settings tests put values in the preferences,
 * load the real menu scene so that it starts from them, then push clicks by object name and let
 * frames pass before looking at the result. Parameterised tests repeat this for missing, valid and
 * out-of-range stored values. The translation, credits and decoration tests build just the objects
 * they need in an otherwise bare world. The last test plays the game through its command line,
 * starts it again on the same preferences file, and reads that file back here.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>

#include "engine/run/CommandLine.h"
#include "engine/ui/Animation.h"
#include "scenes/Kit.h"
#include "scenes/Scenes.h"
#include "shell/AudioManager.h"
#include "shell/Credits.h"
#include "shell/MenuDecorations.h"
#include "shell/MenuPanel.h"
#include "shell/Scene.h"
#include "shell/SettingsMenu.h"
#include "shell/TextToLanguage.h"
#include "tests/EngineFixture.h"
#include "tests/RunBinary.h"

namespace {

using shell::Index;
using shell::Scene;

using engine::Vec2;

// The marks of an option that is on and one that is off.
const std::string kOn = shell::SettingsMenu::kOnMark, kOff = shell::SettingsMenu::kOffMark;

// The position in this list is used as an index elsewhere: the marks are collected in this order,
// and the list of preference keys in the storing test runs parallel to it. A new option has to go
// in the same place in both.
constexpr const char* kOptionButtons[] = {"MusicOptionButton", "SoundOptionButton",
                                          "HelpMenusOptionButton", "CameraShakeOptionButton",
                                          "VibrationOptionButton"};
constexpr std::size_t kOptions = std::size(kOptionButtons);

// The real main menu scene, pressed through the same input path as a player.
class MainMenuSettings : public testing_support::EngineTest {
  protected:
    // The panel takes its state from the preferences while the scene comes up, so a test that
    // needs stored values sets them before calling this.
    void Load() {
        scenes::RegisterAll(engine, engine::Options{});
        world().LoadScene(Index(Scene::MainMenu));
        // Past the fade-in, which keeps touches from the buttons.
        Frames(40);
        settings = world().FindFirst<shell::SettingsMenu>();
        ASSERT_NE(settings, nullptr);
    }
    // The click names its target object and goes through the input queue, so it is handled when
    // frames run, not inside Push. The two frames let the press take effect before the caller
    // looks.
    void Click(const std::string& name) {
        engine::InputEvent event;
        event.kind = engine::InputEvent::Kind::Click;
        event.name = name;
        engine.input.Push(event);
        Frames(2);
    }
    // The panel slides in. After 60 frames it must have stopped at its resting place, the zero
    // offset, so that later clicks and measurements do not meet it on the way.
    void OpenSettings() {
        Click("SettingsButton");
        Frames(60);
        ASSERT_FALSE(settings->moving);
        ASSERT_TRUE(engine::Approximately(settings->rect->anchoredPosition, Vec2{0, 0}));
    }
    // The mark hangs under the icon, which is the button's first child: button, icon, mark. A
    // change to that nesting in the scene breaks this path.
    std::string Mark(const std::string& button) {
        return world().Find(button)->Child(0)->Child(0)->GetComponent<engine::Text>()->text;
    }
    std::string TileLabel(const std::string& tile) {
        return world().Find(tile)->Child(1)->GetComponent<engine::Text>()->text;
    }
    // Collected in the order of kOptionButtons, so index i of the result belongs to button i.
    std::vector<std::string> Marks() {
        std::vector<std::string> marks;
        for (const char* button : kOptionButtons)
            marks.push_back(Mark(button));
        return marks;
    }

    // Belongs to the scene loaded last. After another LoadScene it has to be looked up again.
    shell::SettingsMenu* settings = nullptr;
};

TEST_F(MainMenuSettings, FirstRunShowsEveryOptionOnInEnglish) {
    Load();
    // As many "on" marks as there are options, so one comparison covers the whole column.
    EXPECT_EQ(Marks(), std::vector<std::string>(kOptions, kOn));
    EXPECT_EQ(settings->languageLabel->text, "en");
    EXPECT_EQ(settings->flagImage->picture, scenes::Pic("flag_uk"));
    EXPECT_EQ(TileLabel("StarshipButton"), "STARSHIP");
    // The set-up writes nothing to the store.
    for (const char* key : {"lang", "music", "sound", "helpMenus", "cameraShake", "vibration"})
        EXPECT_FALSE(engine.prefs.HasKey(key)) << key;
}

TEST_F(MainMenuSettings, EachOptionStoresZeroThenOneAndMarksOnlyItsButton) {
    // Parallel to kOptionButtons: keys[i] is what button i stores.
    constexpr const char* keys[] = {"music", "sound", "helpMenus", "cameraShake", "vibration"};
    Load();
    OpenSettings();
    for (std::size_t i = 0; i < kOptions; ++i) {
        SCOPED_TRACE(kOptionButtons[i]);
        Click(kOptionButtons[i]);
        // The fallback of -1 tells a stored 0 apart from a key that was never written.
        EXPECT_EQ(engine.prefs.GetInt(keys[i], -1), 0);
        // All on except option i. Comparing the whole column also catches a click that changes a
        // neighbour's mark.
        std::vector<std::string> expected(kOptions, kOn);
        expected[i] = kOff;
        EXPECT_EQ(Marks(), expected);
        Click(kOptionButtons[i]);
        EXPECT_EQ(engine.prefs.GetInt(keys[i], -1), 1);
        EXPECT_EQ(Marks(), std::vector<std::string>(kOptions, kOn));
    }
}

// A browser on a phone that cannot vibrate has no use for the row; the language row closes up.
TEST_F(MainMenuSettings, TheVibrationRowIsLeftOutWhereNothingCanVibrate) {
    for (const bool supported : {true, false}) {
        SCOPED_TRACE(supported ? "supported" : "not supported");
        // Set before loading, since the row is put in or left out while the scene is built.
        engine.haptics.supported = supported;
        Load();
        EXPECT_EQ(world().Find("VibrationOptionButton") != nullptr, supported);
        const auto rectOf = [&](const char* name) {
            return world().Find(name)->GetComponent<engine::RectTransform>()->rect();
        };
        const engine::Rect shake = rectOf("CameraShakeOptionButton");
        const engine::Rect language = rectOf("LanguageButton");
        // The signed distance from one row to the next, with the same sign as the differences
        // compared below. With the vibration row in between, the language row lies two steps from
        // the camera shake row; without it, one.
        const float step = rectOf("SoundOptionButton").y - rectOf("MusicOptionButton").y;
        EXPECT_NEAR(language.y - shake.y, supported ? 2 * step : step, 0.5f);
        if (supported) {
            EXPECT_NEAR(rectOf("VibrationOptionButton").y - shake.y, step, 0.5f);
        }
    }
}

TEST_F(MainMenuSettings, AnOffOptionStrikesItsOwnIconAndAnOnOneShowsNoEmptyBox) {
    Load();
    OpenSettings();
    for (const char* button : kOptionButtons) {
        SCOPED_TRACE(button);
        engine::GameObject* row = world().Find(button);
        engine::GameObject* icon = row->Child(0);
        engine::Image* iconImage = icon->GetComponent<engine::Image>();
        ASSERT_NE(iconImage, nullptr);
        // The row's only pictures are its own background and its icon.
        int images = 0;
        // Looks at direct children only. The background sits on the row itself and is not counted,
        // so the icon has to account for the single picture found.
        for (const auto* child : row->children())
            images += child->GetComponent<engine::Image>() != nullptr;
        EXPECT_EQ(images, 1);
        Click(button);
        EXPECT_EQ(Mark(button), "X");
        // The mark lies over the icon, and the icon fades behind it.
        const engine::Rect iconRect = icon->GetComponent<engine::RectTransform>()->drawnRect();
        const engine::Rect markRect =
            icon->Child(0)->GetComponent<engine::RectTransform>()->drawnRect();
        EXPECT_TRUE(markRect.Contains(iconRect.center()));
        EXPECT_LT(iconImage->color.a, 0.5f);
        Click(button);
        // The second click must bring back full opacity, not just something brighter than the
        // faded icon.
        EXPECT_EQ(iconImage->color.a, 1);
    }
}

TEST_F(MainMenuSettings, AnOnOptionShowsATickBesideItsLitIconInAnotherColour) {
    Load();
    OpenSettings();
    for (const char* button : kOptionButtons) {
        SCOPED_TRACE(button);
        engine::GameObject* icon = world().Find(button)->Child(0);
        const auto* mark = icon->Child(0)->GetComponent<engine::Text>();
        // Both rectangles are taken while the option is on; the mark of an option that is off lies
        // elsewhere, over the middle of the icon.
        const engine::Rect iconRect = icon->GetComponent<engine::RectTransform>()->drawnRect();
        const engine::Rect markRect =
            icon->Child(0)->GetComponent<engine::RectTransform>()->drawnRect();
        EXPECT_EQ(mark->text, kOn);
        EXPECT_EQ(icon->GetComponent<engine::Image>()->color.a, 1);
        // At the icon's corner, leaving its middle clear.
        EXPECT_FALSE(markRect.Contains(iconRect.center()));
        // In drawn rectangles y grows upwards, so x + width with the plain y is the lower right
        // corner of the icon.
        EXPECT_TRUE(markRect.Contains({iconRect.x + iconRect.width, iconRect.y}));
        // A copy, because the click below changes the colour of the mark itself.
        const engine::Color onColor = mark->color;
        Click(button);
        EXPECT_FALSE(engine::Approximately(mark->color, onColor));
        Click(button);
        EXPECT_TRUE(engine::Approximately(mark->color, onColor));
    }
}

TEST_F(MainMenuSettings, EveryControlOfThePanelAnswersATouchWithAClick) {
    Load();
    OpenSettings();
    // Each option twice, off then on again: turning a thing off sounds lower, and even the
    // sound option answers both ways.
    std::vector<std::pair<std::string, const char*>> touches;
    // All options start on, so the first touch turns one off and expects clickResume, and the
    // second turns it on again and expects clickPause. The pairing looks reversed by name; the
    // order of the two entries matters.
    for (const char* option : kOptionButtons) {
        touches.emplace_back(option, "sound menu clickResume");
        touches.emplace_back(option, "sound menu clickPause");
    }
    for (const char* other :
         {"OpponentEasyButton", "OpponentHardButton", "OpponentPersonButton",
          "HeadStartLeft2Button", "HeadStartNoneButton", "LanguageButton", "LanguageButton"})
        touches.emplace_back(other, "sound menu clickPause");
    for (const auto& [button, sound] : touches) {
        SCOPED_TRACE(button);
        // Emptied before the click so that the list holds this touch's sounds alone. Comparing it
        // with a list of one fails on silence as well as on a doubled sound.
        engine.trace.Clear();
        Click(button);
        EXPECT_EQ(Events("sound"), std::vector<std::string>{sound});
    }
}

TEST_F(MainMenuSettings, TheLanguageRowShowsItsFlagAndOneLabel) {
    engine.prefs.SetString("lang", "fr");
    Load();
    OpenSettings();
    // Texts hidden on the row are passed over, so the comparison is about what a player sees: one
    // label and no second one beside it.
    std::vector<std::string> shown;
    for (const auto* child : world().Find("LanguageButton")->children())
        if (const auto* text = child->GetComponent<engine::Text>();
            text && child->activeInHierarchy())
            shown.push_back(text->text);
    EXPECT_EQ(shown, std::vector<std::string>{"Langue : français"});
    EXPECT_EQ(settings->flagImage->picture, scenes::Pic("flag_fr"));
}

// The index is the stored value: 0 for a person, 1 easy, 2 fair, 3 hard.
constexpr const char* kOpponentButtons[] = {"OpponentPersonButton", "OpponentEasyButton",
                                            "OpponentFairButton", "OpponentHardButton"};

struct OpponentCase {
    const char* name;
    std::optional<int> stored;  // nothing: the key is absent
    // Equals the stored value from 0 to 3. A missing key or a value outside that range shows
    // choice 0.
    int shown;                  // which choice is drawn as chosen
};

// The menu fixture brings the scene and the clicks, the parameter interface brings the stored
// value to start from.
class OpponentRow : public MainMenuSettings, public testing::WithParamInterface<OpponentCase> {
  protected:
    // Which choices are drawn dark (chosen).
    std::vector<bool> Chosen() {
        std::vector<bool> chosen;
        for (const char* button : kOpponentButtons)
            chosen.push_back(engine::Approximately(
                world().Find(button)->GetComponent<engine::Image>()->color, scenes::InkColor()));
        return chosen;
    }
    // The picture expected when a single choice is drawn dark. Comparing against it fails when two
    // are dark at once, and also when none is.
    static std::vector<bool> Only(int index) {
        std::vector<bool> v(4, false);
        v[static_cast<std::size_t>(index)] = true;
        return v;
    }
};

TEST_P(OpponentRow, ShowsTheStoredChoiceAndStoresEachPressedOne) {
    const OpponentCase c = GetParam();
    // Left untouched for the "Missing" case, so that the scene meets an absent key rather than a
    // default written here.
    if (c.stored) engine.prefs.SetInt("opponent", *c.stored);
    Load();
    EXPECT_EQ(Chosen(), Only(c.shown));
    OpenSettings();
    // Counts down from 3, so for the "Hard" case the first press lands on the choice already
    // taken, which must stay chosen and stored.
    for (int i = 3; i >= 0; --i) {
        Click(kOpponentButtons[i]);
        EXPECT_EQ(engine.prefs.GetInt("opponent", -1), i);
        EXPECT_EQ(Chosen(), Only(i));
    }
}

TEST_F(MainMenuSettings, OpponentChoicesFitTheirButtonsInBothLanguages) {
    Load();
    OpenSettings();
    // The first pass measures the English wording. The click at the end of a pass switches the
    // language, so the second measures the French, and the last click puts English back.
    for (int language = 0; language < 2; ++language) {
        for (std::size_t i = 0; i < settings->opponentLabels.size(); ++i) {
            engine::Text* label = settings->opponentLabels[i];
            SCOPED_TRACE(label->text);
            const float width = label->GetComponent<engine::RectTransform>()->size().x;
            EXPECT_LE(engine.fonts.LineWidth(label->text, label->fontSize, label->bold), width);
            // The four labels must share one size, so a long word may not be made to fit by
            // shrinking its own label alone.
            EXPECT_EQ(label->fontSize, settings->opponentLabels[0]->fontSize);
        }
        Click("LanguageButton");
    }
}

// The last two rows lie just outside the range on either side, 4 and -1, and both must fall back
// to choice 0.
INSTANTIATE_TEST_SUITE_P(StoredValues, OpponentRow,
                         testing::Values(OpponentCase{"Missing", std::nullopt, 0},
                                         OpponentCase{"Person", 0, 0}, OpponentCase{"Easy", 1, 1},
                                         OpponentCase{"Fair", 2, 2}, OpponentCase{"Hard", 3, 3},
                                         OpponentCase{"TooHigh", 4, 0},
                                         OpponentCase{"Negative", -1, 0}),
                         [](const testing::TestParamInfo<OpponentCase>& info) {
                             // Becomes part of the test's name, for which GoogleTest wants letters
                             // and digits and no repeats. That is why the cases are called
                             // "TooHigh" and not by their numbers.
                             return std::string(info.param.name);
                         });

// The head start's choices as they sit, left to right, and the values they store.
constexpr const char* kHeadStartButtons[] = {"HeadStartLeft2Button", "HeadStartLeft1Button",
                                             "HeadStartNoneButton", "HeadStartRight1Button",
                                             "HeadStartRight2Button"};

// A choice's index is its stored value plus 2: -2 is shown by button 0, 0 by button 2 and 2 by
// button 4. An absent key, a value past either end and a text in place of a number are all shown
// as button 2, no head start.
struct HeadStartCase {
    const char* name;
    std::optional<int> stored;        // nothing: the key is absent
    // At most one of stored and text is set in a case, as both would go under the same key.
    std::optional<std::string> text;  // a value of the wrong kind instead
    int shown;                        // which choice is drawn as chosen
};

class HeadStartRow : public MainMenuSettings, public testing::WithParamInterface<HeadStartCase> {
  protected:
    // Which choices are drawn dark, with their icon and words light.
    std::vector<bool> Chosen() {
        std::vector<bool> chosen;
        for (std::size_t i = 0; i < std::size(kHeadStartButtons); ++i) {
            const bool dark = engine::Approximately(
                world().Find(kHeadStartButtons[i])->GetComponent<engine::Image>()->color,
                scenes::InkColor());
            // The icon and the words take the opposite tone of their button: white on a dark one,
            // ink on a light one. This is checked for all five choices at each call, so a press
            // that recolours the button but forgets its contents fails here.
            const engine::Color ink = dark ? engine::Color{1, 1, 1, 1} : scenes::InkColor();
            EXPECT_TRUE(engine::Approximately(settings->headStartIcons[i]->color, ink));
            EXPECT_TRUE(engine::Approximately(settings->headStartLabels[i]->color, ink));
            chosen.push_back(dark);
        }
        return chosen;
    }
    // One dark choice at the given index, as long as the list of buttons.
    static std::vector<bool> Only(int index) {
        std::vector<bool> v(std::size(kHeadStartButtons), false);
        v[static_cast<std::size_t>(index)] = true;
        return v;
    }
};

TEST_P(HeadStartRow, ShowsTheStoredChoiceAndStoresEachPressedOne) {
    const HeadStartCase c = GetParam();
    if (c.stored) engine.prefs.SetInt("headStart", *c.stored);
    if (c.text) engine.prefs.SetString("headStart", *c.text);
    Load();
    EXPECT_EQ(Chosen(), Only(c.shown));
    OpenSettings();
    // An order that jumps across the middle, so that presses do not simply walk along the row. It
    // ends on index 2, no head start.
    for (const int i : {4, 0, 3, 1, 2}) {
        SCOPED_TRACE(kHeadStartButtons[i]);
        Click(kHeadStartButtons[i]);
        // Button 4 stores 2 and button 0 stores -2. The fallback of -100 lies outside that range;
        // -1, used for other keys, would be a valid value here.
        EXPECT_EQ(engine.prefs.GetInt("headStart", -100), i - 2);
        EXPECT_EQ(Chosen(), Only(i));
    }
}

// Covers the five valid values, the first value past each end (3 and -3), no value, and a text
// under the key.
INSTANTIATE_TEST_SUITE_P(StoredValues, HeadStartRow,
                         testing::Values(HeadStartCase{"Missing", std::nullopt, std::nullopt, 2},
                                         HeadStartCase{"LeftTwo", -2, std::nullopt, 0},
                                         HeadStartCase{"LeftOne", -1, std::nullopt, 1},
                                         HeadStartCase{"None", 0, std::nullopt, 2},
                                         HeadStartCase{"RightOne", 1, std::nullopt, 3},
                                         HeadStartCase{"RightTwo", 2, std::nullopt, 4},
                                         HeadStartCase{"TooHigh", 3, std::nullopt, 2},
                                         HeadStartCase{"TooLow", -3, std::nullopt, 2},
                                         HeadStartCase{"AText", std::nullopt, "left", 2}),
                         [](const testing::TestParamInfo<HeadStartCase>& info) {
                             return std::string(info.param.name);
                         });

// Every line of every choice fits its button in both languages, and each choice is a target
// a finger finds on a small screen.
TEST_F(MainMenuSettings, HeadStartChoicesFitTheirButtonsAndFingers) {
    Load();
    OpenSettings();
    // One pass per language, with the click at the end of the first pass switching from English to
    // French.
    for (int language = 0; language < 2; ++language) {
        for (std::size_t i = 0; i < settings->headStartLabels.size(); ++i) {
            engine::Text* label = settings->headStartLabels[i];
            SCOPED_TRACE(label->text);
            const engine::Vec2 box = label->GetComponent<engine::RectTransform>()->size();
            std::size_t start = 0;
            int lines = 0;
            // The test is <= so that the last line, which has no newline after it, is still
            // measured. For "A\nB", of size 3, the first pass takes 0 to 1 and the second 2 to 3;
            // start then becomes 4 and the loop ends with two lines counted.
            while (start <= label->text.size()) {
                // find gives npos when no newline is left, and min turns that into the end of the
                // text.
                const std::size_t end = std::min(label->text.find('\n', start), label->text.size());
                EXPECT_LE(engine.fonts.LineWidth(label->text.substr(start, end - start),
                                                 label->fontSize, label->bold),
                          box.x);
                ++lines;
                start = end + 1;
            }
            EXPECT_LE(lines, 2);
            // Counts a line as 1.25 times the font size in height, so two lines at size 24 need a
            // box at least 60 high.
            EXPECT_LE(static_cast<float>(lines) * label->fontSize * 1.25f, box.y);
            // The smaller side is what counts for a finger. 72 canvas units is the least that
            // passes, as 72 * 1280 / 1920 = 48.
            const engine::Rect button = world()
                                            .Find(kHeadStartButtons[i])
                                            ->GetComponent<engine::RectTransform>()
                                            ->drawnRect();
            // At 1280 x 720 the canvas is drawn at two thirds of its size.
            EXPECT_GE(std::min(button.width, button.height) * 1280 / 1920, 48);
        }
        Click("LanguageButton");
    }
}

// The card holds every row, with room under the on/off options for one more.
TEST_F(MainMenuSettings, TheSettingsCardHoldsEveryRowWithRoomForOneMore) {
    Load();
    OpenSettings();
    // The card is the first child of the menu object and is measured on the canvas after the panel
    // has come to rest.
    const engine::Rect card =
        world().Find("SettingsMenu")->Child(0)->GetComponent<engine::RectTransform>()->drawnRect();
    const engine::Vec2 canvas = engine::Canvas::kReferenceSize;
    EXPECT_GE(card.x, 0);
    EXPECT_GE(card.y, 0);
    EXPECT_LE(card.x + card.width, canvas.x);
    EXPECT_LE(card.y + card.height, canvas.y);
    // The rows measured so far. Each new one is compared with all before it, which covers every
    // pair once.
    std::vector<engine::Rect> rows;
    // The order matters: music, sound and language are picked out below by their positions 0, 1
    // and 4.
    for (const char* name : {"MusicOptionButton", "SoundOptionButton", "HelpMenusOptionButton",
                             "CameraShakeOptionButton", "LanguageButton", "OpponentRow",
                             "HeadStartRow", "SettingsCloseButton"}) {
        SCOPED_TRACE(name);
        const engine::Rect r =
            world().Find(name)->GetComponent<engine::RectTransform>()->drawnRect();
        EXPECT_GE(r.x, card.x);
        EXPECT_GE(r.y, card.y);
        EXPECT_LE(r.x + r.width, card.x + card.width);
        EXPECT_LE(r.y + r.height, card.y + card.height);
        // Two rectangles overlap when they do so on both axes. The comparisons are strict, so rows
        // that merely touch along an edge pass.
        for (const engine::Rect& other : rows)
            EXPECT_FALSE(r.x < other.x + other.width && other.x < r.x + r.width &&
                         r.y < other.y + other.height && other.y < r.y + r.height)
                << "overlaps another row";
        rows.push_back(r);
    }
    // One more option row, a step under the lowest of its column, still lies inside the card.
    const engine::Rect music = rows[0], sound = rows[1], language = rows[4];
    // y grows upwards, so the step is positive when sound lies under music. A row added below the
    // language row would have its lower edge at language.y - step, which may not go under the
    // card's.
    const float step = music.y - sound.y;
    EXPECT_GT(step, 0);
    EXPECT_GE(language.y - step, card.y) << "no room for one more row";
}

// A value that is neither 0 nor 1 shows as the game plays it, and the first click flips it.
TEST_F(MainMenuSettings, AnOddStoredValueShowsAsPlayedAndTheFirstClickFlipsIt) {
    // The same odd number can mean different things: a stored 2 is off for the sound effects but
    // on for the music. The first click must flip what was shown, storing 1 in the former case and
    // 0 in the latter.
    struct Case {
        const char* key;
        const char* button;
        int stored;
        bool playedOn;  // how the game itself plays it
    };
    const Case cases[] = {
        {"sound", "SoundOptionButton", 2, false},
        {"helpMenus", "HelpMenusOptionButton", -1, false},
        {"cameraShake", "CameraShakeOptionButton", 7, false},
        {"music", "MusicOptionButton", 2, true},
    };
    // Registers the scenes once; the loop then loads the menu afresh for each case.
    Load();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Clears what the previous case and its click stored, so that the key under test is the
        // only one present when the scene starts.
        engine.prefs.DeleteAll();
        engine.prefs.SetInt(c.key, c.stored);
        world().LoadScene(Index(Scene::MainMenu));
        Frames(40);
        // The reload made a new panel, so the pointer from the previous round must not be used any
        // more.
        settings = world().FindFirst<shell::SettingsMenu>();
        ASSERT_NE(settings, nullptr);
        EXPECT_EQ(Mark(c.button), c.playedOn ? kOn : kOff);
        OpenSettings();
        Click(c.button);
        EXPECT_EQ(engine.prefs.GetInt(c.key, -1), c.playedOn ? 0 : 1);
        EXPECT_EQ(Mark(c.button), c.playedOn ? kOff : kOn);
    }
}

TEST_F(MainMenuSettings, MusicOptionSilencesAndRestoresThePlayingThemeWithoutRestarting) {
    Load();
    // A cast to a reference throws if the backend is of another kind, so the test cannot go on
    // with a wrong one.
    auto& audio = dynamic_cast<engine::HeadlessAudio&>(engine.audio.backend());
    // Counts how often the theme was started, not whether it is sounding now. This is what reveals
    // a restart.
    const auto themePlays = [&] {
        return std::count_if(audio.plays().begin(), audio.plays().end(),
                             [](const engine::PlayRecord& p) { return p.clip == "MainTheme"; });
    };
    const auto first =
        std::find_if(audio.plays().begin(), audio.plays().end(),
                     [](const engine::PlayRecord& p) { return p.clip == "MainTheme"; });
    ASSERT_NE(first, audio.plays().end());
    // Voices are numbered from 1 in the order of the play records, so the first record is voice 1.
    const int voice = static_cast<int>(first - audio.plays().begin()) + 1;
    shell::AudioManager* player = shell::GameSounds(world());
    ASSERT_NE(player, nullptr);
    engine::AudioSource* theme = player->Find("MainTheme")->source;
    EXPECT_FLOAT_EQ(audio.voiceVolume(voice), 0.7f);

    OpenSettings();
    Click("MusicOptionButton");
    // The volume is checked twice, on the source and on the backend's voice, to see that the
    // change gets through to what is heard.
    EXPECT_EQ(theme->volume, 0);
    EXPECT_EQ(audio.voiceVolume(voice), 0);
    // Muted, not stopped: the voice goes on at volume 0, which is how the music can come back
    // without beginning again.
    EXPECT_TRUE(audio.IsPlaying(voice));
    Click("MusicOptionButton");
    // Back at full volume, not at the volume of the theme's entry.
    EXPECT_EQ(theme->volume, 1);
    EXPECT_EQ(audio.voiceVolume(voice), 1);
    // Still the single start from loading the scene, after switching off and on.
    EXPECT_EQ(themePlays(), 1);
}

// The stored language, then what one click must lead to: the new code, the title of the Starship
// tile and the flag picture.
struct LanguageCase {
    const char* stored;
    const char* next;
    const char* starship;
    const char* flag;
};

// A failing case names itself rather than printing its bytes.
void PrintTo(const LanguageCase& c, std::ostream* out) {
    *out << "stored " << c.stored;
}

class LanguageButton : public MainMenuSettings, public testing::WithParamInterface<LanguageCase> {};

TEST_P(LanguageButton, SwitchesEnglishAndFrenchAndTranslatesTheScreen) {
    const LanguageCase& c = GetParam();
    // Written before loading so that the scene opens in this language; the click below then starts
    // from it.
    engine.prefs.SetString("lang", c.stored);
    Load();
    OpenSettings();
    Click("LanguageButton");
    EXPECT_EQ(engine.prefs.GetString("lang"), c.next);
    EXPECT_EQ(settings->languageLabel->text, c.next);
    EXPECT_EQ(settings->flagImage->picture, scenes::Pic(c.flag));
    EXPECT_EQ(TileLabel("StarshipButton"), c.starship);
    // The titles of the group share one size in either language.
    const float size =
        world().Find("PaddleBallButton")->Child(1)->GetComponent<engine::Text>()->fontSize;
    for (const char* tile : {"StarshipButton", "ShootOutButton", "FruitMatchButton"})
        EXPECT_EQ(world().Find(tile)->Child(1)->GetComponent<engine::Text>()->fontSize, size);
}

// The button goes between two languages. From "de", which is neither of them, the click leads to
// English, just as it does from French.
INSTANTIATE_TEST_SUITE_P(StoredValues, LanguageButton,
                         testing::Values(LanguageCase{"en", "fr", "VAISSEAUX", "flag_fr"},
                                         LanguageCase{"fr", "en", "STARSHIP", "flag_uk"},
                                         LanguageCase{"de", "en", "STARSHIP", "flag_uk"}),
                         [](const auto& info) { return std::string(info.param.stored); });

TEST_F(MainMenuSettings, StoredPreferencesShowAtStart) {
    engine.prefs.SetString("lang", "fr");
    // Stored as 0 before the scene exists, so the marks seen below come from start-up and not from
    // a click.
    for (const char* key : {"music", "sound", "helpMenus", "cameraShake", "vibration"})
        engine.prefs.SetInt(key, 0);
    Load();
    EXPECT_EQ(Marks(), std::vector<std::string>(kOptions, kOff));
    EXPECT_EQ(settings->languageLabel->text, "fr");
    EXPECT_EQ(settings->flagImage->picture, scenes::Pic("flag_fr"));
    // The first child of the card is the panel's title, another text that must already be in
    // French without a press.
    EXPECT_EQ(world().Find("SettingsMenu")->Child(0)->Child(0)->GetComponent<engine::Text>()->text,
              "RÉGLAGES");
    EXPECT_EQ(world().Find("SoundOptionButton")->Child(1)->GetComponent<engine::Text>()->text,
              "Effets sonores");
    // The theme starts silent and keeps looping.
    EXPECT_EQ(shell::GameSounds(world())->Find("MainTheme")->source->volume, 0);
}

// Texts translated by the settings panel, outside any scene.
class Translation : public testing_support::EngineTest {
  protected:
    // Makes a text with both wordings: English as the text itself, French in the component beside
    // it. The object belongs to the world, so the returned reference outlives this call.
    engine::Text& Label(const std::string& english, const std::string& french) {
        engine::Text* text = nullptr;
        // As in a scene: the French wording is set before the component wakes.
        world().Build([&] {
            auto& object = world().CreateObject("label");
            object.AddComponent<engine::RectTransform>();
            text = &object.AddComponent<engine::Text>();
            text->text = english;
            object.AddComponent<shell::TextToLanguage>().textFR = french;
        });
        return *text;
    }
    // A bare panel with none of the menu's rows or labels attached, enough to call the translation
    // on its own.
    shell::SettingsMenu& Panel() {
        auto& object = world().CreateObject("panel");
        object.AddComponent<engine::RectTransform>();
        return object.AddComponent<shell::SettingsMenu>();
    }
};

TEST_F(Translation, BackslashNBreaksTheFrenchLineOnly) {
    // In the source "\\n" is a backslash and the letter n, two characters. French turns the pair
    // into a real line break, while English keeps it as typed, both before any switch and after
    // switching back.
    auto& text = Label("Two\\nwords", "Deux\\nmots");
    auto& panel = Panel();
    EXPECT_EQ(text.text, "Two\\nwords");
    panel.UpdateAllTextToLanguage("fr");
    EXPECT_EQ(text.text, "Deux\nmots");
    panel.UpdateAllTextToLanguage("en");
    EXPECT_EQ(text.text, "Two\\nwords");
}

TEST_F(Translation, InactiveTextKeepsItsWordingAndLaterTextsFollowTheStore) {
    auto& hidden = Label("Hello", "Bonjour");
    // Switched off before the panel changes the language, so the update passes this text by.
    hidden.gameObject().SetActive(false);
    auto& panel = Panel();
    Frames(1);
    // The store and the panel are switched separately: the call translates the active texts that
    // exist now, the stored value is what a text made later goes by.
    engine.prefs.SetString("lang", "fr");
    panel.UpdateAllTextToLanguage("fr");
    hidden.gameObject().SetActive(true);
    // Being shown again does not translate a text by itself; it keeps the wording it was hidden
    // with.
    EXPECT_EQ(hidden.text, "Hello");
    // Created after the switch and with no further call to the panel, so the French has to come
    // from the stored language.
    auto& later = Label("Goodbye", "Au revoir");
    Frames(1);
    EXPECT_EQ(later.text, "Au revoir");
}

// A credits panel of three lines and a last child that is not a line.
class CreditsPanel : public testing_support::EngineTest {
  protected:
    CreditsPanel() {
        auto& canvas = scenes::MakeCanvas(world(), "canvas", 0);
        auto& overlay = scenes::MakeFill(world(), canvas, "overlay");
        scenes::AddImage(overlay, "", {0, 0, 0, 0.8f});
        // An animation graph with a single named state, so that the closing test has something to
        // find by name on the overlay.
        auto graph = std::make_shared<engine::AnimGraph>();
        engine::AnimState out;
        out.name = "BlackFadeWarningOut";
        graph->states.push_back(out);
        auto& animator = overlay.gameObject().AddComponent<engine::Animator>();
        animator.graph = graph;
        // Lets the overlay's animation run while the game is paused, when scaled time stands
        // still.
        animator.unscaledTime = true;
        overlay.gameObject().SetActive(false);
        auto& outline = scenes::MakeFill(world(), canvas, "outline");
        // The open rectangle is centred on (0.5, 0.5), which is the point the closed panel shrinks
        // to in the tests.
        outline.anchorMin = {0.2f, 0.1f};
        outline.anchorMax = {0.8f, 0.9f};
        auto& holder = scenes::MakeFill(world(), outline.gameObject(), "holder");
        const float sizes[] = {60, 40, 30};
        for (int i = 0; i < 3; ++i) {
            auto& line = scenes::MakeFill(world(), holder.gameObject(), "line");
            line.anchorMin = {0, 1 - (i + 1) / 3.0f};
            line.anchorMax = {1, 1 - i / 3.0f};
            scenes::AddText(line, "A credit line", "", sizes[i], {}, i == 0);
        }
        // Added after the lines because the panel leaves out the holder's last child. Without it
        // the third line would be the one left out.
        auto& spacer = scenes::MakeFill(world(), holder.gameObject(), "spacer");
        spare = &scenes::AddText(spacer, "not a line", "", 20, {});
        auto& quit = scenes::MakeFill(world(), outline.gameObject(), "quit");
        quit.anchorMin = {0.9f, 0.9f};
        quit.anchorMax = {1, 1};
        credits = &world().CreateObject("credits").AddComponent<shell::Credits>();
        // The links have to be filled in before the first frame, which runs the panel's set-up on
        // them.
        credits->blackFadeWarning = &overlay;
        credits->outline = &outline;
        credits->holder = &holder;
        credits->quitButton = &quit;
        Frames(1);
    }
    // Compares with the open anchors that the panel itself kept at set-up, so it holds from the
    // frame in which the outline reaches full size.
    bool Opened() const {
        return engine::Approximately(credits->outline->anchorMin, credits->anchorMinOutline) &&
               engine::Approximately(credits->outline->anchorMax, credits->anchorMaxOutline);
    }
    shell::Credits* credits = nullptr;
    // The text of the last child, watched to see that opening leaves its size alone.
    engine::Text* spare = nullptr;
};

TEST_F(CreditsPanel, SetUpLeavesThemClosed) {
    // Three records from four children, the spacer being left out.
    ASSERT_EQ(credits->arrayTextsStruct.size(), 3u);
    EXPECT_EQ(credits->arrayTextsStruct[1].initFontSize, 40);
    // The first line fitted itself, then stopped sizing itself.
    EXPECT_GT(credits->arrayTextsStruct[0].initFontSize, 0);
    EXPECT_FALSE(credits->arrayTextsStruct[0].text->autoSize);
    for (const auto& record : credits->arrayTextsStruct)
        EXPECT_EQ(record.text->fontSize, 0);
    // Equal anchors mean a rectangle without any extent of its own, which is how the panel is
    // hidden while its object stays active.
    EXPECT_EQ(credits->outline->anchorMin, credits->outline->anchorMax);
    EXPECT_TRUE(engine::Approximately(credits->outline->anchorMin, Vec2{0.5f, 0.5f}));
    EXPECT_EQ(spare->fontSize, 20);
}

TEST_F(CreditsPanel, OpensInStagesOnRealTimeWhilePausedAndIgnoresPresses) {
    // Stops scaled time. An opening that waited on it would never get on, so the sequence has to
    // run on the unscaled clock that is read below.
    engine.time.timeScale = 0;
    credits->ShowCredits();
    EXPECT_TRUE(credits->blackFadeWarning->gameObject().activeSelf());
    // -1 means not seen yet. Each moment is written once, at the first frame in which it holds.
    double openedAt = -1;
    std::vector<double> startedAt(3, -1);
    const double begin = engine.time.unscaledTime;
    // The limit of 240 frames, four seconds at 60 per second, keeps a sequence that never ends
    // from hanging the test.
    for (int frame = 0; frame < 240 && credits->running; ++frame) {
        if (frame == 10) {
            // Presses during a sequence change nothing.
            credits->ShowCredits();
            credits->CloseCredits();
        }
        Frames(1);
        const double now = engine.time.unscaledTime - begin;
        if (openedAt < 0 && Opened()) openedAt = now;
        for (std::size_t i = 0; i < 3; ++i)
            if (startedAt[i] < 0 && credits->arrayTextsStruct[i].text->fontSize > 0)
                startedAt[i] = now;
    }
    EXPECT_FALSE(credits->running);
    // 0.5 of the parent along each axis from the centre at 1.2 per second.
    const double frame = 1.0 / 60;
    EXPECT_NEAR(openedAt, std::hypot(0.3, 0.4) / 1.2, 1.5 * frame);
    // The lines begin a quarter of a second apart once the outline is open, at about 0.42, 0.67
    // and 0.92 s.
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_NEAR(startedAt[i], openedAt + 0.25 * static_cast<double>(i), 1.5 * frame) << i;
    // running goes off before the last lines are fully grown, so they get another second to reach
    // their sizes.
    Frames(60);
    for (const auto& record : credits->arrayTextsStruct)
        EXPECT_EQ(record.text->fontSize, record.initFontSize);
    EXPECT_EQ(credits->quitButton->anchorMin, credits->anchorMinQuitButton);
    EXPECT_EQ(spare->fontSize, 20);
}

TEST_F(CreditsPanel, ClosingLeavesLinesAtZeroAndRectanglesAtTheirCentres) {
    credits->ShowCredits();
    Frames(150);
    ASSERT_FALSE(credits->running);
    credits->CloseCredits();
    // Looked at before any frame has passed: the closing animation must be under way at once on
    // the press.
    auto* animator = credits->blackFadeWarning->GetComponent<engine::Animator>();
    EXPECT_EQ(animator->CurrentStateName(), "BlackFadeWarningOut");
    Frames(120);
    ASSERT_FALSE(credits->running);
    for (const auto& record : credits->arrayTextsStruct)
        EXPECT_EQ(record.text->fontSize, 0.0f);
    // Both rectangles must have collapsed to a point, each in its own place: the quit button spans
    // 0.9 to 1, so its centre is 0.95.
    for (engine::RectTransform* rect : {credits->outline, credits->quitButton}) {
        EXPECT_EQ(rect->anchorMin, rect->anchorMax);
    }
    EXPECT_TRUE(engine::Approximately(credits->outline->anchorMin, Vec2{0.5f, 0.5f}));
    EXPECT_TRUE(engine::Approximately(credits->quitButton->anchorMin, Vec2{0.95f, 0.95f}));
    // The two are hidden in different ways: the overlay's object is switched off at the end, while
    // the outline's stays active and merely has no size.
    EXPECT_FALSE(credits->blackFadeWarning->gameObject().activeSelf());
    EXPECT_TRUE(credits->outline->gameObject().activeSelf());
}

TEST_F(CreditsPanel, ClosingRightAfterOpeningLeavesNoLineFightingTheNextOpening) {
    credits->ShowCredits();
    // Closed as soon as presses count again, while the last lines still grow.
    for (int frame = 0; frame < 240 && credits->running; ++frame)
        Frames(1);
    // running is off by now, so this press is accepted although text is still growing.
    credits->CloseCredits();
    Frames(120);
    ASSERT_FALSE(credits->running);
    // A growth left over from the opening would push a size above zero again in these two seconds.
    for (const auto& record : credits->arrayTextsStruct)
        EXPECT_EQ(record.text->fontSize, 0.0f);
    // The second opening must reach the exact sizes, which it would miss if the interrupted one
    // had been taken as a new starting size or were still at work on the lines.
    credits->ShowCredits();
    Frames(150);
    for (const auto& record : credits->arrayTextsStruct)
        EXPECT_EQ(record.text->fontSize, record.initFontSize);
}

class Decorations : public testing_support::EngineTest {};

TEST_F(Decorations, NormalizeFontsGivesTheFittedSizeToEveryTitle) {
    auto& canvas = scenes::MakeCanvas(world(), "canvas", 0);
    auto& good = scenes::MakeRect(world(), canvas, "good", {0.5f, 0.5f}, {}, {300, 80});
    auto& title = scenes::AddText(good, "SHORT", "", 70, {});
    // Two titles with a size of their own, 12, that the group must replace.
    std::vector<engine::Text*> others;
    for (int i = 0; i < 2; ++i) {
        auto& rect = scenes::MakeRect(world(), canvas, "bad", {0.5f, 0.5f}, {}, {300, 80});
        others.push_back(&scenes::AddText(rect, "X", "", 12, {}));
    }
    auto& group = canvas.AddComponent<shell::TitleFontSize>();
    group.titleGoodSize = &title;
    group.titlesBadSize = others;
    // One frame for the group's own start; the size read next belongs to the short wording.
    Frames(1);
    const float shortSize = title.fontSize;
    // More text in the same 300 by 80 box needs a smaller size, so the call must fit the title
    // again and not reuse the earlier result.
    title.text = "A MUCH LONGER TITLE";
    group.NormalizeFonts();
    EXPECT_LT(title.fontSize, shortSize);
    // Self-sizing is off afterwards, so the title stays at the size handed to the others.
    EXPECT_FALSE(title.autoSize);
    for (engine::Text* other : others)
        EXPECT_EQ(other->fontSize, title.fontSize);
}

TEST_F(Decorations, BackgroundStartsDarkAndStandsStillWhilePaused) {
    auto& cameraObject = world().CreateObject("camera");
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    shell::AddDriftingBackground(world(), camera);
    auto* drift = world().FindFirst<shell::RandomBackgroundColor>();
    ASSERT_NE(drift, nullptr);
    Frames(1);
    for (std::uint64_t seed : {1, 2, 3, 4, 5, 6, 7, 8}) {
        // Start is called by hand after changing the engine's generator, so one background object
        // is drawn anew for eight seeds.
        engine.random = engine::Random(seed);
        drift->Start();
        const engine::Color c = camera.backgroundColor, p = drift->backgroundSR->color;
        for (float channel : {c.r, c.g, c.b}) {
            // On the 0 to 255 scale each channel must be a whole number between 8 and 33, which
            // keeps the start dark.
            const float byte = channel * 255;
            EXPECT_EQ(byte, std::round(byte));
            EXPECT_GE(byte, 8);
            EXPECT_LE(byte, 33);
        }
        // The picture begins 20 steps above the camera's colour in each channel: 8 gives 28 and 33
        // gives 53.
        EXPECT_FLOAT_EQ(p.r * 255, c.r * 255 + 20);
        EXPECT_FLOAT_EQ(p.g * 255, c.g * 255 + 20);
        EXPECT_FLOAT_EQ(p.b * 255, c.b * 255 + 20);
        EXPECT_EQ(c.a, 1);
    }
    // Half a second passes with scaled time stopped and the colour must be exactly the same; the
    // drift resumes once the scale is back at 1.
    engine.time.timeScale = 0;
    const engine::Color before = camera.backgroundColor;
    Frames(30);
    EXPECT_EQ(camera.backgroundColor, before);
    engine.time.timeScale = 1;
    Frames(30);
    EXPECT_NE(camera.backgroundColor, before);
    const engine::Color after = drift->backgroundSR->color;
    // While drifting, the picture's red stays 0.2 above the camera's, a wider gap than the 20/255,
    // about 0.08, of the start.
    EXPECT_FLOAT_EQ(after.r, camera.backgroundColor.r + 0.2f);
}

}  // namespace

namespace {

using testing_support::RunHalves;
using testing_support::Scratch;

// A player switches to French and every option off, then starts the game again.
class SettingsEndToEnd : public testing_support::EngineTest {};

TEST_F(SettingsEndToEnd, ChoicesSurviveARestart) {
    const auto dir = Scratch("settings");
    // Removed first as well as at the end, because a failed assertion leaves the test before the
    // last line and its preferences would otherwise be found by the next run.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // Each line gives a frame, then a click and its target. The first click after opening waits 70
    // frames for the panel to slide in. The stream is a temporary, so the file is written out and
    // closed before the game starts.
    std::ofstream(dir / "script") << "60 click SettingsButton\n"
                                     "130 click LanguageButton\n"
                                     "140 click MusicOptionButton\n"
                                     "150 click SoundOptionButton\n"
                                     "160 click HelpMenusOptionButton\n"
                                     "170 click CameraShakeOptionButton\n"
                                     "175 click OpponentHardButton\n"
                                     "177 click HeadStartLeft1Button\n"
                                     "180 click SettingsCloseButton\n";
    auto first = RunHalves("--headless --frames 240 --input script --prefs prefs --trace", dir);
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_NE(first.out.find("pause off"), std::string::npos);
    // Runs without a script on the same preferences file: starting up must leave the stored
    // choices as they are.
    auto second = RunHalves("--headless --frames 30 --prefs prefs", dir);
    ASSERT_EQ(second.status, 0) << second.err;

    // From here the test's own engine reads the file that the two runs left behind.
    engine.prefs = engine::Preferences(dir / "prefs");
    for (const char* key : {"music", "sound", "helpMenus", "cameraShake"})
        EXPECT_EQ(engine.prefs.GetInt(key, -1), 0) << key;
    EXPECT_EQ(engine.prefs.GetString("lang"), "fr");
    EXPECT_EQ(engine.prefs.GetInt("opponent", -1), 3);
    // The fallback is 0 here, because -1 is the very value expected for one point to the left.
    EXPECT_EQ(engine.prefs.GetInt("headStart", 0), -1);
    scenes::RegisterAll(engine, engine::Options{});
    // Loaded after the preferences were replaced, so the panel comes up with the stored choices.
    engine.world.LoadScene(Index(Scene::MainMenu));
    Frames(1);
    auto* settings = engine.world.FindFirst<shell::SettingsMenu>();
    ASSERT_NE(settings, nullptr);
    for (engine::Text* mark : {settings->musicButtonText, settings->soundButtonText,
                               settings->helpMenusButtonText, settings->cameraShakeButtonText})
        EXPECT_EQ(mark->text, "X");
    EXPECT_EQ(settings->languageLabel->text, "fr");
    const auto label = [&](const char* button) {
        return engine.world.Find(button)->Child(1)->GetComponent<engine::Text>()->text;
    };
    EXPECT_EQ(label("MusicOptionButton"), "Musique");
    EXPECT_EQ(label("CameraShakeOptionButton"), "Secousses de l'écran");
    // The button that stands for the stored -1 is drawn as the chosen one.
    EXPECT_TRUE(engine::Approximately(
        engine.world.Find("HeadStartLeft1Button")->GetComponent<engine::Image>()->color,
        scenes::InkColor()));
    std::filesystem::remove_all(dir);
}

}  // namespace
