// Whole shoot-out matches between computer players, in process and through the real binary.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <set>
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
#include "tests/RunBinary.h"

namespace {

using shell::Index;
using shell::Scene;

struct Line {
    long frame;
    std::string kind, details;
};

std::vector<Line> Parse(const std::string& trace) {
    std::vector<Line> lines;
    std::istringstream in(trace);
    std::string text;
    while (std::getline(in, text)) {
        std::istringstream words(text);
        Line line;
        words >> line.frame >> line.kind;
        std::getline(words >> std::ws, line.details);
        lines.push_back(line);
    }
    return lines;
}

// Plays one match headless in this process; the winner's side, or "" when none came.
std::string PlayMatch(std::uint64_t seed, shell::Strength strengthLeft,
                      shell::Strength strengthRight) {
    engine::EngineConfig config;
    config.seed = seed;
    config.logToStderr = false;
    engine::Engine engine(config);
    engine.trace.SetRecording(true);
    engine::Options options;
    options.headless = true;
    options.autoplay = "both";
    scenes::RegisterAll(engine, options);
    scenes::Options(engine.world).strengthLeft = strengthLeft;
    scenes::Options(engine.world).strengthRight = strengthRight;
    engine.world.LoadScene(Index(Scene::Shootout));
    std::size_t seen = 0;
    // Thirty frames a second: fine enough for reaction times, and twice as quick to run.
    for (int frame = 0; frame < 12000; ++frame) {
        engine.Frame(1.0f / 30);
        const auto& lines = engine.trace.lines();
        for (; seen < lines.size(); ++seen) {
            const auto at = lines[seen].find(" winner ");
            if (at != std::string::npos) return lines[seen].substr(at + 8);
        }
    }
    return "";
}

TEST(ShootoutStrength, HardComputerPlayersBeatEasyOnesClearly) {
    int hardWins = 0, easyWins = 0;
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        // Easy plays the left side in half the matches, the right in the other half.
        const bool easyLeft = seed % 2 == 1;
        const std::string winner =
            PlayMatch(seed, easyLeft ? shell::Strength::Easy : shell::Strength::Hard,
                      easyLeft ? shell::Strength::Hard : shell::Strength::Easy);
        ASSERT_TRUE(winner == "left" || winner == "right") << "seed " << seed;
        ((winner == "left") == easyLeft ? easyWins : hardWins)++;
    }
    RecordProperty("hardWins", hardWins);
    EXPECT_GE(hardWins, 16) << "hard " << hardWins << ", easy " << easyWins;
}

TEST(ShootoutMatch, ComputerPlayersPlayRoundsUntilOneSideHasNoHitPointsLeft) {
    const auto dir = testing_support::Scratch("shootout");
    const auto result = testing_support::RunHalves(
        "--headless --scene 3 --autoplay both --seed 1 --frames 6000 --trace --prefs prefs", dir);
    ASSERT_EQ(result.status, 0) << result.err;
    const auto lines = Parse(result.out);
    std::map<std::string, int> hitPoints = {{"left", 5}, {"right", 5}};
    // The sides that fired a good shot this round: two in one frame both fire.
    std::set<std::string> fired;
    std::string winner;
    long deathFrame = -1, winnerFrame = -1;
    int rounds = 0, waits = 0;
    // Hits of one frame end one round together.
    std::set<long> nonFatalHitFrames;
    for (const Line& line : lines) {
        if (line.kind == "round") {
            fired.clear();
            EXPECT_EQ(line.details, std::to_string(++rounds));
            if (rounds == 1) {
                EXPECT_EQ(line.frame, 0);
            }
        } else if (line.kind == "log" && line.details.rfind("feu dans : ", 0) == 0) {
            ++waits;
        } else if (line.kind == "shot") {
            const std::string side = line.details.substr(0, line.details.find(' '));
            if (line.details == side + " good") fired.insert(side);
        } else if (line.kind == "hit") {
            const std::string side = line.details.substr(0, line.details.find(' '));
            const int left = std::atoi(line.details.c_str() + side.size() + 1);
            // Every hit comes from a good shot of the other side, and costs one point.
            EXPECT_TRUE(fired.contains(side == "left" ? "right" : "left")) << line.details;
            EXPECT_EQ(left, --hitPoints[side]);
            if (left == 0)
                deathFrame = line.frame;
            else
                nonFatalHitFrames.insert(line.frame);
        } else if (line.kind == "winner") {
            winner = line.details;
            winnerFrame = line.frame;
        }
    }
    ASSERT_TRUE(winner == "left" || winner == "right") << result.out.substr(0, 3000);
    EXPECT_EQ(hitPoints[winner == "left" ? "right" : "left"], 0);
    EXPECT_GT(hitPoints[winner], 0);
    // Three seconds at sixty frames a second, and no round after the death.
    EXPECT_EQ(winnerFrame - deathFrame, 180);
    nonFatalHitFrames.erase(deathFrame);
    EXPECT_EQ(rounds, static_cast<int>(nonFatalHitFrames.size()) + 1);
    EXPECT_EQ(waits, rounds);
}

}  // namespace
