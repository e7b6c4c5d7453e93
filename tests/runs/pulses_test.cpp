// What the players feel, through the real binary's trace: a short pulse for each player's own
// goal, kill, hit or point, a long one for the winner, and none once the setting is off or for
// the side the computer plays.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "shell/Scene.h"
#include "tests/RunBinary.h"

namespace {

using shell::Index;
using shell::Scene;
using testing_support::ReadTrace;
using testing_support::RunHalves;
using testing_support::Scratch;
using testing_support::TraceLine;

// Anything but "left" gives "left", so callers must pass one of the two side names.
std::string Other(const std::string& side) {
    return side == "left" ? "right" : "left";
}

struct PulseCase {
    const char* name;
    Scene scene;
};

// GoogleTest finds this overload by argument-dependent lookup and shows the name in failure
// messages.
void PrintTo(const PulseCase& c, std::ostream* out) {
    *out << c.name;
}

// "<frame> <side> short|long" for every pulse the game's events call for.
std::vector<std::string> ExpectedPulses(const std::vector<TraceLine>& trace) {
    // Kept in trace order and compared whole, so a pulse that is missing, extra, out of order or a
    // frame late fails the test.
    std::vector<std::string> pulses;
    std::map<std::string, int> scores = {{"left", 0}, {"right", 0}};
    for (const TraceLine& line : trace) {
        const std::string at = std::to_string(line.frame) + " ";
        // With no space in the details, find gives npos and substr keeps the whole text, so a bare
        // "left" works too.
        const std::string side = line.details.substr(0, line.details.find(' '));
        if (line.kind == "point") pulses.push_back(at + side + " short");
        // The kill and the hit are the other player's.
        if (line.kind == "kill" || line.kind == "hit")
            pulses.push_back(at + Other(side) + " short");
        // A score line carries the new total, not the gain. For "left 3" the number starts at
        // index 5; a rise from 2 to 3 pulses, while a drop to 1 does not but is stored, so a later
        // 2 pulses again.
        if (line.kind == "score") {
            const int score = std::stoi(line.details.substr(side.size() + 1));
            if (score > scores[side]) pulses.push_back(at + side + " short");
            scores[side] = score;
        }
        // A tie gives both sides a long pulse, left first.
        if (line.kind == "winner")
            for (const std::string each : {"left", "right"})
                if (line.details == each || line.details == "tie")
                    pulses.push_back(at + each + " long");
    }
    return pulses;
}

std::vector<std::string> Pulses(const std::vector<TraceLine>& trace) {
    std::vector<std::string> pulses;
    for (const TraceLine& line : trace)
        if (line.kind == "pulse") pulses.push_back(std::to_string(line.frame) + " " + line.details);
    return pulses;
}

class GamePulses : public testing::TestWithParam<PulseCase> {
  protected:
    // Both players press their keys at their own pace through a whole game.
    std::vector<TraceLine> Play(const std::string& prefs, const std::string& extra = "") {
        const auto dir = Scratch(std::string("pulses-") + GetParam().name);
        std::filesystem::create_directories(dir);
        std::ofstream script(dir / "script");
        // The panel has to be closed before the first keys at frame 300, since an open one pauses
        // the game.
        script << "200 click HelpCloseButton\n";
        // The periods 37 and 53 share no factor, so the two players' presses keep shifting against
        // each other and coincide only every 1961 frames. Each key is released well before its
        // next press.
        for (int f = 300; f < 8000; f += 37)
            script << f << " key A down\n" << f + 10 << " key A up\n";
        for (int f = 300; f < 8000; f += 53)
            script << f << " key L down\n" << f + 12 << " key L up\n";
        // Flushes the script to disk before the binary reads it.
        script.close();
        std::ofstream(dir / "prefs") << prefs;
        const auto r =
            RunHalves("--headless --frames 8000 --trace --seed 2 --prefs prefs --scene " +
                          std::to_string(Index(GetParam().scene)) + " --input script " + extra,
                      dir);
        // An ASSERT cannot be used in a function that returns a value; this way the directory is
        // also removed after a failed run.
        EXPECT_EQ(r.status, 0) << r.err;
        std::filesystem::remove_all(dir);
        return ReadTrace(r.out);
    }
};

TEST_P(GamePulses, EachOwnGoalHitKillOrPointPulsesShortAndTheWinLong) {
    const std::vector<TraceLine> trace = Play("");
    const std::vector<std::string> expected = ExpectedPulses(trace);
    // Without this, two empty lists would match and prove nothing.
    ASSERT_GE(expected.size(), 4u) << "too little happened to tell";
    EXPECT_EQ(Pulses(trace), expected);
}

TEST_P(GamePulses, NothingPulsesWithVibrationOff) {
    const std::vector<TraceLine> trace = Play("vibration = 0\n");
    // Counts the game's events rather than the pulses, which shows that there was something to
    // feel.
    EXPECT_GE(ExpectedPulses(trace).size(), 4u) << "too little happened to tell";
    EXPECT_EQ(Pulses(trace), std::vector<std::string>{});
}

TEST_P(GamePulses, TheComputersSideFeelsNothing) {
    const std::vector<TraceLine> trace = Play("", "--autoplay right");
    std::vector<std::string> expected;
    // The spaces match the side as a whole word, as in "412 left short".
    for (const std::string& pulse : ExpectedPulses(trace))
        if (pulse.find(" left ") != std::string::npos) expected.push_back(pulse);
    EXPECT_EQ(Pulses(trace), expected);
}

INSTANTIATE_TEST_SUITE_P(Runs, GamePulses,
                         testing::Values(PulseCase{"PaddleBall", Scene::PaddleBall},
                                         PulseCase{"Starship", Scene::Starship},
                                         PulseCase{"Shootout", Scene::Shootout},
                                         PulseCase{"FruitMatch", Scene::FruitMatch}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
