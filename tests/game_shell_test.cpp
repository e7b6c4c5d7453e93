// The game's real scenes, driven in process through the same input path as a player: how the
// fades, panels and pause of the shell meet.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/run/CommandLine.h"
#include "scenes/Scenes.h"
#include "shell/AbstractMenu.h"
#include "shell/WinMenu.h"
#include "tests/EngineFixture.h"

namespace {

using engine::InputEvent;
using Lines = std::vector<std::string>;

class RealScenes : public testing_support::EngineTest {
  public:
    using EngineTest::Frames;
    using EngineTest::world;

    RealScenes() { shell::AbstractMenu::Paused = false; }
    ~RealScenes() override { shell::AbstractMenu::Paused = false; }

    void Load(int scene, bool helpMenus) {
        engine.prefs.SetInt("helpMenus", helpMenus ? 1 : 0);
        scenes::RegisterAll(engine, engine::Options{});
        world().LoadScene(scene);
        // Past the fade-in, and the help panel's slide when it comes.
        Frames(70);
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

TEST_F(RealScenes, KeysWaitBehindAFadeAsTouchesDo) {
    Load(1, false);
    Click("PauseButton");
    Frames(60);
    Mark();
    Click("PauseMainMenuButton");
    Frames(4);
    // Resume is under the fade image now: neither its key nor a touch may reach it.
    Key("Escape");
    Send(InputEvent::Kind::Click, "ResumeButton", 2);
    EXPECT_TRUE(shell::AbstractMenu::Paused);
    EXPECT_EQ(PauseButton(), nullptr) << "the pause button came back during the fade-out";
    Frames(60);
    EXPECT_EQ(world().activeSceneIndex(), 0);
    EXPECT_EQ(Flow(), (Lines{"sound menu Quit", "scene 0", "pause off"}));
}

TEST_F(RealScenes, FruitMatchReplayFadesOutWithoutASecondAnnouncement) {
    Load(4, false);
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
    EXPECT_EQ(world().activeSceneIndex(), 4);
    EXPECT_EQ(Flow(), (Lines{"sound menu PlayRestart", "pause off", "scene 4"}));
}

struct FocusCase {
    const char* name;
    int scene;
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
    const bool wasPaused = shell::AbstractMenu::Paused;
    Mark();
    LookAway();
    if (c.pauses) {
        EXPECT_EQ(Flow(), (Lines{"focus lost", "sound menu clickPause", "pause on"}));
        Frames(60);
        EXPECT_TRUE(shell::AbstractMenu::Paused);
        // The pause panel is in and answers as if its button had been pressed.
        const auto* panel = world().FindFirst<shell::InGameMenuNew>();
        ASSERT_NE(panel, nullptr);
        EXPECT_FALSE(panel->moving);
        EXPECT_TRUE(engine::Approximately(panel->rect->anchoredPosition, panel->activPos));
        Click("ResumeButton");
        Frames(60);
        EXPECT_FALSE(shell::AbstractMenu::Paused);
    } else {
        EXPECT_EQ(Flow(), (Lines{"focus lost"}));
        EXPECT_EQ(shell::AbstractMenu::Paused, wasPaused);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Screens, FocusLoss,
    testing::Values(FocusCase{"PaddleBallPlaying", 1, false, nullptr, true},
                    FocusCase{"FruitMatchPlaying", 4, false, nullptr, true},
                    FocusCase{"MainMenu", 0, false, nullptr, false},
                    FocusCase{"HelpPanelIn", 1, true, nullptr, false},
                    FocusCase{"PausePanelIn", 1, false, OpenPausePanel, false},
                    FocusCase{"WinMenuIn", 1, false, [](RealScenes& s) { ShowWinMenu(s); }, false},
                    // Replay unpauses at once, but the win menu stays in until the scene goes.
                    FocusCase{"ReplayFadingOut", 1, false,
                              [](RealScenes& s) { ShowWinMenu(s).Replay(); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
