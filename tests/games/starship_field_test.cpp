/*
 * Exercises what moves and appears on the starship playing field: the spawner, the power-ups, the
 * homing missile, the speed trail and the background stars. Small scenes are put together inside
 * world().Build, time moves on with Steps, and the results are read from child counts, positions
 * and the event trace. Expected times and distances are built from kStep, the length of one step,
 * with a small allowance for waits that end late. Tests that loop over cases share one world, so
 * they destroy their objects and take a step before the next pass.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Animation.h"
#include "engine/draw/Camera.h"
#include "engine/physics/Physics.h"
#include "engine/draw/Sprite.h"
#include "shell/MenuPanel.h"
#include "starship/CollectibleStarPowerUp.h"
#include "starship/DeathTouch.h"
#include "starship/DrawSpeedTrail.h"
#include "starship/MissileBehavior.h"
#include "starship/MissilePowerUp.h"
#include "starship/PowerUpsSpawner.h"
#include "starship/SpeedBoost.h"
#include "starship/StarAnimation.h"
#include "starship/StarRandomGeneration.h"
#include "tests/StarshipFixture.h"

namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using starship::StarshipController;

using Strings = std::vector<std::string>;

// Makes a bare object, enough for tests that only count or place what was spawned. The name is
// captured by copy because the template runs after the argument, often a temporary, is gone.
engine::ObjectTemplate Named(const std::string& name) {
    return [name](engine::World& world) -> GameObject& { return world.CreateObject(name); };
}

// ------------------------------------------------------------------------------------- spawner

class StarshipSpawner : public testing_support::StarshipTest {
  protected:
    // Gives both ends of each delay range the same value, so the random wait becomes a fixed one
    // that can be timed. A delay of 100 seconds keeps one kind out of a test of the other.
    starship::PowerUpsSpawner& Spawner(float powerUpDelay, float starDelay, int maxOnField) {
        starship::PowerUpsSpawner* made = nullptr;
        world().Build([&] {
            stars = &world().CreateObject("stars");
            powerUps = &world().CreateObject("power-ups");
            made = &world().CreateObject("spawner").AddComponent<starship::PowerUpsSpawner>();
            made->collectiblesStarHolder = stars;
            made->collectibleStar = Named("star");
            made->powerUpsHolder = powerUps;
            made->powerUps = {Named("a"), Named("b")};
            made->maxPowerUpsOnField = maxOnField;
            made->minDelayPowerUp = made->maxDelayPowerUp = powerUpDelay;
            made->minDelayStarSpawn = made->maxDelayStarSpawn = starDelay;
        });
        return *made;
    }
    // Steps until `holder` has `count` children; the seconds that took, or -1.
    float Until(const GameObject& holder, int count, float limit = 30) {
        // The count is checked before each step, so one already reached gives 0, and the time runs
        // from this call. The match has to be exact: a holder that jumps past `count` runs to the
        // limit and gives -1, which is far from the delays expected here.
        for (int i = 0; i * kStep < limit; ++i) {
            if (holder.childCount() == count) return static_cast<float>(i) * kStep;
            Steps(1);
        }
        return -1;
    }
    GameObject* stars = nullptr;
    GameObject* powerUps = nullptr;
};

TEST_F(StarshipSpawner, PowerUpsComeOneDelayApartUpToTheLimitAndAfterATakenOne) {
    Spawner(1, 100, 2);
    EXPECT_EQ(powerUps->childCount(), 0) << "nothing at the start";
    EXPECT_NEAR(Until(*powerUps, 1), 1, 1.5f * kStep);
    EXPECT_NEAR(Until(*powerUps, 2), 1, 1.5f * kStep);
    // 500 steps are 10 seconds, ten times the delay, so a spawner that ignored the limit would
    // show it.
    Steps(500);
    EXPECT_EQ(powerUps->childCount(), 2) << "a full field holds however long";
    world().Destroy(*powerUps->Child(0));
    // The step lets the destroyed child leave its holder. One child left after it means that the
    // free place is not refilled at once, and the wait below is timed from here.
    Steps(1);
    ASSERT_EQ(powerUps->childCount(), 1);
    EXPECT_NEAR(Until(*powerUps, 2), 1, 1.5f * kStep) << "a full delay after the taken one";
}

TEST_F(StarshipSpawner, StarsTopUpToTwoEachAfterItsOwnDelay) {
    Spawner(100, 0.5f, 2);
    // Timed waits may end a frame late, as sums of frame times fall just short.
    EXPECT_NEAR(Until(*stars, 1), 0.5f, 2.5f * kStep);
    EXPECT_NEAR(Until(*stars, 2), 0.5f, 2.5f * kStep);
    // Six seconds are twelve delays, time enough for a third star to turn up if the limit did not
    // hold.
    Steps(300);
    EXPECT_EQ(stars->childCount(), 2);
    world().Destroy(*stars->Child(1));
    Steps(1);
    EXPECT_NEAR(Until(*stars, 2), 0.5f, 2.5f * kStep);
    Steps(300);
    EXPECT_EQ(stars->childCount(), 2);
}

TEST_F(StarshipSpawner, EverySpawnKeepsFiftyPixelsInsideTheViewEvenWhileTheCameraShakes) {
    engine.prefs.SetInt("cameraShake", 1);
    // With no delay and room for 1000, the field fills at nearly one power-up a step, which gives
    // a large sample of positions to measure.
    Spawner(0, 0, 1000);
    const auto* camera = engine::Camera::main(engine::Engine::Get().world);
    ASSERT_NE(camera, nullptr);
    // Taken before a shake can move the camera and put back before measuring, so the margins are
    // those of the view at rest. Measured from a shaken camera, correct positions would seem to be
    // off.
    const Vec3 rest = camera->gameObject().position();
    Steps(1);
    for (int i = 0; i < 200; ++i) {
        if (i % 10 == 0) shake->AskShake();
        Steps(1);
    }
    ASSERT_GT(powerUps->childCount(), 150);
    camera->gameObject().SetPosition(rest);
    float lowest = 1e9f, highest = -1e9f;
    for (const GameObject* holder : {powerUps, stars}) {
        for (const GameObject* item : holder->children()) {
            const Vec3 screen = camera->WorldToScreenPoint(item->position());
            lowest = std::min({lowest, screen.x, screen.y});
            // Subtracting the size less 100 puts the far edges on the same scale as the margin: in
            // a view 1920 pixels wide, x = 1870 gives 1870 - 1820 = 50, just allowed, and anything
            // higher is too close to the edge.
            highest = std::max(highest, screen.x - (camera->pixelWidth() - 100.0f));
            highest = std::max(highest, screen.y - (camera->pixelHeight() - 100.0f));
            EXPECT_NEAR(item->position().z, rest.z + starship::PowerUpsSpawner::kDepth, 1e-4f);
        }
    }
    EXPECT_GE(lowest, 50 - 0.01f);
    EXPECT_LE(highest, 50 + 0.01f);
    // The field is covered, not one corner of it.
    EXPECT_LT(lowest, 80);
    // Above 20 on this scale means an item within 80 pixels of the right or top edge, the mirror
    // of the check on `lowest`.
    EXPECT_GT(highest, 20);
}

// ------------------------------------------------------------------------------------- pick-ups

class StarshipPickUps : public testing_support::StarshipTest {};

TEST_F(StarshipPickUps, AShipFlyingThroughOneTakesItWithItsSoundAndEffect) {
    struct Case {
        const char* kind;
        const char* sound;
    };
    const Case cases[] = {{"star", "PowerUpStar"},
                          {"speed", "PickPowerUp"},
                          {"death", "PickPowerUp"},
                          {"missile", "PickPowerUp"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        engine.trace.Clear();
        auto [ship, other] = Ships({-3, 0, 0}, {3, 3, 0});
        starship::PowerUp* powerUp = nullptr;
        world().Build([&] {
            auto& object = world().CreateObject("power-up");
            // The power-up lies at depth 8 while the ships fly at 0; the 2D colliders meet by x
            // and y alone.
            object.localPosition = {0, 0, 8};
            auto& trigger = object.AddComponent<engine::CircleCollider2D>();
            trigger.isTrigger = true;
            trigger.radius = 0.4f;
            const std::string kind = c.kind;
            if (kind == "star") powerUp = &object.AddComponent<starship::CollectibleStarPowerUp>();
            if (kind == "speed") powerUp = &object.AddComponent<starship::SpeedBoost>();
            if (kind == "death") powerUp = &object.AddComponent<starship::DeathTouch>();
            if (kind == "missile") {
                auto& missile = object.AddComponent<starship::MissilePowerUp>();
                // A bare object will do, since this test looks at the launch event and not at the
                // flight.
                missile.missileTemplate = Named("missile");
                powerUp = &missile;
            }
            powerUp->pickedParticle = engine::ParticleEffect({}, "Picked");
        });
        // Found by name: once taken, the object is gone at the end of its frame.
        const auto present = [this] { return world().Find("power-up") != nullptr; };
        Steps(1);
        // With no spin and no rotation the ship faces along +x, so the thrust below carries it
        // from x = -3 through the power-up at the origin.
        ship->rotateSpeed = 0;
        ship->gameObject().SetRotation({});
        // A missile that flies through passes it by.
        world().Build([&] {
            auto& missile = world().CreateObject("stray missile");
            missile.localPosition = {0, -2, 0};
            auto& body = missile.AddComponent<engine::Rigidbody2D>();
            body.bodyType = engine::BodyType::Kinematic;
            // From y = -2 at 8 units a second it crosses the power-up after a quarter of a second.
            // When the 30 steps are over it is at y = 2.8, clear on the far side.
            body.SetVelocity({0, 8});
            missile.AddComponent<engine::CircleCollider2D>().radius = 0.2f;
        });
        Steps(30);
        EXPECT_TRUE(present());
        EXPECT_TRUE(Sounds().empty());

        ship->GoForward();
        for (int i = 0; i < 60 && present(); ++i)
            Steps(1);
        EXPECT_FALSE(present());
        // Comparing the whole list also rules out a second pick-up or one credited to the other
        // ship. That needs the trace cleared at the start of each case.
        EXPECT_EQ(Events("pickup"), Strings{std::string("pickup left ") + c.kind});
        EXPECT_EQ(Events("sound game " + std::string(c.sound)).size(), 1u);
        EXPECT_NE(world().Find("Picked"), nullptr);
        // From here on each effect is checked for all four kinds, so a power-up that sets off
        // another kind's effect as well fails too.
        EXPECT_EQ(ship->pointManager->points(), std::string(c.kind) == "star" ? 1 : 0);
        EXPECT_EQ(Events("points"),
                  std::string(c.kind) == "star" ? Strings{"points left 1"} : Strings{});
        EXPECT_EQ(ship->boostWaiting(), std::string(c.kind) == "speed");
        EXPECT_EQ(ship->deathTouchOn, std::string(c.kind) == "death");
        EXPECT_EQ(Events("missile"),
                  std::string(c.kind) == "missile" ? Strings{"missile launch"} : Strings{});
        // Ships makes a new pair for each case, so the old pair and the missiles have to be gone
        // by then, or they could touch the next power-up.
        for (const auto& o : world().objects())
            if (o->name == "ship" || o->name == "missile" || o->name == "stray missile")
                world().Destroy(*o);
        Steps(1);
    }
}

// ------------------------------------------------------------------------------------- missile

class StarshipMissile : public testing_support::StarshipTest {
  protected:
    StarshipMissile() {
        graph->states.push_back({"missileRed", 0, 0.3f, true, {}, ""});
        world().Build([&] {
            launcher = &world().CreateObject("launcher").AddComponent<starship::MissilePowerUp>();
        });
        // The template reads `lifetime` and `speed` through `this` when a missile is launched, not
        // when the fixture is built. A test can therefore set them at any point before Launch;
        // later changes do not reach a missile in flight.
        launcher->missileTemplate = [this](engine::World& world) -> GameObject& {
            auto& missile = world.CreateObject("missile");
            // A rotation of its own lets the tests tell the missile's heading from that of the
            // ship that launched it.
            missile.SetLocalEulerAngles(0, 0, 45);
            auto& body = missile.AddComponent<engine::Rigidbody2D>();
            body.bodyType = engine::BodyType::Kinematic;
            missile.AddComponent<engine::CircleCollider2D>().radius = 0.2f;
            missile.AddComponent<engine::Animator>().graph = graph;
            auto& behavior = missile.AddComponent<starship::MissileBehavior>();
            behavior.lifetime = lifetime;
            behavior.speed = speed;
            behavior.speedRotation = 2;
            behavior.explosion = engine::ParticleEffect({}, "Blast");
            return missile;
        };
    }
    // Looks the missile up by name after the launch, which is unambiguous only while there is one,
    // so an earlier missile must be gone first. The result is null if nothing was launched, hence
    // the assertion after each call.
    starship::MissileBehavior* Launch(StarshipController& picker) {
        launcher->ActivatePowerUp(picker);
        auto* missile = world().Find("missile");
        return missile ? missile->GetComponent<starship::MissileBehavior>() : nullptr;
    }
    static float Heading(const starship::MissileBehavior& missile) {
        return missile.gameObject().rotation().Angle2D() / engine::kDegToRad;
    }
    std::shared_ptr<engine::AnimGraph> graph = std::make_shared<engine::AnimGraph>();
    starship::MissilePowerUp* launcher = nullptr;
    float lifetime = 6;
    float speed = 3;
};

TEST_F(StarshipMissile, ItStartsBehindThePickerWithItsOwnRotationAndChasesTheOtherShip) {
    auto [picker, target] = Ships({0, 0, 0}, {6, 2, 0});
    Steps(1);
    picker->gameObject().SetLocalEulerAngles(0, 0, 90);
    picker->rotateSpeed = target->rotateSpeed = 0;
    starship::MissileBehavior* launched = Launch(*picker);
    ASSERT_NE(launched, nullptr);
    auto& missile = *launched;
    GameObject* object = &missile.gameObject();
    EXPECT_NEAR(object->position().x, 0, 1e-4f);
    // Turned to 90 degrees the picker faces along +y, so four units behind it is (0, -4).
    EXPECT_NEAR(object->position().y, -4, 1e-4f);
    EXPECT_NEAR(Heading(missile), 45, 1e-3f);
    EXPECT_EQ(missile.targetStarship, target);
    EXPECT_EQ(missile.deathManager, deaths);

    Steps(1);
    // The step goes straight at the target; the nose only swings by its turn rate.
    const Vec2 towards = Vec2{6, 6} / Vec2{6, 6}.Magnitude();
    // From (0, -4) the target at (6, 2) is (6, 6) away. One step at speed 3 covers 0.06 units,
    // about 0.042 on each axis.
    EXPECT_NEAR(object->position().x, towards.x * 3 * kStep, 1e-4f);
    EXPECT_NEAR(object->position().y, -4 + towards.y * 3 * kStep, 1e-4f);
    EXPECT_NEAR(Heading(missile), 45, 1) << "the target lies at 45 degrees already";
    // The tip of the nose's unit vector moves 2 units a second towards the target's offset;
    // held in place, the missile only turns.
    missile.speed = 0;
    target->gameObject().SetPosition({-6, -4, 0});
    // In these 25 steps, half a second, the tip travels about one unit, which leaves the nose part
    // of the way round. A missile that snapped to its target would already be near 180 degrees.
    Steps(25);
    EXPECT_GT(Heading(missile), 90);
    EXPECT_LT(Heading(missile), 150);
    Steps(225);
    // The 251 steps since the launch make 5.02 seconds, still inside the lifetime of 6, so the
    // same object has to be there and `object` may still be used.
    ASSERT_EQ(world().Find("missile"), object);
    const Vec2 d = target->gameObject().position().xy() - object->position().xy();
    // The missile was stopped at about (0.04, -3.96), so `d` is near (-6.04, -0.04) and its angle
    // about -179.6 degrees. This is a plain difference that does not wrap at 180, so both angles
    // have to come out on the same side of it.
    EXPECT_NEAR(Heading(missile), std::atan2(d.y, d.x) / engine::kDegToRad, 3);
}

TEST_F(StarshipMissile, AMissileThatHitsItsLauncherKillsItAndGivesItsPointsToTheTarget) {
    auto [picker, target] = Ships({0, 0, 0}, {-9, 0, 0});
    Steps(1);
    picker->rotateSpeed = target->rotateSpeed = 0;
    picker->gameObject().SetRotation({});
    picker->pointManager->AddPoints(5);
    engine.trace.Clear();
    starship::MissileBehavior* missile = Launch(*picker);
    ASSERT_NE(missile, nullptr);
    // The launcher flies back into its own missile.
    picker->body->SetVelocity({-15, 0});
    // The missile starts at x = -4 and makes for the target at 3 units a second while the picker
    // follows at 15. The gap of 4 closes at 12 units a second, in about a third of a second, when
    // the missile is still some 4 units short of the target.
    for (int i = 0; i < 60 && picker->gameObject().activeSelf(); ++i)
        Steps(1);
    // A killed ship is switched off and not destroyed, so its points can still be read below.
    EXPECT_FALSE(picker->gameObject().activeSelf());
    EXPECT_EQ(Events("kill"), Strings{"kill right"}) << "the launcher started at x = 0";
    // Three of the launcher's five points change hands: 5 - 3 leaves 2, and the target has the 3.
    EXPECT_EQ(picker->pointManager->points(), 2);
    EXPECT_EQ(target->pointManager->points(), 3);
    EXPECT_EQ(Events("sound game Explosion").size(), 2u) << "the kill and the missile";
    EXPECT_EQ(Events("missile"), (Strings{"missile launch", "missile explode"}));
    // The missile leaves the world at the end of this step, while its blast is an object of its
    // own and stays behind.
    Steps(1);
    EXPECT_EQ(world().Find("missile"), nullptr);
    EXPECT_NE(world().Find("Blast"), nullptr);
}

TEST_F(StarshipMissile, WithItsTargetDeadItKeepsItsHeadingAndWrapsThenChasesItAgain) {
    lifetime = 10;
    auto [picker, target] = Ships({0, 0, 0}, {5, 0, 0});
    Steps(1);
    picker->rotateSpeed = target->rotateSpeed = 0;
    picker->gameObject().SetRotation({});
    // Switched off before the launch, so the missile has no live target from its very first step.
    target->gameObject().SetActive(false);
    starship::MissileBehavior* missile = Launch(*picker);
    ASSERT_NE(missile, nullptr);
    GameObject& object = missile->gameObject();
    const Vec2 start = object.position().xy();
    Steps(10);
    // Straight on along its 45-degree heading, at its speed.
    const Vec2 moved = object.position().xy() - start;
    // Ten steps at speed 3 are 0.6 units, which at 45 degrees is 0.6 / 1.414, about 0.424, on each
    // axis.
    EXPECT_NEAR(moved.x, 3 * 10 * kStep / std::sqrt(2.0f), 1e-3f);
    EXPECT_NEAR(moved.y, moved.x, 1e-4f);
    EXPECT_NEAR(Heading(*missile), 45, 1e-3f);
    // Climbing from y = 0 at about 2.1 units a second, the missile reaches the top of the view at
    // y = 5 after some 2.4 seconds, well within these 200 steps, or 4 seconds.
    for (int i = 0; i < 200 && Events("sound game Teleport").empty(); ++i)
        Steps(1);
    EXPECT_EQ(Events("sound game Teleport").size(), 1u);
    EXPECT_NEAR(Heading(*missile), 45, 1e-3f);

    target->gameObject().SetActive(true);
    const float before =
        (target->gameObject().position().xy() - object.position().xy()).Magnitude();
    Steps(10);
    const float after = (target->gameObject().position().xy() - object.position().xy()).Magnitude();
    // Only flight straight at the target closes the full 0.6 units in ten steps; any other heading
    // closes less, hence the narrow tolerance.
    EXPECT_NEAR(before - after, 3 * 10 * kStep, 1e-3f);
}

TEST_F(StarshipMissile, TheWarningCoversTheLastThreeSecondsThenItBlowsUp) {
    for (float flight : {3.0f, 10.0f}) {
        SCOPED_TRACE(flight);
        lifetime = flight;
        // Standing still: nothing to hit within its flight.
        speed = 0;
        engine.trace.Clear();
        auto [picker, target] = Ships({-6, 4, 0}, {8, -4, 0});
        Steps(1);
        picker->rotateSpeed = target->rotateSpeed = 0;
        starship::MissileBehavior* missile = Launch(*picker);
        ASSERT_NE(missile, nullptr);
        auto* animator = missile->GetComponent<engine::Animator>();
        Steps(1);
        // A flight of 3 seconds is warning from end to end. One of 10 turns red at 7 seconds: it
        // is still plain after 6.92, counting the single step above, and red 0.2 seconds later.
        if (flight == 3.0f) {
            EXPECT_EQ(animator->CurrentStateName(), "missileRed") << "from the first frame";
        } else {
            // Rounded, because the float quotient may land just below 345 and a plain cast would
            // then lose a step.
            Steps(static_cast<int>(std::lround(6.9f / kStep)));
            EXPECT_EQ(animator->CurrentStateName(), "");
            Steps(static_cast<int>(std::lround(0.2f / kStep)));
            EXPECT_EQ(animator->CurrentStateName(), "missileRed");
        }
        // Paused, it stands still, its lifetime included.
        shell::MenuPanel::Pause();
        // 600 steps are 12 seconds, longer than either flight, so a lifetime that ran on during
        // the pause would be over by the end of it.
        Steps(600);
        EXPECT_FALSE(missile->gameObject().destroyed());
        shell::MenuPanel::Unpause();
        for (int i = 0; i < 600 && Events("missile explode").empty(); ++i)
            Steps(1);
        const auto launched = FramesOf("missile launch");
        const auto exploded = FramesOf("missile explode");
        ASSERT_EQ(exploded.size(), 1u);
        // Frame numbers go on counting through the pause, so its 600 frames come off before the
        // rest is turned into seconds.
        EXPECT_NEAR(static_cast<float>(exploded[0] - launched[0] - 600) * kStep, flight,
                    2.5f * kStep);
        EXPECT_EQ(Events("sound game Explosion").size(), 1u);
        EXPECT_TRUE(picker->gameObject().activeSelf());
        EXPECT_TRUE(target->gameObject().activeSelf());
        Steps(1);
        EXPECT_EQ(world().Find("missile"), nullptr);
        // The next pass makes its own pair of ships, and its missile must find just one possible
        // target.
        world().Destroy(picker->gameObject());
        world().Destroy(target->gameObject());
        Steps(1);
    }
}

// ------------------------------------------------------------------------------------- trail

class StarshipTrail : public testing_support::StarshipTest {
  protected:
    StarshipTrail() {
        world().Build([&] {
            auto& object = world().CreateObject("trail");
            body = &object.AddComponent<engine::Rigidbody2D>();
            // Without gravity the body keeps the velocity a test gives it, and the trail depends
            // on that speed.
            body->gravityScale = 0;
            line = &object.AddComponent<engine::LineRenderer>();
            trail = &object.AddComponent<starship::DrawSpeedTrail>();
            trail->minSpeedTrail = 4;
            trail->pointCount = 5;
            trail->shipBody = body;
        });
        Steps(1);
    }
    // The line's point count after each of `frames` steps.
    std::vector<std::size_t> Counts(int frames) {
        std::vector<std::size_t> counts;
        for (int i = 0; i < frames; ++i) {
            Steps(1);
            counts.push_back(line->points.size());
        }
        return counts;
    }
    using Counted = std::vector<std::size_t>;
    engine::Rigidbody2D* body = nullptr;
    engine::LineRenderer* line = nullptr;
    starship::DrawSpeedTrail* trail = nullptr;
};

TEST_F(StarshipTrail, AtExactlyTheThresholdNoTrailStarts) {
    // Speed 3 does start a trail in the next test, so `minSpeedTrail` acts as a squared speed: 2 *
    // 2 = 4 only equals it, while 3 * 3 = 9 is above.
    body->SetVelocity({2, 0});
    EXPECT_EQ(Counts(10), Counted(10, 0));
    EXPECT_FALSE(trail->drawing);
}

TEST_F(StarshipTrail, ItGrowsToFullLengthWhateverTheSpeedThenShrinksFromItsTail) {
    body->SetVelocity({3, 0});
    Steps(1);
    body->SetVelocity({0, 0.5f});
    // The first point lies here. After the six steps below two points have gone, so the front one
    // is the third, laid two slow steps later and 0.5 * 2 * 0.02 = 0.02 higher.
    const Vec2 second = trail->gameObject().position().xy();
    // Once started, the trail fills up to its 5 points even though the ship is now far below the
    // threshold, and only then loses one point a step.
    EXPECT_EQ(Counts(6), (Counted{2, 3, 4, 5, 4, 3}));
    // The oldest points go first.
    EXPECT_NEAR(line->points.front().y, second.y + 0.5f * 2 * kStep, 1e-4f);
    EXPECT_EQ(Counts(4), (Counted{2, 1, 0, 0}));
    EXPECT_FALSE(trail->drawing);
}

TEST_F(StarshipTrail, ItFollowsAFastShipAndAFreshSpeedUpRestartsItAtOnce) {
    body->SetVelocity({4, 0});
    // At full length and still fast, the trail gives up an old point for each new one, so the
    // count stays at 5 while the newest point keeps to the ship.
    EXPECT_EQ(Counts(8), (Counted{1, 2, 3, 4, 5, 5, 5, 5}));
    EXPECT_EQ(line->points.back(), trail->gameObject().position().xy());
    body->SetVelocity({0, 0});
    EXPECT_EQ(Counts(2), (Counted{4, 3}));
    body->SetVelocity({0, 4});
    // Growing on from the 3 points left would give 4 and 5; counts of 1 and 2 mean a new trail.
    EXPECT_EQ(Counts(2), (Counted{1, 2})) << "the old trail goes at once";
}

TEST_F(StarshipTrail, ItClearsAtDeathAndNeverJoinsAcrossAWrap) {
    body->SetVelocity({4, 0});
    Steps(8);
    // No step follows before the checks: switching the object off has to empty both lists and end
    // the drawing by itself.
    trail->gameObject().SetActive(false);
    EXPECT_TRUE(line->points.empty());
    EXPECT_TRUE(trail->points.empty());
    EXPECT_FALSE(trail->drawing);
    trail->gameObject().SetActive(true);
    // The body still has its velocity when it comes back, so a new trail begins with the first
    // step.
    EXPECT_EQ(Counts(3), (Counted{1, 2, 3}));
    // Past the right edge the ship comes back on the left.
    trail->gameObject().SetPosition({-8, 0, 0});
    Steps(1);
    // The trail keeps its 3 points and adds the new one, while the line gets only what was laid
    // after the jump. Handing it all four would draw a streak right across the view.
    EXPECT_EQ(trail->points.size(), 4u);
    EXPECT_EQ(line->points.size(), 1u);
    EXPECT_EQ(Counts(2), (Counted{2, 3}));
}

// ------------------------------------------------------------------------------------- stars

class StarshipStarField : public testing_support::StarshipTest {};

TEST_F(StarshipStarField, TheNumberOfStarsComesFromItsRangeAndTheyLieInTheView) {
    struct Case {
        int min, max;
        int lowest, highest;  // of the count made
    };
    // The upper end is left out when the range has any width: 3 to 6 gives 3, 4 or 5, and 0 to 1
    // gives no stars. Equal ends give that very number.
    const Case cases[] = {{0, 1, 0, 0}, {7, 7, 7, 7}, {3, 6, 3, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.min << ".." << c.max);
        // Several seeds are tried, since a single draw could fall inside the bounds by luck.
        for (std::uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
            engine.visualRandom.Seed(seed);
            starship::StarRandomGeneration* field = nullptr;
            world().Build([&] {
                field =
                    &world().CreateObject("field").AddComponent<starship::StarRandomGeneration>();
                field->etoile1 = Named("one");
                field->etoile2 = Named("two");
                field->minNbStars = c.min;
                field->maxNbStars = c.max;
            });
            Steps(1);
            const int made = field->gameObject().childCount();
            EXPECT_EQ(made, field->nbStars);
            EXPECT_GE(made, c.lowest);
            EXPECT_LE(made, c.highest);
            for (const GameObject* star : field->gameObject().children()) {
                // The view reaches 5 units up and down and, at 16 to 9, about 8.89 units to each
                // side.
                EXPECT_LE(std::fabs(star->position().x), 5 * 16.0f / 9.0f + 1e-4f);
                EXPECT_LE(std::fabs(star->position().y), 5 + 1e-4f);
                EXPECT_NEAR(star->position().z, 9, 1e-4f);
            }
            world().Destroy(field->gameObject());
            Steps(1);
        }
    }
}

TEST_F(StarshipStarField, AStarBlinksAfterItsRandomPausesButNotWhilePaused) {
    auto graph = std::make_shared<engine::AnimGraph>();
    graph->states.push_back({"blink", 0, 0.1f, false, {}, ""});
    starship::StarAnimation* star = nullptr;
    world().Build([&] {
        auto& object = world().CreateObject("star");
        object.AddComponent<engine::Animator>().graph = graph;
        star = &object.AddComponent<starship::StarAnimation>();
        star->maxDelayAnim = 0.5f;
    });
    Steps(1);
    auto* animator = star->GetComponent<engine::Animator>();
    // Each blink draws a new pause.
    int blinks = 0;
    bool seen = false;
    float last = star->delayAnim;
    for (int i = 0; i < 500; ++i) {
        EXPECT_LE(star->delayAnim, 0.5f);
        Steps(1);
        if (star->delayAnim != last) ++blinks;
        seen = seen || animator->CurrentStateName() == "blink";
        last = star->delayAnim;
    }
    EXPECT_TRUE(seen);
    // Pauses average a quarter second: about 40 in 10 seconds.
    EXPECT_GT(blinks, 20);
    // The pauses are random, so the bounds are half and twice the expected 40 and not a close
    // match.
    EXPECT_LT(blinks, 80);
    shell::MenuPanel::Pause();
    const float counter = star->counter, delay = star->delayAnim;
    // Two seconds are four times the longest pause, so a star that went on counting would have
    // drawn a new one. Exact equality is right here because neither field may be written while
    // paused.
    Steps(100);
    EXPECT_EQ(star->counter, counter);
    EXPECT_EQ(star->delayAnim, delay);
}

}  // namespace
