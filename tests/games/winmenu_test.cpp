// The win menu as every mini-game scene builds it: texts, their size, the result and the
// celebration.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "engine/run/CommandLine.h"
#include "scenes/Kit.h"
#include "scenes/Scenes.h"
#include "shell/Confetti.h"
#include "shell/WinMenu.h"
#include "tests/EngineFixture.h"

namespace {

using engine::Color;

// Shared ground for the tests below: a test stores its preferences if it needs any, calls Build()
// for a menu, drives that menu with SetWinner, SetResult or ActivateMenu, lets frames pass, and
// then reads the menu's state or the recorded events.
class WinMenuTest : public testing_support::EngineTest {
  protected:
    // Registers the scenes with default options before a test body can call Build().
    WinMenuTest() { scenes::RegisterAll(engine, engine::Options{}); }

    // A game shell as a scene holds one, built with the preferences stored now.
    shell::WinMenu& Build() {
        // The shell is created inside the world's build step and stored in shell_, because the
        // reference returned below has to outlive this call. Texts depend on the stored language
        // and opponent, so set those first.
        world().Build([&] {
            scenes::GameShellPlan plan;
            shell_ = scenes::BuildGameShell(world(), plan);
        });
        // One frame passes before the menu is handed out; frames counted by the tests come on top
        // of it.
        Frames(1);
        return *shell_.winMenu;
    }
    int Plays(const std::string& sound) {
        // Counts trace lines equal to the whole text, so "sound game Fanfare" adds 1, while a menu
        // sound or a longer name adds 0.
        int n = 0;
        for (const auto& line : Events("sound"))
            n += line == "sound game " + sound;
        return n;
    }
    int Fanfares() { return Plays("Fanfare"); }
    std::set<std::string> ConfettiColors(const shell::WinMenu& win) {
        std::set<std::string> colors;
        // Inactive pieces are skipped, so the set describes just the confetti on show. A colour
        // that matches none of the menu's three becomes "other", which makes the comparisons with
        // an expected set fail instead of passing unnoticed.
        for (const auto* piece : win.confetti->gameObject().children()) {
            if (!piece->activeSelf()) continue;
            const Color c = piece->GetComponent<engine::Image>()->color;
            colors.insert(Same(c, win.leftColor)    ? "left"
                          : Same(c, win.rightColor) ? "right"
                          : Same(c, win.sparkle)    ? "sparkle"
                                                    : "other");
        }
        return colors;
    }
    // Colours are floats, so they are compared with a tolerance rather than bit by bit.
    static bool Same(Color a, Color b) { return engine::Approximately(a, b); }

    // Keeps the shell for the length of the test; Build() returns the menu this points to.
    scenes::GameShell shell_;
};

// One language and opponent with the three headlines they must give. In the cases below 0 gives
// the texts for two people, 2 and 3 those against the computer, and 7 falls back to two people.
struct TextsCase {
    const char* name;
    const char* lang;
    int opponent;  // the stored "opponent" preference
    const char* left;
    const char* right;
    const char* tie;
};

class WinTexts : public WinMenuTest, public testing::WithParamInterface<TextsCase> {};

TEST_P(WinTexts, NameTheResultOnOneLineAtOneSize) {
    const TextsCase c = GetParam();
    // Both preferences must be stored before Build(), which makes the shell from what is stored at
    // that moment.
    engine.prefs.SetString("lang", c.lang);
    engine.prefs.SetInt("opponent", c.opponent);
    shell::WinMenu& win = Build();
    // Negative means no size seen yet. The left headline sets it and the other two must match, so
    // a short "IT'S A TIE!" may not be drawn larger than "RIGHT PLAYER WINS!".
    float size = -1;
    for (const auto& [winner, text] :
         {std::pair{"left", c.left}, {"right", c.right}, {"tie", c.tie}}) {
        SCOPED_TRACE(winner);
        win.SetWinner(winner);
        // No frame runs between SetWinner and the checks, so the text is laid out here to make its
        // lines and font size belong to the new headline.
        win.winTxt->ForceLayout();
        EXPECT_EQ(win.winTxt->text, text);
        EXPECT_EQ(win.winTxt->lines().size(), 1u);
        if (size < 0) size = win.winTxt->fontSize;
        EXPECT_EQ(win.winTxt->fontSize, size);
        // A size picked for the longest text, not shrunk to nothing.
        EXPECT_GE(win.winTxt->fontSize, 60);
    }
}

// The lambda turns each case's name into the test's name, so names must be unique and hold only
// letters and digits.
INSTANTIATE_TEST_SUITE_P(
    LanguagesAndOpponents, WinTexts,
    testing::Values(TextsCase{"TwoPeople", "en", 0, "LEFT PLAYER WINS!", "RIGHT PLAYER WINS!",
                              "IT'S A TIE!"},
                    TextsCase{"TwoPeopleFrench", "fr", 0, "LE JOUEUR DE GAUCHE GAGNE !",
                              "LE JOUEUR DE DROITE GAGNE !", "ÉGALITÉ !"},
                    TextsCase{"Computer", "en", 2, "YOU WIN!", "THE COMPUTER WINS!", "IT'S A TIE!"},
                    TextsCase{"ComputerFrench", "fr", 3, "VOUS AVEZ GAGNÉ !",
                              "L'ORDINATEUR GAGNE !", "ÉGALITÉ !"},
                    // Out of range reads as a person.
                    TextsCase{"UnknownOpponent", "en", 7, "LEFT PLAYER WINS!", "RIGHT PLAYER WINS!",
                              "IT'S A TIE!"}),
    [](const testing::TestParamInfo<TextsCase>& info) { return std::string(info.param.name); });

// One menu takes all three results in turn, so each call must also undo the one before. After
// "left" the right band holds the left colour, and the tie has to give it its own colour back.
TEST_F(WinMenuTest, TheWinnersColourFillsTheBandAndATieShowsBoth) {
    shell::WinMenu& win = Build();
    win.SetWinner("right");
    EXPECT_TRUE(Same(win.leftBand->color, win.rightColor));
    EXPECT_TRUE(Same(win.rightBand->color, win.rightColor));
    EXPECT_TRUE(Same(win.winTxt->color, win.rightInk));
    win.SetWinner("left");
    EXPECT_TRUE(Same(win.rightBand->color, win.leftColor));
    EXPECT_TRUE(Same(win.winTxt->color, win.leftInk));
    win.SetWinner("tie");
    EXPECT_TRUE(Same(win.leftBand->color, win.leftColor));
    EXPECT_TRUE(Same(win.rightBand->color, win.rightColor));
}

TEST_F(WinMenuTest, TheResultShowsOnlyOnceAGameGivesIt) {
    shell::WinMenu& win = Build();
    // ActivateMenu is not called in this test: SetResult alone has to switch the row on.
    EXPECT_FALSE(win.resultRow->activeInHierarchy());
    win.SetResult("5", "3");
    EXPECT_TRUE(win.resultRow->activeInHierarchy());
    EXPECT_EQ(win.leftResultTxt->text, "5");
    EXPECT_EQ(win.rightResultTxt->text, "3");
    // Comparing the whole list also proves that the result was traced once, left score first.
    EXPECT_EQ(Events("result"), std::vector<std::string>{"result 5 3"});
}

// Follows one win through its phases by frame count: 2 frames in the panel still moves, 60 later
// it has landed, and 240 after that the confetti is gone.
TEST_F(WinMenuTest, TheCelebrationStartsWhenThePanelLandsAndEndsWhilePaused) {
    shell::WinMenu& win = Build();
    win.SetWinner("right");
    win.ActivateMenu();
    Frames(2);
    // Still sliding in: nothing to see yet.
    ASSERT_TRUE(win.moving);
    EXPECT_EQ(Fanfares(), 0);
    EXPECT_EQ(win.confetti->flying(), 0);
    Frames(60);
    ASSERT_FALSE(win.moving);
    EXPECT_EQ(Fanfares(), 1);
    EXPECT_GT(win.confetti->flying(), 30);
    // An exact set: a single piece in the loser's colour or an unknown one would add an entry and
    // fail.
    EXPECT_EQ(ConfettiColors(win), (std::set<std::string>{"right", "sparkle"}));
    // None of it takes the buttons' touches.
    EXPECT_EQ(engine::UISystem::TopmostAt(world(), world()
                                                       .Find("ReplayButton")
                                                       ->GetComponent<engine::RectTransform>()
                                                       ->drawnRect()
                                                       .center())
                  ->name,
              "ReplayButton");
    // The game is paused (time scale 0) and the pieces still fall and go.
    ASSERT_TRUE(engine.time.paused);
    // Four seconds at 60 frames a second. The fanfare count is checked again afterwards to show
    // that it did not repeat.
    Frames(60 * 4);
    EXPECT_EQ(win.confetti->flying(), 0);
    EXPECT_EQ(Fanfares(), 1);
}

TEST_F(WinMenuTest, ATieThrowsBothColours) {
    shell::WinMenu& win = Build();
    win.SetWinner("tie");
    win.ActivateMenu();
    // The same 2 + 60 frames after which the test above finds the panel landed.
    Frames(62);
    EXPECT_EQ(ConfettiColors(win), (std::set<std::string>{"left", "right", "sparkle"}));
}

// One result with the headline, the encouragement and the kind of celebration it must bring. With
// party set, the fanfare and confetti are due; without it, the "Consolation" sound and no
// confetti.
struct PartyCase {
    const char* name;
    const char* lang;
    int opponent;
    const char* winner;
    const char* headline;
    const char* encouragement;  // empty: none shown
    bool party;
};

class WinParty : public WinMenuTest, public testing::WithParamInterface<PartyCase> {};

TEST_P(WinParty, CelebratesEveryWinButTheComputersOverAPerson) {
    const PartyCase c = GetParam();
    engine.prefs.SetString("lang", c.lang);
    engine.prefs.SetInt("opponent", c.opponent);
    shell::WinMenu& win = Build();
    win.SetWinner(c.winner);
    win.ActivateMenu();
    Frames(62);
    ASSERT_FALSE(win.moving);
    EXPECT_EQ(win.winTxt->text, c.headline);
    // Cases must name "left" or "right": whatever is not "left" is checked against the right ink.
    EXPECT_TRUE(
        Same(win.winTxt->color, std::string(c.winner) == "left" ? win.leftInk : win.rightInk));
    // An empty text means that the object itself must be inactive, not merely blank.
    const bool encouraged = *c.encouragement != '\0';
    EXPECT_EQ(win.encouragementTxt->gameObject().activeInHierarchy(), encouraged);
    if (encouraged) {
        EXPECT_EQ(win.encouragementTxt->text, c.encouragement);
        win.encouragementTxt->ForceLayout();
        EXPECT_EQ(win.encouragementTxt->lines().size(), 1u);
    }
    // The two sounds exclude each other: a party gives one fanfare and no consolation, the other
    // outcome the reverse.
    EXPECT_EQ(Fanfares(), c.party ? 1 : 0);
    EXPECT_EQ(Plays("Consolation"), c.party ? 0 : 1);
    if (c.party)
        EXPECT_GT(win.confetti->flying(), 30);
    else
        EXPECT_EQ(win.confetti->flying(), 0);
}

// The same right-hand win is celebrated with opponent 0, a person, and consoled with opponent 2 or
// 3, the computer.
INSTANTIATE_TEST_SUITE_P(
    WinnersAndOpponents, WinParty,
    testing::Values(PartyCase{"ComputerBeatsPerson", "en", 2, "right", "THE COMPUTER WINS!",
                              "One more game? You can beat it!", false},
                    PartyCase{"ComputerBeatsPersonFrench", "fr", 3, "right", "L'ORDINATEUR GAGNE !",
                              "Encore une partie ? Vous pouvez le battre !", false},
                    PartyCase{"PersonBeatsComputer", "en", 1, "left", "YOU WIN!", "", true},
                    PartyCase{"RightPersonWins", "en", 0, "right", "RIGHT PLAYER WINS!", "", true}),
    [](const testing::TestParamInfo<PartyCase>& info) { return std::string(info.param.name); });

TEST_F(WinMenuTest, ConfettiFluttersDownBehindTheTextsForSeconds) {
    shell::WinMenu& win = Build();
    win.SetWinner("left");
    win.ActivateMenu();
    Frames(62);
    // Drawn in the card's order: the pieces come before every text and button.
    const auto& card = win.confetti->gameObject().parent()->children();
    // Position among the card's direct children; an object that is not one of them gets the length
    // of the list. A lower position is drawn earlier and so lies behind.
    const auto index = [&](const engine::GameObject* object) {
        return std::find(card.begin(), card.end(), object) - card.begin();
    };
    for (const char* name : {"WinText", "Result", "Encouragement", "ReplayButton"})
        EXPECT_LT(index(&win.confetti->gameObject()), index(world().Find(name))) << name;
    // Seconds later most pieces still drift, slowly, and sway both ways.
    Frames(60 * 2);
    EXPECT_GT(win.confetti->flying(), 30);
    // Positions are matched by index half a second apart, which relies on the children keeping
    // their order. Inactive children are measured too, so every piece must still be falling at
    // this point.
    std::vector<engine::Vec2> before;
    for (const auto* piece : win.confetti->gameObject().children())
        before.push_back(piece->GetComponent<engine::RectTransform>()->anchoredPosition);
    // 30 frames are half a second, so the lower limit below is -250 * 0.5 = -125: a drop of 100
    // passes, one of 130 is too fast.
    Frames(30);
    int leftwards = 0, rightwards = 0;
    for (std::size_t i = 0; i < before.size(); ++i) {
        const engine::Vec2 now = win.confetti->gameObject()
                                     .children()[i]
                                     ->GetComponent<engine::RectTransform>()
                                     ->anchoredPosition;
        const engine::Vec2 step = now - before[i];
        EXPECT_LT(step.y, 0);
        EXPECT_GT(step.y, -250 * 0.5f);  // under 250 px a second
        (step.x < 0 ? leftwards : rightwards) += 1;
    }
    // More than five pieces must go each way, so a steady drift to one side fails. A piece with no
    // sideways step counts as going right.
    EXPECT_GT(leftwards, 5);
    EXPECT_GT(rightwards, 5);
}

}  // namespace
