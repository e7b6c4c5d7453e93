// Playing alone against the computer chosen in the settings.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>

#include "engine/run/CommandLine.h"
#include "paddleball/PlayerController.h"
#include "scenes/Kit.h"
#include "scenes/Scenes.h"
#include "shell/MenuPanel.h"
#include "shell/Scene.h"
#include "shell/Strength.h"
#include "shell/WinMenu.h"
#include "tests/EngineFixture.h"
#include "tests/RunBinary.h"

namespace {

using shell::Index;
using shell::Scene;

// Runs the game inside the test process: input goes in as engine events, and the results are read
// straight from the world's objects and the scene options.
class Opponent : public testing_support::EngineTest {
  protected:
    // Once a test: the scenes, pictures and sounds, and the command line's `--autoplay`.
    void Register(const std::string& autoplay = "") {
        engine::Options options;
        options.autoplay = autoplay;
        scenes::RegisterAll(engine, options);
    }
    // Another command line within the same test, as RegisterAll reads it.
    void CommandLine(const std::string& autoplay) {
        // "both" sets the two sides, and an empty string clears all three flags, as in a start
        // without --autoplay.
        scenes::Options(engine.world).autoplayLeft = autoplay == "left" || autoplay == "both";
        scenes::Options(engine.world).autoplayRight = autoplay == "right" || autoplay == "both";
        scenes::Options(engine.world).autoplayGiven = !autoplay.empty();
    }
    // Runs a frame after each event, so its effect is there for the expectation that follows and
    // two events never share a frame.
    void Push(engine::InputEvent event) {
        engine.input.Push(event);
        Frames(1);
    }
    // Only x differs between callers: 0.25 touches the left half of the screen and 0.75 the right.
    void Finger(engine::InputEvent::Kind kind, int id, float x) {
        engine::InputEvent event;
        event.kind = kind;
        event.finger = id;
        event.x = x;
        event.y = 0.6f;
        Push(event);
    }
    void Named(engine::InputEvent::Kind kind, const std::string& name) {
        engine::InputEvent event;
        event.kind = kind;
        event.name = name;
        Push(event);
    }
    void Key(engine::InputEvent::Kind kind, const std::string& name) {
        engine::InputEvent event;
        event.kind = kind;
        event.name = name;
        Push(event);
    }
    // Walks down from HelpMenu one child name at a time, so "Card/RightHelp/Badge/Label" takes
    // four steps. A name that is not found ends the walk with "(none)", which then shows up in the
    // failed comparison. The object at the end of the path must carry a Text component.
    std::string Text(const std::string& path) {
        engine::GameObject* object = world().Find("HelpMenu");
        std::size_t start = 0;
        while (object && start < path.size()) {
            // For the last name find gives npos, which min cuts to the path's length; start then
            // passes the end and the loop stops.
            const std::size_t slash = std::min(path.find('/', start), path.size());
            const std::string name = path.substr(start, slash - start);
            engine::GameObject* next = nullptr;
            for (auto* child : object->children())
                if (child->name == name) next = child;
            object = next;
            start = slash + 1;
        }
        return object ? object->GetComponent<engine::Text>()->text : "(none)";
    }
};

// One row of the table: what is stored and what the command line says, then what Playing must
// answer.
struct PreferenceCase {
    const char* name;
    std::optional<int> stored;  // nothing: absent
    const char* autoplay;       // the command line's --autoplay, "" for none
    bool left, right;           // which sides the computer plays
    // Fair wherever the stored preference does not put the computer on the right.
    shell::Strength strengthRight;
};

class OpponentPreference : public Opponent, public testing::WithParamInterface<PreferenceCase> {};

// Runs each row twice, with the preference stored before and after Register, to show that Playing
// looks it up when asked and keeps no copy from the start.
TEST_P(OpponentPreference, DecidesTheRightSideUnlessTheCommandLineDid) {
    const PreferenceCase c = GetParam();
    // The preference may be stored before the game starts (read from the file) or change later.
    for (const bool storedFirst : {true, false}) {
        SCOPED_TRACE(storedFirst ? "stored before start" : "stored after start");
        // Both rounds share one engine, and the first one leaves "opponent" at 0 and the options
        // filled in. Without the reset, the second round of the "Missing" row would find a stored
        // value.
        engine.prefs.DeleteAll();
        scenes::Options(engine.world) = scenes::GameOptions{};
        if (storedFirst && c.stored) engine.prefs.SetInt("opponent", *c.stored);
        Register(c.autoplay);
        if (!storedFirst && c.stored) engine.prefs.SetInt("opponent", *c.stored);
        // Playing joins the options with the preference: with 3 stored and no --autoplay it
        // answers that the computer plays the right at Hard, while with "left" given the same 3
        // changes nothing.
        const scenes::GameOptions options = scenes::Playing(engine.world);
        EXPECT_EQ(options.autoplayLeft, c.left);
        EXPECT_EQ(options.autoplayRight, c.right);
        EXPECT_EQ(options.strengthRight, c.strengthRight);
        // Read at the moment of use: back to a person, the right side is a person again.
        engine.prefs.SetInt("opponent", 0);
        // Only the command line can still keep the computer on the right now.
        EXPECT_EQ(scenes::Playing(engine.world).autoplayRight,
                  std::string(c.autoplay) == "right" || std::string(c.autoplay) == "both");
        EXPECT_EQ(scenes::Playing(engine.world).strengthRight, shell::Strength::Fair);
    }
}

// The values 1, 2 and 3 choose easy, fair and hard. Values outside 0 to 3 count as a person and
// are not clamped, so 4 does not become hard. The command line rows store 3 or 1 and still expect
// Fair, which shows that the stored strength is left aside too.
INSTANTIATE_TEST_SUITE_P(
    StoredValues, OpponentPreference,
    testing::Values(
        PreferenceCase{"Missing", std::nullopt, "", false, false, shell::Strength::Fair},
        PreferenceCase{"Person", 0, "", false, false, shell::Strength::Fair},
        PreferenceCase{"Easy", 1, "", false, true, shell::Strength::Easy},
        PreferenceCase{"Fair", 2, "", false, true, shell::Strength::Fair},
        PreferenceCase{"Hard", 3, "", false, true, shell::Strength::Hard},
        PreferenceCase{"TooHigh", 4, "", false, false, shell::Strength::Fair},
        PreferenceCase{"Negative", -1, "", false, false, shell::Strength::Fair},
        PreferenceCase{"CommandLineLeft", 3, "left", true, false, shell::Strength::Fair},
        PreferenceCase{"CommandLineRight", 3, "right", false, true, shell::Strength::Fair},
        PreferenceCase{"CommandLineBoth", 1, "both", true, true, shell::Strength::Fair}),
    [](const testing::TestParamInfo<PreferenceCase>& info) {
        // Becomes part of the test's name, so it must be unique within the table and hold only
        // letters, digits and underscores.
        return std::string(info.param.name);
    });

TEST_F(Opponent, TheComputersHalfIgnoresFingersAndKeysButNotTheComputer) {
    Register();
    engine.prefs.SetInt("opponent", 2);
    engine.prefs.SetInt("helpMenus", 0);
    world().LoadScene(Index(Scene::PaddleBall));
    Frames(40);
    auto* left = world().Find("LeftPaddle")->GetComponent<paddleball::PlayerController>();
    auto* right = world().Find("RightPaddle")->GetComponent<paddleball::PlayerController>();
    // The computer player would press the right paddle itself; take it away to see the rest.
    world().Find("RightAutoPlayer")->SetActive(false);
    using Kind = engine::InputEvent::Kind;
    // Each input is let go before the next one starts, so that a paddle that moves can be traced
    // to a single cause.
    Finger(Kind::FingerDown, 7, 0.75f);
    EXPECT_FALSE(right->moving);
    Finger(Kind::FingerUp, 7, 0.75f);
    Key(Kind::KeyDown, "L");
    EXPECT_FALSE(right->moving);
    Key(Kind::KeyUp, "L");
    // The person's half answers as always.
    Finger(Kind::FingerDown, 8, 0.25f);
    EXPECT_TRUE(left->moving);
    Finger(Kind::FingerUp, 8, 0.25f);
    // The computer presses by name, as `--autoplay right` does.
    Named(Kind::Press, "RightTouchArea");
    // A Press event carries the name of the touch area instead of a position, and that path must
    // stay open on the computer's half, or the computer could not play.
    EXPECT_TRUE(right->moving);
    Named(Kind::Release, "RightTouchArea");
    EXPECT_FALSE(right->moving);
}

// The counterpart of the test above: the same touch at 0.75 moves the paddle when no opponent is
// stored, so it was not ignored there merely for missing the touch area.
TEST_F(Opponent, APersonOnTheRightStillAnswersFingers) {
    Register();
    engine.prefs.SetInt("helpMenus", 0);
    world().LoadScene(Index(Scene::PaddleBall));
    Frames(40);
    auto* right = world().Find("RightPaddle")->GetComponent<paddleball::PlayerController>();
    Finger(engine::InputEvent::Kind::FingerDown, 7, 0.75f);
    EXPECT_TRUE(right->moving);
}

// Checks the panel's wording in both languages, then that it stays open. The preferences are set
// before LoadScene in each round, so the panel is built from them.
TEST_F(Opponent, TheHelpPanelSaysTheComputerPlaysTheRightAndLeavesClosingToThePerson) {
    Register();
    for (const char* lang : {"en", "fr"}) {
        SCOPED_TRACE(lang);
        engine.prefs.SetString("lang", lang);
        engine.prefs.SetInt("opponent", 3);
        world().LoadScene(Index(Scene::FruitMatch));
        Frames(5);
        const bool fr = std::string(lang) == "fr";
        EXPECT_EQ(Text("Card/RightHelp/Badge/Label"), fr ? "ORDINATEUR" : "COMPUTER");
        // The French text has a non-breaking space before its colon; the comparison is exact, so
        // an ordinary space there would fail.
        EXPECT_EQ(Text("Card/RightHelp/Body"),
                  fr ? "L'ordinateur joue de ce côté. Niveau\u00a0: difficile."
                     : "The computer plays this side. Level: hard.");
        EXPECT_EQ(Text("Card/LeftHelp/Badge/Label"), fr ? "GAUCHE" : "LEFT");
        // Long after a computer would have closed it, the panel waits for the person.
        Frames(300);
        // The game stays paused as long as the panel is open, so the pause stands for the panel
        // here.
        EXPECT_TRUE(engine.time.paused);
    }
}

// The wording depends on who plays: a person facing the computer is addressed as "you", while two
// sides of the same sort are told apart by left and right.
TEST_F(Opponent, TheWinMenuSpeaksToThePerson) {
    Register();
    engine.prefs.SetInt("opponent", 1);
    world().LoadScene(Index(Scene::PaddleBall));
    Frames(5);
    auto* win = world().FindFirst<shell::WinMenu>();
    win->SetWinner("left");
    EXPECT_EQ(win->winTxt->text, "YOU WIN!");
    win->SetWinner("right");
    EXPECT_EQ(win->winTxt->text, "THE COMPUTER WINS!");
    // The command line decides alone.
    CommandLine("left");
    world().LoadScene(Index(Scene::PaddleBall));
    Frames(5);
    // Looked up again after the load, because the earlier pointer belongs to the scene that was
    // replaced.
    win = world().FindFirst<shell::WinMenu>();
    win->SetWinner("left");
    // The preference is still 1, but with "left" given the computer is the left player, so a win
    // that read "YOU WIN!" above is now the computer's.
    EXPECT_EQ(win->winTxt->text, "THE COMPUTER WINS!");
    CommandLine("both");
    world().LoadScene(Index(Scene::PaddleBall));
    Frames(5);
    win = world().FindFirst<shell::WinMenu>();
    win->SetWinner("left");
    // With the computer on both sides there is no person to speak to, so the side is named.
    EXPECT_EQ(win->winTxt->text, "LEFT PLAYER WINS!");
}

// A player alone picks the computer in the settings, opens paddle-ball and does nothing: the
// computer plays the right paddle to its win.
TEST(OpponentEndToEnd, TheChoiceInTheSettingsReachesTheNextGame) {
    // The game also keeps its prefs file here, so a folder left by an interrupted run would bring
    // an old opponent choice along. It is emptied first.
    const auto dir = testing_support::Scratch("opponent");
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // The choice at 130 has to come before the game is opened at 220. The help panel is clicked
    // away only at 400, so a game that resumes earlier did not wait for the person.
    std::ofstream(dir / "script") << "60 click SettingsButton\n"
                                     "130 click OpponentHardButton\n"
                                     "140 click SettingsCloseButton\n"
                                     "220 click PaddleBallButton\n"
                                     "400 click HelpCloseButton\n";
    const auto r = testing_support::RunHalves(
        "--headless --seed 2 --frames 6000 --trace --prefs prefs --input script", dir);
    ASSERT_EQ(r.status, 0) << r.err;
    // The help panel waits for the person's click, and the right side scores alone.
    long resumed = -1;
    // Follows the latest scene line, so that a "pause off" counts only within scene 1. Only the
    // first such frame is kept; if none comes, resumed stays at -1 and fails the check below.
    bool inGame = false;
    for (const auto& [frame, kind, details] : testing_support::ReadTrace(r.out)) {
        if (kind == "scene") inGame = details == "1";
        if (inGame && kind == "pause" && details == "off" && resumed < 0) resumed = frame;
    }
    EXPECT_GE(resumed, 400);
    EXPECT_NE(r.out.find("winner right"), std::string::npos);
    // The idle left side may score, but must not get as far as five points.
    EXPECT_EQ(r.out.find("point left 5"), std::string::npos);
    std::filesystem::remove_all(dir);
}

// ------------------------------------------------------------------ strength

struct StrengthCase {
    const char* name;
    Scene scene;
    int maxFrames;  // a whole match fits well within this
};

class StrengthSeries : public Opponent, public testing::WithParamInterface<StrengthCase> {};

// Plays whole matches between the two strengths in one engine, without input, and counts the wins
// of each strength whatever side it played.
TEST_P(StrengthSeries, HardBeatsEasyClearlyOverTwentyMatches) {
    const StrengthCase c = GetParam();
    engine.prefs.SetInt("helpMenus", 0);
    int hard = 0, easy = 0, ties = 0;
    Register("both");
    for (int match = 0; match < 20; ++match) {
        // Sides swap every match, so that neither strength keeps a side's luck.
        const bool hardLeft = match % 2 == 0;
        // Set before LoadScene so that the match starts with them. Register("both") has put the
        // computer on both sides.
        scenes::Options(engine.world).strengthLeft =
            hardLeft ? shell::Strength::Hard : shell::Strength::Easy;
        scenes::Options(engine.world).strengthRight =
            hardLeft ? shell::Strength::Easy : shell::Strength::Hard;
        // A seed of its own for each match, 1000 to 1019, makes the matches differ from one
        // another while the whole series stays repeatable.
        engine.random.Seed(1000 + static_cast<std::uint64_t>(match));
        // The winner events of earlier matches stay in the list, so its length before the match
        // tells where the new one will land.
        const std::size_t before = Events("winner").size();
        world().LoadScene(Index(c.scene));
        // Stops at the first new winner event or when the frames run out. At 30 frames a second,
        // 9000 frames give paddle-ball five minutes of game time and 1800 give fruit-match one.
        for (int frame = 0; frame < c.maxFrames && Events("winner").size() == before; ++frame)
            engine.Frame(1.0f / 30);
        const std::vector<std::string> winners = Events("winner");
        // Must be an ASSERT: without a new event, the index below would lie past the end of the
        // list.
        ASSERT_GT(winners.size(), before) << "match " << match << " did not end";
        const std::string winner = winners[before];
        if (winner == "winner tie") {
            // A tie counts for neither strength. Otherwise hard has won when both comparisons
            // agree: with hard on the right, "winner right" makes both of them false, which is a
            // win for hard.
            ++ties;
        } else if ((winner == "winner left") == hardLeft) {
            ++hard;
        } else {
            ++easy;
        }
    }
    std::cout << c.name << ": hard " << hard << ", easy " << easy << ", ties " << ties << "\n";
    // Ties use up the slack: 16 wins, 3 losses and a tie pass, but 16 wins and 4 losses do not.
    EXPECT_GE(hard, 16);
    EXPECT_LE(easy, 3);
}

INSTANTIATE_TEST_SUITE_P(EachGame, StrengthSeries,
                         testing::Values(StrengthCase{"PaddleBall", Scene::PaddleBall, 30 * 60 * 5},
                                         StrengthCase{"FruitMatch", Scene::FruitMatch, 30 * 60}),
                         [](const testing::TestParamInfo<StrengthCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
