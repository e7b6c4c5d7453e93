// Long runs that look for what short tests miss: matches that never end, a second result, a
// crash or a leak after thousands of frames. Run under the sanitizer build by ./test.
// HALVES_SOAK_SCALE=N (say 10) runs N times as many matches and frames, for local use.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/run/CommandLine.h"
#include "scenes/Scenes.h"
#include "shell/MenuPanel.h"
#include "shell/Scene.h"
#include "tests/EngineFixture.h"

namespace {

using shell::Index;
using shell::Scene;

int Scale() {
    const char* text = std::getenv("HALVES_SOAK_SCALE");
    const int scale = text ? std::atoi(text) : 1;
    return scale > 0 ? scale : 1;
}

struct Game {
    Scene scene;
    const char* name;
    /// Frames of unpaused play after which a match that has not ended counts as stuck: about
    /// twice the longest match seen.
    long longestMatch;
    int fps = 60;
};

void PrintTo(const Game& game, std::ostream* out) {
    *out << game.name;
}

// One row a game.
const Game kGames[] = {
    {Scene::PaddleBall, "PaddleBall", 36000},
    {Scene::Starship, "Starship", 16000},
    // A slow phone: every frame turns a ship 30 degrees.
    {Scene::Starship, "StarshipAtFiveFps", 2000, 5},
    {Scene::Shootout, "Shootout", 16000},
    {Scene::FruitMatch, "FruitMatch", 4800},
};

class Soak : public testing_support::EngineTest {
  protected:
    void Start(Scene scene, const char* autoplay) {
        engine::Options options;
        options.autoplay = autoplay;
        scenes::RegisterAll(engine, options);
        world().LoadScene(Index(scene));
    }

    // What one frame traced (with what came before it), without frame numbers; the recording
    // starts afresh every frame so that a long run keeps no history.
    std::vector<std::string> Frame(int fps = 60) {
        engine.Frame(1.0f / static_cast<float>(fps));
        std::vector<std::string> lines;
        for (const auto& line : engine.trace.lines())
            lines.push_back(line.substr(line.find(' ') + 1));
        engine.trace.Clear();
        return lines;
    }

    /// The players look away (a call, a notification) at a random frame, a new scene's first
    /// frame more often than any other.
    void MaybeLookAway(std::mt19937& looks, bool sceneJustCame) {
        if (looks() % (sceneJustCame ? 3 : 700) == 0) engine.input.ReportFocusLost();
    }

    void Click(const std::string& name) {
        engine::InputEvent event;
        event.kind = engine::InputEvent::Kind::Click;
        event.name = name;
        engine.input.Push(event);
    }
};

// A match as its trace tells it.
struct Match {
    int scene = -1;
    int winners = 0;
    long playedFrames = 0;  // unpaused
    long frames = 0;        // paused too
    bool paused = false;
};

class SoakMatches : public Soak, public testing::WithParamInterface<Game> {};

TEST_P(SoakMatches, ComputerAgainstComputerThroughReplayEndEveryMatchWithOneWinner) {
    const Game game = GetParam();
    const int matches = 20 * Scale();
    engine.prefs.SetInt("helpMenus", 0);
    Start(game.scene, "both");
    std::vector<Match> played;
    long frames = 0;
    long sinceWinner = -1;
    bool replaying = false, sceneCame = true;
    std::mt19937 looks(static_cast<unsigned>(7 + Index(game.scene)));
    while (static_cast<int>(played.size()) <= matches) {
        ++frames;
        MaybeLookAway(looks, sceneCame);
        sceneCame = false;
        for (const std::string& line : Frame(game.fps)) {
            if (line.rfind("scene ", 0) == 0) {
                played.push_back({std::stoi(line.substr(6))});
                sinceWinner = -1;
                replaying = false;
                sceneCame = true;
            } else if (line.rfind("winner ", 0) == 0 && !played.empty()) {
                ++played.back().winners;
                sinceWinner = 0;
            } else if (line == "sound menu PlayRestart") {
                replaying = true;
            } else if (line == "pause on" && !played.empty()) {
                EXPECT_FALSE(replaying) << "match " << played.size() << " paused again on Replay";
                played.back().paused = true;
            } else if (line == "pause off" && !played.empty()) {
                played.back().paused = false;
            }
        }
        ASSERT_FALSE(played.empty());
        Match& match = played.back();
        ASSERT_EQ(match.scene, Index(game.scene)) << "match " << played.size() << " left its game";
        if (!match.paused) ++match.playedFrames;
        ASSERT_LE(match.playedFrames, game.longestMatch)
            << "match " << played.size() << " is stuck after " << frames << " frames";
        // Whoever looked away comes back and resumes; a pause that cannot be left stalls.
        if (match.paused && frames % 90 == 0) Click("ResumeButton");
        ASSERT_LE(++match.frames, 2 * game.longestMatch)
            << "match " << played.size() << " stalled after " << frames << " frames";
        // Replay once the win menu is in; until then the click is out of reach and ignored.
        if (sinceWinner >= 0 && ++sinceWinner % 30 == 0) Click("ReplayButton");
        ASSERT_LT(sinceWinner, 600) << "Replay never started match " << played.size() + 1;
    }
    played.pop_back();  // the match that had just begun
    for (std::size_t i = 0; i < played.size(); ++i)
        EXPECT_EQ(played[i].winners, 1) << "match " << i + 1;
    long longest = 0;
    for (const Match& m : played)
        longest = std::max(longest, m.playedFrames);
    RecordProperty("matches", static_cast<int>(played.size()));
    RecordProperty("frames", static_cast<int>(frames));
    std::cout << game.name << ": " << played.size() << " matches in " << frames
              << " frames, the longest " << longest << " frames of play\n";
}

INSTANTIATE_TEST_SUITE_P(Games, SoakMatches, testing::ValuesIn(kGames),
                         [](const auto& info) { return std::string(info.param.name); });

// Whole series, computer against computer, one after another through PLAY AGAIN: each ends with
// one champion, after as many tallies as games, and none stalls. The players look away as in the
// matches.
class SoakSeries : public Soak, public testing::WithParamInterface<int> {};

TEST_P(SoakSeries, ComputerAgainstComputerThroughPlayAgainEndEverySeriesWithOneChampion) {
    const int length = GetParam();
    const int series = 2 * Scale();
    engine.prefs.SetInt("helpMenus", 0);
    engine::Options options;
    options.autoplay = "both";
    options.party = length;
    scenes::RegisterAll(engine, options);
    ASSERT_TRUE(engine.startScene);
    world().LoadScene(*engine.startScene);
    std::mt19937 looks(static_cast<unsigned>(30 + length));
    int ended = 0, games = 0, tallies = 0;
    long frames = 0, sinceChampion = -1, sinceProgress = 0;
    bool paused = false, sceneCame = true;
    while (ended < series) {
        ++frames;
        MaybeLookAway(looks, sceneCame);
        sceneCame = false;
        for (const std::string& line : Frame()) {
            if (line.rfind("scene ", 0) == 0) {
                sceneCame = true;
                sinceProgress = 0;
            } else if (line.rfind("series game ", 0) == 0) {
                ++games;
            } else if (line.rfind("series tally ", 0) == 0) {
                ++tallies;
                EXPECT_EQ(tallies, games) << "series " << ended + 1;
            } else if (line.rfind("series winner ", 0) == 0) {
                ++ended;
                sinceChampion = 0;
                games = tallies = 0;
            } else if (line == "pause on" || line == "pause off") {
                paused = line == "pause on";
            } else if (line.rfind("series start ", 0) == 0) {
                EXPECT_EQ(line, "series start " + std::to_string(length));
                games = tallies = 0;
            }
        }
        if (paused && frames % 90 == 0) Click("ResumeButton");
        // A new scene at least every so often: the longest match, its panels and a fade.
        ASSERT_LT(++sinceProgress, 40000) << "series " << ended + 1 << " stalled at " << frames;
        if (sinceChampion >= 0 && ++sinceChampion % 200 == 0) Click("PlayAgainButton");
    }
    std::cout << "party " << length << ": " << ended << " series in " << frames << " frames\n";
}

INSTANTIATE_TEST_SUITE_P(Lengths, SoakSeries, testing::Values(2, 3, 4),
                         [](const auto& info) { return "Party" + std::to_string(info.param); });

// Two restless players on every screen: fingers, keys and on-screen buttons at random from a
// seeded generator. Nothing crashes, no match gives two results, and no match is stuck.
class SoakRandomInput : public Soak, public testing::WithParamInterface<Scene> {};

TEST_P(SoakRandomInput, SeededRandomFingersKeysAndClicksOnEveryScene) {
    const Scene scene = GetParam();
    const long frames = 50000L * Scale();
    const char* buttons[] = {"PaddleBallButton",
                             "StarshipButton",
                             "ShootOutButton",
                             "FruitMatchButton",
                             "SettingsButton",
                             "CreditsButton",
                             "CreditsCloseButton",
                             "SettingsCloseButton",
                             "MusicOptionButton",
                             "LanguageButton",
                             "HelpCloseButton",
                             "PauseButton",
                             "ResumeButton",
                             "PauseMainMenuButton",
                             "SoundButton",
                             "ReplayButton",
                             "WinMainMenuButton",
                             "LeftWinsButton",
                             "TieButton",
                             "PartyButton",
                             "PartyStartButton",
                             "PartyAllFourButton",
                             "PartyContinueButton",
                             "NextButton",
                             "TallyNextButton",
                             "StayButton",
                             "LeavePartyButton",
                             "PlayAgainButton",
                             "ChampionMenuButton",
                             "TallyMenuButton",
                             "HeadStartLeft2Button",
                             "HeadStartRight1Button",
                             "HeadStartNoneButton",
                             "VibrationOptionButton",
                             "OpponentHardButton",
                             "OpponentPersonButton"};
    const char* padButtons[] = {"a",       "b",    "x",      "start",       "dpleft",
                                "dpright", "dpup", "dpdown", "righttrigger"};
    const char* keys[] = {"A", "L", "Left Shift", "Right Shift", "Escape"};
    std::mt19937 random(static_cast<unsigned>(1000 + Index(scene)));
    std::mt19937 looks(static_cast<unsigned>(2000 + Index(scene)));
    bool sceneCame = true;
    // The player's own store: the preferences change under random fingers as well.
    Start(scene, "");
    bool fingerDown[3] = {false, false, false};
    bool padIn[2] = {false, false};
    std::vector<std::pair<long, std::string>> keysUp;
    Match match;
    int scenes = 0, results = 0;
    for (long frame = 0; frame < frames; ++frame) {
        // A pad (of two) plugged in, pulled out or pressed now and then: the menus' focus,
        // the seats and a lost pad's pause meet the fingers.
        if (random() % 40 == 0) {
            const unsigned pad = random() % 2;
            engine::InputEvent event;
            event.finger = 70 + pad;
            if (!padIn[pad] || random() % 8 == 0) {
                event.kind = padIn[pad] ? engine::InputEvent::Kind::PadRemoved
                                        : engine::InputEvent::Kind::PadAdded;
                padIn[pad] = !padIn[pad];
            } else {
                event.kind = random() % 2 ? engine::InputEvent::Kind::PadButtonDown
                                          : engine::InputEvent::Kind::PadButtonUp;
                event.name = padButtons[random() % std::size(padButtons)];
            }
            engine.input.Push(event);
        }
        if (random() % 6 == 0) {
            const unsigned what = random() % 10;
            const unsigned finger = random() % 3;
            engine::InputEvent event;
            event.finger = finger;
            event.x = static_cast<float>(random() % 1000) / 1000;
            event.y = static_cast<float>(random() % 1000) / 1000;
            if (what < 3) {
                event.kind = fingerDown[finger] ? engine::InputEvent::Kind::FingerUp
                                                : engine::InputEvent::Kind::FingerDown;
                fingerDown[finger] = !fingerDown[finger];
                engine.input.Push(event);
            } else if (what < 4) {
                event.kind = engine::InputEvent::Kind::FingerMove;
                if (fingerDown[finger]) engine.input.Push(event);
            } else if (what < 6) {
                event.kind = engine::InputEvent::Kind::KeyDown;
                event.name = keys[random() % std::size(keys)];
                engine.input.Push(event);
                keysUp.emplace_back(frame + 1 + static_cast<long>(random() % 40), event.name);
            } else {
                Click(buttons[random() % std::size(buttons)]);
            }
        }
        for (auto it = keysUp.begin(); it != keysUp.end();) {
            if (it->first > frame) {
                ++it;
                continue;
            }
            engine::InputEvent up;
            up.kind = engine::InputEvent::Kind::KeyUp;
            up.name = it->second;
            engine.input.Push(up);
            it = keysUp.erase(it);
        }
        MaybeLookAway(looks, sceneCame);
        sceneCame = false;
        for (const std::string& line : Frame()) {
            if (line.rfind("scene ", 0) == 0) {
                match = {std::stoi(line.substr(6))};
                ++scenes;
                sceneCame = true;
            } else if (line.rfind("winner ", 0) == 0) {
                ++match.winners;
                ++results;
            } else if (line == "pause on" || line == "pause off") {
                match.paused = line == "pause on";
            }
        }
        ASSERT_LE(match.winners, 1) << "scene " << match.scene << " at frame " << frame;
        if (!match.paused) ++match.playedFrames;
        for (const Game& game : kGames)
            ASSERT_FALSE(Index(game.scene) == match.scene && game.fps == 60 && match.winners == 0 &&
                         match.playedFrames > game.longestMatch)
                << game.name << " stuck at frame " << frame;
    }
    std::cout << "scene " << Index(scene) << ": " << frames << " frames, " << scenes
              << " scenes loaded, " << results << " results\n";
}

INSTANTIATE_TEST_SUITE_P(Scenes, SoakRandomInput,
                         testing::Values(Scene::MainMenu, Scene::PaddleBall, Scene::Starship,
                                         Scene::Shootout, Scene::FruitMatch, Scene::Tally,
                                         Scene::Champion, Scene::Demo),
                         [](const auto& info) {
                             return "Scene" + std::to_string(Index(info.param));
                         });

}  // namespace
