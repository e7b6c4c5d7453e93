/*
 * Runs the built program with various flags and checks its exit status and what it writes to each
 * output, then tests the input script parser directly. Bad flags and bad scripts must end with
 * status 2 and a message on the error output. A headless run must give the same trace again for
 * the same seed. Each command line test works in a directory of its own, named after the test and
 * removed when it ends.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/InputEvents.h"
#include "tests/RunBinary.h"

namespace {

using testing_support::RunHalves;
using testing_support::Scratch;

class CommandLineTest : public testing::Test {
  protected:
    // Named after the running test, so tests run side by side do not touch each other's files.
    std::filesystem::path dir =
        Scratch(testing::UnitTest::GetInstance()->current_test_info()->name());
    // Runs after a failed test too. Removing a directory that does not exist is not an error.
    ~CommandLineTest() override { std::filesystem::remove_all(dir); }
};

TEST_F(CommandLineTest, BadFlagsExitTwoWithAMessageAndTheUsage) {
    // Each pair holds the flags and a part of the message they must bring. The last one tests the
    // boundary: frame 5 of a run of 5 frames is already too late.
    const char* cases[][2] = {
        {"--bogus", "unknown option '--bogus'"},
        {"--frames", "--frames needs a value"},
        {"--frames ten", "--frames needs a whole number"},
        {"--frames -3", "--frames needs a whole number"},
        {"--fps 0", "--fps needs a whole number of at least 1"},
        {"--seed 12x", "--seed needs a whole number"},
        {"--scene 99 --headless --frames 1", "there is no scene 99"},
        {"--autoplay middle", "--autoplay takes left, right or both"},
        {"--input /nonexistent/script", "cannot read input script"},
        {"--at-frame 3", "--at-frame goes with --screenshot"},
        {"--headless --frames 5 --screenshot x.png --at-frame 5", "--at-frame must come before"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c[0]);
        const auto r = RunHalves(c[0], dir);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find(c[1]), std::string::npos) << r.err;
        EXPECT_TRUE(r.out.empty());
    }
    EXPECT_NE(RunHalves("--bogus", dir).err.find("usage: halves"), std::string::npos);
}

TEST_F(CommandLineTest, HelpAndVersionExitZero) {
    const auto help = RunHalves("--help", dir);
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("--headless"), std::string::npos);
    const auto version = RunHalves("--version", dir);
    EXPECT_EQ(version.status, 0);
    // Searching backwards from position 0 can only match at the very start, so this tests for a
    // prefix.
    EXPECT_EQ(version.out.rfind("halves ", 0), 0u);
}

TEST_F(CommandLineTest, AMalformedInputScriptNamesItsLine) {
    // The script has to be in place before the program starts, so the directory is made here.
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "script") << "# a comment\n10 down 1 0.5 0.5\n\n12 wiggle 1\n";
    const auto r = RunHalves("--headless --frames 5 --input script", dir);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("line 4: unknown event 'wiggle'"), std::string::npos) << r.err;
}

TEST_F(CommandLineTest, AHeadlessRunReplaysTheSameTraceWithTheSameSeed) {
    const std::string args = "--headless --frames 400 --trace --seed 7 --prefs prefs";
    const auto first = RunHalves(args, dir);
    // Without this the second run would start from the preferences file the first may have left,
    // and the traces could differ for a reason other than the seed.
    std::filesystem::remove(dir / "prefs");
    const auto second = RunHalves(args, dir);
    EXPECT_EQ(first.status, 0);
    EXPECT_EQ(first.out, second.out);
    EXPECT_EQ(first.out.rfind("0 seed 7\n", 0), 0u) << first.out;
    EXPECT_NE(first.out.find(" scene 0\n"), std::string::npos);
    const auto other = RunHalves("--headless --frames 400 --trace --seed 8 --prefs prefs", dir);
    EXPECT_NE(first.out, other.out);
}

TEST(InputScript, EventsAndErrors) {
    std::vector<engine::ScriptedInput> events;
    std::string error;
    ASSERT_TRUE(engine::ParseInputScript(
        "0 down 3 0.25 1\n1 move 3 0 0 # drag\n2 up 3\n3 key Left_Shift down\n4 press PauseButton\n"
        "5 release PauseButton\n6 click ReplayButton\n7 focus lost",
        events, error))
        << error;
    // An assert, because the checks below index up to events[7].
    ASSERT_EQ(events.size(), 8u);
    EXPECT_EQ(events[7].event.kind, engine::InputEvent::Kind::FocusLost);
    EXPECT_EQ(events[0].event.finger, 3);
    EXPECT_FLOAT_EQ(events[0].event.x, 0.25f);
    EXPECT_EQ(events[3].event.kind, engine::InputEvent::Kind::KeyDown);
    // Words in a script are split at spaces, so a key name writes its space as an underscore and
    // the parser turns it back.
    EXPECT_EQ(events[3].event.name, "Left Shift");
    EXPECT_EQ(events[6].event.name, "ReplayButton");
    const char* bad[][2] = {
        {"x down 1 0 0", "line 1: expected a frame number"},
        {"1 down 1 0.5", "line 1: down takes ID X Y"},
        {"\n1 down 1 1.5 0", "line 2: X and Y must be numbers from 0 to 1"},
        {"1 key A sideways", "line 1: key takes NAME down|up"},
        {"1 click", "line 1: click takes NAME"},
        {"7", "line 1: missing event"},
        {"1 focus gained", "line 1: focus takes lost"},
    };
    for (const auto& b : bad) {
        events.clear();
        EXPECT_FALSE(engine::ParseInputScript(b[0], events, error)) << b[0];
        EXPECT_EQ(error.rfind(b[1], 0), 0u) << error;
    }
}

}  // namespace
