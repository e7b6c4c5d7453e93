// The game's real scenes, driven in process through the same input path as a player: how the
// fades, panels and pause of the shell meet.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/run/CommandLine.h"
#include "engine/ui/UI.h"
#include "scenes/Kit.h"
#include "scenes/Scenes.h"
#include "shell/AudioManager.h"
#include "shell/MenuPanel.h"
#include "shell/Scene.h"
#include "shell/Strength.h"
#include "shell/WinMenu.h"
#include "starship/StarshipController.h"
#include "starship/StarshipPointManager.h"
#include "tests/EngineFixture.h"

namespace {

using shell::Index;
using shell::Scene;

using engine::InputEvent;
using Lines = std::vector<std::string>;

class RealScenes : public testing_support::EngineTest {
  public:
    using EngineTest::Frames;
    using EngineTest::world;

    /// The scene is built; none of its components has started yet.
    void Begin(Scene scene, bool helpMenus) {
        engine.prefs.SetInt("helpMenus", helpMenus ? 1 : 0);
        scenes::RegisterAll(engine, engine::Options{});
        world().LoadScene(Index(scene));
    }
    void Load(Scene scene, bool helpMenus) {
        Begin(scene, helpMenus);
        // Past the fade-in, and the help panel's slide when it comes.
        Frames(70);
    }
    /// Runs frames until the next scene is switched in, and not one more.
    void UntilNextScene() {
        const std::size_t seen = Events("scene").size();
        for (int i = 0; i < 300 && Events("scene").size() == seen; ++i)
            Frames(1);
        ASSERT_GT(Events("scene").size(), seen) << "no scene came";
    }
    void Send(InputEvent::Kind kind, const std::string& name, int frames) {
        InputEvent event;
        event.kind = kind;
        event.name = name;
        engine.input.Push(event);
        Frames(frames);
    }
    void Click(const std::string& name) { Send(InputEvent::Kind::Click, name, 2); }
    void Key(const std::string& name) {
        Send(InputEvent::Kind::KeyDown, name, 1);
        Send(InputEvent::Kind::KeyUp, name, 1);
    }
    void LookAway() {
        engine.input.ReportFocusLost();
        Frames(1);
    }
    /// From here on, Flow() shows only what follows.
    void Mark() { mark_ = engine.trace.lines().size(); }
    /// Scene changes, pauses, winners, focus and menu sounds since the mark, without frames.
    Lines Flow() const {
        Lines flow;
        const auto& lines = engine.trace.lines();
        for (std::size_t i = mark_; i < lines.size(); ++i) {
            const std::string rest = lines[i].substr(lines[i].find(' ') + 1);
            for (const char* kind : {"scene", "pause", "winner", "focus", "sound menu"})
                if (rest.rfind(kind, 0) == 0) flow.push_back(rest);
        }
        return flow;
    }
    engine::GameObject* PauseButton() { return world().Find("PauseButton"); }

  private:
    std::size_t mark_ = 0;
};

// A second game in the same process starts from nothing the first one left: not paused, its
// own computer players and its own sound players.
TEST_F(RealScenes, AGameLeavesNothingBehindForTheNext) {
    scenes::Options(world()).strengthLeft = shell::Strength::Hard;
    Load(Scene::PaddleBall, true);
    ASSERT_TRUE(engine.time.paused) << "the help panel holds the first game";
    {
        engine::Engine next(Config());
        next.prefs.SetInt("helpMenus", 0);
        scenes::RegisterAll(next, engine::Options{});
        next.world.LoadScene(Index(Scene::PaddleBall));
        for (int i = 0; i < 10; ++i)
            next.Frame(1.0f / 60);
        EXPECT_FALSE(next.time.paused);
        EXPECT_EQ(scenes::Options(next.world).strengthLeft, shell::Strength::Fair);
        ASSERT_NE(shell::GameSounds(next.world), nullptr);
        EXPECT_EQ(&shell::GameSounds(next.world)->world(), &next.world);
    }
    ASSERT_NE(shell::GameSounds(world()), nullptr);
    EXPECT_EQ(&shell::GameSounds(world())->world(), &world());
    EXPECT_TRUE(engine.time.paused);
}

TEST_F(RealScenes, KeysWaitBehindAFadeAsTouchesDo) {
    Load(Scene::PaddleBall, false);
    Click("PauseButton");
    Frames(60);
    Mark();
    Click("PauseMainMenuButton");
    Frames(4);
    // Resume is under the fade image now: neither its key nor a touch may reach it.
    Key("Escape");
    Send(InputEvent::Kind::Click, "ResumeButton", 2);
    EXPECT_TRUE(engine.time.paused);
    EXPECT_EQ(PauseButton(), nullptr) << "the pause button came back during the fade-out";
    Frames(60);
    EXPECT_EQ(world().activeSceneIndex(), Index(Scene::MainMenu));
    EXPECT_EQ(Flow(), (Lines{"sound menu Quit", "scene 0", "pause off"}));
}

TEST_F(RealScenes, FruitMatchReplayFadesOutWithoutASecondAnnouncement) {
    Load(Scene::FruitMatch, false);
    // Nobody touches: a tie after the 30 seconds, the countdown and the score animation.
    for (int i = 0; i < 4000 && Events("winner").empty(); ++i)
        Frames(1);
    ASSERT_FALSE(Events("winner").empty()) << "the game never ended";
    Frames(90);
    // Both players' score routines name the result in one frame, so the win menu's first
    // ActivateMenu cannot freeze the other half-way; the same result given twice is one.
    Lines winners;
    for (const auto& line : engine.trace.lines())
        if (line.find(" winner ") != std::string::npos) winners.push_back(line);
    EXPECT_EQ(winners.size(), 1u);
    EXPECT_EQ(Events("result").size(), 1u);

    Mark();
    Click("ReplayButton");
    Frames(60);
    EXPECT_EQ(world().activeSceneIndex(), Index(Scene::FruitMatch));
    EXPECT_EQ(Flow(), (Lines{"sound menu PlayRestart", "pause off", "scene 4"}));
}

TEST_F(RealScenes, ThumbsOnTheBarsOfAPhoneFireTheirOwnGun) {
    Load(Scene::Shootout, false);
    // A 915 x 412 phone shows the picture between two bars of 91 pixels.
    engine::UISystem::SetWindowAspect(915.0f / 412);
    const struct {
        float x;
        const char* shot;
    } thumbs[] = {{0.03f, "shot left bad"}, {0.97f, "shot right bad"}};
    for (const auto& thumb : thumbs) {
        SCOPED_TRACE(thumb.shot);
        InputEvent finger;
        finger.finger = 1;
        finger.x = thumb.x;
        finger.y = 0.6f;
        engine.input.Push(finger);
        Frames(1);
        finger.kind = InputEvent::Kind::FingerUp;
        engine.input.Push(finger);
        Frames(1);
        EXPECT_EQ(Events("shot"), (Lines{thumb.shot}));
        engine.trace.Clear();
    }
    engine::UISystem::SetWindowAspect(16.0f / 9);
}

struct FocusCase {
    const char* name;
    Scene scene;
    bool helpMenus;
    std::function<void(RealScenes&)> before;
    bool pauses;
};

// A failing case names itself rather than printing its bytes.
void PrintTo(const FocusCase& c, std::ostream* out) {
    *out << c.name;
}

class FocusLoss : public RealScenes, public testing::WithParamInterface<FocusCase> {};

void OpenPausePanel(RealScenes& s) {
    s.Click("PauseButton");
    s.Frames(60);
}

shell::WinMenu& ShowWinMenu(RealScenes& s) {
    auto* win = s.world().FindFirst<shell::WinMenu>();
    win->SetWinner("left");
    win->ActivateMenu();
    s.Frames(60);
    return *win;
}

TEST_P(FocusLoss, PausesARunningGameOnly) {
    const FocusCase& c = GetParam();
    Load(c.scene, c.helpMenus);
    if (c.before) c.before(*this);
    const bool wasPaused = engine.time.paused;
    Mark();
    LookAway();
    if (c.pauses) {
        EXPECT_EQ(Flow(), (Lines{"focus lost", "sound menu clickPause", "pause on"}));
        Frames(60);
        EXPECT_TRUE(engine.time.paused);
        // The pause panel is in and answers as if its button had been pressed.
        const auto* panel = world().FindFirst<shell::PauseMenu>();
        ASSERT_NE(panel, nullptr);
        EXPECT_FALSE(panel->moving);
        EXPECT_TRUE(engine::Approximately(panel->rect->anchoredPosition, panel->activePosition));
        Click("ResumeButton");
        Frames(60);
        EXPECT_FALSE(engine.time.paused);
    } else {
        EXPECT_EQ(Flow(), (Lines{"focus lost"}));
        EXPECT_EQ(engine.time.paused, wasPaused);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Screens, FocusLoss,
    testing::Values(FocusCase{"PaddleBallPlaying", Scene::PaddleBall, false, nullptr, true},
                    FocusCase{"FruitMatchPlaying", Scene::FruitMatch, false, nullptr, true},
                    FocusCase{"MainMenu", Scene::MainMenu, false, nullptr, false},
                    FocusCase{"HelpPanelIn", Scene::PaddleBall, true, nullptr, false},
                    FocusCase{"PausePanelIn", Scene::PaddleBall, false, OpenPausePanel, false},
                    FocusCase{"WinMenuIn", Scene::PaddleBall, false,
                              [](RealScenes& s) { ShowWinMenu(s); }, false},
                    // Replay unpauses at once, but the win menu stays in until the scene goes.
                    FocusCase{"ReplayFadingOut", Scene::PaddleBall, false,
                              [](RealScenes& s) { ShowWinMenu(s).Replay(); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// A moment of a game scene's life at which a player may look away; `reach` loads the scene
// and brings it there.
struct FocusMoment {
    const char* name;
    std::function<void(RealScenes&, Scene scene)> reach;
    /// The game was running: the pause panel comes in. Otherwise another panel holds it.
    bool opensPausePanel;
};

const char* const kGameButtons[] = {"", "PaddleBallButton", "StarshipButton", "ShootOutButton",
                                    "FruitMatchButton"};

const FocusMoment kFocusMoments[] = {
    {"FirstFrame", [](RealScenes& s, Scene scene) { s.Begin(scene, false); }, true},
    {"FirstFrameUnderTheHelpPanel", [](RealScenes& s, Scene scene) { s.Begin(scene, true); },
     false},
    {"FirstFrameFromTheMainMenu",
     [](RealScenes& s, Scene scene) {
         s.Begin(Scene::MainMenu, false);
         s.Frames(60);
         s.Click(kGameButtons[Index(scene)]);
         s.UntilNextScene();
     },
     true},
    {"FirstFrameAfterReplay",
     [](RealScenes& s, Scene scene) {
         s.Load(scene, false);
         ShowWinMenu(s).Replay();
         s.UntilNextScene();
     },
     true},
    {"DuringTheFadeIn",
     [](RealScenes& s, Scene scene) {
         s.Begin(scene, false);
         s.Frames(10);
     },
     true},
    {"DuringTheHelpSlide",
     [](RealScenes& s, Scene scene) {
         s.Begin(scene, true);
         s.Frames(10);
     },
     false},
    {"DuringTheWinMenuSlide",
     [](RealScenes& s, Scene scene) {
         s.Load(scene, false);
         auto* win = s.world().FindFirst<shell::WinMenu>();
         win->SetWinner("left");
         win->ActivateMenu();
         s.Frames(5);
     },
     false},
};

class FocusMoments : public RealScenes,
                     public testing::WithParamInterface<std::tuple<Scene, const FocusMoment*>> {};

// Whenever a call or a notification comes, the player comes back to a paused game.
TEST_P(FocusMoments, LookingAwayLeavesTheGamePaused) {
    const auto [scene, moment] = GetParam();
    moment->reach(*this, scene);
    if (HasFatalFailure()) return;
    LookAway();
    Frames(90);
    EXPECT_EQ(world().activeSceneIndex(), Index(scene));
    EXPECT_TRUE(engine.time.paused);
    EXPECT_EQ(PauseButton(), nullptr) << "the pause button shows over a panel";
    const auto* panel = world().FindFirst<shell::PauseMenu>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(engine::Approximately(panel->rect->anchoredPosition, panel->activePosition),
              moment->opensPausePanel);
}

INSTANTIATE_TEST_SUITE_P(EveryGame, FocusMoments,
                         testing::Combine(testing::Values(Scene::PaddleBall, Scene::Starship,
                                                          Scene::Shootout, Scene::FruitMatch),
                                          [] {
                                              std::vector<const FocusMoment*> all;
                                              for (const FocusMoment& m : kFocusMoments)
                                                  all.push_back(&m);
                                              return testing::ValuesIn(all);
                                          }()),
                         [](const auto& info) {
                             return "Scene" + std::to_string(Index(std::get<0>(info.param))) +
                                    std::get<1>(info.param)->name;
                         });

}  // namespace

namespace {

class PauseBeforeTheWinMenu : public RealScenes, public testing::WithParamInterface<int> {};

// Starship names the winner a second of real time before its win menu comes. A pause panel
// closed in that second is still sliding out when the win menu lands on it.
TEST_P(PauseBeforeTheWinMenu, LeavesTheGamePausedUnderTheWinMenu) {
    const int resumeAt = GetParam();
    Load(Scene::Starship, false);
    starship::StarshipPointManager* winner = nullptr;
    for (auto* ship : world().FindAll<starship::StarshipController>())
        if (ship->side() == shell::Side::Left)
            winner = ship->GetComponent<starship::StarshipPointManager>();
    ASSERT_NE(winner, nullptr);
    Mark();
    winner->AddPoints(winner->requiredPoints);
    Click("PauseButton");
    Frames(resumeAt - 2);
    Click("ResumeButton");
    Frames(90);
    EXPECT_EQ(Flow(), (Lines{"winner left", "sound menu clickPause", "pause on",
                             "sound menu clickResume", "sound menu clickPause"}));
    EXPECT_TRUE(engine.time.paused);
    const auto gameTime = engine.time.time;
    Frames(60);
    EXPECT_EQ(engine.time.time, gameTime) << "the game goes on under the win menu";
    EXPECT_EQ(PauseButton(), nullptr) << "the pause button came back over the win menu";
}

// Frames after the winning point at which Resume is pressed: as soon as the pause panel is
// in, and just before the win menu comes.
INSTANTIATE_TEST_SUITE_P(Starship, PauseBeforeTheWinMenu, testing::Values(52, 58));

}  // namespace
