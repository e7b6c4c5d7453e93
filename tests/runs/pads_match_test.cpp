// Whole games played with two gamepads through the real binary's input scripts.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "tests/RunBinary.h"

namespace {

using testing_support::ReadTrace;
using testing_support::RunHalves;
using testing_support::Scratch;
using testing_support::TraceLine;

long FirstFrame(const std::vector<TraceLine>& trace, const std::string& kind,
                const std::string& details, long after = -1) {
    for (const TraceLine& line : trace)
        if (line.frame > after && line.kind == kind && line.details == details) return line.frame;
    return -1;
}

int Count(const std::vector<TraceLine>& trace, const std::string& kind, const std::string& prefix) {
    int count = 0;
    for (const TraceLine& line : trace)
        count += line.kind == kind && line.details.rfind(prefix, 0) == 0;
    return count;
}

// Two pads play a shoot-out from the main menu: the left fires with x, the right with its
// trigger. Halfway the right pad is pulled out, which pauses the game; the left pad resumes it
// from the pause panel, the right pad comes back and the match goes on to its end.
TEST(PadMatch, TwoPadsPlayAShootOutThroughAPadPulledOutAndBack) {
    const auto dir = Scratch("pad-match");
    std::filesystem::create_directories(dir);
    std::ofstream script(dir / "script");
    script << "1 pad 30 connected\n"
              "1 pad 40 connected\n"
              // Once the menu has faded in, the first press shows the focus on the first
              // tile; three to the right (past the starship and the party) is the shoot-out.
              "60 pad 30 dpright down\n61 pad 30 dpright up\n"
              "64 pad 30 dpright down\n65 pad 30 dpright up\n"
              "68 pad 30 dpright down\n69 pad 30 dpright up\n"
              "72 pad 30 dpright down\n73 pad 30 dpright up\n"
              "76 pad 30 a down\n77 pad 30 a up\n"
              // Help panel: its one button.
              "250 pad 40 a down\n251 pad 40 a up\n";
    const long pulled = 1500, resumed = 1600, back = 1700;
    for (long f = 350; f < 9000; f += 40) {
        if (f > pulled - 60 && f < back + 40) continue;
        script << f << " pad 30 x down\n" << f + 3 << " pad 30 x up\n";
        script << f + 17 << " pad 40 righttrigger down\n" << f + 21 << " pad 40 righttrigger up\n";
    }
    script << pulled - 10 << " pad 40 righttrigger down\n"
           << pulled << " pad 40 removed\n"
           << resumed << " pad 30 a down\n"
           << resumed + 1 << " pad 30 a up\n"
           << back << " pad 40 connected\n";
    script.close();
    const auto r =
        RunHalves("--headless --frames 9000 --trace --seed 11 --prefs prefs --input script", dir);
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<TraceLine> trace = ReadTrace(r.out);
    EXPECT_EQ(FirstFrame(trace, "pad", "left connected"), 1);
    EXPECT_EQ(FirstFrame(trace, "pad", "right connected"), 1);
    EXPECT_GT(FirstFrame(trace, "scene", "3"), 0) << "the shoot-out tile was not pressed";
    EXPECT_GT(Count(trace, "shot", "left"), 3);
    EXPECT_GT(Count(trace, "shot", "right"), 3);
    // Pulled out while its trigger is held: the game pauses at once.
    EXPECT_EQ(FirstFrame(trace, "pad", "right removed"), pulled);
    EXPECT_EQ(FirstFrame(trace, "pause", "on", pulled - 1), pulled);
    EXPECT_GT(FirstFrame(trace, "pause", "off", pulled), resumed);
    EXPECT_EQ(FirstFrame(trace, "pad", "right connected", pulled), back);
    // The right pad plays again once back.
    bool rightShotAfter = false;
    for (const TraceLine& line : trace)
        rightShotAfter |=
            line.frame > back && line.kind == "shot" && line.details.rfind("right", 0) == 0;
    EXPECT_TRUE(rightShotAfter);
    EXPECT_EQ(Count(trace, "winner", ""), 1)
        << r.out.substr(r.out.size() > 2000 ? r.out.size() - 2000 : 0);
    std::filesystem::remove_all(dir);
}

// Three restless pads, plugged in and pulled out at random while their buttons are pressed
// all over every screen: the game goes through menus and games and never crashes, and every
// seat it gives is left again before it is given once more.
TEST(PadMatch, RandomPadsComingAndGoingNeverCrash) {
    const char* buttons[] = {"a",     "b",      "x",        "y",           "start",
                             "dpup",  "dpdown", "dpleft",   "dpright",     "back",
                             "guide", "misc1",  "touchpad", "lefttrigger", "righttrigger"};
    for (unsigned seed : {1u, 2u}) {
        SCOPED_TRACE(seed);
        const auto dir = Scratch("pad-monkey-" + std::to_string(seed));
        std::filesystem::create_directories(dir);
        std::mt19937 random(seed);
        std::ofstream script(dir / "script");
        bool connected[3] = {false, false, false};
        for (int frame = 1; frame < 8000; frame += 1 + static_cast<int>(random() % 8)) {
            const int pad = static_cast<int>(random() % 3);
            if (!connected[pad] || random() % 40 == 0) {
                script << frame << " pad " << pad
                       << (connected[pad] ? " removed\n" : " connected\n");
                connected[pad] = !connected[pad];
                continue;
            }
            const char* button = buttons[random() % std::size(buttons)];
            script << frame << " pad " << pad << ' ' << button << " down\n"
                   << frame + 1 + static_cast<int>(random() % 40) << " pad " << pad << ' ' << button
                   << " up\n";
        }
        script.close();
        const auto r = RunHalves("--headless --trace --frames 8000 --seed " + std::to_string(seed) +
                                     " --prefs prefs --input script",
                                 dir);
        EXPECT_EQ(r.status, 0) << r.err.substr(0, 2000);
        const std::vector<TraceLine> trace = ReadTrace(r.out);
        EXPECT_GE(Count(trace, "scene", ""), 3) << r.out.substr(0, 2000);
        std::map<std::string, bool> seated;
        for (const TraceLine& line : trace) {
            if (line.kind != "pad") continue;
            const std::string side = line.details.substr(0, line.details.find(' '));
            const bool connects = line.details == side + " connected";
            EXPECT_NE(seated[side], connects) << line.frame << " pad " << line.details;
            seated[side] = connects;
        }
        std::filesystem::remove_all(dir);
    }
}

}  // namespace
