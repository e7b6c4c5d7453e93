// A head start: the weaker player's lead, in every game, from the first frame to the result.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/run/CommandLine.h"
#include "fruitmatch/TouchAndScoreController.h"
#include "paddleball/PlayerController.h"
#include "paddleball/ScorePips.h"
#include "scenes/Kit.h"
#include "scenes/Scenes.h"
#include "shell/HeadStart.h"
#include "shell/Scene.h"
#include "shootout/HPManager.h"
#include "starship/StarshipController.h"
#include "starship/StarshipPointManager.h"
#include "tests/EngineFixture.h"
#include "tests/RunBinary.h"

namespace {

using shell::Scene;
using shell::Side;

// One row per game, telling the shared test which trace lines to read and what numbers to expect
// of them. A side's expected opening figure is usual plus its lead, so Starship with two steps on
// the right opens at 0 + 2 * 3 = 6 there and 0 on the left.
struct GameCase {
    const char* name;
    Scene scene;
    /// The trace kind that carries a side's score or hit points.
    const char* scoreKind;
    /// A side's score without a lead, and what one step adds.
    int usual, perStep;
    /// Points a side needs to win; 0 where the clock or the hearts decide.
    int target;
};

// Shootout is the one game that counts down: its figure is hearts, from 5 towards 0. The 0 targets
// steer the winner check at the end of the test, which then looks at hearts or compares the two
// results instead.
constexpr GameCase kGames[] = {
    {"PaddleBall", Scene::PaddleBall, "point", 0, 1, 5},
    {"Starship", Scene::Starship, "points", 0, 3, 15},
    {"Shootout", Scene::Shootout, "hit", 5, 1, 0},
    {"FruitMatch", Scene::FruitMatch, "score", 0, 2, 0},
};

// The sign of stored picks the side and its size the number of steps: -2 is two steps for the
// left, 1 is one step for the right. The name becomes part of the test's name, so it must stay
// unique and use letters and digits only, as gtest requires.
struct LeadCase {
    const char* name;
    int stored;  // the "headStart" preference
};

constexpr LeadCase kLeads[] = {
    {"None", 0}, {"Left1", -1}, {"Left2", -2}, {"Right1", 1}, {"Right2", 2},
};

// Each side's figure as the game shows it on screen, read from what draws it.
struct Shown {
    // No game expects -1000, so a side that no component reports keeps it and fails the comparison
    // with the expected score instead of passing as 0.
    int left = -1000, right = -1000;
};

// Scores() reads both sides out of the live world right after the first frame. The test compares
// that with the lead, then follows the trace to the result.
class HeadStartInEveryGame : public testing_support::EngineTest,
                             public testing::WithParamInterface<std::tuple<GameCase, LeadCase>> {
  protected:
    // Only what is common to all cases is set here. The scene is loaded later, in the test body,
    // once the head start and the seed are in place. With help menus off no panel holds the game
    // at its start, and with both sides on autoplay the match can end without any input.
    void SetUp() override {
        engine.prefs.SetInt("helpMenus", 0);
        engine::Options options;
        options.autoplay = "both";
        scenes::RegisterAll(engine, options);
    }

    // stoi stops at the first character that is no digit and throws when the text does not start
    // with a number, so a display with no figure in it fails the test.
    static int Number(const std::string& text) { return std::stoi(text); }

    // The score as held by the game's own parts, and as shown.
    std::pair<Shown, Shown> Scores(Scene scene) {
        // Returned in this order, held first. It is meant for the first frame: the Shootout and
        // FruitMatch branches below assume that nothing has been hit or scored yet.
        Shown held, shown;
        auto put = [](Shown& s, Side side, int value) {
            (side == Side::Left ? s.left : s.right) = value;
        };
        switch (scene) {
            case Scene::PaddleBall:
                for (auto* player : world().FindAll<paddleball::PlayerController>())
                    put(held, shell::SideAt(player->gameObject().position().x), player->points);
                // The pips are filed under the side of the player they point to, so their count is
                // set against that same player's points.
                for (auto* pips : world().FindAll<paddleball::ScorePips>())
                    put(shown, shell::SideAt(pips->player->gameObject().position().x),
                        pips->filled());
                break;
            case Scene::Starship:
                for (auto* points : world().FindAll<starship::StarshipPointManager>()) {
                    const Side side = points->GetComponent<starship::StarshipController>()->side();
                    put(held, side, points->points());
                    put(shown, side, Number(points->pointsTxt->text));
                }
                break;
            case Scene::Shootout:
                for (auto* hearts : world().FindAll<shootout::HPManager>()) {
                    put(held, hearts->side(), hearts->hp);
                    // The display's picture is named by the hearts full and, beyond the usual
                    // five, by how many there are in all.
                    const auto* image = hearts->hitPointsHolder->GetComponent<engine::Image>();
                    const std::string name = image->picture->name();
                    const std::string full = std::to_string(hearts->hp);
                    // Full and total are both taken from hp, which is right only before the first
                    // hit: 5 hearts give "shootout_hp_5", 7 give "shootout_hp_7_of_7". Another
                    // picture is reported as -1, which then differs from the held figure in the
                    // caller.
                    const std::string expected =
                        "shootout_hp_" + full + (hearts->hp == 5 ? "" : "_of_" + full);
                    put(shown, hearts->side(), name == expected ? hearts->hp : -1);
                    EXPECT_EQ(hearts->sprites.size(), static_cast<std::size_t>(hearts->hp));
                    // However many, the hearts stay in their own half, clear of the pause button.
                    const engine::Rect display =
                        hearts->hitPointsHolder->GetComponent<engine::RectTransform>()->drawnRect();
                    // The button is taken away while a panel is in, so this lookup relies on a
                    // game that is running, as it is with help menus off.
                    const engine::Rect pause = world()
                                                   .Find("PauseButton")
                                                   ->GetComponent<engine::RectTransform>()
                                                   ->drawnRect();
                    if (hearts->side() == Side::Left) {
                        EXPECT_LT(display.x + display.width, pause.x);
                    } else {
                        EXPECT_GT(display.x, pause.x + pause.width);
                    }
                }
                break;
            case Scene::FruitMatch:
                for (auto* player : world().FindAll<fruitmatch::TouchAndScoreController>()) {
                    put(held, player->side(), player->Points);
                    // The scores are hidden in play; only a lead is told, in words.
                    int badge = 0;
                    // No badge counts as a lead of 0. Otherwise the number after the plus sign is
                    // read, so a text with "+4" in it gives 4.
                    if (player->headStartBadge) {
                        const std::string text =
                            player->headStartBadge->Child(0)->GetComponent<engine::Text>()->text;
                        badge = Number(text.substr(text.find('+') + 1));
                    }
                    put(shown, player->side(), badge);
                }
                break;
            default:
                ADD_FAILURE() << "not a game";
        }
        return {held, shown};
    }
};

TEST_P(HeadStartInEveryGame, ShowsTheLeadFromTheFirstFrameAndCountsItInTheResult) {
    const auto [game, lead] = GetParam();
    // The preference and the seed go in before the scene loads, since the lead has to be there on
    // the very first frame.
    engine.prefs.SetInt("headStart", lead.stored);
    const shell::HeadStart headStart = shell::HeadStartFromValue(lead.stored);
    const int leftLead = headStart.LeadOf(Side::Left, game.perStep);
    const int rightLead = headStart.LeadOf(Side::Right, game.perStep);
    engine.random.Seed(7);
    world().LoadScene(shell::Index(game.scene));
    Frames(1);

    const auto [held, shown] = Scores(game.scene);
    EXPECT_EQ(held.left, game.usual + leftLead);
    EXPECT_EQ(held.right, game.usual + rightLead);
    // FruitMatch shows the lead and not the score, so its figure is checked against the lead
    // itself. In the other games the display must agree with the score held.
    if (game.scene == Scene::FruitMatch) {
        EXPECT_EQ(shown.left, leftLead);
        EXPECT_EQ(shown.right, rightLead);
    } else {
        EXPECT_EQ(shown.left, held.left);
        EXPECT_EQ(shown.right, held.right);
    }

    // The help panel and the trace say it, once.
    engine::GameObject* pill = world().Find("HeadStart");
    // The whole line is compared further down, so a second notice, or one for the wrong side or
    // amount, fails as well.
    const std::vector<std::string> notices = Events("head start");
    if (headStart.steps == 0) {
        EXPECT_EQ(pill, nullptr);
        EXPECT_TRUE(notices.empty());
    } else {
        const std::string amount = std::to_string(headStart.steps * game.perStep);
        const std::string side = shell::SideName(headStart.side);
        ASSERT_NE(pill, nullptr);
        const std::string words = pill->Child(0)->GetComponent<engine::Text>()->text;
        EXPECT_NE(words.find(headStart.side == Side::Left ? "LEFT +" + amount : "RIGHT +" + amount),
                  std::string::npos)
            << words;
        EXPECT_EQ(notices, std::vector<std::string>{"head start " + side + " " + amount});
    }

    // The computer plays the whole match on both sides.
    for (int frame = 0; frame < 30 * 60 * 12 && Events("result").empty(); ++frame)
        engine.Frame(1.0f / 30);
    // The loop above gives the match up to 30 * 60 * 12 = 21600 frames of 1/30 second, twelve
    // minutes of game time. The check has to be fatal because results[0] is read next.
    const std::vector<std::string> results = Events("result");
    ASSERT_EQ(results.size(), 1u) << "the match did not end";
    int resultLeft = 0, resultRight = 0;
    // What follows "result " is two numbers, the left side's first.
    std::istringstream(results[0].substr(std::string("result ").size())) >> resultLeft >>
        resultRight;

    // Each side's score lines go on from its lead and end on its result.
    for (const Side side : {Side::Left, Side::Right}) {
        SCOPED_TRACE(shell::SideName(side));
        const int start = side == Side::Left ? held.left : held.right;
        const int result = side == Side::Left ? resultLeft : resultRight;
        std::vector<int> values;
        // The spaces are part of the match: "point left " does not pick up Starship's "points
        // left" lines, and what remains after the prefix is the bare number.
        const std::string prefix = std::string(game.scoreKind) + " " + shell::SideName(side) + " ";
        for (const std::string& line : Events(prefix))
            values.push_back(Number(line.substr(prefix.size())));
        // A side with no score line must end where it began, such as a Shootout player who was
        // never hit.
        EXPECT_EQ(values.empty() ? start : values.back(), result);
        if (values.empty()) continue;
        // The change made by the first score line, measured from a start that includes the lead. A
        // score counted from the usual figure would show here: with a lead of 2, a first goal
        // traced as 1 gives -1 instead of 1.
        const int first = values.front() - start;
        switch (game.scene) {
            case Scene::PaddleBall:
                EXPECT_EQ(first, 1);
                // Each goal is one line and one point, so going from a lead of 2 to a result of 5
                // takes exactly three lines.
                EXPECT_EQ(static_cast<int>(values.size()), result - start);
                break;
            case Scene::Shootout:
                EXPECT_EQ(first, -1);
                break;
            case Scene::FruitMatch:
                EXPECT_TRUE(first == 1 || first == -1) << first;
                break;
            // Starship's first step is not fixed here; the match test below checks its steps at
            // star pickups.
            default:
                break;
        }
    }

    // Every hit took a heart from the display the lead made.
    if (game.scene == Scene::Shootout) {
        for (auto* hearts : world().FindAll<shootout::HPManager>()) {
            // By now hp has fallen, so the total comes from the lead and not from hp as in
            // Scores(). A side that began with 7 and has 3 left shows "shootout_hp_3_of_7"; one
            // that began with 5 shows plain "shootout_hp_3".
            const int total = game.usual + headStart.LeadOf(hearts->side(), game.perStep);
            const auto* image = hearts->hitPointsHolder->GetComponent<engine::Image>();
            EXPECT_EQ(image->picture->name(),
                      "shootout_hp_" + std::to_string(hearts->hp) +
                          (total == game.usual ? "" : "_of_" + std::to_string(total)));
        }
    }

    // The winner is decided on the scores with the lead.
    const std::vector<std::string> winners = Events("winner");
    ASSERT_FALSE(winners.empty());
    const std::string winner = winners.back().substr(std::string("winner ").size());
    if (game.target > 0) {
        const int winnersScore = winner == "left" ? resultLeft : resultRight;
        // At least the target, not exactly: a score may step past it.
        EXPECT_GE(winnersScore, game.target);
    } else if (game.scene == Scene::Shootout) {
        EXPECT_EQ(winner == "left" ? resultRight : resultLeft, 0) << "the loser has no heart";
    } else {
        EXPECT_EQ(winner, resultLeft == resultRight  ? "tie"
                          : resultLeft > resultRight ? "left"
                                                     : "right");
    }
}

INSTANTIATE_TEST_SUITE_P(GamesAndLeads, HeadStartInEveryGame,
                         testing::Combine(testing::ValuesIn(kGames), testing::ValuesIn(kLeads)),
                         [](const testing::TestParamInfo<std::tuple<GameCase, LeadCase>>& info) {
                             // Gives names such as "StarshipRight2", one for each of the 4 * 5 =
                             // 20 pairs.
                             return std::string(std::get<0>(info.param).name) +
                                    std::get<1>(info.param).name;
                         });

// A lead that takes a side to the points to win sooner: the real points it still needs.
TEST(HeadStartMatches, ALeadingSideWinsWithFewerPointsOfItsOwn) {
    struct Case {
        const char* name;
        const char* scene;
        const char* stored;
        const char* kind;  // the score line
        const char* side;
        int lead, target;
    };
    // With 2 of 5 points given, the left needs 3 of its own; with 6 of 15, the right needs 9.
    const Case cases[] = {
        {"paddle-ball, left +2", "1", "-2", "point", "left", 2, 5},
        {"starship, right +2", "2", "2", "points", "right", 6, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto dir = testing_support::Scratch("headstart-win");
        // Clearing first matters because a fatal check further down returns before the removal at
        // the end and leaves the directory behind.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        std::ofstream(dir / "prefs") << "helpMenus = 0\nheadStart = " << c.stored << "\n";
        // Seeds are tried in order until the leading side wins; the same seeds give the same
        // matches on every run.
        bool won = false;
        for (int seed = 1; seed <= 8 && !won; ++seed) {
            const auto r = testing_support::RunHalves(
                std::string("--headless --trace --autoplay both --frames 60000 --prefs prefs") +
                    " --scene " + c.scene + " --seed " + std::to_string(seed),
                dir);
            ASSERT_EQ(r.status, 0) << r.err;
            std::string winner, result, notice;
            // Starting last at the lead keeps the lead out of gained: the first score line adds
            // only its difference from it.
            int gained = 0, last = c.lead;
            long starFrame = -1;
            const std::string mine = std::string(c.side) + " ";
            for (const auto& [frame, kind, details] : testing_support::ReadTrace(r.out)) {
                if (kind == "winner") winner = details;
                if (kind == "result") result = details;
                // The trace reader splits off the first word as the kind, so "head start left 2"
                // arrives as kind "head" with details "start left 2".
                if (kind == "head") notice = details;
                // Remembers the frame so that the score line of the same frame can be tied to the
                // star. This works only while the pickup is traced before the points it brings.
                if (kind == "pickup" && details == mine + "star") starFrame = frame;
                // Lines after the winner are ignored, so the winning score itself must be traced
                // before the winner is named.
                if (kind == c.kind && details.rfind(mine, 0) == 0 && winner.empty()) {
                    const int now = std::stoi(details.substr(mine.size()));
                    // A goal, or a star, is one point more than the score before it, the
                    // lead included.
                    if (kind == "point" || frame == starFrame) {
                        EXPECT_EQ(now - last, 1) << frame;
                    }
                    gained += now - last;
                    last = now;
                }
            }
            EXPECT_EQ(notice, "start " + mine + std::to_string(c.lead));
            // The notice has to be right for every seed tried, while the checks below apply only
            // to a match the leading side won.
            if (winner != c.side) continue;
            won = true;
            EXPECT_GE(last, c.target);
            // Holds while the final score stays below target plus lead: in Starship 15 - 6 = 9
            // points gained, and up to 20 would still pass.
            EXPECT_LT(gained, c.target) << "won on points of its own alone";
            EXPECT_EQ(gained, last - c.lead);
            EXPECT_NE(result.find(std::to_string(last)), std::string::npos) << result;
        }
        EXPECT_TRUE(won) << "the leading side never won";
        std::filesystem::remove_all(dir);
    }
}

// Nobody touches in fruit-match: the lead alone decides, and without one it is a tie.
TEST(HeadStartMatches, AFruitMatchNobodyPlaysGoesToTheLeadOrTies) {
    struct Case {
        const char* stored;
        const char* winner;
        const char* result;
    };
    // A step is worth two points here, so -1 ends as "2 0" and 2 as "0 4".
    const Case cases[] = {{"0", "tie", "0 0"}, {"-1", "left", "2 0"}, {"2", "right", "0 4"}};
    const auto dir = testing_support::Scratch("headstart-fruit");
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // Opening the stream empties the file, so the case before leaves no value behind. The
        // temporary closes at the end of the statement, which puts the text on disk before the
        // game starts.
        std::ofstream(dir / "prefs") << "helpMenus = 0\nheadStart = " << c.stored << "\n";
        // There is no autoplay, so nobody scores. The 4000 frames must outlast the 30-second
        // clock, the countdown and the score animation, or no result is traced.
        const auto r = testing_support::RunHalves(
            "--headless --trace --scene 4 --frames 4000 --seed 3 --prefs prefs", dir);
        ASSERT_EQ(r.status, 0) << r.err;
        std::vector<std::string> winners, results;
        for (const auto& [frame, kind, details] : testing_support::ReadTrace(r.out)) {
            if (kind == "winner") winners.push_back(details);
            if (kind == "result") results.push_back(details);
        }
        EXPECT_EQ(winners, std::vector<std::string>{c.winner});
        EXPECT_EQ(results, std::vector<std::string>{c.result});
    }
    std::filesystem::remove_all(dir);
}

// What a stored value gives, read from a preferences file as a player's would be.
TEST(HeadStartPreference, AStoredValueGivesItsLeadAndABadOneNone) {
    struct Case {
        const char* stored;
        const char* notice;  // the trace's line in paddle-ball, "" for none
        bool logged;         // a value of the wrong kind says so
    };
    // Numbers out of range, 3 and -7, give no lead and no log line; only the quoted text, which is
    // not a number, is logged.
    const Case cases[] = {
        {"-2", "left 2", false}, {"-1", "left 1", false}, {"0", "", false},
        {"1", "right 1", false}, {"2", "right 2", false}, {"3", "", false},
        {"-7", "", false},       {"\"left\"", "", true},
    };
    const auto dir = testing_support::Scratch("headstart-prefs");
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        std::ofstream(dir / "prefs") << "helpMenus = 0\nheadStart = " << c.stored << "\n";
        // Three frames are enough, as the notice comes at the start of the game.
        const auto r = testing_support::RunHalves(
            "--headless --trace --scene 1 --frames 3 --seed 1 --prefs prefs", dir);
        ASSERT_EQ(r.status, 0) << r.err;
        std::vector<std::string> notices;
        bool logged = false;
        for (const auto& [frame, kind, details] : testing_support::ReadTrace(r.out)) {
            if (kind == "head") notices.push_back(details);
            if (kind == "log" && details.find("headStart") != std::string::npos) logged = true;
        }
        if (*c.notice) {
            EXPECT_EQ(notices, std::vector<std::string>{std::string("start ") + c.notice});
        } else {
            EXPECT_TRUE(notices.empty());
        }
        // Checked both ways: a log line about this preference is also a failure where the value is
        // a plain number.
        EXPECT_EQ(logged, c.logged);
    }
    std::filesystem::remove_all(dir);
}

TEST(HeadStartValues, EachChoiceStoresAsItReadsAndAnythingElseReadsAsNone) {
    for (int value = -2; value <= 2; ++value)
        EXPECT_EQ(shell::HeadStartValue(shell::HeadStartFromValue(value)), value);
    // Values out of range are not clamped: 3 reads as no head start, not as two steps to the
    // right.
    for (const int value : {-3, 3, 100, -100})
        EXPECT_EQ(shell::HeadStartFromValue(value), shell::HeadStart{}) << value;
    // The round trip above would still pass if both functions swapped the sides, so these two pin
    // the sign: negative is left, positive is right.
    EXPECT_EQ(shell::HeadStartFromValue(-2), (shell::HeadStart{Side::Left, 2}));
    EXPECT_EQ(shell::HeadStartFromValue(1), (shell::HeadStart{Side::Right, 1}));
}

}  // namespace
