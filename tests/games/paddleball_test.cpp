/*
 * Checks the paddle ball game in two ways: single parts in a small hand-built world, and whole
 * matches run through the command line. In the small world a test makes paddles and a ball, links
 * them, and often hands the ball a made-up contact instead of waiting for the physics to produce
 * one. Goals set off a long chain of sounds, points and menus, which is checked through the frame
 * numbers in the trace, at 60 frames a second. All the balls of a test share one camera shake.
 * Because trace and pause outlive the objects of a case, tests with several matches reset them in
 * between.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "engine/physics/Physics.h"
#include "engine/ui/UI.h"
#include "paddleball/BallController.h"
#include "paddleball/PlayerController.h"
#include "paddleball/ScoreDisplayManager.h"
#include "shell/AudioManager.h"
#include "shell/CameraShake.h"
#include "shell/MenuPanel.h"
#include "shell/WinMenu.h"
#include "tests/EngineFixture.h"
#include "tests/RunBinary.h"
#include "tests/ShellFixture.h"

namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using paddleball::BallController;
using paddleball::PlayerController;
using paddleball::ScoreDisplayManager;

// Pi / 180, to turn the degrees of the test tables into the radians that sin and cos take.
constexpr float kDeg = 0.01745329f;

class PaddleBallTest : public testing_support::EngineTest {
  protected:
    // Registers a generated clip under each name the game plays, then makes the one camera whose
    // shake is given to every ball. The camera stays when a test destroys its paddles and ball, so
    // the pointer holds for the whole test.
    PaddleBallTest() {
        world().Build([&] {
            auto& object = world().CreateObject("game sounds");
            auto& player = object.AddComponent<shell::AudioManager>();
            for (const char* name : {"pongHitPaddle", "pongHitWall", "ballShrink", "pongExplosion",
                                     "ballRespawn", "End", "updatePoint"}) {
                engine.audio.clips.Add(name, [] { return std::vector<float>(441, 0.1f); });
                player.sounds.push_back({nullptr, engine.audio.clips.Get(name), "", 1, 1});
            }
            object.AddComponent<shell::AudioManagerForOneGame>();
            shake = &world().CreateObject("camera").AddComponent<shell::CameraShake>();
        });
    }

    // The body starts fully frozen, the same state that a released button leaves behind, so a
    // paddle stands still until MoveWhenPressed. scaleY sets the height of the paddle and with it
    // that of its hit zones.
    PlayerController& Paddle(Vec3 position, float scaleY = 1) {
        PlayerController* made = nullptr;
        world().Build([&] {
            auto& paddle = world().CreateObject("paddle");
            paddle.tag = "raquette";
            paddle.localPosition = position;
            paddle.localScale = {1, scaleY, 1};
            auto& body = paddle.AddComponent<engine::Rigidbody2D>();
            body.gravityScale = 0;
            body.SetConstraints(engine::kFreezeAll);
            made = &paddle.AddComponent<PlayerController>();
        });
        return *made;
    }

    // A ball without players or win menu. A test that lets it score must set leftPlayer and
    // rightPlayer, and also winMenu when the point can decide the match.
    BallController& Ball(Vec3 position) {
        BallController* made = nullptr;
        world().Build([&] {
            auto& ball = world().CreateObject("ball");
            ball.localPosition = position;
            ball.localScale = {0.5f, 0.5f, 1};
            auto& body = ball.AddComponent<engine::Rigidbody2D>();
            body.gravityScale = 0;
            made = &ball.AddComponent<BallController>();
            made->camShake = shake;
            made->shrinkSpeed = 2;
        });
        return *made;
    }

    shell::WinMenu& Win() { return testing_support::MakeWinMenu(world()); }

    // Makes a collision with one contact point and a zero second vector, so that the ball's
    // handlers can be called without a physics step. It keeps a pointer to the other object, which
    // must outlive the call.
    static engine::Collision Contact(GameObject& other, Vec2 point) {
        engine::Collision contact;
        contact.gameObject = &other;
        contact.contacts.push_back({point, {0, 0}});
        return contact;
    }

    // Frame numbers of the trace lines with this kind and details ("sound game End").
    std::vector<long> FramesOf(const std::string& line) const {
        std::vector<long> frames;
        for (const auto& l : engine.trace.lines())
            if (l.substr(l.find(' ') + 1) == line) frames.push_back(std::atol(l.c_str()));
        return frames;
    }

    // Runs frames until the line appears; the frame it appeared in, or -1.
    long RunUntil(const std::string& line, int limit = 2000) {
        // Looks at the whole trace, old lines included. If the line is already there no frame runs
        // and its earliest frame is returned, so a test that repeats a sequence must clear the
        // trace first.
        for (int i = 0; i < limit && FramesOf(line).empty(); ++i)
            Frames(1);
        const auto frames = FramesOf(line);
        return frames.empty() ? -1 : frames.front();
    }

    shell::CameraShake* shake = nullptr;
};

TEST_F(PaddleBallTest, PaddleHitLeavesAtTheAngleOfItsZoneTowardsTheOtherHalf) {
    struct Case {
        float ballX, offset;  // offset from the paddle's centre
        float degrees;        // above the horizontal; negative goes down
        float horizontal;
    };
    // A paddle of y scale 2 has zones 0.25 high.
    const Case cases[] = {
        {6.5f, 0, 0, -1},       {6.5f, 0.3f, 15, -1},   {6.5f, -0.125f, 0, -1},
        {6.5f, 0.8f, 45, -1},   {6.5f, 0.375f, 30, -1}, {-6.5f, -0.55f, -30, 1},
        {-6.5f, -2.0f, -45, 1}, {-6.5f, 0.3f, 15, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "x " << c.ballX << " offset " << c.offset);
        // The paddle stands off the middle of the field, so an angle worked out from the ball's
        // height alone, without taking off the paddle's, would come out wrong.
        const float paddleY = 1;
        PlayerController& paddle = Paddle({c.ballX > 0 ? 7.0f : -7.0f, paddleY, 0}, 2);
        BallController& ball = Ball({c.ballX, paddleY + c.offset, 0});
        ball.acceleration = 1.5f;
        ball.maxSpeedSqr = 100;
        Frames(1);
        // The stored velocity is the faster one and so the base of the new speed.
        ball.previousVelocity = {3, 0};
        // This velocity has a length of about 2.24, less than the stored 3. The new speed is
        // therefore 3 * 1.5 = 4.5, under the cap of 10, whose square is the 100 above.
        ball.body->SetVelocity({-2, 1});
        // The contact point is at the paddle's centre in every case, yet the angles differ: they
        // must follow from where the ball is, not from where it touched.
        ball.CalculateNewTrajectory(Contact(paddle.gameObject(), {c.ballX, paddleY}));
        const Vec2 v = ball.body->velocity();
        EXPECT_NEAR(v.x, c.horizontal * std::cos(c.degrees * kDeg) * 4.5f, 1e-4f);
        EXPECT_NEAR(v.y, std::sin(c.degrees * kDeg) * 4.5f, 1e-4f);
        // The outgoing velocity is stored at once, as the next hit takes its speed from it.
        EXPECT_EQ(ball.previousVelocity, v);
        world().Destroy(paddle.gameObject());
        world().Destroy(ball.gameObject());
        Frames(1);
    }
}

TEST_F(PaddleBallTest, PaddleHitsSoundOnTheSideOfThePaddleAndWallsInTheMiddle) {
    const auto& plays = static_cast<engine::HeadlessAudio&>(engine.audio.backend()).plays();
    PlayerController& left = Paddle({-7, 0, 0});
    PlayerController& right = Paddle({7, 0, 0});
    auto& wall = world().CreateObject("wall");
    BallController& ball = Ball({0, 0, 0});
    Frames(1);
    // No frame runs between the three contacts, so the ball itself stays in the middle. The side
    // of a sound can then only come from the paddle or the contact.
    ball.OnCollisionEnter(Contact(left.gameObject(), {-6.5f, 0}));
    ball.OnCollisionEnter(Contact(right.gameObject(), {6.5f, 0}));
    ball.OnCollisionEnter(Contact(wall, {0, 4}));
    ASSERT_EQ(plays.size(), 3u);
    EXPECT_EQ(plays[0].clip, "pongHitPaddle");
    EXPECT_LT(plays[0].pan, 0);
    EXPECT_EQ(plays[1].clip, "pongHitPaddle");
    EXPECT_GT(plays[1].pan, 0);
    EXPECT_EQ(plays[2].clip, "pongHitWall");
    EXPECT_EQ(plays[2].pan, 0);
}

TEST_F(PaddleBallTest, PaddleHitsSpeedUpFromTheFasterVelocityUntilTheCap) {
    PlayerController& paddle = Paddle({7, 0, 0});
    BallController& ball = Ball({6.5f, 0, 0});
    ball.acceleration = 1.2f;
    ball.maxSpeedSqr = 100;
    Frames(1);
    // This time the stored velocity is the slower one, so the first hit must build on the body's
    // 6: 6 * 1.2 = 7.2.
    ball.previousVelocity = {1, 0};
    ball.body->SetVelocity({0, -6});
    std::vector<float> speeds;
    for (int hit = 0; hit < 6; ++hit) {
        ball.CalculateNewTrajectory(Contact(paddle.gameObject(), {7, 0}));
        speeds.push_back(ball.body->velocity().Magnitude());
        // The contact has slowed the ball; the stored speed carries on.
        ball.body->SetVelocity({1, 0});
    }
    ASSERT_EQ(speeds.size(), 6u);
    EXPECT_NEAR(speeds[0], 7.2f, 1e-4f);
    EXPECT_NEAR(speeds[1], 8.64f, 1e-4f);
    // The third hit would give 8.64 * 1.2 = 10.37. From there on the speed is held at 10, the root
    // of maxSpeedSqr, however many hits follow.
    for (std::size_t i = 2; i < speeds.size(); ++i)
        EXPECT_FLOAT_EQ(speeds[i], 10) << "hit " << i;
}

TEST_F(PaddleBallTest, GoalScoresForTheOtherSideAndEndsTheMatchAtFive) {
    struct Case {
        float goalX;
        int left, right;
        const char* point;
        const char* winner;  // nullptr: the ball respawns
    };
    // A goal at positive x is a point for the left player. Two cases start at 4 points so that
    // this goal decides the match, once for each side; the last starts at 0 and must go on
    // playing.
    const Case cases[] = {{8, 4, 2, "point left 5", "winner left"},
                          {-8, 4, 4, "point right 5", "winner right"},
                          {-8, 0, 0, "point right 1", nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.point);
        // RunUntil would otherwise find lines from the case before, such as its End sound, and
        // return their frames without running any.
        engine.trace.Clear();
        auto& win = Win();
        PlayerController& left = Paddle({-7, 0, 0});
        PlayerController& right = Paddle({7, 0, 0});
        left.points = c.left;
        right.points = c.right;
        BallController& ball = Ball({0, 0, 0});
        ball.leftPlayer = &left;
        ball.rightPlayer = &right;
        ball.winMenu = &win;
        ball.startSpeed = 4;
        Frames(40);
        // The kick-off may go either way, so only the size of the speed is checked. It is purely
        // horizontal.
        EXPECT_FLOAT_EQ(std::fabs(ball.body->velocity().x), 4);
        EXPECT_EQ(ball.body->velocity().y, 0);

        auto& goal = world().CreateObject("goal");
        goal.tag = "but";
        ball.gameObject().SetPosition({c.goalX, 0, 0});
        ball.OnCollisionEnter(Contact(goal, {c.goalX + 0.2f, 0}));
        // The ball stops inside the collision handler: no frame has run since the contact.
        EXPECT_EQ(ball.body->velocity(), (Vec2{0, 0}));
        EXPECT_TRUE(shake->running);

        const long point = RunUntil(c.point);
        ASSERT_GE(point, 0);
        if (c.winner) {
            const long end = RunUntil("sound game End");
            // Frame numbers divided by 60 are seconds. The match ends 2.5 seconds after the point,
            // and the tolerance of one and a half frames allows for where a wait falls between two
            // frames.
            EXPECT_NEAR(static_cast<double>(end - point) / 60, 2.5, 1.5 / 60);
            // The winner is named once, in the same frame as the End sound. The pause and the win
            // menu follow a second later.
            EXPECT_EQ(FramesOf(c.winner), std::vector<long>{end});
            const long paused = RunUntil("pause on");
            EXPECT_NEAR(static_cast<double>(paused - end) / 60, 1, 1.5 / 60);
            EXPECT_TRUE(win.moving);
        } else {
            const long respawn = RunUntil("sound game ballRespawn");
            EXPECT_NEAR(static_cast<double>(respawn - point) / 60, 2.5, 1.5 / 60);
            EXPECT_EQ(ball.gameObject().position(), (Vec3{0, 0, 0}));
            // Two seconds for the ball to get back to its first size and be kicked off again.
            // After that nothing of the goal sequence may be left running.
            Frames(120);
            EXPECT_EQ(ball.gameObject().localScale, ball.initSize);
            EXPECT_FLOAT_EQ(std::fabs(ball.body->velocity().x), 4);
            EXPECT_EQ(ball.body->velocity().y, 0);
            EXPECT_FALSE(ball.goalRoutineRunning);
            EXPECT_TRUE(Events("sound game End").empty());
        }
        std::vector<std::string> sounds;
        for (const auto& s : Events("sound")) {
            if (s != "sound game updatePoint") sounds.push_back(s);
        }
        std::vector<std::string> expected = {"sound game pongHitWall", "sound game ballShrink",
                                             "sound game pongExplosion"};
        expected.push_back(c.winner ? "sound game End" : "sound game ballRespawn");
        EXPECT_EQ(sounds, expected);
        EXPECT_EQ(Events("point").size(), 1u);

        for (GameObject* made : {win.gameObject().parent(), &left.gameObject(), &right.gameObject(),
                                 &ball.gameObject(), &goal})
            world().Destroy(*made);
        // A decided match leaves the game paused, and the pause would carry over into the next
        // case. After the case that respawns it changes nothing that matters.
        shell::MenuPanel::Unpause();
        Frames(1);
    }
}

TEST_F(PaddleBallTest, GoalContactsDuringAGoalSequenceStartNoSecondOne) {
    PlayerController& left = Paddle({-7, 0, 0});
    PlayerController& right = Paddle({7, 0, 0});
    BallController& ball = Ball({0, 0, 0});
    ball.leftPlayer = &left;
    ball.rightPlayer = &right;
    // Without a start speed the ball stays where it is put, so the only goal contacts are the
    // three made below.
    ball.startSpeed = 0;
    Frames(40);
    auto& goal = world().CreateObject("goal");
    goal.tag = "but";
    ball.gameObject().SetPosition({8, 0, 0});
    ball.OnCollisionEnter(Contact(goal, {8.2f, 0}));
    // Two more contacts, the last of them after the first sequence has begun to shrink.
    Frames(10);
    ball.OnCollisionEnter(Contact(goal, {8.2f, 0}));
    Frames(40);
    // Cleared by hand, so that the check after the third contact sees a shake started by that
    // contact and not the rest of an earlier one.
    shake->running = false;
    ball.OnCollisionEnter(Contact(goal, {8.2f, 0}));
    EXPECT_TRUE(shake->running);
    // Eight seconds are far more than one sequence takes, so a second one would have left its
    // point or its respawn in the trace by now.
    Frames(60 * 8);
    EXPECT_EQ(left.points, 1);
    EXPECT_EQ(Events("point"), std::vector<std::string>{"point left 1"});
    // Each of the three contacts still makes the wall sound, and the last is seen to shake the
    // camera too. Only the sequence behind them, with its point, shrink and respawn, happens once.
    EXPECT_EQ(FramesOf("sound game pongHitWall").size(), 3u);
    EXPECT_EQ(FramesOf("sound game ballShrink").size(), 1u);
    EXPECT_EQ(FramesOf("sound game ballRespawn").size(), 1u);
}

TEST_F(PaddleBallTest, EveryReleaseTurnsThePaddleEvenAfterAPressDuringAPause) {
    PlayerController& paddle = Paddle({-7, 0, 0});
    paddle.speed = 100;
    Frames(1);
    struct Step {
        bool paused;
        int direction;  // of the motion while held: +1 up, -1 down, 0 none
    };
    // Each release turns the direction for the next press. The paused press in the middle does not
    // move the paddle, but its release still counts: it uses up the turn that would have gone up,
    // so the next press goes down again.
    const Step steps[] = {{false, 1}, {false, -1}, {true, 0}, {false, -1}, {false, 1}};
    for (const Step& step : steps) {
        SCOPED_TRACE(testing::Message() << "step " << (&step - steps));
        if (step.paused) shell::MenuPanel::Pause();
        const float before = paddle.gameObject().position().y;
        paddle.MoveWhenPressed();
        // While the button is held only the vertical motion is free. A hit from the ball can
        // neither push the paddle sideways nor turn it.
        EXPECT_EQ(paddle.body->constraints(), engine::kFreezePositionX | engine::kFreezeRotation);
        Frames(10);
        const float moved = paddle.gameObject().position().y - before;
        if (step.direction == 0)
            EXPECT_EQ(moved, 0);
        else
            EXPECT_GT(moved * static_cast<float>(step.direction), 0.1f);
        EXPECT_EQ(paddle.gameObject().position().x, -7);
        paddle.ButtonReleased();
        EXPECT_EQ(paddle.body->constraints(), engine::kFreezeAll);
        if (step.paused) shell::MenuPanel::Unpause();
        // Measured after the pause is lifted, so a press made during the pause must not start the
        // paddle moving afterwards either.
        const float still = paddle.gameObject().position().y;
        Frames(5);
        EXPECT_FLOAT_EQ(paddle.gameObject().position().y, still);
    }
}

TEST_F(PaddleBallTest, PaddleVelocityGrowsWithTheFixedStepLength) {
    for (float step : {0.02f, 0.04f}) {
        SCOPED_TRACE(step);
        PlayerController& paddle = Paddle({-7, 0, 0});
        engine.time.fixedDeltaTime = step;
        Frames(1);
        paddle.MoveWhenPressed();
        Frames(3);
        // The velocity itself contains the step length: 0.1 at a step of 0.02 and 0.2 at 0.04.
        // Changing the fixed step therefore changes how fast paddles move, and their speed has to
        // be tuned again with it.
        EXPECT_NEAR(paddle.body->velocity().y, 5 * step, 1e-6f);
        paddle.ButtonReleased();
        Frames(3);
        EXPECT_EQ(paddle.body->velocity(), (Vec2{0, 0}));
        world().Destroy(paddle.gameObject());
    }
}

TEST_F(PaddleBallTest, ScorePanelShowsTheNewScoresOnlyOnceInPlaceThenGoesBackExactly) {
    const Vec2 rest{0, 301.5f};
    ScoreDisplayManager* panel = nullptr;
    engine::Text* leftText = nullptr;
    engine::Text* rightText = nullptr;
    world().Build([&] {
        auto& canvas = world().CreateObject("canvas");
        canvas.AddComponent<engine::Canvas>();
        canvas.AddComponent<engine::RectTransform>().Fill();
        auto& object = world().CreateObject("panel", &canvas);
        object.AddComponent<engine::RectTransform>().At({0.5f, 1}, rest, {800, 200});
        leftText = &world().CreateObject("left", &object).AddComponent<engine::Text>();
        rightText = &world().CreateObject("right", &object).AddComponent<engine::Text>();
        // The labels start with the scores from before the goal, matching the 0 and 2 points of
        // the paddles, so an update that comes too early can be seen.
        leftText->text = "0";
        rightText->text = "2";
        panel = &object.AddComponent<ScoreDisplayManager>();
        panel->speed = 700;
        panel->leftPlayerScoreTxt = leftText;
        panel->rightPlayerScoreTxt = rightText;
    });
    PlayerController& left = Paddle({-7, 0, 0});
    PlayerController& right = Paddle({7, 0, 0});
    right.points = 2;
    left.scoreDisplay = right.scoreDisplay = panel;
    panel->leftPlayer = &left;
    panel->rightPlayer = &right;
    Frames(1);
    left.Goal();
    EXPECT_EQ(Events("point"), std::vector<std::string>{"point left 1"});

    int frames = 0;
    // Compares for exact equality, so the slide has to land on the display position itself. A
    // panel that overshot or stopped just short would run into the limit of 200 frames.
    while (panel->rect->anchoredPosition != ScoreDisplayManager::kDisplayPos && frames < 200) {
        Frames(1);
        ++frames;
    }
    ASSERT_LT(frames, 200);
    EXPECT_EQ(leftText->text, "0");
    EXPECT_EQ(rightText->text, "2");
    EXPECT_TRUE(Events("sound").empty());
    const long arrived = static_cast<long>(engine.time.frameCount);

    const long update = RunUntil("sound game updatePoint");
    // The panel stands in place for a second before the new score appears, together with its
    // sound. Only the scorer's label changes.
    EXPECT_NEAR(static_cast<double>(update - arrived) / 60, 1, 1.5 / 60);
    EXPECT_EQ(leftText->text, "1");
    EXPECT_EQ(rightText->text, "2");
    EXPECT_EQ(panel->rect->anchoredPosition, ScoreDisplayManager::kDisplayPos);

    // 55 frames after the update the panel must still be in place, and 60 frames later be back.
    // The rest position has to be met exactly, or the panel would drift a little with every goal.
    Frames(55);
    EXPECT_EQ(panel->rect->anchoredPosition, ScoreDisplayManager::kDisplayPos);
    Frames(60);
    EXPECT_EQ(panel->rect->anchoredPosition, rest);
}

TEST_F(PaddleBallTest, ABallOutsideTheFieldComesBackIntoPlay) {
    struct Case {
        const char* name;
        Vec3 at;
        Vec2 velocity;
        Vec3 back;  // where it is put back
        float velocityY;
        const char* point;  // nullptr: nobody scores
    };
    // With the field reaching 4.5 up and down, a ball beyond it is put back on the edge and its
    // vertical speed turned inwards: 5 becomes -5. A speed that already points inwards stays as it
    // is, or the ball would be sent out again. Beyond 9 to the side counts as a goal, which stops
    // the ball where it is.
    const Case cases[] = {
        {"through the top wall", {2, 4.9f, 0}, {3, 5}, {2, 4.5f, 0}, -5, nullptr},
        {"through the bottom wall", {-2, -5.2f, 0}, {-3, -5}, {-2, -4.5f, 0}, 5, nullptr},
        {"in the top wall heading back", {1, 4.8f, 0}, {3, -2}, {1, 4.5f, 0}, -2, nullptr},
        {"past the right goal", {9.5f, 0, 0}, {6, 0}, {9.5f, 0, 0}, 0, "point left 1"},
        {"past the left goal", {-9.5f, 1, 0}, {-6, 1}, {-9.5f, 1, 0}, 0, "point right 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine.trace.Clear();
        PlayerController& left = Paddle({-7, 0, 0});
        PlayerController& right = Paddle({7, 0, 0});
        BallController& ball = Ball({0, 0, 0});
        ball.leftPlayer = &left;
        ball.rightPlayer = &right;
        ball.fieldHalfSize = {9, 4.5f};
        Frames(40);  // past the kick-off
        ball.body->SetVelocity(c.velocity);
        ball.gameObject().SetPosition(c.at);
        // No contact is made here: one frame with the ball outside is enough. In that frame the
        // ball may also move by up to 6 / 60 = 0.1, hence the tolerance of 0.2 on its place.
        Frames(1);
        const Vec3 at = ball.gameObject().position();
        EXPECT_NEAR(at.x, c.back.x, 0.2f);
        EXPECT_NEAR(at.y, c.back.y, 0.2f);
        EXPECT_LE(std::fabs(at.y), 4.5f);
        EXPECT_NEAR(ball.body->velocity().y, c.velocityY, 1e-4f);
        if (c.point) {
            EXPECT_TRUE(ball.goalRoutineRunning);
            EXPECT_GE(RunUntil(c.point, 400), 0);
        } else {
            EXPECT_FALSE(ball.goalRoutineRunning);
        }
        for (GameObject* made : {&left.gameObject(), &right.gameObject(), &ball.gameObject()})
            world().Destroy(*made);
        Frames(1);
    }
}

// Seeds whose matches once locked up: a paddle pinched the ball against a wall and pushed it
// through, and the ball flew on outside the field for ever.
class PaddleBallPinch : public testing::TestWithParam<int> {};

TEST_P(PaddleBallPinch, EveryMatchEndsWithAWinner) {
    const std::string seed = std::to_string(GetParam());
    // Each seed gets its own directory, so seeds run side by side do not share preferences. It is
    // removed before the checks, because a failing ASSERT leaves the test at once.
    const auto dir = testing_support::Scratch("pinch-" + seed);
    const auto result = testing_support::RunHalves(
        "--headless --scene 1 --autoplay both --frames 20000 --trace --prefs prefs --seed " + seed,
        dir);
    std::filesystem::remove_all(dir);
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_NE(result.out.find(" winner "), std::string::npos)
        << result.out.substr(result.out.size() > 400 ? result.out.size() - 400 : 0);
}

INSTANTIATE_TEST_SUITE_P(Seeds, PaddleBallPinch,
                         testing::Values(1026, 1299, 1546, 1608, 1734, 2007, 2837, 3386));

TEST(PaddleBallMatch, TwoComputerPlayersPlayToFivePoints) {
    const auto dir = testing_support::Scratch("paddleball");
    const auto result = testing_support::RunHalves(
        "--headless --scene 1 --autoplay both --seed 4 --frames 8000 --trace --prefs prefs", dir);
    ASSERT_EQ(result.status, 0) << result.err;
    std::vector<std::string> points;
    std::string winner;
    for (const auto& [frame, kind, details] : testing_support::ReadTrace(result.out)) {
        if (kind == "point") points.push_back(details);
        if (kind == "winner") winner = details;
    }
    // Has to stop the test here: the winner's name is used below to tell the two sides' points
    // apart, and with an empty name every point would be counted for the loser.
    ASSERT_TRUE(winner == "left" || winner == "right") << result.out;
    int winnerPoints = 0, loserPoints = 0;
    // A point reads "left 3", the side and its new score. The name is compared together with the
    // space after it, at the start only, and the conditional picks which counter to raise.
    for (const auto& p : points)
        (p.rfind(winner + " ", 0) == 0 ? winnerPoints : loserPoints)++;
    EXPECT_EQ(winnerPoints, 5);
    EXPECT_LT(loserPoints, 5);
    ASSERT_FALSE(points.empty());
    // The fifth point must be the last one of the match: nobody scores once it is decided.
    EXPECT_EQ(points.back(), winner + " 5");
}

}  // namespace
