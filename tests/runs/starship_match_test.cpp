/*
 * Plays the starship game and checks who wins, who scores and what flies where, mostly by reading
 * the engine's trace. Full matches between two computer players run either in the game binary,
 * whose printed trace is parsed afterwards, or in an Engine inside this process, stepped frame by
 * frame until a winner line appears. The closing tests load the scene without autoplay and feed it
 * touches, keys or missiles by hand. Seeds are fixed throughout, and settings go in before the
 * scene loads.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "engine/run/CommandLine.h"
#include "engine/run/Engine.h"
#include "scenes/Kit.h"
#include "scenes/Scenes.h"
#include "shell/MenuPanel.h"
#include "shell/Scene.h"
#include "shell/Strength.h"
#include "starship/MissileBehavior.h"
#include "starship/MissilePowerUp.h"
#include "starship/PowerUpsSpawner.h"
#include "starship/StarshipController.h"
#include "starship/StarshipPointManager.h"
#include "tests/RunBinary.h"

namespace {

using shell::Index;
using shell::Scene;

TEST(StarshipMatch, TwoComputerPlayersPlayToAWinnerWithFifteenPoints) {
    const auto dir = testing_support::Scratch("starship");
    const auto result = testing_support::RunHalves(
        "--headless --scene 2 --autoplay both --seed 2 --frames 12000 --trace --prefs prefs", dir);
    ASSERT_EQ(result.status, 0) << result.err;
    std::string winner, last[2];
    long lastWin = -1;
    int kills = 0, pickups = 0;
    for (const auto& [frame, kind, rest] : testing_support::ReadTrace(result.out)) {
        // A points line reads like "left 7", so a prefix test on the side picks the slot.
        // Recording stops at the first winner line, which leaves each slot holding that side's
        // score as the match was decided.
        if (kind == "points" && winner.empty()) last[rest.rfind("left", 0) == 0 ? 0 : 1] = rest;
        if (kind == "kill") ++kills;
        if (kind == "pickup") ++pickups;
        // Because this also stops once a winner is known, the check below passes only if the sound
        // is traced before the winner line, not merely in the same frame.
        if (kind == "sound" && rest == "game Win" && winner.empty()) lastWin = frame;
        if (kind == "winner" && winner.empty()) {
            winner = rest;
            EXPECT_EQ(lastWin, frame) << "\"Win\" plays as the winner is named";
        }
    }
    // This must be settled before the name picks a slot, since any other text would count as
    // "right". The output is cut to 4000 characters to keep the failure message readable.
    ASSERT_TRUE(winner == "left" || winner == "right") << result.out.substr(0, 4000);
    const std::string& winnerPoints = last[winner == "left" ? 0 : 1];
    const std::string& loserPoints = last[winner == "left" ? 1 : 0];
    EXPECT_GE(std::stoi(winnerPoints.substr(winnerPoints.find(' ') + 1)), 15) << winnerPoints;
    // A side that never scored has no points line, and std::stoi throws on an empty string.
    if (!loserPoints.empty()) {
        EXPECT_LT(std::stoi(loserPoints.substr(loserPoints.find(' ') + 1)), 15) << loserPoints;
    }
    EXPECT_GT(pickups, 15);
    EXPECT_NE(result.out.find(" pause on"), std::string::npos);
    std::filesystem::remove_all(dir);
}

// A computer-against-computer match played by the binary, as its trace tells it.
struct TracedMatch {
    // One entry per winner line over the whole trace, so a second announcement shows up as a size
    // of 2.
    std::vector<std::string> winners;
    // The first side whose points reached 15.
    std::string firstToFifteen;
    // Points lines of later frames than the first winner's (the kill that wins also takes the
    // loser's half in its own frame).
    int pointsLinesAfterWinner = 0;
    // Counted to the end of the trace and not just up to the winner, so a repeated sound is
    // caught.
    int wins = 0, fanfares = 0;
};

// Runs one match in the binary and boils its trace down to a TracedMatch. The frame rate and seed
// go into the scratch directory's name, such as "starship-60-72", so different cases do not share
// preferences.
TracedMatch PlayTraced(int fps, int seed, long frames) {
    const auto dir =
        testing_support::Scratch("starship-" + std::to_string(fps) + "-" + std::to_string(seed));
    const auto result = testing_support::RunHalves(
        "--headless --scene 2 --autoplay both --trace --prefs prefs --fps " + std::to_string(fps) +
            " --seed " + std::to_string(seed) + " --frames " + std::to_string(frames),
        dir);
    std::filesystem::remove_all(dir);
    // EXPECT and not ASSERT, because a fatal assertion returns without a value and cannot be used
    // in a function that returns one. The match is still parsed after a failure.
    EXPECT_EQ(result.status, 0) << result.err;
    TracedMatch match;
    // Frame of the first winner line, or -1 while there is none. The test below is strictly
    // greater: with a win at frame 900, points lines of frame 900 are left out and those from 901
    // on are counted.
    long wonAt = -1;
    for (const auto& [frame, kind, details] : testing_support::ReadTrace(result.out)) {
        // Splits "left 15" into side and number. The stream is made anew for every line, so a
        // failed read cannot carry over to the next.
        std::istringstream words(details);
        std::string side;
        int points = 0;
        if (kind == "winner") {
            words >> side;
            match.winners.push_back(side);
            if (wonAt < 0) wonAt = frame;
        } else if (kind == "points") {
            words >> side >> points;
            if (points >= 15 && match.firstToFifteen.empty()) match.firstToFifteen = side;
            if (wonAt >= 0 && frame > wonAt) ++match.pointsLinesAfterWinner;
        } else if (kind == "sound" && details == "game Win") {
            ++match.wins;
        } else if (kind == "sound" && details == "game Fanfare") {
            ++match.fanfares;
        }
    }
    return match;
}

// Long frames make a ship turn in coarse steps, and a match must still come to an end. The frame
// limit grows with the rate, 1500 frames at 1 a second and 7500 at 5, so each case gets the same
// 1500 seconds of game time.
TEST(StarshipMatch, TwoComputerPlayersFinishEvenAtAFewFramesASecond) {
    struct Case {
        int fps, seed;
    };
    // At 5 frames a second each frame turns a ship exactly 30 degrees; at 1, 150.
    const Case cases[] = {{1, 1}, {1, 2}, {1, 3}, {2, 1}, {2, 2}, {2, 3}, {5, 1}, {5, 2}, {5, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fps << " fps, seed " << c.seed);
        // Twenty-five minutes of play; the slowest of these ends within eleven.
        const TracedMatch match = PlayTraced(c.fps, c.seed, 1500L * c.fps);
        EXPECT_EQ(match.winners.size(), 1u);
        if (!match.winners.empty()) {
            EXPECT_EQ(match.winners[0], match.firstToFifteen);
        }
    }
}

// The run goes on to its full 20000 frames, about five and a half minutes at 60 a second, so
// whatever happens after the win is in the trace too. Exactly one winner, one "Win" and one
// "Fanfare" may appear in all of it.
TEST(StarshipMatch, AKillAfterTheWinningPointChangesNoPointsAndNoWinner) {
    // Seeds whose matches once saw a kill within the second after the winning point: it handed
    // the other ship the points and the menu (72, 106, 180, 221) or announced the winner again.
    for (int seed : {63, 72, 97, 106, 180, 221}) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        const TracedMatch match = PlayTraced(60, seed, 20000);
        EXPECT_EQ(match.winners.size(), 1u);
        if (!match.winners.empty()) {
            EXPECT_EQ(match.winners[0], match.firstToFifteen);
        }
        EXPECT_EQ(match.pointsLinesAfterWinner, 0);
        EXPECT_EQ(match.wins, 1);
        EXPECT_EQ(match.fanfares, 1);
    }
}

// One match in this process between computer players of the given strengths; the winner's
// side, or "" if none came within the frame limit.
std::string PlayMatch(std::uint64_t seed, shell::Strength left, shell::Strength right,
                      int requiredPoints) {
    // Each call builds its own engine, so no state passes from one match to the next and the seed
    // and strengths are what sets them apart.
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
    // Set after the scenes are registered and before the load, so that the strengths are already
    // in place when the scene is built.
    scenes::Options(engine.world).strengthLeft = left;
    scenes::Options(engine.world).strengthRight = right;
    engine.world.LoadScene(Index(Scene::Starship));
    // The point managers are found in the loaded scene, so the target can be changed only after
    // LoadScene. It is done before the first frame, so no point is scored under the old target.
    for (auto* points : engine.world.FindAll<starship::StarshipPointManager>())
        points->requiredPoints = requiredPoints;
    // Index of the first trace line not yet read. It lives outside the frame loop so that each
    // line is searched once, however long the trace grows.
    std::size_t seen = 0;
    // 14400 frames, four minutes of game time.
    for (int frame = 0; frame < 60 * 60 * 4; ++frame) {
        engine.Frame(1.0f / 60);
        const auto& lines = engine.trace.lines();
        for (; seen < lines.size(); ++seen) {
            // The text searched for is 8 characters long, spaces included. In "1234 winner left"
            // it is found at 4, and the text from 12 on is "left".
            const auto at = lines[seen].find(" winner ");
            if (at != std::string::npos) return lines[seen].substr(at + 8);
        }
    }
    return "";
}

TEST(StarshipMatch, AHardComputerPlayerClearlyBeatsAnEasyOne) {
    // Matches to 6 points keep twenty of them quick under the sanitizers; the gap in skill shows
    // just as well.
    constexpr int kMatches = 20;
    // Counted by strength and not by side: the winner is the hard player exactly when "left won"
    // and "hard is left" agree. A right win in match 1, where hard sits on the right, makes both
    // false and counts for hard.
    int hardWins = 0, easyWins = 0;
    for (int i = 0; i < kMatches; ++i) {
        // The hard player changes sides every match.
        const bool hardLeft = i % 2 == 0;
        constexpr auto hard = shell::Strength::Hard, easy = shell::Strength::Easy;
        // Seeds run from 100 to 119, so the twenty matches differ from one another but repeat from
        // run to run.
        const std::string winner = PlayMatch(100 + static_cast<std::uint64_t>(i),
                                             hardLeft ? hard : easy, hardLeft ? easy : hard, 6);
        // An empty winner would otherwise be tallied as a win for the right side.
        ASSERT_FALSE(winner.empty()) << "match " << i << " found no winner";
        ((winner == "left") == hardLeft ? hardWins : easyWins)++;
    }
    RecordProperty("hardWins", hardWins);
    // Every match has a winner by now, so 15 hard wins leave at most 5 of the 20 to the easy
    // player.
    EXPECT_GE(hardWins, 15) << "hard " << hardWins << ", easy " << easyWins;
}

}  // namespace

namespace {

// The real starship scene, past the fade-in that keeps touches from the game.
class StarshipScene : public testing::Test {
  protected:
    // Static because the constructor calls it in its initializer list, before the engine exists.
    static engine::EngineConfig Config() {
        engine::EngineConfig config;
        config.seed = 1;
        config.logToStderr = false;
        return config;
    }
    // Default options ask for no autoplay, so the tests do the steering themselves. The 60 frames
    // are one second of game time. GoogleTest makes a new fixture for each test, so each starts
    // from this same point.
    StarshipScene() : engine(Config()) {
        engine.trace.SetRecording(true);
        engine.prefs.SetInt("helpMenus", 0);
        scenes::RegisterAll(engine, engine::Options{});
        engine.world.LoadScene(Index(Scene::Starship));
        for (int i = 0; i < 60; ++i)
            engine.Frame(1.0f / 60);
    }

    engine::Engine engine;
};

// Each half of the screen thrusts its own ship, both at once.
TEST_F(StarshipScene, EachHalfThrustsItsOwnShipAndBothAtOnce) {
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
    // The cast is unchecked and holds only while an engine without a display plays through the
    // headless backend. The list is bound once and read again after each touch.
    const auto& plays = static_cast<engine::HeadlessAudio&>(engine.audio.backend()).plays();
    for (const Touch& t : touches) {
        SCOPED_TRACE(t.x);
        // Both ships are stopped before each touch, so speed left from the previous case cannot
        // pass for a thrust.
        left->body->SetVelocity({0, 0});
        right->body->SetVelocity({0, 0});
        engine.Frame(1.0f / 60);
        engine::InputEvent down;
        down.kind = engine::InputEvent::Kind::FingerDown;
        down.finger = 1;
        down.x = t.x;
        down.y = 0.6f;
        engine.input.Push(down);
        engine.Frame(1.0f / 60);
        // The limit is on the squared speed: 50 means about 7.1 units a second. Comparing with the
        // expected flag also checks that the other ship stays slow.
        EXPECT_EQ(left->body->velocity().SqrMagnitude() > 50, t.left);
        EXPECT_EQ(right->body->velocity().SqrMagnitude() > 50, t.right);
        // The thrust is heard on the thrusting player's side.
        ASSERT_FALSE(plays.empty());
        EXPECT_EQ(plays.back().clip, "GoForward");
        EXPECT_EQ(plays.back().pan < 0, t.left);
        // Needed beside the line above, where a centred sound would pass as "not left" in the
        // right-hand case.
        EXPECT_NE(plays.back().pan, 0);
        // The next case uses finger 1 again, so it has to be lifted first to count as a new touch.
        engine::InputEvent up;
        up.kind = engine::InputEvent::Kind::FingerUp;
        up.finger = 1;
        engine.input.Push(up);
        engine.Frame(1.0f / 60);
    }
    // Both players at the same moment, by keys this time.
    for (int i = 0; i < 120; ++i)
        engine.Frame(1.0f / 60);
    // Drops the thrusts of the touch cases, so the count below covers the two key presses alone.
    engine.trace.Clear();
    // Both presses are queued before a single frame runs, which makes them simultaneous for the
    // game.
    for (const char* key : {"A", "L"}) {
        engine::InputEvent press;
        press.kind = engine::InputEvent::Kind::KeyDown;
        press.name = key;
        engine.input.Push(press);
    }
    engine.Frame(1.0f / 60);
    std::size_t thrusts = 0;
    for (const auto& line : engine.trace.lines())
        thrusts += line.find("sound game GoForward") != std::string::npos;
    EXPECT_EQ(thrusts, 2u);
}

// Two missiles of the real scene, each chasing the ship behind the other, meet head on.
TEST_F(StarshipScene, TwoMissilesThatMeetBothBlowUpAndFlyOn) {
    auto* spawner = engine.world.FindAll<starship::PowerUpsSpawner>().front();
    starship::StarshipController* ships[] = {
        engine.world.Find("LeftStarship")->GetComponent<starship::StarshipController>(),
        engine.world.Find("RightStarship")->GetComponent<starship::StarshipController>()};
    std::vector<starship::MissileBehavior*> missiles;
    for (std::size_t i = 0; i < 2; ++i) {
        starship::StarshipController& ship = *ships[i];
        // With no rotation and no speed the ships stay put as targets, 16 units apart.
        ship.rotateSpeed = 0;
        ship.body->SetVelocity({0, 0});
        ship.gameObject().SetPosition({i == 0 ? -8.0f : 8.0f, 0, 0});
        starship::MissilePowerUp* launcher = nullptr;
        // Builds power-ups in the spawner's order until one carries a MissilePowerUp; the rest of
        // the list is then skipped. Those built on the way stay in the world.
        engine.world.Build([&] {
            for (const auto& kind : spawner->powerUps)
                if (!launcher)
                    launcher = kind(engine.world).GetComponent<starship::MissilePowerUp>();
        });
        ASSERT_NE(launcher, nullptr);
        // The new missile is found by comparing the world before and after the launch. On the
        // second pass this list already holds the first missile, so it is not added twice.
        const auto before = engine.world.FindAll<starship::MissileBehavior>();
        launcher->ActivatePowerUp(ship);
        for (auto* missile : engine.world.FindAll<starship::MissileBehavior>())
            if (std::find(before.begin(), before.end(), missile) == before.end())
                missiles.push_back(missile);
    }
    ASSERT_EQ(missiles.size(), 2u);
    // The left ship's missile chases the right ship from just left of the middle.
    missiles[0]->gameObject().SetPosition({-1, 0, 0});
    missiles[1]->gameObject().SetPosition({1, 0, 0});
    engine.trace.Clear();
    // Rereads the trace since the last Clear, so its size is a running total. The frame number is
    // cut off, turning "57 missile explode" into "missile explode" for comparing.
    const auto explosions = [&] {
        std::vector<std::string> found;
        for (const auto& line : engine.trace.lines())
            if (line.find(" missile explode") != std::string::npos ||
                line.find(" sound game Explosion") != std::string::npos ||
                line.find(" kill ") != std::string::npos)
                found.push_back(line.substr(line.find(' ') + 1));
        return found;
    };
    for (int i = 0; i < 30 && explosions().empty(); ++i)
        engine.Frame(1.0f / 60);
    // The loop stops at the first frame with an entry, so both blasts must fall in that same
    // frame, with no kill and no explosion sound beside them.
    EXPECT_EQ(explosions(), (std::vector<std::string>{"missile explode", "missile explode"}));
    // Measured at the blast. Ten frames later the missile must be over half a unit nearer, which
    // one that stopped or turned away would not be.
    const float gap =
        (ships[1]->gameObject().position() - missiles[0]->gameObject().position()).xy().Magnitude();
    for (int i = 0; i < 10; ++i)
        engine.Frame(1.0f / 60);
    EXPECT_FALSE(missiles[0]->gameObject().destroyed());
    EXPECT_FALSE(missiles[1]->gameObject().destroyed());
    EXPECT_LT(
        (ships[1]->gameObject().position() - missiles[0]->gameObject().position()).xy().Magnitude(),
        gap - 0.5f)
        << "on after its target";
    EXPECT_EQ(explosions().size(), 2u) << "one blast each, while they overlap";
    // Each goes on to its ship and kills it: a blast, the kill's sound and its own.
    for (int i = 0; i < 300 && explosions().size() < 10; ++i)
        engine.Frame(1.0f / 60);
    // Sorted because it does not matter which ship is hit first. The ten entries are five per
    // missile: the blast at the meeting, the blast at the ship, one kill and two sounds.
    std::vector<std::string> story = explosions();
    std::sort(story.begin(), story.end());
    EXPECT_EQ(story, (std::vector<std::string>{
                         "kill left", "kill right", "missile explode", "missile explode",
                         "missile explode", "missile explode", "sound game Explosion",
                         "sound game Explosion", "sound game Explosion", "sound game Explosion"}));
}

}  // namespace
