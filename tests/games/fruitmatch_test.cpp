/*
 * Builds small fruit match scenes by hand, steps them frame by frame and checks component state
 * and the engine's trace. The builders return pointers or references into the world, so tests set
 * fields and link objects directly, usually run a frame, and then call the method under test. What
 * a routine did over time is read back from trace lines, which start with their frame number.
 * Touch permission and pause are shared by all the players of a test, so tests set both explicitly
 * where they matter. One test leaves the fixture and plays a whole match through the command line.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/draw/Sprite.h"
#include "engine/physics/Physics.h"
#include "engine/ui/UI.h"
#include "fruitmatch/FruitBehavior.h"
#include "fruitmatch/FruitHolderController.h"
#include "fruitmatch/FruitsRotation.h"
#include "fruitmatch/GameCountDown.h"
#include "fruitmatch/StartCountDown.h"
#include "fruitmatch/TargetFruitController.h"
#include "fruitmatch/TouchAndScoreController.h"
#include "shell/AudioManager.h"
#include "shell/CameraShake.h"
#include "shell/MenuPanel.h"
#include "shell/WinMenu.h"
#include "tests/EngineFixture.h"
#include "tests/RunBinary.h"
#include "tests/ShellFixture.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Picture;
using engine::Vec3;
using fruitmatch::FruitBehavior;
using fruitmatch::FruitHolderController;
using fruitmatch::FruitsRotation;
using fruitmatch::GameCountDown;
using fruitmatch::StartCountDown;
using fruitmatch::TargetFruitController;
using fruitmatch::TouchAndScoreController;

class FruitMatchTest : public testing_support::EngineTest {
  protected:
    // The clips are generated, 441 samples at a constant 0.1, so no sound has to be loaded from
    // disk. Each name goes both into the engine's clips and into the player's list. A game sound
    // that a new test expects in the trace needs its name here.
    FruitMatchTest() {
        for (int i = 0; i < 7; ++i)
            pictures_.push_back(std::make_unique<Picture>("p" + std::to_string(i),
                                                          [] { return engine::Bitmap{}; }));
        world().Build([&] {
            auto& object = world().CreateObject("game sounds");
            auto& player = object.AddComponent<shell::AudioManager>();
            for (const char* name :
                 {"goodChoice", "badChoice", "panneauChange", "panneauGo", "End", "DisplayScore"}) {
                engine.audio.clips.Add(name, [] { return std::vector<float>(441, 0.1f); });
                player.sounds.push_back({nullptr, engine.audio.clips.Get(name), "", 1, 1});
            }
            object.AddComponent<shell::AudioManagerForOneGame>();
        });
    }

    // Pictures are compared by address throughout these tests, never by content, since every
    // bitmap is empty. The index must be 0 to 6: the access is unchecked.
    const Picture* P(int i) const { return pictures_[static_cast<std::size_t>(i)].get(); }
    FruitsRotation::Pictures Pictures(int count) const {
        FruitsRotation::Pictures list;
        for (int i = 0; i < count; ++i)
            list.push_back(P(i));
        return list;
    }

    // Makes one fruit per entry of ys as a child of the wheel, in that order, so child i starts at
    // height ys[i]. The heights are local to the wheel, which itself stands at height 0, so they
    // are world heights too. pictureCount may exceed the number of fruits, but not the seven
    // pictures of the fixture.
    FruitsRotation& Wheel(float x, const std::vector<float>& ys, int pictureCount) {
        FruitsRotation* made = nullptr;
        world().Build([&] {
            auto& object = world().CreateObject("wheel");
            object.localPosition = {x, 0, 0};
            for (float y : ys) {
                auto& fruit = world().CreateObject("fruit", &object);
                fruit.localPosition = {0, y, 0};
                fruit.AddComponent<engine::SpriteRenderer>();
            }
            made = &object.AddComponent<FruitsRotation>();
            made->fruitsSprites = Pictures(pictureCount);
        });
        return *made;
    }

    // The target starts out showing the given picture, and the choices are what it may change to.
    // Tests that pass a single choice know the next picture without depending on the random
    // numbers.
    TargetFruitController& Target(const Picture* shown, FruitsRotation::Pictures choices) {
        TargetFruitController* made = nullptr;
        world().Build([&] {
            auto& object = world().CreateObject("target");
            object.AddComponent<engine::RectTransform>();
            object.AddComponent<engine::Image>().picture = shown;
            auto& endObject = world().CreateObject("end");
            endObject.AddComponent<engine::RectTransform>();
            made = &object.AddComponent<TargetFruitController>();
            made->endTextHolder = &endObject.AddComponent<engine::Text>();
            made->fruitSprites = std::move(choices);
            made->speed = 4;
        });
        return *made;
    }

    shell::WinMenu& Win() { return testing_support::MakeWinMenu(world()); }

    // Plain pointers to one player's parts. The world owns the objects, so a Player must not be
    // used after they are destroyed.
    struct Player {
        TouchAndScoreController* controller;
        FruitHolderController* holder;
        engine::SpriteRenderer* flash;
        shell::CameraShake* shake;
    };
    // The sign of x decides the side: the tests expect a player at -3 to be traced as left and one
    // at 3 as right. The holder gets no collider, so its fruit stays whatever a test assigns. The
    // target may be null for a player who is never touched, and the win menu for one who never
    // shows a final score.
    Player MakePlayer(float x, TargetFruitController* target, shell::WinMenu* win = nullptr) {
        Player p{};
        world().Build([&] {
            auto& camera = world().CreateObject("camera");
            p.shake = &camera.AddComponent<shell::CameraShake>();
            auto& holder = world().CreateObject("holder");
            p.holder = &holder.AddComponent<FruitHolderController>();
            auto& object = world().CreateObject("player");
            object.localPosition = {x, 0, 0};
            p.flash = &object.AddComponent<engine::SpriteRenderer>();
            // The flash starts in the colour it must fade back to, so a test can tell that a whole
            // flash has run.
            p.flash->color = TouchAndScoreController::kClearColor;
            auto& label = world().CreateObject("score");
            label.AddComponent<engine::RectTransform>();
            p.controller = &object.AddComponent<TouchAndScoreController>();
            p.controller->colorAnswer = p.flash;
            p.controller->colorAnswerSpeed = 4;
            p.controller->scoreFadeSpeed = 2;
            p.controller->cameraShake = p.shake;
            p.controller->targetFruit = target;
            p.controller->fruitHolder = p.holder;
            p.controller->scoreText = &label.AddComponent<engine::Text>();
            p.controller->winMenu = win;
        });
        return p;
    }

    // Frame numbers of the trace lines of one kind and details ("sound", "game End").
    std::vector<long> FramesOf(const std::string& line) const {
        // Splits each trace line at its first space: "120 sound game End" has the frame number 120
        // and the rest "sound game End". The rest must match as a whole, so a line with further
        // details is not counted. atol stops reading at the space.
        std::vector<long> frames;
        for (const auto& l : engine.trace.lines()) {
            const auto space = l.find(' ');
            if (l.substr(space + 1) == line) frames.push_back(std::atol(l.c_str()));
        }
        return frames;
    }

    // Held through unique_ptr so that the addresses handed out by P() stay the same while the
    // vector grows.
    std::vector<std::unique_ptr<Picture>> pictures_;
};

TEST_F(FruitMatchTest, ShuffleReachesEveryOrderAndWheelsShowARandomSubset) {
    std::set<FruitsRotation::Pictures> orders;
    for (std::uint64_t seed = 0; seed < 200; ++seed) {
        // A fixed seed for each round makes the outcome the same on every run, so the test cannot
        // fail by chance.
        engine.random.Seed(seed);
        auto list = Pictures(3);
        FruitsRotation::shuffle(list);
        orders.insert(list);
    }
    // Three pictures have 3 * 2 * 1 = 6 orders, and the set keeps one copy of each. With a fair
    // shuffle the chance that a given order stays out of 200 rounds is (5/6)^200, practically
    // nothing.
    EXPECT_EQ(orders.size(), 6u);

    std::set<const Picture*> everShown;
    for (std::uint64_t seed = 0; seed < 40; ++seed) {
        engine.random.Seed(seed);
        auto& wheel = Wheel(0, {6, 3, 0, -3, -6}, 7);
        Frames(1);
        ASSERT_EQ(wheel.fruitArray.size(), 5u);
        std::set<const Picture*> shown;
        for (std::size_t i = 0; i < 5; ++i) {
            const Picture* picture =
                wheel.fruitArray[i]->GetComponent<engine::SpriteRenderer>()->picture;
            // The wheel leaves its own picture list in shuffled order, and fruit i shows entry i
            // of it. With seven pictures and five fruits the last two entries go unused.
            EXPECT_EQ(picture, wheel.fruitsSprites[i]);
            EXPECT_EQ(wheel.fruitArray[i], wheel.gameObject().Child(static_cast<int>(i)));
            shown.insert(picture);
            everShown.insert(picture);
        }
        // Five different pictures on five fruits: no picture may appear twice on one wheel.
        EXPECT_EQ(shown.size(), 5u);
        world().Destroy(wheel.gameObject());
        Frames(1);
    }
    // Each wheel leaves two of the seven pictures out, but over 40 seeds each picture has to turn
    // up at least once. A shuffle that kept the list's tail in place would fail here.
    EXPECT_EQ(everShown.size(), 7u);
}

TEST_F(FruitMatchTest, FruitsScaleWithTheirDistanceFromTheMiddle) {
    struct Case {
        float y, scale;
    };
    // The expected factor is 1 - |y| / 6: at 3 it is 0.5, at 1.5 it is 0.75, and at 6 it reaches
    // 0. Above and below the middle count alike.
    const Case cases[] = {{0, 1}, {3, 0.5f}, {-3, 0.5f}, {6, 0}, {-6, 0}, {1.5f, 0.75f}};
    auto& fruit = world().CreateObject("fruit");
    auto& behavior = fruit.AddComponent<FruitBehavior>();
    // The axes start at different sizes, so a factor applied to the wrong axis, or to the current
    // scale instead of the initial one, would show.
    behavior.initScale = {2, 4, 7};
    for (const Case& c : cases) {
        // The fruit stands one unit to the side on purpose. Only the height may count: at y 0 the
        // full scale is expected although the fruit is 1 away from the origin.
        fruit.localPosition = {1, c.y, 0};
        behavior.CalculateScaleAccordingToPosition();
        EXPECT_FLOAT_EQ(fruit.localScale.x, 2 * c.scale) << c.y;
        EXPECT_FLOAT_EQ(fruit.localScale.y, 4 * c.scale) << c.y;
    }
    // At 5.4 the factor is 0.1, small but not zero. Beyond 6 the scale must keep this last value,
    // which would be impossible to tell from a scale of 0 if the fruit had been left at the edge.
    fruit.localPosition = {0, 5.4f, 0};
    behavior.CalculateScaleAccordingToPosition();
    const Vec3 last = fruit.localScale;
    for (float y : {6.5f, -7.0f, 12.0f}) {
        fruit.localPosition = {0, y, 0};
        behavior.CalculateScaleAccordingToPosition();
        EXPECT_EQ(fruit.localScale, last) << y;
    }
}

TEST_F(FruitMatchTest, WheelStepsDownTogetherAndWrapsTheBottomFruitToTheTop) {
    // Five fruits 3 apart span 6 to -6. One step is 3 units, so each fruit takes the place of the
    // one below it, and the bottom one goes on to -9.
    auto& wheel = Wheel(2, {6, 3, 0, -3, -6}, 5);
    wheel.moveSpeed = 0;
    wheel.baseSpeed = 4;
    // A quarter second a frame moves exactly one unit a frame.
    const float dt = 0.25f;
    Frames(2, dt);
    wheel.MakeAllFruitsMove();
    // Lists heights in the order of fruitArray, not from top to bottom. A fruit keeps its index
    // when it wraps, so the last entry can become the highest. Exact comparison works because
    // every height here is a whole number.
    auto ys = [&] {
        std::vector<float> out;
        for (auto* f : wheel.fruitArray)
            out.push_back(f->position().y);
        return out;
    };
    // The first unit is already covered inside MakeAllFruitsMove, before another frame runs: 6 is
    // at 5. The two frames that follow complete the step at 3. No further call is made below, as
    // the wheel goes on stepping by itself.
    EXPECT_EQ(ys(), (std::vector<float>{5, 2, -1, -4, -7}));
    Frames(2, dt);
    EXPECT_EQ(ys(), (std::vector<float>{3, 0, -3, -6, -9}));
    // Next frame: -9 is back at 6 and already one unit into its next step.
    Frames(1, dt);
    EXPECT_EQ(ys(), (std::vector<float>{2, -1, -4, -7, 5}));
    // Wrapping changes the height only: the fruit must stay in the column of its wheel, which
    // stands at x 2.
    EXPECT_FLOAT_EQ(wheel.fruitArray[4]->position().x, 2);
    // The fruit that lands on -6 stays there for one more step instead of wrapping.
    Frames(2, dt);
    EXPECT_EQ(ys(), (std::vector<float>{0, -3, -6, -9, 3}));
    Frames(1, dt);
    EXPECT_EQ(ys(), (std::vector<float>{-1, -4, -7, 5, 2}));
}

TEST_F(FruitMatchTest, EndFreezesAndShrinksEveryFruitOfBothWheels) {
    auto& left = Wheel(-4, {6, 3, 0, -3, -6}, 5);
    auto& right = Wheel(4, {6, 3, 0, -3, -6}, 5);
    for (auto* wheel : {&left, &right}) {
        wheel->moveSpeed = 1;
        wheel->baseSpeed = 1;
        wheel->disappearSpeed = 2;
    }
    // Adds up the ending flags as 0 or 1 over both wheels, so 10 means all five fruits of each.
    const auto endingFruits = [&] {
        int count = 0;
        for (auto* wheel : {&left, &right})
            for (auto* f : wheel->fruitArray)
                count += f->GetComponent<FruitBehavior>()->ending;
        return count;
    };
    Frames(2);
    EXPECT_EQ(endingFruits(), 0);
    left.MakeAllFruitsMove();
    right.MakeAllFruitsMove();
    Frames(10);
    // Ending one wheel already ends the fruits of the other. The second End must therefore cope
    // with fruits that are ending, and leave them where they are.
    left.End();
    EXPECT_EQ(endingFruits(), 10) << "every fruit of both wheels";
    right.End();
    // Positions are taken after both calls and in the same nested order as the check below, so one
    // running index pairs each fruit with its own entry.
    std::vector<Vec3> frozen;
    for (auto* wheel : {&left, &right})
        for (auto* f : wheel->fruitArray)
            frozen.push_back(f->position());
    Frames(120);
    std::size_t i = 0;
    for (auto* wheel : {&left, &right}) {
        for (auto* f : wheel->fruitArray) {
            EXPECT_EQ(f->position(), frozen[i++]);
            EXPECT_EQ(f->localScale.x, 0);
            EXPECT_EQ(f->localScale.y, 0);
            // Shrinking takes x and y to exactly 0 and leaves z at 1.
            EXPECT_EQ(f->localScale.z, 1);
        }
    }
}

TEST_F(FruitMatchTest, HolderKeepsTheLastFruitThatEnteredIt) {
    auto& holder = world().CreateObject("holder");
    auto& area = holder.AddComponent<engine::BoxCollider2D>();
    area.isTrigger = true;
    // The area reaches 0.45 above and below the middle and a fruit has radius 0.3, so a fruit
    // overlaps it while its height is within 0.75 of 0.
    area.size = {1, 0.9f};
    auto& controller = holder.AddComponent<FruitHolderController>();
    // The return type is spelled out because a lambda would otherwise deduce a value and try to
    // return a copy of the object. Gravity is off, so a fruit moves only when the test sets its
    // position.
    auto fruit = [&](const Picture* picture, float y) -> GameObject& {
        auto& f = world().CreateObject("fruit");
        f.localPosition = {0, y, 0};
        f.AddComponent<engine::SpriteRenderer>().picture = picture;
        auto& body = f.AddComponent<engine::Rigidbody2D>();
        body.gravityScale = 0;
        f.AddComponent<engine::CircleCollider2D>().radius = 0.3f;
        return f;
    };
    GameObject& first = fruit(P(0), 3);
    GameObject& second = fruit(P(1), 9);
    Frames(3);
    EXPECT_EQ(controller.actualFruit, nullptr);
    // Both fruits move down 0.1 a frame; the first passes through the frame and out.
    for (int i = 0; i < 60; ++i) {
        first.SetPosition(first.position() + Vec3{0, -0.1f, 0});
        second.SetPosition(second.position() + Vec3{0, -0.1f, 0});
        Frames(1);
    }
    EXPECT_NEAR(first.position().y, -3, 1e-3);
    // After 60 frames the first fruit has gone from 3 to -3, well out of the area, and the second
    // only from 9 to 3. The holder still names the first: leaving the area does not clear it, only
    // the next fruit to enter replaces it.
    EXPECT_EQ(controller.actualFruit, P(0));
    for (int i = 0; i < 30; ++i) {
        second.SetPosition(second.position() + Vec3{0, -0.1f, 0});
        Frames(1);
    }
    EXPECT_EQ(controller.actualFruit, P(1));
}

TEST_F(FruitMatchTest, TargetChangesItsPictureOnlyWhenAShrinkCompletes) {
    auto& target = Target(P(0), {P(1)});
    target.gameObject().localScale = {1, 1, 1};
    Frames(1);
    target.ReactToGoodAnswer();
    EXPECT_TRUE(target.running);
    // Three frames leave the target partway through its shrink, which the two checks on the scale
    // make sure of. The second good answer has to arrive while the first change is still running.
    Frames(3);
    const float shrunk = target.gameObject().localScale.x;
    EXPECT_LT(shrunk, 1);
    EXPECT_GT(shrunk, 0);
    target.ReactToGoodAnswer();
    Frames(1);
    // The new change starts from where the old one was, still showing the old picture.
    EXPECT_LT(target.gameObject().localScale.x, shrunk);
    EXPECT_EQ(target.picture(), P(0));
    Frames(60);
    EXPECT_EQ(target.picture(), P(1));
    EXPECT_EQ(target.gameObject().localScale, (Vec3{1, 1, 1}));
    EXPECT_FALSE(target.running);

    // The end comes two frames into another change and must win over it: had that change gone on,
    // it would have brought the scale back to 1 instead of leaving it at 0.
    target.ReactToGoodAnswer();
    Frames(2);
    target.End();
    Frames(60);
    EXPECT_EQ(target.gameObject().localScale, (Vec3{0, 0, 1}));
    EXPECT_EQ(target.endTextHolder->text, "Finished !");
    EXPECT_EQ(target.endTextHolder->color, (Color{0, 0, 0, 1}));
    EXPECT_EQ(target.endTextHolder->fontSize, 80);
}

TEST_F(FruitMatchTest, TouchesScoreOrCostAPointWithTheirFlash) {
    struct Case {
        const char* name;
        int held;  // -1: nothing has entered the holder
        int points;
        const char* sound;
        Color flash;
        bool shakes;
    };
    const Case cases[] = {
        {"match", 0, 1, "sound game goodChoice", TouchAndScoreController::kGoodColor, false},
        {"other fruit", 1, -1, "sound game badChoice", TouchAndScoreController::kWrongColor, true},
        {"empty holder", -1, -1, "sound game badChoice", TouchAndScoreController::kWrongColor,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case adds a player and a target to the same world, but the trace starts afresh, so
        // the exact lists of sounds and scores below hold this touch alone.
        engine.trace.Clear();
        auto& target = Target(P(0), {P(2)});
        Player p = MakePlayer(-3, &target);
        Frames(1);
        // The fruit is put into the holder by hand, after a frame has run. An empty holder is a
        // wrong answer like any other: it costs a point, flashes and shakes the camera.
        p.holder->actualFruit = c.held < 0 ? nullptr : P(c.held);
        TouchAndScoreController::AllowTouches(world(), true);
        p.controller->OnTouch();
        EXPECT_EQ(p.controller->Points, c.points);
        EXPECT_EQ(Events("sound"), std::vector<std::string>{c.sound});
        EXPECT_EQ(Events("score"),
                  std::vector<std::string>{"score left " + std::to_string(c.points)});
        // Only a match makes the target change. After a wrong answer the same fruit is still
        // wanted.
        EXPECT_EQ(target.running, c.points > 0);
        EXPECT_EQ(p.shake->running, c.shakes);
        // The full colour may last a single frame, so it is looked for after every frame. Checking
        // only at the end would accept a flash that never appeared.
        bool reached = false;
        for (int i = 0; i < 120; ++i) {
            Frames(1);
            reached = reached || p.flash->color == c.flash;
        }
        EXPECT_TRUE(reached);
        EXPECT_EQ(p.flash->color, TouchAndScoreController::kClearColor);
        EXPECT_FALSE(p.controller->colorChanging);
    }
}

TEST_F(FruitMatchTest, EachPlayersTouchSoundsOnTheirOwnSide) {
    // A reference to the backend's own list, so it shows the plays added after this line. The cast
    // is unchecked and relies on the fixture's engine running with headless audio.
    const auto& plays = static_cast<engine::HeadlessAudio&>(engine.audio.backend()).plays();
    auto& target = Target(P(0), {P(2)});
    Player left = MakePlayer(-3, &target);
    Player right = MakePlayer(3, &target);
    Frames(1);
    TouchAndScoreController::AllowTouches(world(), true);
    // Only the right player holds the wanted fruit. The left one holds nothing and so answers
    // wrongly, which gives each side a different clip and lets the test match clip and pan.
    right.holder->actualFruit = P(0);
    for (Player* p : {&left, &right})
        p->controller->OnTouch();
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_EQ(plays[0].clip, "badChoice");
    EXPECT_LT(plays[0].pan, 0);
    EXPECT_EQ(plays[1].clip, "goodChoice");
    EXPECT_GT(plays[1].pan, 0);
}

TEST_F(FruitMatchTest, TouchesBeforePlayAfterTheEndOrWhilePausedAreIgnored) {
    // Target, choice and held fruit are all the same picture, so any touch that got through would
    // score. That leaves the three refusals as the only reason for 0 points.
    auto& target = Target(P(0), {P(0)});
    Player p = MakePlayer(3, &target);
    Frames(1);
    p.holder->actualFruit = P(0);
    TouchAndScoreController::AllowTouches(world(), false);
    p.controller->OnTouch();
    TouchAndScoreController::AllowTouches(world(), true);
    shell::MenuPanel::Pause();
    p.controller->OnTouch();
    shell::MenuPanel::Unpause();
    auto& timerObject = world().CreateObject("timer");
    auto& countDown = timerObject.AddComponent<GameCountDown>();
    // Ends the game directly instead of waiting for the timer. The one sound expected below comes
    // from this call, as an ignored touch makes none, not even the one for a wrong answer.
    countDown.EndTheGame();
    p.controller->OnTouch();
    EXPECT_EQ(p.controller->Points, 0);
    EXPECT_TRUE(Events("score").empty());
    EXPECT_EQ(Events("sound"), std::vector<std::string>{"sound game End"});
}

TEST_F(FruitMatchTest, FinalScoresNameTheSameWinnerWhicheverControllerDecides) {
    struct Case {
        int left, right;
        const char* winner;
    };
    // The last case has both scores below zero: -2 beats -5, so the comparison must use the signed
    // values and not their size.
    const Case cases[] = {{4, 4, "tie"}, {3, 5, "right"}, {5, 3, "left"}, {-2, -5, "left"}};
    for (const Case& c : cases) {
        for (bool leftDecides : {true, false}) {
            SCOPED_TRACE(std::string(c.winner) + (leftDecides ? " left" : " right"));
            // Without this the winner of the round before would still be in the trace, and the
            // loop that waits for a winner would end before its first frame.
            engine.trace.Clear();
            auto& win = Win();
            Player left = MakePlayer(-3, nullptr, &win);
            Player right = MakePlayer(3, nullptr, &win);
            left.controller->otherTouchAndScoreController = right.controller;
            right.controller->otherTouchAndScoreController = left.controller;
            left.controller->Points = c.left;
            right.controller->Points = c.right;
            Frames(1);
            Player& decider = leftDecides ? left : right;
            decider.controller->DisplayScore();
            std::set<std::string> shown;
            for (int i = 0; i < 200 && Events("winner").empty(); ++i) {
                Frames(1, 0.05f);
                // Collects every text the label showed, one look per frame. The frame length of
                // 0.05 has to be short enough for no number to come and go between two looks.
                shown.insert(decider.controller->scoreText->text);
            }
            EXPECT_EQ(Events("winner"),
                      std::vector<std::string>{std::string("winner ") + c.winner});
            const int mine = leftDecides ? c.left : c.right;
            EXPECT_EQ(decider.controller->scoreText->text, std::to_string(mine));
            EXPECT_EQ(decider.controller->scoreText->color, decider.controller->scoreColor);
            // The score counts from 0 to its end, every step of the way and nothing past it.
            std::set<int> counted;
            for (const auto& s : shown)
                if (!s.empty()) counted.insert(std::stoi(s));
            // Counting from 0 to a score of 5 shows 0, 1, 2, 3, 4, 5, which is 5 + 1 different
            // texts. For -5 the count runs downwards, so 0 is then the largest value and not the
            // smallest. Empty texts were left out because stoi throws on them.
            EXPECT_EQ(static_cast<int>(counted.size()), std::abs(mine) + 1);
            EXPECT_EQ(*counted.begin(), std::min(0, mine));
            EXPECT_EQ(*counted.rbegin(), std::max(0, mine));
            EXPECT_TRUE(engine.time.paused);
            // The result has left the game paused, and pause is not tied to the objects destroyed
            // next, so it is undone by hand before the next round.
            shell::MenuPanel::Unpause();
            world().DestroyAll();
            Frames(1);
        }
    }
}

struct Match {
    StartCountDown* start;
    GameCountDown* timer;
    engine::Text* countLabel;
    engine::Text* timerLabel;
};

class FruitMatchTimerTest : public FruitMatchTest {
  protected:
    // Builds the start countdown and the game timer with a label each and links the first to the
    // second. The time is set during the build, before any frame can read it. The pointers go
    // stale when the world is cleared.
    Match MakeMatch(float time) {
        Match m{};
        world().Build([&] {
            auto& timerObject = world().CreateObject("timer");
            timerObject.AddComponent<engine::RectTransform>();
            m.timerLabel = &timerObject.AddComponent<engine::Text>();
            m.timer = &timerObject.AddComponent<GameCountDown>();
            m.timer->time = time;
            auto& countObject = world().CreateObject("count");
            countObject.AddComponent<engine::RectTransform>();
            m.countLabel = &countObject.AddComponent<engine::Text>();
            m.start = &countObject.AddComponent<StartCountDown>();
            m.start->gameCountDown = m.timer;
        });
        return m;
    }
};

TEST_F(FruitMatchTimerTest, TimerLabelShowsWholeSecondsBeforePlay) {
    struct Case {
        float time;
        const char* lang;
        const char* shown;
    };
    // A French player reads a decimal comma.
    for (const Case& c : {Case{30, "en", "30.00"}, Case{45.5f, "en", "45.00"},
                          Case{0, "en", "0.00"}, Case{30, "fr", "30,00"}}) {
        SCOPED_TRACE(c.shown);
        // The language is chosen before the match is built, so the label's very first text already
        // uses it. 45.5 seconds show as "45.00": before play the fraction is dropped, not rounded.
        engine.prefs.SetString("lang", c.lang);
        Match m = MakeMatch(c.time);
        Frames(1);
        EXPECT_EQ(m.timerLabel->text, c.shown);
        world().DestroyAll();
    }
}

TEST_F(FruitMatchTimerTest, CountdownSoundsOneSecondApartThenPlayThenTheEnd) {
    // An eighth is exact in binary, so adding up frames brings no rounding error and the gaps can
    // be compared as whole frame counts.
    const float dt = 0.125f;
    Match m = MakeMatch(1.05f);
    std::vector<std::string> timerTexts;
    long playFrame = -1;
    for (int i = 0; i < 80; ++i) {
        Frames(1, dt);
        // Remembers the first frame in which touches count. frameCount has already moved on when
        // Frames returns, so one is taken off to get the number that the trace uses for that
        // frame.
        if (playFrame < 0 && TouchAndScoreController::TouchesAllowed(world()))
            playFrame = static_cast<long>(engine.time.frameCount) - 1;
        if (TouchAndScoreController::TouchesAllowed(world()))
            timerTexts.push_back(m.timerLabel->text);
    }
    const auto change = FramesOf("sound game panneauChange");
    const auto go = FramesOf("sound game panneauGo");
    const auto end = FramesOf("sound game End");
    ASSERT_EQ(change.size(), 3u);
    ASSERT_EQ(go.size(), 1u);
    ASSERT_EQ(end.size(), 1u);
    // Eight frames of an eighth of a second are one second.
    EXPECT_EQ(change[1] - change[0], 8);
    EXPECT_EQ(change[2] - change[1], 8);
    EXPECT_EQ(go[0] - change[2], 8);
    EXPECT_EQ(m.countLabel->text, "");
    EXPECT_EQ(m.countLabel->color, (Color{1, 1, 1, 1}));
    ASSERT_FALSE(timerTexts.empty());
    // 0.925, 0.8, ..., 0.05, then -0.075 shown as "0.00", and the end in the next frame.
    EXPECT_EQ(timerTexts.back(), "0.00");
    for (const auto& t : timerTexts)
        EXPECT_GE(std::stod(t), 0) << t;
    // The play frame itself takes off the first 0.125, from 1.05 to 0.925. Eight frames later the
    // time is -0.075, and the ninth ends the game.
    EXPECT_EQ(end[0] - playFrame, 9);
    EXPECT_FALSE(TouchAndScoreController::TouchesAllowed(world()));
}

TEST_F(FruitMatchTimerTest, ZeroTimeEndsInTheFramePlayStarts) {
    Match m = MakeMatch(0);
    bool countedTouches = false;
    long clearedFrame = -1;
    for (int i = 0; i < 60; ++i) {
        // The label is read before the frame so that the change from "GO!" to empty can be pinned
        // to the very frame that made it.
        const bool wasGo = m.countLabel->text == "GO!";
        Frames(1, 0.125f);
        countedTouches = countedTouches || TouchAndScoreController::TouchesAllowed(world());
        if (wasGo && m.countLabel->text.empty())
            clearedFrame = static_cast<long>(engine.time.frameCount) - 1;
    }
    // With no time to play, touches must not be seen as allowed after any frame, not even for the
    // one in which play starts.
    EXPECT_FALSE(countedTouches);
    const auto end = FramesOf("sound game End");
    ASSERT_EQ(end.size(), 1u);
    // The countdown's label clears in the frame play starts.
    EXPECT_EQ(end[0], clearedFrame);
}

TEST(FruitMatchEndToEnd, ComputerPlayersFinishAMatchWithAWinner) {
    const auto scratch = testing_support::Scratch("fruitmatch");
    const auto result = testing_support::RunHalves(
        "--headless --scene 4 --autoplay both --seed 3 --frames 2600 --trace --prefs prefs",
        scratch);
    ASSERT_EQ(result.status, 0) << result.err;
    const auto& trace = result.out;
    EXPECT_NE(trace.find(" winner "), std::string::npos) << trace.substr(0, 4000);
    EXPECT_NE(trace.find(" score left "), std::string::npos);
    EXPECT_NE(trace.find(" score right "), std::string::npos);
    // The game ends before the winner is named, as the scores are shown in between. A trace
    // without the End sound fails too, because npos is larger than any position.
    EXPECT_LT(trace.find(" sound game End"), trace.find(" winner "));
}

TEST_F(FruitMatchTimerTest, FrenchPlayersReadTheirOwnTypography) {
    engine.prefs.SetString("lang", "fr");
    Match m = MakeMatch(0.5f);
    std::set<std::string> counts, times;
    // 60 frames of an eighth are 7.5 seconds, enough for the countdown and the half second of
    // play. The sets then hold every text either label showed after a frame.
    for (int i = 0; i < 60; ++i) {
        Frames(1, 0.125f);
        counts.insert(m.countLabel->text);
        times.insert(m.timerLabel->text);
    }
    // The whole set is compared, so an English "GO!" without the space would fail as an extra
    // entry. The empty text belongs to it because the label is cleared when play starts.
    EXPECT_EQ(counts, (std::set<std::string>{"", "3", "2", "1", "GO !"}));
    EXPECT_TRUE(times.count("0,00")) << *times.begin();
    for (const auto& t : times)
        EXPECT_EQ(t.find('.'), std::string::npos) << t;
}

}  // namespace
