/*
 * Builds a random input script for each of three fixed seeds, runs the binary on it through
 * RunHalves and judges the run from outside, by its exit status and by the scene lines in its
 * trace. The seed feeds both the script generator and the game's own --seed, so a failure can be
 * repeated from the seed that SCOPED_TRACE prints.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <random>

#include "tests/RunBinary.h"

namespace {

using testing_support::RunHalves;
using testing_support::Scratch;

// Two restless players: fingers, keys and buttons pressed at random all over every screen, for
// long enough to go through menus, games, panels and scene changes. The game must never crash.
TEST(Monkey, RandomInputEverywhereNeverCrashes) {
    const char* buttons[] = {
        "PaddleBallButton",  "StarshipButton",      "ShootOutButton",     "FruitMatchButton",
        "SettingsButton",    "CreditsButton",       "CreditsCloseButton", "SettingsCloseButton",
        "MusicOptionButton", "LanguageButton",      "HelpCloseButton",    "PauseButton",
        "ResumeButton",      "PauseMainMenuButton", "SoundButton",        "ReplayButton",
        "WinMainMenuButton",
    };
    const char* keys[] = {"A", "L", "Left_Shift", "Right_Shift", "Escape"};
    for (unsigned seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        const auto dir = Scratch("monkey-" + std::to_string(seed));
        std::filesystem::create_directories(dir);
        std::mt19937 random(seed);
        std::ofstream script(dir / "script");
        // Follows what the script has done so far: a finger goes down only when it is up, and
        // moves or lifts only when it is down.
        bool fingerDown[3] = {false, false, false};
        for (int frame = 40; frame < 3000; frame += 1 + static_cast<int>(random() % 12)) {
            // Out of ten values, 0 to 2 toggle a finger, 3 moves one, 4 and 5 press a key and 6 to
            // 9 click a button.
            const int what = static_cast<int>(random() % 10);
            const int finger = static_cast<int>(random() % 3);
            const float x = static_cast<float>(random() % 1000) / 1000;
            const float y = static_cast<float>(random() % 1000) / 1000;
            if (what < 3) {
                script << frame << (fingerDown[finger] ? " up " : " down ") << finger;
                if (!fingerDown[finger]) script << ' ' << x << ' ' << y;
                script << '\n';
                fingerDown[finger] = !fingerDown[finger];
            } else if (what < 4) {
                if (fingerDown[finger])
                    script << frame << " move " << finger << ' ' << x << ' ' << y << '\n';
            } else if (what < 6) {
                const char* key = keys[random() % std::size(keys)];
                // The release comes 1 to 30 frames later, so the script is not sorted by frame: an
                // up for 130 can stand before a line for 105.
                script << frame << " key " << key << " down\n"
                       << frame + 1 + static_cast<int>(random() % 30) << " key " << key << " up\n";
            } else {
                script << frame << " click " << buttons[random() % std::size(buttons)] << '\n';
            }
        }
        // Flushes the last lines to disk before the game reads the script.
        script.close();
        const auto r = RunHalves("--headless --trace --frames 3000 --seed " + std::to_string(seed) +
                                     " --prefs prefs --input script --autoplay left",
                                 dir);
        EXPECT_EQ(r.status, 0) << r.err.substr(0, 2000);
        // The monkey really went places: into games and back.
        std::size_t scenes = 0;
        for (std::size_t at = r.out.find(" scene "); at != std::string::npos;
             at = r.out.find(" scene ", at + 1))
            ++scenes;
        EXPECT_GE(scenes, 3u) << r.out.substr(0, 2000);
        std::filesystem::remove_all(dir);
    }
}

}  // namespace
