// Whole series played by the real binary, computer against computer, read from the trace.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/run/Preferences.h"
#include "tests/RunBinary.h"

namespace {

using testing_support::ReadTrace;
using testing_support::RunHalves;
using testing_support::Scratch;
using testing_support::TraceLine;

// A series as its trace tells it.
struct PlayedSeries {
    std::vector<int> starts;           // lengths of `series start` lines
    std::vector<int> games;            // scene numbers of `series game` lines
    std::vector<std::string> winners;  // each game's `winner` line
    std::vector<std::pair<int, int>> tallies;
    std::vector<std::string> champions;
    std::vector<int> scenes;  // every `scene` line
    std::vector<std::string> logs;
    bool gameAfterChampion = false;
    // Per game: whether its help panel paused it before its result.
    std::vector<bool> helped;
};

PlayedSeries Read(const std::string& out) {
    PlayedSeries s;
    bool inGame = false;
    for (const TraceLine& line : ReadTrace(out)) {
        if (line.kind == "series") {
            const std::string what = line.details.substr(0, line.details.find(' '));
            const std::string rest = line.details.substr(what.size() + 1);
            if (what == "start") s.starts.push_back(std::stoi(rest));
            if (what == "game") {
                if (!s.champions.empty()) s.gameAfterChampion = true;
                s.games.push_back(std::stoi(rest));
                s.helped.push_back(false);
                inGame = true;
            }
            if (what == "tally") {
                const auto space = rest.find(' ');
                s.tallies.emplace_back(std::stoi(rest.substr(0, space)),
                                       std::stoi(rest.substr(space + 1)));
            }
            if (what == "winner") s.champions.push_back(rest);
        } else if (line.kind == "winner") {
            s.winners.push_back(line.details);
            inGame = false;
        } else if (line.kind == "pause" && line.details == "on" && inGame && !s.helped.empty()) {
            s.helped.back() = true;
        } else if (line.kind == "scene") {
            s.scenes.push_back(std::stoi(line.details));
        } else if (line.kind == "log") {
            s.logs.push_back(line.details);
        }
    }
    return s;
}

// No game twice in a row, and every game once in each round of four.
void ExpectOrderRule(const std::vector<int>& games, std::size_t firstInRound = 0) {
    for (std::size_t i = 1; i < games.size(); ++i)
        EXPECT_NE(games[i], games[i - 1]) << "game " << i + 1 << " repeats the one before";
    for (std::size_t round = 0; round < games.size(); round += 4) {
        std::vector<int> seen(
            games.begin() + static_cast<std::ptrdiff_t>(round),
            games.begin() + static_cast<std::ptrdiff_t>(std::min(games.size(), round + 4)));
        std::sort(seen.begin(), seen.end());
        EXPECT_EQ(std::adjacent_find(seen.begin(), seen.end()), seen.end())
            << "a game comes twice in round " << round / 4 + 1 + firstInRound;
        for (int game : seen)
            EXPECT_TRUE(game >= 1 && game <= 4) << game;
    }
}

// The tally follows each game's winner, and the champion is the first to the length (or, for
// all four, the one ahead once each game was played).
void ExpectTallyAndChampion(const PlayedSeries& s, int length, std::pair<int, int> from = {0, 0}) {
    ASSERT_EQ(s.tallies.size(), s.games.size());
    ASSERT_EQ(s.winners.size(), s.games.size());
    std::pair<int, int> tally = from;
    for (std::size_t i = 0; i < s.games.size(); ++i) {
        if (s.winners[i] == "left") ++tally.first;
        if (s.winners[i] == "right") ++tally.second;
        EXPECT_EQ(s.tallies[i], tally) << "after game " << i + 1;
        const bool decided = length == 4 ? (i + 1 >= 4 && tally.first != tally.second)
                                         : std::max(tally.first, tally.second) >= length;
        EXPECT_EQ(decided, i + 1 == s.games.size()) << "after game " << i + 1;
    }
    ASSERT_EQ(s.champions.size(), 1u);
    EXPECT_EQ(s.champions[0], tally.first > tally.second ? "left" : "right");
    EXPECT_FALSE(s.gameAfterChampion);
    ASSERT_FALSE(s.scenes.empty());
    EXPECT_EQ(s.scenes.back(), 6) << "the run ends on the champion";
}

class Party : public testing::Test {
  protected:
    std::filesystem::path dir =
        Scratch(testing::UnitTest::GetInstance()->current_test_info()->name());
    ~Party() override { std::filesystem::remove_all(dir); }
    void Prefs(const std::string& text) {
        std::filesystem::create_directories(dir);
        std::ofstream(dir / "prefs") << text;
    }
};

struct SeriesCase {
    int length;
    std::uint64_t seed;
};

// One case a test, so that the whole series, each a few seconds, share the processors.
class EachLength : public Party, public testing::WithParamInterface<SeriesCase> {};

TEST_P(EachLength, PlaysToItsChampionComputerAgainstComputer) {
    const SeriesCase& c = GetParam();
    SCOPED_TRACE("--party " + std::to_string(c.length) + " --seed " + std::to_string(c.seed));
    Prefs("");
    const auto r = RunHalves(
        "--headless --autoplay both --trace --prefs prefs --frames 90000 "
        "--party " +
            std::to_string(c.length) + " --seed " + std::to_string(c.seed),
        dir);
    ASSERT_EQ(r.status, 0) << r.err;
    const PlayedSeries s = Read(r.out);
    EXPECT_EQ(s.starts, std::vector<int>{c.length});
    ASSERT_FALSE(s.games.empty());
    // A series that starts at once starts in its first game.
    EXPECT_EQ(s.scenes.front(), s.games.front());
    if (c.length == 4) {
        EXPECT_GE(s.games.size(), 4u);
    }
    ExpectOrderRule(s.games);
    ExpectTallyAndChampion(s, c.length);
    // The help panel comes up the first time a game does, never again.
    for (std::size_t i = 0; i < s.games.size(); ++i) {
        const bool first =
            std::find(s.games.begin(), s.games.begin() + static_cast<std::ptrdiff_t>(i),
                      s.games[i]) == s.games.begin() + static_cast<std::ptrdiff_t>(i);
        EXPECT_EQ(s.helped[i], first) << "game " << i + 1;
    }
    // Between two games the tally; a won series is no longer kept.
    EXPECT_EQ(std::count(s.scenes.begin(), s.scenes.end(), 5),
              static_cast<long>(s.games.size()) - 1);
    EXPECT_EQ(engine::Preferences(dir / "prefs").GetString("party"), "");
}

// 3 6 has a fruit-match tie and games that come twice; 4 21 a level tally after four.
INSTANTIATE_TEST_SUITE_P(Party, EachLength,
                         testing::Values(SeriesCase{2, 1}, SeriesCase{2, 8}, SeriesCase{3, 5},
                                         SeriesCase{3, 6}, SeriesCase{4, 2}, SeriesCase{4, 21}),
                         [](const auto& info) {
                             return "FirstTo" + std::to_string(info.param.length) + "Seed" +
                                    std::to_string(info.param.seed);
                         });

TEST_F(Party, ASeriesLeftInTheMiddleContinuesFromTheMenu) {
    Prefs("helpMenus = 0\n");
    // The first run ends (as a closed app does) once a game or two are in.
    const auto first = RunHalves(
        "--headless --autoplay both --trace --prefs prefs --party 3 --seed 5 "
        "--frames 7000",
        dir);
    ASSERT_EQ(first.status, 0) << first.err;
    const PlayedSeries before = Read(first.out);
    ASSERT_GE(before.tallies.size(), 1u);
    ASSERT_TRUE(before.champions.empty()) << "the series ended before the run did";
    const std::string kept = engine::Preferences(dir / "prefs").GetString("party");
    ASSERT_FALSE(kept.empty());

    // The card offers it; CONTINUE plays it on from its next game to the end.
    std::ofstream(dir / "script") << "60 click PartyButton\n120 click PartyContinueButton\n";
    const auto second = RunHalves(
        "--headless --autoplay both --trace --prefs prefs --seed 9 --frames 90000 --input script",
        dir);
    ASSERT_EQ(second.status, 0) << second.err;
    const PlayedSeries after = Read(second.out);
    EXPECT_TRUE(after.starts.empty()) << "continuing starts no new series";
    ASSERT_FALSE(after.games.empty());
    // The game that was cut off comes again; the finished ones count.
    const std::size_t done = before.tallies.size();
    ASSERT_GT(before.games.size(), done);
    EXPECT_EQ(after.games.front(), before.games[done]);
    std::vector<int> whole(before.games.begin(),
                           before.games.begin() + static_cast<std::ptrdiff_t>(done));
    whole.insert(whole.end(), after.games.begin(), after.games.end());
    ExpectOrderRule(whole);
    ExpectTallyAndChampion(after, 3, before.tallies.back());
    for (const std::string& log : after.logs)
        EXPECT_EQ(log.find("party"), std::string::npos) << log;
}

// The tally's MENU is a break, not a farewell: the series stays kept and the card continues it.
TEST_F(Party, MenuFromTheTallyKeepsTheSeriesForLater) {
    Prefs("helpMenus = 0\n");
    const auto tallied = RunHalves(
        "--headless --autoplay both --trace --prefs prefs --party 3 --seed 5 --frames 20000", dir);
    ASSERT_EQ(tallied.status, 0) << tallied.err;
    long tallyAt = -1;
    for (const auto& [frame, kind, details] : ReadTrace(tallied.out))
        if (tallyAt < 0 && kind == "scene" && details == "5") tallyAt = frame;
    ASSERT_GT(tallyAt, 0) << "no tally screen";
    // Fresh from the same seed, MENU is pressed on the tally before the computer presses NEXT.
    std::filesystem::remove(dir / "prefs");
    Prefs("helpMenus = 0\n");
    std::ofstream(dir / "script") << tallyAt + 60 << " click TallyMenuButton\n";
    const auto left = RunHalves(
        "--headless --autoplay both --trace --prefs prefs --party 3 --seed 5 --input script "
        "--frames " +
            std::to_string(tallyAt + 200),
        dir);
    ASSERT_EQ(left.status, 0) << left.err;
    std::vector<std::string> scenes;
    for (const auto& [frame, kind, details] : ReadTrace(left.out))
        if (kind == "scene" && frame > tallyAt) scenes.push_back(details);
    EXPECT_EQ(scenes, std::vector<std::string>{"0"});
    const engine::Preferences prefs(dir / "prefs");
    EXPECT_FALSE(prefs.GetString("party").empty()) << "the series was dropped";
}

TEST_F(Party, ABrokenOrUnknownKeptSeriesIsIgnoredWithALogLine) {
    struct Case {
        const char* line;
        const char* log;  // part of the log line
    };
    const Case cases[] = {
        {"party = \"3 2 2L:1:0\"\n", "the kept party is left out: a next game out of turn"},
        {"party = \"7 1\"\n", "the kept party is left out: no series length"},
        {"party = \"2 1 2L:1:0 3L:1:0\"\n", "the kept party is left out: a series already won"},
        {"party = \"3 1 2L:lots:0\"\n", "the kept party is left out: a score that cannot be read"},
        {"party = \"v2 3 1 {}\"\n", "the kept party is left out: no series length"},
        {"party = 3\n", "party"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Prefs(std::string("helpMenus = 0\n") + c.line);
        std::ofstream(dir / "script") << "60 click PartyButton\n120 click PartyContinueButton\n"
                                         "180 click PartyStartButton\n";
        const auto r =
            RunHalves("--headless --trace --prefs prefs --seed 4 --frames 400 --input script", dir);
        ASSERT_EQ(r.status, 0) << r.err;
        const PlayedSeries s = Read(r.out);
        EXPECT_EQ(std::count_if(
                      s.logs.begin(), s.logs.end(),
                      [&](const std::string& log) { return log.find(c.log) != std::string::npos; }),
                  1)
            << r.out.substr(0, 600);
        // Nothing to continue: the panel starts a new series of its own instead.
        EXPECT_EQ(s.starts, std::vector<int>{3});
        EXPECT_NE(r.out.find("'PartyContinueButton'"), std::string::npos);
    }
}

TEST_F(Party, MenuInASeriesAsksOnceBeforeLeavingIt) {
    // When the first game's result comes, at a known frame for this seed.
    Prefs("helpMenus = 0\n");
    const std::string run = "--headless --autoplay both --trace --prefs prefs --party 3 --seed 5 ";
    const auto probe = RunHalves(run + "--frames 4000", dir);
    long winnerFrame = -1;
    for (const TraceLine& line : ReadTrace(probe.out))
        if (line.kind == "winner" && winnerFrame < 0) winnerFrame = line.frame;
    ASSERT_GT(winnerFrame, 0) << probe.out.substr(0, 400);
    struct Case {
        const char* answer;
        int sceneAfter;  // where the game goes next
        bool kept;       // whether the series is still kept
    };
    const Case cases[] = {{"StayButton", 5, true}, {"LeavePartyButton", 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        Prefs("helpMenus = 0\n");
        const long at = winnerFrame + 60;  // the win menu has come in
        std::ofstream(dir / "script") << at << " click WinMainMenuButton\n"
                                      << at + 10 << " click " << c.answer << "\n";
        const auto r =
            RunHalves(run + "--frames " + std::to_string(at + 400) + " --input script", dir);
        ASSERT_EQ(r.status, 0) << r.err;
        const PlayedSeries s = Read(r.out);
        ASSERT_GE(s.scenes.size(), 2u);
        EXPECT_EQ(s.scenes[1], c.sceneAfter);
        EXPECT_EQ(engine::Preferences(dir / "prefs").GetString("party").empty(), !c.kept);
        // The win menu of a series goes on, not again.
        EXPECT_EQ(r.out.find("ReplayButton"), std::string::npos);
    }
}

}  // namespace
