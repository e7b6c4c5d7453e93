/*
 * Runs the built game as a separate process and judges it from outside, by exit status, output and
 * the files it leaves. Most tests pass RunHalves a string of flags and a scratch folder, against
 * which relative names such as "prefs" and "script" resolve. Two start the process themselves: one
 * through a shell that limits file size, one with fork so that it can send a signal. The exit
 * statuses checked are 0 for a run that went well, 2 for a refused command line or script and 1
 * for a screenshot that could not be written. The InputScript tests at the end call the script
 * parser directly, without a process.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <tuple>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "engine/run/Preferences.h"

#include "engine/ui/InputEvents.h"
#include "tests/RunBinary.h"

namespace {

using testing_support::RunHalves;
using testing_support::Scratch;

// Gives each test a scratch folder named after it and removes it at the end. Tests that put files
// there before a run create the folder themselves.
class CommandLineTest : public testing::Test {
  protected:
    std::filesystem::path dir =
        Scratch(testing::UnitTest::GetInstance()->current_test_info()->name());
    ~CommandLineTest() override { std::filesystem::remove_all(dir); }
};

TEST_F(CommandLineTest, BadFlagsExitTwoWithAMessageAndTheUsage) {
    // Flags, then a fragment the error must contain. Several pairs sit right at a limit: a
    // screenshot at frame 5 of a 5-frame run is already too late, and a party of 1 or 5 lies just
    // outside 2 to 4.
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
        {"--headless --frames 5 --input .", "cannot read input script '.' (it is a folder)"},
        {"--headless --frames 5 --input /dev/zero", "(it is not a regular file)"},
        {"--headless --frames 5 --input /proc/self/mem", "cannot read input script"},
        {"--headless --frames 5 --input huge", "(it is larger than 16 MiB)"},
        {"--frames 99999999999999999999999", "--frames takes a whole number of at most"},
        {"--fps 99999999999", "--fps takes a whole number of at most 2147483647"},
        {"--at-frame 3", "--at-frame goes with --screenshot"},
        {"--headless --frames 5 --screenshot x.png --at-frame 5", "--at-frame must come before"},
        {"--headless --frames 1 --prefs ''", "--prefs needs a file name"},
        {"--size 1280", "--size takes WIDTHxHEIGHT"},
        {"--size 0x720", "--size takes WIDTHxHEIGHT"},
        {"--size 99999x720", "--size takes WIDTHxHEIGHT in pixels, each 1 to 16384"},
        {"--size 1280x720x3", "--size takes WIDTHxHEIGHT"},
        {"--safe-area 40,0,40", "--safe-area takes LEFT,TOP,RIGHT,BOTTOM"},
        {"--safe-area 40,0,40,-2", "--safe-area takes LEFT,TOP,RIGHT,BOTTOM"},
        {"--safe-area 40,,40,2", "--safe-area takes LEFT,TOP,RIGHT,BOTTOM"},
        {"--party 5", "--party takes 2, 3 or 4, got '5'"},
        {"--party 1", "--party takes 2, 3 or 4, got '1'"},
        {"--party three", "--party takes 2, 3 or 4, got 'three'"},
        {"--party", "--party needs a value"},
        {"--party 3 --scene 1", "--party chooses its own games; leave out --scene"},
    };
    // The folder must exist before "huge" is created in it. In the call below, the left side of
    // the comma creates the empty file and the right side yields its path, which is then stretched
    // to 17 MiB, one above the limit.
    std::filesystem::create_directories(dir);
    // Sparse: a script that big takes no room.
    std::filesystem::resize_file((std::ofstream(dir / "huge") << "", dir / "huge"),
                                 17 * 1024 * 1024);
    for (const auto& c : cases) {
        SCOPED_TRACE(c[0]);
        const auto r = RunHalves(c[0], dir);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find(c[1]), std::string::npos) << r.err;
        // Errors go to stderr alone, so a caller that reads stdout gets nothing from a refused
        // run.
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
    // rfind with position 0 can match only at the very start, so this means "begins with". The
    // same idiom is used for other outputs below.
    EXPECT_EQ(version.out.rfind("halves ", 0), 0u);
}

TEST_F(CommandLineTest, AMalformedInputScriptNamesItsLine) {
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "script") << "# a comment\n10 down 1 0.5 0.5\n\n12 wiggle 1\n";
    const auto r = RunHalves("--headless --frames 5 --input script", dir);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("line 4: unknown event 'wiggle'"), std::string::npos) << r.err;
}

TEST_F(CommandLineTest, AHeadlessRunReplaysTheSameTraceWithTheSameSeed) {
    const std::string args = "--headless --frames 400 --trace --seed 7 --prefs prefs";
    const auto first = RunHalves(args, dir);
    // The first run may have stored preferences, so they are removed to let the second start from
    // the same state.
    std::filesystem::remove(dir / "prefs");
    const auto second = RunHalves(args, dir);
    EXPECT_EQ(first.status, 0);
    EXPECT_EQ(first.out, second.out);
    // The seed must open the trace, so that a saved trace tells how to run it again.
    EXPECT_EQ(first.out.rfind("0 seed 7\n", 0), 0u) << first.out;
    EXPECT_NE(first.out.find(" scene 0\n"), std::string::npos);
    const auto other = RunHalves("--headless --frames 400 --trace --seed 8 --prefs prefs", dir);
    EXPECT_NE(first.out, other.out);
}

TEST_F(CommandLineTest, AScreenshotThatCannotBeWrittenWholeExitsOneAndLeavesNoPart) {
    struct Case {
        const char* name;
        const char* limits;  // shell commands before the run
        const char* target;
    };
    const Case cases[] = {
        {"a device that is full", "", "/dev/full"},
        // Files may grow to 16 KiB only, far less than the picture: a disk that fills up.
        {"a disk that fills up", "trap '' XFSZ; ulimit -f 16;", "shot.png"},
    };
    std::filesystem::create_directories(dir);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The limits apply in a subshell and exec puts the game in its place, so they hold for the
        // game itself. Ignoring XFSZ carries over exec: a write past the limit then fails with an
        // error the game can report, where the signal would have killed it.
        const std::string command = "cd '" + dir.string() + "' && (" + c.limits +
                                    " SDL_AUDIODRIVER=dummy exec '" + HALVES_BINARY +
                                    "' --headless --prefs prefs --screenshot " + c.target +
                                    " --at-frame 2) >stdout 2>stderr";
        const int raw = std::system(command.c_str());
        // system() returns a raw wait status; the exit code can be read from it only if the
        // process ended by itself.
        ASSERT_TRUE(WIFEXITED(raw));
        EXPECT_EQ(WEXITSTATUS(raw), 1);
        EXPECT_NE(testing_support::Slurp(dir / "stderr").find("cannot write screenshot"),
                  std::string::npos);
        // Matches by the beginning "shot" rather than the full name, so a temporary such as
        // "shot.png.tmp" would be found as well.
        std::vector<std::string> left;
        for (const auto& entry : std::filesystem::directory_iterator(dir))
            if (entry.path().filename().string().rfind("shot", 0) == 0)
                left.push_back(entry.path().filename().string());
        EXPECT_TRUE(left.empty()) << testing::PrintToString(left);
    }
}

TEST_F(CommandLineTest, ScriptsCannotPressButtonsThatAreNotOnScreen) {
    struct Case {
        const char* scene;
        const char* button;
        const char* untouched;  // a trace line that the press would have caused
    };
    const Case cases[] = {
        {"1", "ReplayButton", " sound menu PlayRestart"},
        {"0", "LanguageButton", " log preferences"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        std::filesystem::create_directories(dir);
        // The click is set for frame 150, and the trace must then hold the refusal with that same
        // frame number.
        std::ofstream(dir / "script") << "150 click " << c.button << "\n";
        std::filesystem::remove(dir / "prefs");
        const auto r = RunHalves(std::string("--headless --frames 300 --trace --seed 2 --autoplay "
                                             "both --prefs prefs --input script --scene ") +
                                     c.scene,
                                 dir);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_NE(r.out.find(std::string("150 log input: '") + c.button +
                             "' is not within reach; click ignored\n"),
                  std::string::npos)
            << r.out;
        EXPECT_EQ(r.out.find(c.untouched), std::string::npos) << r.out;
        // The file was removed before the run, so its absence now shows that nothing was saved,
        // neither by the click nor by anything else.
        EXPECT_FALSE(std::filesystem::exists(dir / "prefs"));
    }
}

TEST_F(CommandLineTest, WhatReadingThePreferencesSaysReachesTheTrace) {
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "prefs") << "music = 0\n%%% damaged\n";
    const auto r = RunHalves("--headless --frames 2 --trace --seed 3 --prefs prefs", dir);
    EXPECT_EQ(r.status, 0);
    // Matched from the very start of the output: the complaint about the file must come directly
    // after the seed, both on frame 0.
    EXPECT_EQ(r.out.rfind("0 seed 3\n0 log preferences: prefs is damaged", 0), 0u) << r.out;
}

// Less motion asked for: the shake starts off, but a choice the player already made stands.
TEST_F(CommandLineTest, ReducedMotionStoresNoShakeOnlyWhereThePlayerChoseNothing) {
    struct Case {
        const char* stored;  // the file before, "" for none
        const char* flags;
        const char* after;  // what the file says of the shake, "" for nothing
    };
    // Without a file, or with one that does not mention the shake, the flag stores 0; a stored 1
    // stays 1. The last case shows that a plain run writes nothing about the shake.
    const Case cases[] = {
        {"", "--reduced-motion", "cameraShake = 0"},
        {"cameraShake = 1\n", "--reduced-motion", "cameraShake = 1"},
        {"music = 0\n", "--reduced-motion", "cameraShake = 0"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.stored) + " " + c.flags);
        // Clears the previous case's file, so that an empty "stored" really means there is none.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        if (*c.stored) std::ofstream(dir / "prefs") << c.stored;
        const auto r =
            RunHalves(std::string("--headless --frames 2 --prefs prefs ") + c.flags, dir);
        EXPECT_EQ(r.status, 0) << r.err;
        const std::string kept = testing_support::Slurp(dir / "prefs");
        if (*c.after)
            EXPECT_NE(kept.find(c.after), std::string::npos) << kept;
        else
            EXPECT_EQ(kept.find("cameraShake"), std::string::npos) << kept;
    }
}

TEST_F(CommandLineTest, AHeadlessFrameLastsOneOverFpsEvenAtFewFramesASecond) {
    // The fruit-match timer ends the game after the same time at any frame rate.
    double seconds[2] = {};
    // A frame lasts half a second at 2 and a twentieth at 20, so the same game takes ten times as
    // many frames in the second run.
    const int fps[2] = {2, 20};
    for (int i = 0; i < 2; ++i) {
        std::filesystem::create_directories(dir);
        // Written anew for each run, so both start with the same preferences.
        std::ofstream(dir / "prefs") << "helpMenus = 0\n";
        const auto r = RunHalves(
            "--headless --scene 4 --autoplay both --trace --seed 3 --frames "
            "4000 --prefs prefs --fps " +
                std::to_string(fps[i]),
            dir);
        const auto winner = r.out.find(" winner ");
        ASSERT_NE(winner, std::string::npos) << r.out.substr(0, 400);
        // Finds the start of the line that names the winner. That line begins with its frame
        // number, which stod reads up to the space; divided by the rate it gives seconds, so frame
        // 120 at 2 and frame 1200 at 20 both mean 60.
        const auto lineStart = r.out.rfind('\n', winner);
        seconds[i] = std::stod(r.out.substr(lineStart + 1)) / fps[i];
    }
    // The allowed 1.5 seconds are three frames at the slow rate.
    EXPECT_NEAR(seconds[0], seconds[1], 1.5);
}

// The run stops at the end of its frame: the trace so far is out, the preferences are whole.
class StopSignal : public testing::TestWithParam<std::tuple<int, bool>> {};

// Runs with each signal both windowed and headless. It forks the game, waits until its trace shows
// the scene, sends the signal and then examines what the process left behind.
TEST_P(StopSignal, EndsTheRunCleanlyWithTheTraceAndThePreferences) {
    const auto [signal, windowed] = GetParam();
    // This test is not built on the folder fixture, so it names a folder per combination and
    // removes it itself at the end.
    const auto dir =
        Scratch("signal-" + std::to_string(signal) + (windowed ? "-windowed" : "-headless"));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "prefs") << "lang = \"fr\"\nhelpMenus = 0\n";
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child must end in execl or _exit: returning from here would run the rest of the test
    // suite a second time. The codes 99 and 98 tell a failed chdir from a failed start.
    if (child == 0) {
        if (::chdir(dir.c_str()) != 0) ::_exit(99);
        ::freopen("stdout", "w", stdout);
        ::freopen("stderr", "w", stderr);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
        // Software drawing keeps the system's graphics driver, and its leaks, out of the run.
        ::setenv("SDL_RENDER_DRIVER", "software", 1);
        ::setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
        // Neither command gives --frames, so the run has no set length and is still going when the
        // signal arrives.
        if (windowed)
            ::execl(HALVES_BINARY, HALVES_BINARY, "--trace", "--scene", "1", "--autoplay", "both",
                    "--prefs", "prefs", nullptr);
        else
            ::execl(HALVES_BINARY, HALVES_BINARY, "--headless", "--fps", "1", "--trace", "--scene",
                    "1", "--autoplay", "both", "--prefs", "prefs", nullptr);
        ::_exit(98);
    }
    // Until the game is on: it has traced lines that sit in no buffer.
    for (int i = 0;
         i < 6000 && testing_support::Slurp(dir / "stdout").find(" scene 1\n") == std::string::npos;
         ++i)
        ::usleep(10000);
    ::kill(child, signal);
    int status = -1;
    ::waitpid(child, &status, 0);
    // Read after waitpid, when the process has ended and can add nothing more.
    const std::string out = testing_support::Slurp(dir / "stdout");
    // A signal left to its default action would kill the process and make this false. Leaving by
    // itself shows that the game handled the signal.
    ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_NE(out.find(" scene 1\n"), std::string::npos) << out.substr(0, 400);
    EXPECT_NE(out.find(signal == SIGINT ? " log stopped by SIGINT\n" : " log stopped by SIGTERM\n"),
              std::string::npos)
        << out.substr(out.size() > 400 ? out.size() - 400 : 0);
    // Opening the file through the real reader shows that it is still whole and kept the language
    // written before the run.
    engine::Preferences prefs(dir / "prefs");
    EXPECT_EQ(prefs.GetString("lang"), "fr");
    std::filesystem::remove_all(dir);
}

// Two signals times two modes give four tests, with names such as SIGTERMHeadless.
INSTANTIATE_TEST_SUITE_P(Runs, StopSignal,
                         testing::Combine(testing::Values(SIGTERM, SIGINT), testing::Bool()),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param) == SIGINT ? "SIGINT"
                                                                                  : "SIGTERM") +
                                    (std::get<1>(info.param) ? "Windowed" : "Headless");
                         });

TEST(InputScript, EventsAndErrors) {
    std::vector<engine::ScriptedInput> events;
    std::string error;
    // Each line starts with its frame number, 0 to 7, which here equals the index of its event.
    // The coordinates include the limits 0 and 1, and the comment after "move" has to be dropped.
    ASSERT_TRUE(engine::ParseInputScript(
        "0 down 3 0.25 1\n1 move 3 0 0 # drag\n2 up 3\n3 key Left_Shift down\n4 press PauseButton\n"
        "5 release PauseButton\n6 click ReplayButton\n7 focus lost",
        events, error))
        << error;
    ASSERT_EQ(events.size(), 8u);
    EXPECT_EQ(events[7].event.kind, engine::InputEvent::Kind::FocusLost);
    EXPECT_EQ(events[0].event.finger, 3);
    EXPECT_FLOAT_EQ(events[0].event.x, 0.25f);
    EXPECT_EQ(events[3].event.kind, engine::InputEvent::Kind::KeyDown);
    // Spaces separate the words of a script, so a key name with a space is written with an
    // underscore and turned back by the parser.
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

// Found by fuzzing: a message once quoted a whole 100 KiB word, bytes and all.
TEST(InputScript, ErrorsQuoteOnlyTheStartOfAWordWithOddBytesSpelledOut) {
    // The expected quote of 32 bytes, each spelled as the four characters \x85. The limit counts
    // bytes of the script, so the quote itself grows to 128 characters.
    std::string spelled;
    for (int i = 0; i < 32; ++i)
        spelled += "\\x85";
    // The first word has 100001 bytes and is cut after 32 with "..." added. The second has 8, so
    // it is quoted whole with its two odd bytes spelled out. The third is cut after 32 of its 50
    // digits, which need no spelling.
    const struct {
        std::string script, error;
    } cases[] = {
        {std::string(100000, '\x85') + "\x7f",
         "line 1: expected a frame number, got '" + spelled + "...'"},
        {"1 wiggle\x01\xff", "line 1: unknown event 'wiggle\\x01\\xff'"},
        {"2 up " + std::string(50, '9'), "line 1: bad finger id '" + std::string(32, '9') + "...'"},
    };
    for (const auto& c : cases) {
        std::vector<engine::ScriptedInput> events;
        std::string error;
        EXPECT_FALSE(engine::ParseInputScript(c.script, events, error));
        // Compares the whole message, unlike the test above, so nothing may follow the shortened
        // word.
        EXPECT_EQ(error, c.error);
    }
}

}  // namespace
