/*
 * Checks the starship game by playing whole matches between computer players and by steering the
 * real scene with touches and keys. The first test runs the program as a separate process and
 * reads the winner, points and sounds out of its printed trace. The others build an engine in this
 * process, step it frame by frame and look at its trace or its objects directly. These in-process
 * tests touch state that outlives an engine, namely scenes::Options() and AbstractMenu::Paused, so
 * they put it back before they end.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/run/CommandLine.h"
#include "engine/run/Engine.h"
#include "scenes/Kit.h"
#include "scenes/Scenes.h"
#include "shell/AbstractMenu.h"
#include "starship/StarshipController.h"
#include "starship/StarshipPointManager.h"
#include "tests/RunBinary.h"

namespace {

TEST(StarshipMatch, TwoComputerPlayersPlayToAWinnerWithFifteenPoints) {
    const auto dir = testing_support::Scratch("starship");
    const auto result = testing_support::RunHalves(
        "--headless --scene 2 --autoplay both --seed 2 --frames 12000 --trace --prefs prefs", dir);
    ASSERT_EQ(result.status, 0) << result.err;
    // last keeps each side's newest points line, left in slot 0 and right in slot 1.
    std::string winner, lastWin, last[2];
    int kills = 0, pickups = 0;
    std::istringstream lines(result.out);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string frame, kind, rest;
        words >> frame >> kind;
        // A trace line splits into frame, kind and the remainder: "812 points left 7" gives "812",
        // "points" and "left 7". std::ws drops the space before the remainder, which the
        // comparisons below rely on.
        std::getline(words >> std::ws, rest);
        // rfind with position 0 is a starts-with test. Once a winner is known the scores are
        // frozen, so points from later play can't replace the final ones.
        if (kind == "points" && winner.empty()) last[rest.rfind("left", 0) == 0 ? 0 : 1] = rest;
        if (kind == "kill") ++kills;
        if (kind == "pickup") ++pickups;
        // Holds the frame of the latest win sound before the winner line. The check below
        // therefore needs the sound to be traced first and in the same frame.
        if (kind == "sound" && rest == "game Win" && winner.empty()) lastWin = frame;
        if (kind == "winner" && winner.empty()) {
            winner = rest;
            EXPECT_EQ(lastWin, frame) << "\"Win\" plays as the winner is named";
        }
    }
    ASSERT_TRUE(winner == "left" || winner == "right") << result.out.substr(0, 4000);
    const std::string& winnerPoints = last[winner == "left" ? 0 : 1];
    const std::string& loserPoints = last[winner == "left" ? 1 : 0];
    // The number follows the first space: "left 15" yields "15".
    EXPECT_GE(std::stoi(winnerPoints.substr(winnerPoints.find(' ') + 1)), 15) << winnerPoints;
    // A loser who never scored has no points line, and std::stoi would throw on the empty string.
    if (!loserPoints.empty()) {
        EXPECT_LT(std::stoi(loserPoints.substr(loserPoints.find(' ') + 1)), 15) << loserPoints;
    }
    EXPECT_GT(pickups, 15);
    EXPECT_NE(result.out.find(" pause on"), std::string::npos);
    // A failed ASSERT returns before this, which leaves the run's folder in place for a look.
    std::filesystem::remove_all(dir);
}

// One match in this process between computer players of the given strengths; the winner's
// side, or "" if none came within the frame limit.
std::string PlayMatch(std::uint64_t seed, int left, int right, int requiredPoints) {
    engine::EngineConfig config;
    config.seed = seed;
    config.logToStderr = false;
    engine::Engine engine(config);
    engine.trace.SetRecording(true);
    engine.prefs.SetInt("helpMenus", 0);
    engine::Options options;
    options.headless = true;
    options.autoplay = "both";
    scenes::RegisterAll(engine, options);
    // These options are shared and stay set after the return, so the caller has to restore them.
    scenes::Options().strengthLeft = left;
    scenes::Options().strengthRight = right;
    engine.world.LoadScene(2);
    // The point managers exist only once the scene is loaded, so the goal can't be changed any
    // earlier.
    for (auto* points : engine.world.FindAll<starship::StarshipPointManager>())
        points->requiredPoints = requiredPoints;
    // Kept across frames so that each trace line is searched only once.
    std::size_t seen = 0;
    // 14400 steps of 1/60 second, which is four minutes of game time.
    for (int frame = 0; frame < 60 * 60 * 4; ++frame) {
        engine.Frame(1.0f / 60);
        const auto& lines = engine.trace.lines();
        for (; seen < lines.size(); ++seen) {
            const auto at = lines[seen].find(" winner ");
            // " winner " is 8 characters long, so in "812 winner left" it is found at 3 and the
            // side starts at 11.
            if (at != std::string::npos) return lines[seen].substr(at + 8);
        }
    }
    return "";
}

TEST(StarshipMatch, AHardComputerPlayerClearlyBeatsAnEasyOne) {
    // Matches to 6 points keep twenty of them quick under the sanitizers; the gap in skill shows
    // just as well.
    constexpr int kMatches = 20;
    // A win goes to the hard player when "left won" and "hard played left" agree, so a win for the
    // right in an odd match counts as hard too.
    int hardWins = 0, easyWins = 0;
    for (int i = 0; i < kMatches; ++i) {
        // The hard player changes sides every match.
        const bool hardLeft = i % 2 == 0;
        // Match 0 uses seed 100 with strengths 3 and 1, match 1 uses seed 101 with 1 and 3, and so
        // on, giving each player ten matches on either side.
        const std::string winner =
            PlayMatch(100 + static_cast<std::uint64_t>(i), hardLeft ? 3 : 1, hardLeft ? 1 : 3, 6);
        // Without this stop, an empty winner would pass for a win by the right and be counted for
        // one of the players.
        ASSERT_FALSE(winner.empty()) << "match " << i << " found no winner";
        ((winner == "left") == hardLeft ? hardWins : easyWins)++;
    }
    scenes::Options() = scenes::GameOptions{};
    shell::AbstractMenu::Paused = false;
    RecordProperty("hardWins", hardWins);
    EXPECT_GE(hardWins, 15) << "hard " << hardWins << ", easy " << easyWins;
}

}  // namespace

namespace {

// The real scene: each half of the screen thrusts its own ship, both at once.
TEST(StarshipScene, EachHalfThrustsItsOwnShipAndBothAtOnce) {
    engine::EngineConfig config;
    config.seed = 1;
    config.logToStderr = false;
    engine::Engine engine(config);
    engine.trace.SetRecording(true);
    engine.prefs.SetInt("helpMenus", 0);
    scenes::RegisterAll(engine, engine::Options{});
    engine.world.LoadScene(2);
    // Past the fade-in, which keeps touches from the game.
    for (int i = 0; i < 60; ++i)
        engine.Frame(1.0f / 60);
    auto* left = engine.world.Find("LeftStarship")->GetComponent<starship::StarshipController>();
    auto* right = engine.world.Find("RightStarship")->GetComponent<starship::StarshipController>();
    ASSERT_TRUE(left && right);
    EXPECT_LT(left->spawnPos().x, 0);
    EXPECT_GT(right->spawnPos().x, 0);
    EXPECT_EQ(left->otherStarship, &right->gameObject());
    EXPECT_EQ(right->otherStarship, &left->gameObject());

    struct Touch {
        float x;  // window fraction
        bool left, right;
    };
    const Touch touches[] = {{0.1f, true, false}, {0.9f, false, true}};
    // The cast is unchecked and relies on this engine having the headless audio backend.
    const auto& plays = static_cast<engine::HeadlessAudio&>(engine.audio.backend()).plays();
    for (const Touch& t : touches) {
        SCOPED_TRACE(t.x);
        // Both ships are stopped first, so speed left from the previous touch can't pass for a new
        // thrust.
        left->rb->SetVelocity({0, 0});
        right->rb->SetVelocity({0, 0});
        engine.Frame(1.0f / 60);
        engine::InputEvent down;
        down.kind = engine::InputEvent::Kind::FingerDown;
        down.finger = 1;
        down.x = t.x;
        down.y = 0.6f;
        engine.input.Push(down);
        engine.Frame(1.0f / 60);
        // The squared speed must pass 50, a speed of about 7.1. Comparing with the expected flag
        // also proves that the other ship did not thrust.
        EXPECT_EQ(left->rb->velocity().SqrMagnitude() > 50, t.left);
        EXPECT_EQ(right->rb->velocity().SqrMagnitude() > 50, t.right);
        // The thrust is heard on the thrusting player's side.
        ASSERT_FALSE(plays.empty());
        EXPECT_EQ(plays.back().clip, "GoForward");
        EXPECT_EQ(plays.back().pan < 0, t.left);
        // A centred sound would satisfy the line above for the right player, since 0 is not below
        // 0.
        EXPECT_NE(plays.back().pan, 0);
        // The finger is lifted so that the next pass can put the same finger 1 down as a new
        // touch.
        engine::InputEvent up;
        up.kind = engine::InputEvent::Kind::FingerUp;
        up.finger = 1;
        engine.input.Push(up);
        engine.Frame(1.0f / 60);
    }
    // Both players at the same moment, by keys this time.
    for (int i = 0; i < 120; ++i)
        engine.Frame(1.0f / 60);
    // Drops the sounds of the touches above, so that only thrusts from the keys are counted.
    engine.trace.Clear();
    for (const char* key : {"A", "L"}) {
        engine::InputEvent press;
        press.kind = engine::InputEvent::Kind::KeyDown;
        press.name = key;
        engine.input.Push(press);
    }
    // Both presses are queued before this single frame, so the two thrusts must come from the same
    // step.
    engine.Frame(1.0f / 60);
    std::size_t thrusts = 0;
    for (const auto& line : engine.trace.lines())
        thrusts += line.find("sound game GoForward") != std::string::npos;
    EXPECT_EQ(thrusts, 2u);
    shell::AbstractMenu::Paused = false;
}

}  // namespace
