// Rounds of the real shoot-out scene played by input scripts, as two people at one screen play.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/run/CommandLine.h"
#include "engine/ui/Animation.h"
#include "engine/ui/InputEvents.h"
#include "engine/ui/UI.h"
#include "scenes/Kit.h"
#include "scenes/Scenes.h"
#include "shell/MenuPanel.h"
#include "shell/Scene.h"
#include "shell/WinMenu.h"
#include "tests/EngineFixture.h"

namespace {

using shell::Index;
using shell::Scene;

constexpr const char* kFire = "sound game panneauFire";

// Two fingers of one touch event, one on each half, in the first frame after the fire picture.
constexpr const char* kBothFingers = "0 down 1 0.25 0.6\n0 down 2 0.75 0.6\n1 up 1\n1 up 2\n";

class ShootoutRounds : public testing_support::EngineTest {
  protected:
    ShootoutRounds() {
        engine.prefs.SetInt("helpMenus", 0);
        scenes::RegisterAll(engine, engine::Options{});
        world().LoadScene(Index(Scene::Shootout));
    }

    long Now() const { return static_cast<long>(engine.time.frameCount); }

    // An input script whose frames count from the coming one.
    void Script(const std::string& text) {
        std::vector<engine::ScriptedInput> events;
        std::string error;
        ASSERT_TRUE(engine::ParseInputScript(text, events, error)) << error;
        for (engine::ScriptedInput& event : events) {
            event.frame += engine.time.frameCount;
            pending_.push_back(event);
        }
        std::stable_sort(pending_.begin(), pending_.end(),
                         [](const auto& a, const auto& b) { return a.frame < b.frame; });
    }

    // Plays until a trace line starts with `line` (as "hit left 4"); its frame, or -1 after
    // `limit` frames. Script events reach the game at the start of their frames, as the
    // runner's do.
    long PlayUntil(const std::string& line, int limit = 1500) {
        std::size_t seen = engine.trace.lines().size();
        for (int i = 0; i < limit; ++i) {
            while (!pending_.empty() && pending_.front().frame <= engine.time.frameCount) {
                engine.input.Push(pending_.front().event);
                pending_.erase(pending_.begin());
            }
            engine.Frame(1.0f / 60);
            const auto& lines = engine.trace.lines();
            for (; seen < lines.size(); ++seen)
                if (lines[seen].substr(lines[seen].find(' ') + 1).rfind(line, 0) == 0)
                    return std::atol(lines[seen].c_str());
        }
        return -1;
    }

    std::vector<long> FramesOf(const std::string& line) const {
        std::vector<long> frames;
        for (const auto& l : engine.trace.lines())
            if (l.substr(l.find(' ') + 1) == line) frames.push_back(std::atol(l.c_str()));
        return frames;
    }

    std::string StateOf(const char* character) {
        engine::GameObject* object = world().Find(character);
        return object ? object->GetComponent<engine::Animator>()->CurrentStateName() : "";
    }

    std::vector<engine::ScriptedInput> pending_;
};

// Neither finger of one touch event comes first: both shots fire and both hit. A finger a frame
// later is too late, as ever.
TEST_F(ShootoutRounds, TwoFingersOfOneTouchEventAfterTheFirePictureBothFireAndBothHit) {
    struct Case {
        const char* script;
        std::vector<std::string> shots, hits;
    };
    const Case cases[] = {
        {kBothFingers, {"shot left good", "shot right good"}, {"hit left 4", "hit right 4"}},
        {"0 down 2 0.75 0.6\n0 down 1 0.25 0.6\n1 up 1\n1 up 2\n",
         {"shot right good", "shot left good"},
         {"hit left 4", "hit right 4"}},
        {"0 down 1 0.25 0.6\n1 down 2 0.75 0.6\n2 up 1\n2 up 2\n",
         {"shot left good"},
         {"hit right 4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        world().LoadScene(Index(Scene::Shootout));
        engine.trace.Clear();
        ASSERT_GE(PlayUntil(kFire), 0);
        Script(c.script);
        ASSERT_GE(PlayUntil("round 2"), 0);
        EXPECT_EQ(Events("shot"), c.shots);
        std::vector<std::string> hits = Events("hit");
        std::sort(hits.begin(), hits.end());
        EXPECT_EQ(hits, c.hits);
        if (c.hits.size() == 2) {
            EXPECT_EQ(FramesOf("hit left 4"), FramesOf("hit right 4"));
        }
    }
}

// Five rounds of shots that are never apart: both lose their last hit point in one frame, and
// the match is a tie, said once.
TEST_F(ShootoutRounds, BothLastHitPointsLostInOneFrameMakeATieWithOneWinnerLine) {
    for (int round = 1; round <= 5; ++round) {
        SCOPED_TRACE(round);
        ASSERT_GE(PlayUntil(kFire), 0);
        Script(kBothFingers);
        ASSERT_GE(PlayUntil("hit right " + std::to_string(5 - round), 60), 0);
    }
    const long death = FramesOf("hit left 0").front();
    EXPECT_EQ(FramesOf("hit right 0"), std::vector<long>{death});
    EXPECT_EQ(PlayUntil("winner tie", 400), death + 180);
    PlayUntil("", 300);
    EXPECT_EQ(Events("winner"), std::vector<std::string>{"winner tie"});
    EXPECT_EQ(Events("result"), std::vector<std::string>{"result 0 0"});
    EXPECT_EQ(Events("shot").size(), 10u);
    EXPECT_EQ(Events("round").size(), 5u);
    EXPECT_EQ(Events("sound game death").size(), 2u);
    auto* win = world().FindFirst<shell::WinMenu>();
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(win->winTxt->text, "IT'S A TIE!");
    EXPECT_EQ(StateOf("LeftGunslinger"), "leftGunslinger_dead");
    EXPECT_EQ(StateOf("RightGunslinger"), "rightGunslinger_dead");
}

// Left is down to its last hit point. Right fired too early, and its reload ends just after
// left's good shot: both bullets fly, left's starts the reset and right's kills left during it.
// Left stays down, under the win menu too, and no round follows.
TEST_F(ShootoutRounds, AGunslingerKilledDuringTheResetStaysDownAndNoRoundFollows) {
    // A seed whose fifth wait is long enough to fire too early in it.
    engine.random.Seed(9);
    world().LoadScene(Index(Scene::Shootout));
    engine.trace.Clear();
    for (int round = 1; round <= 4; ++round) {
        ASSERT_GE(PlayUntil(kFire), 0);
        Script("0 down 2 0.75 0.6\n1 up 2\n");
        ASSERT_GE(PlayUntil("hit left " + std::to_string(5 - round), 60), 0);
    }
    const long wait = PlayUntil("log feu dans : ");
    ASSERT_GE(wait, 0);
    const std::string said = Events("log feu dans : ").back();
    const float delay = std::stof(said.substr(said.rfind(' ') + 1));
    // The last picture comes this many frames after the waiting one; the reload lasts 180.
    const long fire = wait + static_cast<long>(std::ceil(delay * 60));
    const long early = fire + 5 - 180;
    ASSERT_GT(early, Now()) << "the wait is too short for this script";
    Script(std::to_string(early - Now()) + " down 2 0.75 0.6\n" +
           std::to_string(early + 1 - Now()) + " up 2\n");
    ASSERT_EQ(PlayUntil(kFire), fire);
    // Left at once; right tries every other frame until its gun is back.
    std::string script = "0 down 1 0.25 0.6\n1 up 1\n";
    for (int frame = 1; frame < 10; frame += 2)
        script +=
            std::to_string(frame) + " down 2 0.75 0.6\n" + std::to_string(frame + 1) + " up 2\n";
    Script(script);
    const long reset = PlayUntil("hit right 4", 60);
    ASSERT_GE(reset, 0);
    const long death = PlayUntil("hit left 0", 60);
    ASSERT_GT(death, reset);
    EXPECT_EQ(Events("shot").back(), "shot right good");
    for (int frame = 0; frame < 600; ++frame) {
        PlayUntil("", 1);
        ASSERT_EQ(StateOf("LeftGunslinger"), "leftGunslinger_dead") << Now() - death;
    }
    EXPECT_EQ(Events("winner"), std::vector<std::string>{"winner right"});
    EXPECT_EQ(Events("round").size(), 5u);
    EXPECT_TRUE(engine.time.paused);
}

}  // namespace
