/*
 * Plays scripted input into headless runs of the game and checks the order of scene changes,
 * pauses, winners, focus changes and menu sounds that come out. Each test writes its input into a
 * scratch directory of its own, runs the program there with a fixed seed, and reads the trace from
 * its output. Flow cuts that trace down to the lines that matter, and the result must equal a
 * whole expected list. The scripts are timed in frames, so a step has to finish before the next
 * click or key is due.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "shell/Scene.h"
#include "tests/RunBinary.h"

namespace {

using shell::Index;
using shell::Scene;

using testing_support::RunHalves;
using testing_support::Scratch;

// Trace lines without frame numbers, of the kinds that tell the flow.
std::vector<std::string> Flow(const std::string& trace) {
    // Frame numbers are dropped, so an event may come a few frames earlier or later without
    // failing a test; only the order counts. The rfind call at position 0 is a prefix test: "menu
    // clickPause" is kept, while a sound whose details start otherwise is left out.
    std::vector<std::string> flow;
    for (const auto& [frame, kind, details] : testing_support::ReadTrace(trace)) {
        if (kind == "scene" || kind == "pause" || kind == "winner" || kind == "focus" ||
            (kind == "sound" && details.rfind("menu", 0) == 0))
            flow.push_back(kind + " " + details);
    }
    return flow;
}

// The button name serves three times: as the click target in the script, as the test's name and as
// the text printed on failure.
struct FlowCase {
    Scene scene;
    const char* button;
    bool placeholder;  // the game ends by a result button
};

// A failing case names itself rather than printing its bytes.
void PrintTo(const FlowCase& c, std::ostream* out) {
    *out << c.button;
}

class SceneFlow : public testing::TestWithParam<FlowCase> {};

TEST_P(SceneFlow, FromTheMenuThroughHelpPauseWinReplayAndBack) {
    const FlowCase c = GetParam();
    // The scene's index goes into the directory name, so the cases don't overwrite each other's
    // script.
    const auto dir = Scratch(std::string("flow-") + std::to_string(Index(c.scene)));
    std::filesystem::create_directories(dir);
    std::ofstream script(dir / "script");
    // Fades take about 31 frames and slides about 48: leave each step 70 frames.
    script << "60 click " << c.button << "\n"
           << "200 click HelpCloseButton\n"
           << "280 click PauseButton\n"
           << "360 click ResumeButton\n";
    if (c.placeholder) {
        script << "440 click LeftWinsButton\n"
               << "520 click ReplayButton\n"
               << "660 click HelpCloseButton\n"
               << "740 click RightWinsButton\n"
               << "820 click WinMainMenuButton\n";
    } else {
        script << "440 click PauseButton\n"
               << "520 click PauseMainMenuButton\n";
    }
    // Closing flushes the script to disk; without it the program could read a file that is still
    // empty or cut short.
    script.close();
    const auto r =
        RunHalves("--headless --frames 960 --trace --seed 5 --prefs prefs --input script", dir);
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string s = std::to_string(Index(c.scene));
    // Two pause rounds come first in every case: the one the help panel makes by itself, closed at
    // frame 200, and the one clicked at 280 and 360.
    std::vector<std::string> expected = {
        "scene 0",
        "scene " + s,
        // the help panel slides in and pauses, then is closed
        "sound menu clickPause",
        "pause on",
        "sound menu clickResume",
        "pause off",
        // pause and resume
        "sound menu clickPause",
        "pause on",
        "sound menu clickResume",
        "pause off",
    };
    if (c.placeholder) {
        // The bare "scene " entry gets the tested scene's index added, so with index 1 it becomes
        // "scene 1". The new scene is expected before "pause off".
        for (const char* line :
             {"winner left", "sound menu clickPause", "pause on", "sound menu PlayRestart",
              "pause off", "scene ", "sound menu clickPause", "pause on", "sound menu clickResume",
              "pause off", "winner right", "sound menu clickPause", "pause on", "sound menu Quit",
              "scene 0", "pause off"})
            expected.push_back(std::string(line) == "scene " ? "scene " + s : line);
    } else {
        for (const char* line :
             {"sound menu clickPause", "pause on", "sound menu Quit", "scene 0", "pause off"})
            expected.push_back(line);
    }
    const auto flow = Flow(r.out);
    EXPECT_EQ(flow, expected) << r.out;
    std::filesystem::remove_all(dir);
}

// GoogleTest needs unique test names of plain letters and digits, which these button names are.
INSTANTIATE_TEST_SUITE_P(EveryGame, SceneFlow,
                         testing::Values(FlowCase{Scene::PaddleBall, "PaddleBallButton", false},
                                         FlowCase{Scene::Starship, "StarshipButton", false},
                                         FlowCase{Scene::Shootout, "ShootOutButton", false},
                                         FlowCase{Scene::FruitMatch, "FruitMatchButton", false}),
                         [](const auto& info) { return std::string(info.param.button); });

}  // namespace

namespace {

TEST(FocusFlow, LookingAwayPausesTheGameOnce) {
    const auto dir = Scratch("focus-flow");
    std::filesystem::create_directories(dir);
    // Help is turned off so that the first pause in the trace comes from losing focus. Both
    // unnamed streams close at the end of their statements, before the run starts.
    std::ofstream(dir / "prefs") << "helpMenus = 0\n";
    // Once in play, then again while the pause panel is in.
    std::ofstream(dir / "script") << "60 focus lost\n120 focus lost\n";
    const auto r = RunHalves(
        "--headless --scene 1 --frames 160 --trace --seed 5 --prefs prefs --input script", dir);
    ASSERT_EQ(r.status, 0) << r.err;
    // The second loss, at frame 120, must add its own focus line but no second sound or pause.
    EXPECT_EQ(Flow(r.out),
              (std::vector<std::string>{"scene 1", "focus lost", "sound menu clickPause",
                                        "pause on", "focus lost"}))
        << r.out;
    std::filesystem::remove_all(dir);
}

TEST(KeyboardFlow, EscapeOpensThePausePanelAndGoesBack) {
    const auto dir = Scratch("keyboard-flow");
    std::filesystem::create_directories(dir);
    // The help panel is in after about 48 frames; keys reach only buttons on screen.
    std::ofstream(dir / "script") << "80 key Escape down\n81 key Escape up\n"     // closes the help
                                  << "160 key Escape down\n161 key Escape up\n"   // pause
                                  << "240 key Escape down\n241 key Escape up\n";  // resume
    const auto r = RunHalves(
        "--headless --scene 2 --frames 300 --trace --seed 5 --prefs prefs --input script", dir);
    ASSERT_EQ(r.status, 0) << r.err;
    // Three key presses give four changes, because the first pause comes from the help panel and
    // needs no key.
    EXPECT_EQ(Flow(r.out), (std::vector<std::string>{"scene 2", "sound menu clickPause", "pause on",
                                                     "sound menu clickResume", "pause off",
                                                     "sound menu clickPause", "pause on",
                                                     "sound menu clickResume", "pause off"}))
        << r.out;
    std::filesystem::remove_all(dir);
}

}  // namespace
