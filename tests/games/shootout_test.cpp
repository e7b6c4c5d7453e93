/*
 * Builds small scenes of two characters, guns, bullets, a countdown sign, a fading reset, a
 * computer player, clouds and wind, steps them by frames, and compares their state with the lines
 * the engine writes to its trace. One fixture holds the pictures and builder helpers; a second
 * adds a cloud spawner. Builders hand back pointers into the world, so a test first builds, then
 * links guns, hit points and resetter, then runs frames. Frame lengths are mostly chosen so that
 * whole seconds fall on whole frames. Tests that loop over cases destroy the world, run a frame
 * and set the stage again before the next case.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/ui/Animation.h"
#include "engine/draw/Camera.h"
#include "engine/physics/Physics.h"
#include "engine/draw/Sprite.h"
#include "engine/ui/UI.h"
#include "shell/AudioManager.h"
#include "shell/CameraShake.h"
#include "shell/MenuPanel.h"
#include "shell/Strength.h"
#include "shell/WinMenu.h"
#include "shootout/AnimationController.h"
#include "shootout/AutoPlayerStrength.h"
#include "shootout/BulletController.h"
#include "shootout/CloudSpawner.h"
#include "shootout/CountdownManagement.h"
#include "shootout/HPManager.h"
#include "shootout/Resetter.h"
#include "shootout/ShootController.h"
#include "shootout/ShootoutAutoPlayer.h"
#include "shootout/WindAnimation.h"
#include "shootout/WindSpawner.h"
#include "tests/EngineFixture.h"
#include "tests/ShellFixture.h"

namespace {

using engine::GameObject;
using engine::Picture;
using engine::Vec2;
using engine::Vec3;
using shootout::AnimationController;
using shootout::BulletController;
using shootout::CountdownManagement;
using shootout::HPManager;
using shootout::Resetter;
using shootout::ShootController;

// Turns the radians of std::atan2 into degrees, the unit in which the expected tilt of a bullet is
// worked out.
constexpr float kDegrees = 180.0f / 3.14159265f;

// A graph with every named state of a character called "c": the blink is entered on its flag
// from idle and returns; shots and hurts return to idle.
std::shared_ptr<engine::AnimGraph> TestGraph() {
    auto graph = std::make_shared<engine::AnimGraph>();
    // An empty `next` means that no state follows by itself; a named one is entered when `length`
    // has run out.
    auto state = [&](const char* name, float length, bool loop, const char* next) {
        engine::AnimState s;
        s.name = name;
        s.length = length;
        s.loop = loop;
        s.next = next;
        graph->states.push_back(s);
    };
    state("c_idle", 1, true, "");
    state("c_blink", 0.1f, false, "c_idle");
    state("c_shoot", 0.3f, false, "c_idle");
    state("c_hurt", 0.5f, false, "c_idle");
    // Nothing follows this state, so a dead character stays in it until a call such as Reset moves
    // it on. Several tests lean on that and check for "c_dead" many frames later.
    state("c_dead", 0.5f, false, "");
    graph->transitions.push_back({"c_idle", "c_blink", "blinking", true});
    graph->entry = {"c_idle"};
    return graph;
}

// Base for the duel, sign, animation and computer player tests. The helpers leave out optional
// links (resetter, win menu, sign), and a test sets just those it needs.
class ShootoutTest : public testing_support::EngineTest {
  protected:
    ShootoutTest() {
        // Six pictures are enough for the sign, which uses numbers 0 to 5. Their bitmaps can stay
        // empty because the tests tell pictures apart by address, not by content.
        for (int i = 0; i < 6; ++i)
            pictures_.push_back(std::make_unique<Picture>("p" + std::to_string(i),
                                                          [] { return engine::Bitmap{}; }));
        // Runs before each test body, so a sound player and a main camera exist before the first
        // character is built.
        Stage();
    }

    // The game sound player and the main camera with its shake, as the scene has them.
    void Stage() {
        // Looping tests call this again after DestroyAll, which takes the camera and the sound
        // player with it. The call also points `shake` at the new camera's component; the old
        // pointer must not be used any more.
        world().Build([&] {
            auto& object = world().CreateObject("game sounds");
            auto& player = object.AddComponent<shell::AudioManager>();
            for (const char* name : {"shoot", "panneauChange", "panneauFire", "touched", "death"}) {
                // A short constant signal will do as a clip: the tests look at trace lines and at
                // the recorded plays, not at the samples.
                engine.audio.clips.Add(name, [] { return std::vector<float>(441, 0.1f); });
                player.sounds.push_back({nullptr, engine.audio.clips.Get(name), "", 1, 1});
            }
            object.AddComponent<shell::AudioManagerForOneGame>();
            auto& camera = world().CreateObject("camera");
            camera.localPosition = {0, 0, -10};
            camera.AddComponent<engine::Camera>();
            shake = &camera.AddComponent<shell::CameraShake>();
        });
    }

    // Gives the address of a picture the fixture owns, the same for the whole test. The index is
    // not checked and must lie between 0 and 5.
    const Picture* P(int i) const { return pictures_[static_cast<std::size_t>(i)].get(); }
    // The first `count` pictures in order, so that position i in the list is P(i); `count` may be
    // at most 6.
    std::vector<const Picture*> Pictures(int count) const {
        std::vector<const Picture*> list;
        for (int i = 0; i < count; ++i)
            list.push_back(P(i));
        return list;
    }

    // Pointers to the parts of one built character. The world owns the objects, so a Character is
    // of no use after DestroyAll.
    struct Character {
        GameObject* object;
        engine::Animator* animator;
        AnimationController* animation;
        HPManager* hp;
        ShootController* gun;
        engine::SpriteRenderer* display;
    };

    /// A bullet of `shooter`'s gun, at the origin, not yet flying.
    GameObject& BulletOf(const Character& shooter) {
        // Sets the shooter and nothing else, which is what a hit test needs: the bullet is handed
        // straight to OnTriggerEnter. Since the gun's Shoot is not involved, no reload starts and
        // no "shot" line appears in the trace.
        auto& bullet = world().Instantiate(shooter.gun->bulletTemplate, {0, 0, 0});
        bullet.GetComponent<BulletController>()->shooter = shooter.object;
        return bullet;
    }

    // A character at x with its muzzle, trigger area, animation, hit points and gun.
    Character MakeCharacter(float x, const std::string& tag) {
        Character c{};
        // The sign of x picks the side: above zero is the right, while zero and below count as the
        // left. The tag only makes object names distinct and plays no part in choosing the side.
        world().Build([&] {
            auto& object = world().CreateObject("character " + tag);
            object.tag = tag;
            object.localPosition = {x, 0, 0};
            // The muzzle has to stay the first child, because the good shot test finds it with
            // Child(0).
            auto& muzzle = world().CreateObject("muzzle", &object);
            // The muzzle sits one unit towards the middle: a character at 4 has it at x = 3, one
            // at -4 has it at -3. At x = 0 it lies to the right, as for a left player.
            muzzle.localPosition = {x > 0 ? -1.0f : 1.0f, 0.3f, 0};
            auto& area = object.AddComponent<engine::BoxCollider2D>();
            // As a trigger the area reports a bullet instead of stopping it, which leads to the
            // hit points' OnTriggerEnter.
            area.isTrigger = true;
            area.size = {1, 3};
            c.object = &object;
            c.animator = &object.AddComponent<engine::Animator>();
            c.animator->graph = TestGraph();
            c.animation = &object.AddComponent<AnimationController>();
            c.animation->characterName = "c";
            // A very long limit keeps chance blinks from disturbing the checks on the current
            // state; the tests about blinking lower it.
            c.animation->maxDelayBlink = 1000;
            c.hp = &object.AddComponent<HPManager>();
            // Pictures 0 to 4 stand for the points left after a hit: the first hit takes 5 points
            // to 4 and shows P(4), and the last one shows P(0).
            c.hp->sprites = Pictures(5);
            auto& display = world().CreateObject("display");
            c.display = &display.AddComponent<engine::SpriteRenderer>();
            c.hp->hitPointsHolder = &display;
            auto& gunObject = world().CreateObject("gun " + tag);
            c.gun = &gunObject.AddComponent<ShootController>();
            c.gun->player = &object;
            // Called once for each bullet, so each shot gets an object of its own. Position, speed
            // and shooter are filled in later, by the gun or by BulletOf.
            c.gun->bulletTemplate = [](engine::World& w) -> GameObject& {
                auto& bullet = w.CreateObject("bullet");
                bullet.AddComponent<engine::SpriteRenderer>().drawSize = Vec2{1, 0.3f};
                auto& body = bullet.AddComponent<engine::Rigidbody2D>();
                // Without gravity a good shot keeps its height, which the test for straight flight
                // checks as a vertical speed of zero.
                body.gravityScale = 0;
                // Physics must not turn the bullet, or the tilt given to a bad shot would change
                // in flight.
                body.SetConstraints(engine::kFreezeRotation);
                auto& box = bullet.AddComponent<engine::BoxCollider2D>();
                box.isTrigger = true;
                box.size = {0.6f, 0.3f};
                bullet.AddComponent<BulletController>();
                return bullet;
            };
        });
        return c;
    }

    // Two characters facing each other, their guns linked and both listed on each.
    std::pair<Character, Character> Duel(float leftX = -6, float rightX = 6) {
        // The left character needs an x of zero or less and the right one an x above zero, or both
        // would count as the same side.
        Character left = MakeCharacter(leftX, "L");
        Character right = MakeCharacter(rightX, "R");
        // Each gun knows the other, so that a good shot can block the opponent. Linking one way
        // only would leave one player unable to block.
        left.gun->otherShootController = right.gun;
        right.gun->otherShootController = left.gun;
        left.hp->otherPlayerAnim = right.animation;
        right.hp->otherPlayerAnim = left.animation;
        // Both characters list both guns, since a hit on either side has to make the two guns
        // unready together.
        left.hp->shootControllers = right.hp->shootControllers = {left.gun, right.gun};
        return {left, right};
    }

    // A sign on a canvas, at `start` above its showing place.
    CountdownManagement& Sign(Vec2 start, float moveSpeed, float maxDelay,
                              ShootController* a = nullptr, ShootController* b = nullptr) {
        // `moveSpeed` is the step of one frame, whatever its length: with a speed of 10 a sign
        // goes from 50 to 30 in two frames. `maxDelay` is in seconds and limits the wait before
        // the last picture; zero means no wait. The guns may be left null.
        CountdownManagement* made = nullptr;
        world().Build([&] {
            auto& canvas = world().CreateObject("canvas");
            canvas.AddComponent<engine::Canvas>();
            canvas.AddComponent<engine::RectTransform>().Fill();
            auto& sign = world().CreateObject("sign", &canvas);
            sign.AddComponent<engine::RectTransform>().anchoredPosition = start;
            sign.AddComponent<engine::Image>().picture = P(0);
            made = &sign.AddComponent<CountdownManagement>();
            made->moveSpeed = moveSpeed;
            made->maxDelayCountDown = maxDelay;
            // The sign rests on picture 0, counts with 3, 2 and 1, waits on 4 and gives the signal
            // with 5, so it needs the whole set.
            made->sprites = Pictures(6);
            made->shootController1 = a;
            made->shootController2 = b;
        });
        return *made;
    }

    Resetter& MakeResetter(CountdownManagement* sign, std::vector<ShootController*> guns,
                           float fadeSpeed = 1) {
        // With a null sign the resetter only fades and handles the guns, which is enough for tests
        // that start no countdown. Animations are not added here; a test that wants them reset
        // pushes them onto `toReset`.
        Resetter* made = nullptr;
        world().Build([&] {
            auto& object = world().CreateObject("resetter");
            object.AddComponent<engine::RectTransform>();
            auto& fader = object.AddComponent<engine::Image>();
            // Starts fully transparent. The odd colour lets a test see that a fade changes the
            // alpha and leaves the rest alone.
            fader.color = {0.1f, 0.2f, 0.3f, 0};
            made = &object.AddComponent<Resetter>();
            made->fader = &fader;
            made->countdown = sign;
            made->shootControllers = std::move(guns);
            // Alpha per second: at 1 a fade takes one second each way, so a whole reset lasts
            // about two.
            made->fadeSpeed = fadeSpeed;
            if (sign) made->toReset.push_back(sign);
        });
        return *made;
    }

    // Searches the world anew on each call, so the result is a snapshot that later frames can make
    // stale.
    std::vector<BulletController*> Bullets() { return world().FindAll<BulletController>(); }

    // Frame numbers of the trace lines with this kind and details ("sound game shoot").
    std::vector<long> FramesOf(const std::string& line) const {
        // A trace line starts with its frame number, as in "12 sound game shoot". The text after
        // the first space must equal `line` in full, and atol reads the 12 because it stops at the
        // space.
        std::vector<long> frames;
        for (const auto& l : engine.trace.lines())
            if (l.substr(l.find(' ') + 1) == line) frames.push_back(std::atol(l.c_str()));
        return frames;
    }
    // Between calls of Frames this is the number of the frame to come; the one that has just run
    // is Now() - 1, and the tests subtract accordingly.
    long Now() const { return static_cast<long>(engine.time.frameCount); }

    // Belongs to the camera in the world and is set again by each Stage.
    shell::CameraShake* shake = nullptr;
    // Held by pointer so that a Picture keeps its address when the list grows; sprites, signs and
    // expected values all refer to those addresses.
    std::vector<std::unique_ptr<Picture>> pictures_;
};

// ---------------------------------------------------------------------------------------------
// Guns and bullets

TEST_F(ShootoutTest, APressFiresOnlyWhenReadyUnpausedAndOutOfItsReload) {
    auto [left, right] = Duel();
    left.gun->fireDelay = 1;
    // Quarter-second frames; the frame time counted first is that of the frame before the press.
    Frames(1, 0.25f);
    // A press during a pause must leave no mark at all: no shot, sound or shake, and the gun still
    // ready, so no reload was started either.
    shell::MenuPanel::Pause();
    left.gun->Shoot();
    shell::MenuPanel::Unpause();
    EXPECT_TRUE(left.gun->canShoot);
    EXPECT_TRUE(Events("sound").empty());
    EXPECT_TRUE(Events("shot").empty());
    EXPECT_TRUE(Bullets().empty());
    EXPECT_FALSE(shake->running);

    left.gun->Shoot();
    // Comparing the whole list, not just looking for one entry, also shows that one press makes
    // exactly one sound and one shot.
    EXPECT_EQ(Events("sound"), std::vector<std::string>{"sound game shoot"});
    EXPECT_EQ(Events("shot"), std::vector<std::string>{"shot left bad"});
    EXPECT_EQ(Bullets().size(), 1u);
    EXPECT_TRUE(shake->running);
    EXPECT_EQ(left.animator->CurrentStateName(), "c_shoot");
    EXPECT_TRUE(left.animator->GetBool("reloading"));
    EXPECT_FALSE(left.gun->canShoot);

    // The reload ends exactly one second of game time after the press.
    Frames(3, 0.25f);
    // Three frames make 0.75 s of the one-second reload, so this press is refused and the count
    // stays at one. The fourth frame completes the second.
    left.gun->Shoot();
    EXPECT_EQ(Events("shot").size(), 1u);
    Frames(1, 0.25f);
    EXPECT_TRUE(left.gun->canShoot);
    EXPECT_FALSE(left.animator->GetBool("reloading"));
    left.gun->Shoot();
    EXPECT_EQ(Events("shot").size(), 2u);
    EXPECT_EQ(Events("sound game shoot").size(), 2u);

    // Each gun is heard on its own side.
    right.gun->Shoot();
    // The cast is unchecked and relies on the fixture running with the headless audio backend,
    // which keeps a list of what was played and how far to the side.
    const auto& plays = static_cast<engine::HeadlessAudio&>(engine.audio.backend()).plays();
    std::vector<float> pans;
    for (const auto& play : plays)
        if (play.clip == "shoot") pans.push_back(play.pan);
    // Stops here if a play is missing, since the lines below index three entries: two from the
    // left gun and one from the right.
    ASSERT_EQ(pans.size(), 3u);
    EXPECT_LT(pans[0], 0);
    EXPECT_LT(pans[1], 0);
    EXPECT_GT(pans[2], 0);
}

TEST_F(ShootoutTest, GoodShotsFlyStraightAtTheOpponentAndFromTheLeftMirrored) {
    // One position with what a good shot from there must give: velocity, mirrored scale and trace
    // line.
    struct Case {
        float x;
        Vec2 velocity;
        float scaleX;
        const char* trace;
    };
    // A shooter right of the middle fires to the left and one on the left fires to the right. The
    // middle itself belongs to the left, so x = 0 expects the same as x = -4.
    const Case cases[] = {{4, {-50, 0}, 1, "shot right good"},
                          {-4, {50, 0}, -1, "shot left good"},
                          {0, {50, 0}, -1, "shot left good"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        engine.trace.Clear();
        Character shooter = MakeCharacter(c.x, "S");
        Frames(1);
        // Set by hand, as no sign runs here that would open the moment for good shots.
        shooter.gun->goodShot = true;
        shooter.gun->Shoot();
        ASSERT_EQ(Bullets().size(), 1u);
        BulletController& bullet = *Bullets().front();
        EXPECT_EQ(bullet.shooter, shooter.object);
        EXPECT_EQ(bullet.gameObject().tag, "bullet");
        // The bullet has to start exactly at the muzzle; the check comes before the next frame,
        // which would move it.
        EXPECT_EQ(bullet.gameObject().position(), shooter.object->Child(0)->position());
        // The picture points towards -x, so a shot from the left is mirrored by a scale of -1 and
        // needs no rotation, which is why the rotation must still be the identity.
        EXPECT_EQ(bullet.gameObject().localScale.x, c.scaleX);
        EXPECT_EQ(bullet.gameObject().localScale.y, 1);
        EXPECT_EQ(bullet.gameObject().rotation(), engine::Quat{});
        Frames(1);
        EXPECT_NEAR(bullet.body->velocity().x, c.velocity.x, 1e-3);
        EXPECT_NEAR(bullet.body->velocity().y, c.velocity.y, 1e-3);
        EXPECT_EQ(Events("shot"), std::vector<std::string>{c.trace});
        // The frame after DestroyAll lets the world drop the old objects, so the next case cannot
        // find a bullet of this one; Stage then brings back camera and sounds.
        world().DestroyAll();
        Frames(1);
        Stage();
    }
}

TEST_F(ShootoutTest, BadShotsKeepTheirSpeedAndTiltUpwardsTowardsTheOpponent) {
    // Collected over both sides and all seeds, to show at the end that the trials really came
    // close to the steepest shot.
    float largestTilt = 0;
    for (float x : {-4.0f, 4.0f}) {
        Character shooter = MakeCharacter(x, "S");
        Frames(1);
        for (std::uint64_t seed = 0; seed < 100; ++seed) {
            engine.random.Seed(seed);
            // A second generator with the same seed foretells the draw the controller will make,
            // so each result can be checked exactly instead of only by range.
            engine::Random same(seed);
            // The draw is the horizontal speed, and the vertical one makes up the rest of 50. A
            // draw of 30 gives a rise of 40, since 30² + 40² = 50², and a tilt of 0.85 x 40 = 34
            // degrees.
            const float r = same.Range(0.0f, 50.0f);
            auto& bullet = world().Instantiate(shooter.gun->bulletTemplate, {0, 0, 0});
            auto& controller = *bullet.GetComponent<BulletController>();
            // Called directly, not through Shoot, so that a hundred shots in a row do not have to
            // wait for the gun's reload.
            controller.SetPositionAndDirection(shooter.object, false, nullptr);
            // Only one draw was made.
            EXPECT_EQ(engine.random.Range(0, 1 << 30), same.Range(0, 1 << 30));
            const Vec2 v = controller.body->velocity();
            EXPECT_NEAR(v.Magnitude(), 50, 1e-3);
            EXPECT_NEAR(std::fabs(v.x), r, 1e-3);
            EXPECT_GE(v.y, 0);
            // Towards the opponent, whatever the height.
            EXPECT_LE(v.x * x, 0);
            const float tilt = 0.85f * v.y;
            largestTilt = std::max(largestTilt, tilt);
            EXPECT_NEAR(bullet.localScale.x, x > 0 ? 1 : -1, 1e-6);
            // The nose (the picture's -x, mirrored for the left) points up by the tilt.
            const Vec3 nose = bullet.TransformPoint({-1, 0, 0}) - bullet.position();
            // The absolute value folds the two sides together, so that up is a positive angle for
            // shots to the left and to the right alike.
            EXPECT_NEAR(std::atan2(nose.y, std::fabs(nose.x)) * kDegrees, tilt, 1e-2);
            EXPECT_LE(nose.x * x, 0);
            world().Destroy(bullet);
        }
        world().Destroy(*shooter.object);
        Frames(1);
    }
    // Straight up is the top of the range: 0.85 x 50.
    EXPECT_LE(largestTilt, 42.5f);
    // Guards against a test that proves nothing: a tilt above 40 degrees needs a draw below about
    // 16.9, and some of the seeds must give one.
    EXPECT_GT(largestTilt, 40);
}

TEST_F(ShootoutTest, AGoodShotBlocksTheOpponentForTheRoundUnlessItWasReloading) {
    // The same good shot is fired at a ready opponent and at one in the middle of its reload.
    for (bool opponentReloading : {false, true}) {
        SCOPED_TRACE(opponentReloading);
        auto [left, right] = Duel();
        left.gun->fireDelay = right.gun->fireDelay = 1;
        Frames(1, 0.25f);
        // This shot comes before `goodShot` is set, so it is traced as a bad one and is not
        // counted by the check for "shot right good" below.
        if (opponentReloading) right.gun->Shoot();
        left.gun->goodShot = right.gun->goodShot = true;
        left.gun->Shoot();
        // Not ready in either case, but for different reasons: blocked by the good shot, or still
        // in its own reload.
        EXPECT_FALSE(right.gun->canShoot);
        Frames(1);
        right.gun->Shoot();
        // Bullets fly out of view and are gone.
        Frames(600);
        EXPECT_TRUE(Bullets().empty());
        // With no resetter in the scene nothing lifts a block, so a ready opponent stays blocked.
        // One that was reloading becomes ready when its own reload ends.
        EXPECT_EQ(right.gun->canShoot, opponentReloading);
        EXPECT_TRUE(left.gun->canShoot);
        right.gun->Shoot();
        // The press after the wait fires once for the opponent that had been reloading and not at
        // all for the blocked one; the press a frame after the good shot must not have counted in
        // either case.
        EXPECT_EQ(Events("shot right good").size(), opponentReloading ? 1u : 0u);
        engine.trace.Clear();
        world().DestroyAll();
        Frames(1);
        Stage();
    }
}

// Presses of one frame reach the guns one after the other (two fingers of one touch event);
// neither player was faster, so both good shots go. A frame later the round is taken.
TEST_F(ShootoutTest, GoodShotsPressedInOneFrameBothFireAndALaterPressIsBlocked) {
    // Who presses first, how many frames lie between the presses, and the shots expected in the
    // order they are fired.
    struct Case {
        bool leftFirst;
        int framesApart;
        std::vector<std::string> shots;
    };
    const Case cases[] = {{true, 0, {"shot left good", "shot right good"}},
                          {false, 0, {"shot right good", "shot left good"}},
                          {true, 1, {"shot left good"}},
                          {false, 1, {"shot right good"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.leftFirst << " " << c.framesApart);
        auto [left, right] = Duel();
        Frames(1);
        left.gun->goodShot = right.gun->goodShot = true;
        ShootController* first = c.leftFirst ? left.gun : right.gun;
        ShootController* second = c.leftFirst ? right.gun : left.gun;
        first->Shoot();
        // Zero frames run nothing, so both presses then carry the same frame number.
        Frames(c.framesApart);
        second->Shoot();
        // A second finger on the same half in that frame fires nothing more.
        first->Shoot();
        second->Shoot();
        // The list is compared in order, so in the shared frame the gun pressed first must also
        // appear first.
        EXPECT_EQ(Events("shot"), c.shots);
        EXPECT_EQ(Bullets().size(), c.shots.size());
        // Both guns end unready: one that fired is reloading, one that came too late is blocked.
        EXPECT_FALSE(left.gun->canShoot);
        EXPECT_FALSE(right.gun->canShoot);
        engine.trace.Clear();
        world().DestroyAll();
        Frames(1);
        Stage();
    }
}

// The view tells a bullet that it left only if it saw the bullet first.
TEST_F(ShootoutTest, ABulletOutOfViewByTheEndOfItsFirstFrameIsDestroyedLikeAnyOther) {
    // A bad shot almost straight up: out of the top within a quarter of a second.
    std::uint64_t seed = 0;
    // Looks for a seed whose first draw is at most 10. The horizontal speed is then small and the
    // vertical one at least about 49, so the bullet leaves through the top and not the side.
    while (engine::Random(seed).Range(0.0f, 50.0f) > 10)
        ++seed;
    struct Case {
        float dt;
        int frames;
        bool gone;
    };
    // One long frame carries the bullet some 12 units up, out of view at once. A frame of 1/60 s
    // moves it less than one unit, and thirty of them about 24.
    const Case cases[] = {{0.25f, 1, true}, {1.0f / 60, 1, false}, {1.0f / 60, 30, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dt << " " << c.frames);
        Character shooter = MakeCharacter(-4, "S");
        Frames(1, c.dt);
        // Seeded right before the press, so that the draw of this shot is the one the search above
        // found.
        engine.random.Seed(seed);
        shooter.gun->Shoot();
        ASSERT_EQ(Bullets().size(), 1u);
        Frames(c.frames, c.dt);
        EXPECT_EQ(Bullets().empty(), c.gone);
        // Nothing brings it back later.
        if (c.gone) {
            // A bullet that has gone must stay gone, so further frames run before looking again.
            Frames(20, c.dt);
            EXPECT_TRUE(Bullets().empty());
        }
        world().DestroyAll();
        Frames(1);
        Stage();
    }
}

// ---------------------------------------------------------------------------------------------
// Hit points, reset and victory

// A gun the round took away mid-reload (a hit, the reset) drops its reload pose with it, or
// the character would hold it, ready to fire, into the next round.
TEST_F(ShootoutTest, AHitDuringAReloadEndsTheReloadPose) {
    auto [left, right] = Duel();
    // With a greatest wait of zero the signal comes straight after the count, which keeps the
    // moment for a good shot free of chance.
    CountdownManagement& sign = Sign({0, 40}, 5, 0, left.gun, right.gun);
    Resetter& resetter = MakeResetter(&sign, {left.gun, right.gun});
    left.hp->resetter = right.hp->resetter = &resetter;
    const float dt = 0.05f;
    Frames(1, dt);
    // Far longer than the test can run (at most 161 frames of 0.05 s, about 8 s), so only the hit
    // can end this reload.
    right.gun->fireDelay = 30;
    right.gun->Shoot();
    ASSERT_TRUE(right.animator->GetBool("reloading"));
    // The limit keeps a sign that never gives its signal from hanging the test; the assertion
    // after the loop then reports it.
    for (int i = 0; i < 100 && !left.gun->goodShot; ++i)
        Frames(1, dt);
    ASSERT_TRUE(left.gun->goodShot);
    left.gun->Shoot();
    // At 50 units a second the bullet needs about a quarter of a second to cross, so 60 frames (3
    // s) leave ample room.
    for (int i = 0; i < 60 && Events("hit right 4").empty(); ++i)
        Frames(1, dt);
    ASSERT_EQ(Events("hit right 4").size(), 1u);
    EXPECT_FALSE(right.animator->GetBool("reloading"));
}

TEST_F(ShootoutTest, AHitCostsAPointAndTheResetReadiesTheGunsOnlyAfterBothFades) {
    auto [left, right] = Duel();
    CountdownManagement& sign = Sign({0, 40}, 5, 0, left.gun, right.gun);
    Resetter& resetter = MakeResetter(&sign, {left.gun, right.gun});
    // Only the left character is on the reset list, so only its return to idle is checked at the
    // end.
    resetter.toReset.push_back(left.animation);
    left.hp->resetter = right.hp->resetter = &resetter;
    const float dt = 0.05f;
    // Past the count (4 s) to the last picture.
    for (int i = 0; i < 100 && !left.gun->goodShot; ++i)
        Frames(1, dt);
    ASSERT_TRUE(left.gun->goodShot);
    // Drops what the countdown wrote, including "round 1", so the lists compared below begin with
    // the shot.
    engine.trace.Clear();
    left.gun->Shoot();
    for (int i = 0; i < 60 && Events("hit").empty(); ++i)
        Frames(1, dt);
    EXPECT_EQ(Events("hit"), std::vector<std::string>{"hit right 4"});
    EXPECT_EQ(right.hp->hp, 4);
    EXPECT_EQ(right.display->picture, P(4));
    EXPECT_EQ(Events("sound game touched").size(), 1u);
    // The bullet may already be out of the world or only be marked as destroyed, depending on how
    // far the frame has got; either will do.
    EXPECT_TRUE(Bullets().empty() || Bullets().front()->gameObject().destroyed());
    EXPECT_EQ(right.animator->CurrentStateName(), "c_hurt");
    // The shooter celebrates, its reload cut short.
    EXPECT_TRUE(left.animator->GetBool("round_victory"));
    EXPECT_FALSE(left.animator->GetBool("reloading"));
    EXPECT_TRUE(resetter.running);
    EXPECT_FALSE(left.gun->canShoot);
    EXPECT_FALSE(right.gun->canShoot);

    // One second out, one second in, at 20 frames a second.
    const long hitFrame = FramesOf("hit right 4").front();
    bool faderFull = false;
    long readyFrame = -1;
    for (int i = 0; i < 80 && readyFrame < 0; ++i) {
        Frames(1, dt);
        // Remembers whether the screen was ever fully covered, since by the end of the loop the
        // alpha is back at zero.
        faderFull = faderFull || resetter.fader->color.a == 1;
        if (left.gun->canShoot) readyFrame = Now() - 1;
        // Checked after each frame, so the guns must become ready in the same one; a frame between
        // them would give one player a head start.
        EXPECT_TRUE(left.gun->canShoot == right.gun->canShoot);
    }
    EXPECT_TRUE(faderFull);
    EXPECT_EQ(resetter.fader->color.a, 0);
    EXPECT_EQ(resetter.fader->color.r, 0.1f);
    // One second out and one in make 2 s. The slack of two and a half frames (0.125 s) covers the
    // steps between hit, fades and readiness.
    EXPECT_NEAR(static_cast<float>(readyFrame - hitFrame) * dt, 2, 2.5 * dt);
    EXPECT_FALSE(resetter.running);
    EXPECT_FALSE(left.gun->goodShot);
    EXPECT_EQ(left.animator->CurrentStateName(), "c_idle");
    EXPECT_EQ(right.hp->hp, 4);
    // The first round's line was cleared with the trace above, so only the one after the reset is
    // left.
    EXPECT_EQ(Events("round"), std::vector<std::string>{"round 2"});
    // The guns are ready while the sign is still on its way down.
    EXPECT_GT(sign.rect->anchoredPosition.y, 0);
}

TEST_F(ShootoutTest, OwnBulletsAndOtherObjectsPassWithoutEffect) {
    auto [left, right] = Duel();
    Frames(1);
    auto& own = BulletOf(left);
    auto& stranger = world().CreateObject("stranger");
    // Any tag other than "bullet" would serve here.
    stranger.tag = "raquette";
    // OnTriggerEnter is called directly in place of the physics, so the check depends on no flight
    // or overlap.
    left.hp->OnTriggerEnter(own);
    left.hp->OnTriggerEnter(stranger);
    left.hp->OnTriggerEnter(*right.object);
    EXPECT_EQ(left.hp->hp, 5);
    EXPECT_TRUE(Events("hit").empty());
    EXPECT_TRUE(Events("sound").empty());
    // Passing through its owner must not use the bullet up, and the last lines of the test use it
    // again for a real hit.
    EXPECT_FALSE(own.destroyed());
    // The same bullet hurts the opponent.
    right.hp->OnTriggerEnter(own);
    EXPECT_EQ(right.hp->hp, 4);
    EXPECT_TRUE(own.destroyed());
}

TEST_F(ShootoutTest, TheLastHitKillsAndTheWinMenuNamesTheOtherSideThreeSecondsLater) {
    // Where the victim stands, and the winner and hit lines that must follow from that.
    struct Case {
        float victimX;
        const char* winner;
        const char* hit;
    };
    // The winner is the side opposite the victim. A victim at x = 0 counts as left, so the right
    // wins.
    const Case cases[] = {{5, "winner left", "hit right 0"},
                          {-5, "winner right", "hit left 0"},
                          {0, "winner right", "hit left 0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.winner);
        engine.trace.Clear();
        shell::WinMenu& win = testing_support::MakeWinMenu(world());
        Character victim = MakeCharacter(c.victimX, "V");
        // Opposite the victim; a victim at 0 gets its opponent at 5.
        Character shooter = MakeCharacter(c.victimX > 0 ? -5.0f : 5.0f, "S");
        Resetter& resetter = MakeResetter(nullptr, {victim.gun, shooter.gun});
        // One point left makes the next hit the last one.
        victim.hp->hp = 1;
        victim.hp->winMenu = &win;
        victim.hp->resetter = &resetter;
        victim.hp->otherPlayerAnim = shooter.animation;
        victim.hp->shootControllers = {victim.gun, shooter.gun};
        const float dt = 0.25f;
        Frames(1, dt);
        // The shooter is reloading: the death still leaves its gun blocked for good.
        shooter.gun->fireDelay = 1;
        shooter.gun->Shoot();
        auto& bullet = *Bullets().front();
        victim.hp->OnTriggerEnter(bullet.gameObject());
        EXPECT_EQ(Events("hit"), std::vector<std::string>{c.hit});
        // The order matters as well: the shot, then the hit, then the death.
        EXPECT_EQ(Events("sound"),
                  (std::vector<std::string>{"sound game shoot", "sound game touched",
                                            "sound game death"}));
        EXPECT_EQ(victim.display->picture, P(0));
        EXPECT_EQ(victim.animator->CurrentStateName(), "c_dead");
        EXPECT_TRUE(shooter.animator->GetBool("round_victory"));
        // A death ends the match, so unlike an ordinary hit it must start no reset that would
        // ready the guns again.
        EXPECT_FALSE(resetter.running);
        // A pause of one second before the menu delays it by that second.
        Frames(4, dt);
        shell::MenuPanel::Pause();
        Frames(4, dt);
        shell::MenuPanel::Unpause();
        Frames(7, dt);
        EXPECT_TRUE(Events("winner").empty());
        Frames(1, dt);
        EXPECT_EQ(Events("winner"), std::vector<std::string>{c.winner});
        // The win menu has paused the game, so it must be unpaused before the frames below can
        // show that nothing else happens.
        EXPECT_TRUE(engine.time.paused);
        shell::MenuPanel::Unpause();
        // Five seconds, well past the shooter's one-second reload, whose end must not make its gun
        // ready again.
        Frames(20, dt);
        EXPECT_FALSE(victim.gun->canShoot);
        EXPECT_FALSE(shooter.gun->canShoot);
        EXPECT_EQ(Events("round").size(), 0u);
        // A bullet still flying after the death counts for nothing.
        victim.hp->OnTriggerEnter(BulletOf(shooter));
        // Points stop at zero, and the late bullet writes no hit line either.
        EXPECT_EQ(victim.hp->hp, 0);
        EXPECT_EQ(Events("hit").size(), 1u);
        world().DestroyAll();
        Frames(1);
        Stage();
    }
}

TEST_F(ShootoutTest, ASecondHitDuringAResetCostsAPointButStartsNoSecondReset) {
    auto [left, right] = Duel();
    Resetter& resetter = MakeResetter(nullptr, {left.gun, right.gun}, 1);
    left.hp->resetter = right.hp->resetter = &resetter;
    // Three points allow for a hit that starts the reset, one during it and a last one that ends
    // the match.
    left.hp->hp = 3;
    Frames(1, 0.1f);
    left.hp->OnTriggerEnter(BulletOf(right));
    Frames(3, 0.1f);
    // Taken in the middle of the fade out, as the base from which the next steps are measured.
    const float alpha = resetter.fader->color.a;
    EXPECT_GT(alpha, 0);
    left.hp->OnTriggerEnter(BulletOf(right));
    EXPECT_EQ(left.hp->hp, 1);
    Frames(1, 0.1f);
    // Still the one fade, going on at its own pace.
    EXPECT_NEAR(resetter.fader->color.a, alpha + 0.1f, 1e-4);
    // The bullet of the right player on the right player: nothing. On the left: the last point.
    right.hp->OnTriggerEnter(BulletOf(right));
    EXPECT_EQ(right.hp->hp, 5);
    left.hp->OnTriggerEnter(BulletOf(right));
    EXPECT_EQ(left.hp->hp, 0);
    EXPECT_EQ(Events("hit"), (std::vector<std::string>{"hit left 2", "hit left 1", "hit left 0"}));
    EXPECT_EQ(Events("sound game touched").size(), 3u);
    Frames(1, 0.1f);
    // Two single frames have passed since `alpha` was read, so 0.2 in all, even though the last
    // hit fell between them.
    EXPECT_NEAR(resetter.fader->color.a, alpha + 0.2f, 1e-4);
    // The reset already running still ends, but the match is over: no gun is ready again.
    Frames(25, 0.1f);
    EXPECT_FALSE(resetter.running);
    EXPECT_FALSE(left.gun->canShoot);
}

// The reset that a death interrupts clears the screen and stops there: the dead stay down
// (no idle, no blink under the win menu), no round is counted and no gun fires.
TEST_F(ShootoutTest, ACharacterKilledDuringAResetStaysDownAndNoRoundFollows) {
    const auto duel = Duel();
    const Character& left = duel.first;
    const Character& right = duel.second;
    CountdownManagement& sign = Sign({0, 40}, 5, 0, left.gun, right.gun);
    Resetter& resetter = MakeResetter(&sign, {left.gun, right.gun}, 1);
    // Both animations are on the list, so an ordinary reset would send them to idle; only then
    // does the check for "c_dead" say something about the death.
    resetter.toReset.push_back(left.animation);
    resetter.toReset.push_back(right.animation);
    left.hp->resetter = right.hp->resetter = &resetter;
    shell::WinMenu& win = testing_support::MakeWinMenu(world());
    left.hp->winMenu = right.hp->winMenu = &win;
    // The first hit leaves one point and starts the reset, the second kills while it is running.
    left.hp->hp = 2;
    // Standing, it would blink within a few frames.
    left.animation->maxDelayBlink = 0.2f;
    Frames(1, 0.1f);
    left.hp->OnTriggerEnter(BulletOf(right));
    Frames(3, 0.1f);
    ASSERT_TRUE(resetter.running);
    left.hp->OnTriggerEnter(BulletOf(right));
    ASSERT_EQ(left.hp->hp, 0);
    // Both fades are over well before the win menu pauses the game.
    for (int i = 0; i < 28 && resetter.running; ++i) {
        Frames(1, 0.1f);
        EXPECT_EQ(left.animator->CurrentStateName(), "c_dead");
    }
    EXPECT_FALSE(resetter.running);
    EXPECT_EQ(resetter.fader->color.a, 0);
    // Both presses come after the reset has ended, the moment at which the guns would be ready in
    // a normal round.
    left.gun->Shoot();
    right.gun->Shoot();
    // Four more seconds take the test past the win menu, so the dead pose is watched both before
    // and after it appears.
    for (int i = 0; i < 40; ++i) {
        Frames(1, 0.1f);
        EXPECT_EQ(left.animator->CurrentStateName(), "c_dead");
    }
    // Round 1 was written when the sign started; a reset that went on after the death would have
    // added "round 2".
    EXPECT_EQ(Events("round"), std::vector<std::string>{"round 1"});
    EXPECT_TRUE(Events("shot").empty());
    EXPECT_FALSE(left.gun->canShoot);
    EXPECT_FALSE(right.gun->canShoot);
    EXPECT_EQ(Events("winner"), std::vector<std::string>{"winner right"});
}

// Both last hit points lost in one frame: neither player was faster, so it is a tie. Once one
// side lies dead from an earlier frame, a bullet still flying hurts nobody. One result either way.
TEST_F(ShootoutTest, TwoLastHitsInOneFrameTieAndALaterBulletHurtsNobody) {
    // Frames between the two hits, with the winner and result lines and the number of death sounds
    // they must lead to.
    struct Case {
        int framesApart;
        std::vector<std::string> winner, result;
        std::size_t deaths;
    };
    const Case cases[] = {{0, {"winner tie"}, {"result 0 0"}, 2},
                          {1, {"winner right"}, {"result 0 1"}, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.framesApart);
        shell::WinMenu& win = testing_support::MakeWinMenu(world());
        const auto duel = Duel();
        const Character& left = duel.first;
        const Character& right = duel.second;
        Resetter& resetter = MakeResetter(nullptr, {left.gun, right.gun});
        for (const Character* each : {&left, &right}) {
            each->hp->hp = 1;
            each->hp->winMenu = &win;
            each->hp->resetter = &resetter;
        }
        Frames(1, 0.25f);
        left.hp->OnTriggerEnter(BulletOf(right));
        // With zero frames both hits fall into one frame and both count. With one, the left
        // already lies dead when the second bullet arrives, and the right keeps its point.
        Frames(c.framesApart, 0.25f);
        right.hp->OnTriggerEnter(BulletOf(left));
        EXPECT_EQ(Events("sound game death").size(), c.deaths);
        // Four seconds, one more than the wait for the menu, so a second result from the other
        // character would have had time to show up.
        Frames(16, 0.25f);
        EXPECT_EQ(Events("winner"), c.winner);
        EXPECT_EQ(Events("result"), c.result);
        EXPECT_EQ(right.hp->hp, c.framesApart == 0 ? 0 : 1);
        EXPECT_EQ(right.animator->CurrentStateName(), c.framesApart == 0 ? "c_dead" : "c_idle");
        EXPECT_FALSE(resetter.running);
        EXPECT_TRUE(engine.time.paused);
        // The menu left the game paused; without this the next case would start in a pause and its
        // frames would stand still.
        shell::MenuPanel::Unpause();
        engine.trace.Clear();
        world().DestroyAll();
        Frames(1);
        Stage();
    }
}

TEST_F(ShootoutTest, APauseFreezesTheFade) {
    // No sign and no guns: only the fade itself is at work.
    Resetter& resetter = MakeResetter(nullptr, {}, 1);
    // Reset hands back a routine that some component must run. A bare probe takes the place of the
    // character that would start it after a hit.
    auto& owner = world().CreateObject("owner").AddComponent<testing_support::Probe>();
    Frames(1, 0.1f);
    owner.StartRoutine(resetter.Reset());
    Frames(2, 0.1f);
    const float alpha = resetter.fader->color.a;
    shell::MenuPanel::Pause();
    // Three seconds, longer than both fades together, so a fade that ignored the pause would be
    // finished by now.
    Frames(30, 0.1f);
    EXPECT_EQ(resetter.fader->color.a, alpha);
    shell::MenuPanel::Unpause();
    Frames(30, 0.1f);
    EXPECT_EQ(resetter.fader->color.a, 0);
    EXPECT_FALSE(resetter.running);
}

// ---------------------------------------------------------------------------------------------
// The countdown sign

TEST_F(ShootoutTest, SignSlidesDownThenShowsItsPicturesInOrderWithTheirSounds) {
    // Two bare guns without characters are enough, as the sign only has to set their `goodShot`.
    ShootController* guns[2] = {};
    world().Build([&] {
        for (auto*& gun : guns)
            gun = &world().CreateObject("gun").AddComponent<ShootController>();
    });
    CountdownManagement& sign = Sign({0, 35}, 10, 3, guns[0], guns[1]);
    // An eighth of a second is exact in binary, so eight frames add up to one second with no
    // rounding and the frame numbers below can be compared exactly.
    const float dt = 0.125f;
    std::vector<std::pair<long, const Picture*>> changes;
    const Picture* last = nullptr;
    long arrival = -1;
    for (int i = 0; i < 100; ++i) {
        Frames(1, dt);
        const Picture* shown = sign.image->picture;
        // Notes each new picture with the frame that showed it; the first entry is the resting
        // picture from the first frame.
        if (shown != last) changes.push_back({Now() - 1, shown});
        last = shown;
        if (arrival < 0 && sign.rect->anchoredPosition == Vec2{0, 0}) arrival = Now() - 1;
        // Checked in each frame, in both directions: good shots begin with the last picture and
        // not a frame earlier.
        EXPECT_EQ(guns[0]->goodShot, shown == P(5));
        EXPECT_EQ(guns[1]->goodShot, shown == P(5));
    }
    // The first step happens before the first frame: 35 - 10 is where it returns to.
    EXPECT_EQ(sign.initPosition, (Vec3{0, 25, 0}));
    // 35, 25, 15, 5, then 0 in the fourth frame; the count starts a frame after arriving.
    EXPECT_EQ(arrival, 3);
    std::vector<const Picture*> order;
    for (const auto& change : changes)
        order.push_back(change.second);
    EXPECT_EQ(order, (std::vector<const Picture*>{P(0), P(3), P(2), P(1), P(4), P(5)}));
    // Only the pictures 3, 2 and 1 make this sound. The waiting picture comes without one, so
    // there are three ticks for five changes.
    const auto ticks = FramesOf("sound game panneauChange");
    ASSERT_EQ(ticks.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(ticks[i], changes[i + 1].first);
    // Arrival in frame 3, count from frame 4, eight frames of one second: picture 3 appears in
    // frame 12. Pictures 2, 1 and 4 follow in frames 20, 28 and 36.
    EXPECT_EQ(changes[1].first, arrival + 1 + 8);
    EXPECT_EQ(changes[2].first - changes[1].first, 8);
    EXPECT_EQ(changes[4].first - changes[3].first, 8);
    EXPECT_EQ(FramesOf("sound game panneauFire"), std::vector<long>{changes[5].first});
    // The wait lasts the delay in the log line.
    const auto logs = Events("log feu dans : ");
    ASSERT_EQ(logs.size(), 1u);
    // Cuts the fixed text off the log line and reads the number after it, the wait that was drawn
    // for this round.
    const float delay = std::stof(logs[0].substr(std::string("log feu dans : ").size()));
    EXPECT_GE(delay, 0);
    EXPECT_LE(delay, 3);
    // The wait can only end on a frame, so it may run over by up to one: 1.3 s become 11 frames,
    // or 1.375 s.
    EXPECT_NEAR(static_cast<float>(changes[5].first - changes[4].first) * dt, delay, dt);
    EXPECT_EQ(Events("round"), std::vector<std::string>{"round 1"});
}

TEST_F(ShootoutTest, SignWithoutAWaitShowsTheLastPictureInTheFrameOfTheWaitingOne) {
    CountdownManagement& sign = Sign({0, 0}, 10, 0);
    // A sign already in place counts from its start, without moving.
    Frames(1, 0.25f);
    EXPECT_EQ(sign.initPosition, (Vec3{0, 0, 0}));
    EXPECT_EQ(sign.image->picture, P(0));
    EXPECT_EQ(Events("round"), std::vector<std::string>{"round 1"});
    for (int i = 0; i < 20 && sign.image->picture != P(1); ++i)
        Frames(1, 0.25f);
    ASSERT_EQ(sign.image->picture, P(1));
    // The count starts in frame 0 and each picture takes four frames, so 3, 2 and 1 appear in
    // frames 4, 8 and 12, which makes the next frame number 13.
    EXPECT_EQ(Now(), 13);
    // A second of quarter-second frames on picture 1, then the wait of nothing.
    Frames(3, 0.25f);
    EXPECT_EQ(sign.image->picture, P(1));
    Frames(1, 0.25f);
    // Picture 4 is never seen from outside: with a wait of zero it is set and replaced within one
    // frame.
    EXPECT_EQ(sign.image->picture, P(5));
    EXPECT_EQ(Events("log"), std::vector<std::string>{"log feu dans : 0"});
}

TEST_F(ShootoutTest, APauseStopsTheSlideAndDelaysEveryLaterPicture) {
    // The pause comes before the sign is built, so that even its very first step is held back.
    shell::MenuPanel::Pause();
    CountdownManagement& sign = Sign({0, 50}, 10, 0);
    Frames(3, 0.25f);
    // Paused before its first frame: no first step, so it comes back to where it started.
    EXPECT_EQ(sign.initPosition, (Vec3{0, 50, 0}));
    EXPECT_EQ(sign.rect->anchoredPosition, (Vec2{0, 50}));
    shell::MenuPanel::Unpause();
    Frames(2, 0.25f);
    // Two frames of 10 units each take it from 50 to 30.
    EXPECT_EQ(sign.rect->anchoredPosition, (Vec2{0, 30}));
    shell::MenuPanel::Pause();
    Frames(2, 0.25f);
    EXPECT_EQ(sign.rect->anchoredPosition, (Vec2{0, 30}));
    shell::MenuPanel::Unpause();
    for (int i = 0; i < 10 && sign.image->picture != P(3); ++i)
        Frames(1, 0.25f);
    ASSERT_EQ(sign.image->picture, P(3));
    // Four quarter-second frames a picture; a pause of eight frames in between adds eight.
    Frames(2, 0.25f);
    shell::MenuPanel::Pause();
    Frames(8, 0.25f);
    shell::MenuPanel::Unpause();
    // Third frame of play for this picture: two before the pause, one after it. The eight paused
    // frames do not count, so the change comes with the next one.
    Frames(1, 0.25f);
    EXPECT_EQ(sign.image->picture, P(3));
    Frames(1, 0.25f);
    EXPECT_EQ(sign.image->picture, P(2));
}

TEST_F(ShootoutTest, ResetDuringTheWaitStopsTheCountAndKeepsShotsBad) {
    ShootController* gun = nullptr;
    world().Build([&] { gun = &world().CreateObject("gun").AddComponent<ShootController>(); });
    // A wait of up to ten seconds leaves room to reset in the middle of it. The second gun stays
    // null.
    CountdownManagement& sign = Sign({0, 20}, 10, 10, gun);
    Frames(1, 0.25f);
    for (int i = 0; i < 40 && sign.image->picture != P(4); ++i)
        Frames(1, 0.25f);
    ASSERT_EQ(sign.image->picture, P(4));
    // Set by hand so that the reset has something to clear; during the wait the sign has not
    // opened good shots yet.
    gun->goodShot = true;
    // Sent by name to the whole object, so each component on it that answers to "Reset" can react.
    sign.gameObject().SendMessage("Reset");
    EXPECT_EQ(sign.rect->anchoredPosition, sign.initPosition.xy());
    EXPECT_EQ(sign.image->picture, P(0));
    EXPECT_FALSE(gun->goodShot);
    // Fifteen seconds, longer than the greatest wait of ten. A count left running would have
    // reached the last picture and its sound by now.
    Frames(60, 0.25f);
    EXPECT_EQ(sign.image->picture, P(0));
    EXPECT_FALSE(gun->goodShot);
    EXPECT_TRUE(FramesOf("sound game panneauFire").empty());
}

// ---------------------------------------------------------------------------------------------
// Character animation

TEST_F(ShootoutTest, EachCallPlaysItsStateAndAVictoryClearsTheReloadFirst) {
    Character c = MakeCharacter(-3, "C");
    // A reload that ends goes back to idle; one that sees the victory flag first celebrates.
    auto graph = std::make_shared<engine::AnimGraph>(*TestGraph());
    graph->states.push_back({"c_reload", 0, 1, true, {}, ""});
    graph->states.push_back({"c_win", 0, 1, true, {}, ""});
    graph->transitions.push_back({"c_idle", "c_reload", "reloading", true});
    graph->transitions.push_back({"c_reload", "c_idle", "reloading", false});
    // This way is open only while the reload state still holds when the victory flag goes up, so
    // the order in which the two flags are changed decides where the character ends up.
    graph->transitions.push_back({"c_reload", "c_win", "round_victory", true});
    c.animator->graph = graph;
    Frames(1);
    // A method to call and the state that must be current right after it.
    struct Step {
        void (AnimationController::*call)();
        const char* state;
    };
    // The steps build on each other: each starts from the state the one before left. The last
    // expects "c_idle" and not "c_win", because the reload flag has to be taken down before the
    // victory flag goes up.
    const Step steps[] = {{&AnimationController::PlayShootAnimation, "c_shoot"},
                          {&AnimationController::PlayHurtAnimation, "c_hurt"},
                          {&AnimationController::Reset, "c_idle"},
                          {&AnimationController::PlayDead, "c_dead"},
                          {&AnimationController::Reset, "c_idle"},
                          {&AnimationController::StartPlayingReload, "c_reload"},
                          {&AnimationController::PlayRoundVictoryAnimation, "c_idle"}};
    for (const Step& step : steps) {
        (c.animation->*step.call)();
        // No frame runs between call and check, so the change of state must take effect within the
        // call.
        EXPECT_EQ(c.animator->CurrentStateName(), step.state);
    }
    EXPECT_FALSE(c.animator->GetBool("reloading"));
    EXPECT_TRUE(c.animator->GetBool("round_victory"));
}

TEST_F(ShootoutTest, ABlinkIsAcknowledgedOnlyOnceTheBlinkStateIsCurrent) {
    Character c = MakeCharacter(-3, "C");
    c.animation->maxDelayBlink = 0;
    Frames(1);
    // With no time between blinks a blink is asked for in every frame.
    for (int i = 0; i < 5; ++i) {
        // Takes back both the component's request and the animator's flag, so that each frame has
        // to raise a new one.
        c.animation->blinking = false;
        c.animator->SetBool("blinking", false);
        Frames(1);
        // Either the request is still waiting or the blink has already begun; a request dropped
        // without a blink would fail both.
        EXPECT_TRUE(c.animation->blinking || c.animator->CurrentStateName() == "c_blink");
    }
    // Out of idle the graph cannot blink: the request stays up until it can.
    c.animation->maxDelayBlink = 1000;
    // The only way into the blink leads from idle, so in the dead state the flag can be up without
    // being used.
    c.animation->PlayDead();
    c.animation->blinking = true;
    c.animator->SetBool("blinking", true);
    Frames(30);
    EXPECT_TRUE(c.animation->blinking);
    EXPECT_TRUE(c.animator->GetBool("blinking"));
    // Back in idle the waiting flag opens the way to the blink, and only once that state is
    // reached are both flags taken down.
    c.animation->Reset();
    Frames(1);
    EXPECT_EQ(c.animator->CurrentStateName(), "c_blink");
    EXPECT_FALSE(c.animation->blinking);
    EXPECT_FALSE(c.animator->GetBool("blinking"));
}

// ---------------------------------------------------------------------------------------------
// The computer player

TEST_F(ShootoutTest, TheComputerPlayerPressesItsHalfOnlyAfterTheLastPictureOrWhenItLosesItsNerve) {
    engine::Image* sign = nullptr;
    shootout::ShootoutAutoPlayer* player = nullptr;
    std::vector<long> presses;
    world().Build([&] {
        auto& canvas = world().CreateObject("canvas");
        canvas.AddComponent<engine::Canvas>();
        canvas.AddComponent<engine::RectTransform>().Fill();
        auto& area = world().CreateObject("LeftTouchArea", &canvas);
        area.AddComponent<engine::RectTransform>().Fill();
        area.AddComponent<engine::Image>();
        // Records the frame in which a press arrives at the area, so the whole way from decision
        // to button is measured.
        area.AddComponent<engine::Button>().onPress = [&] { presses.push_back(Now()); };
        auto& signObject = world().CreateObject("sign", &canvas);
        signObject.AddComponent<engine::RectTransform>();
        sign = &signObject.AddComponent<engine::Image>();
        // The sign lies over the touch area in the same canvas; if it took part in hit testing, it
        // could catch a press meant for the button below.
        sign->raycastTarget = false;
        sign->picture = P(0);
        player = &world().CreateObject("bot").AddComponent<shootout::ShootoutAutoPlayer>();
        player->sign = sign;
        player->waitPicture = P(4);
        player->firePicture = P(5);
        player->strength = shell::Strength::Hard;
    });
    const float dt = 1.0f / 60;
    // The count goes by without a press.
    for (int picture : {0, 3, 2, 1}) {
        sign->picture = P(picture);
        Frames(60);
    }
    EXPECT_TRUE(presses.empty());
    const shootout::AutoPlayerStrength hard = shootout::StrengthTable(shell::Strength::Hard);
    sign->picture = P(5);
    const long fire = Now();
    Frames(120);
    // The second press is needed as well, to measure how soon the player tries again.
    ASSERT_GE(presses.size(), 2u);
    // Decided in one frame, pushed in the next, the press reaches the area in the one after.
    const float reaction = static_cast<float>(presses[0] - fire - 2) * dt;
    // One frame of slack, because a reaction time can only be met on a frame.
    EXPECT_GE(reaction, hard.minReaction - dt);
    EXPECT_LE(reaction, hard.maxReaction);
    // While the last picture stays up it tries again, as a player whose gun was reloading.
    EXPECT_LE(static_cast<float>(presses[1] - presses[0]) * dt, hard.maxReaction + 2 * dt);

    // A nervous player sometimes fires while the sign makes everyone wait, never after 1.5 s.
    player->strength = shell::Strength::Easy;
    // Counts rounds with at least one early press, however many there were in a round.
    int early = 0;
    const int rounds = 60;
    for (int round = 0; round < rounds; ++round) {
        // Going back to the resting picture ends the last round's wait, so that each pass begins a
        // new one.
        sign->picture = P(0);
        Frames(2);
        presses.clear();
        sign->picture = P(4);
        Frames(120);
        early += !presses.empty();
        // The wait began at Now() - 120. The limit of 92 is 1.5 s, or 90 frames, plus the two that
        // a press needs to reach the area.
        for (long at : presses)
            EXPECT_LE(at - (Now() - 120), 92);
    }
    const float chance = shootout::StrengthTable(shell::Strength::Easy).earlyShotChance;
    // Half to twice the expected number is a wide band, as early presses are a matter of chance
    // and only their rough rate is checked.
    EXPECT_GT(early, rounds * chance / 2);
    EXPECT_LT(early, rounds * chance * 2);
    // Paused, it does nothing at all.
    shell::MenuPanel::Pause();
    presses.clear();
    sign->picture = P(5);
    Frames(120);
    EXPECT_TRUE(presses.empty());
}

// ---------------------------------------------------------------------------------------------
// Wind and clouds

class ShootoutSceneryTest : public ShootoutTest {
  protected:
    // The markers are opposite corners of a field from -5 to 5 across and from 2 to 4 in height.
    // Equal speeds for both limits leave no chance in the drift.
    shootout::CloudSpawner& Clouds(float minSpeed, float maxSpeed) {
        shootout::CloudSpawner* made = nullptr;
        world().Build([&] {
            auto& object = world().CreateObject("clouds");
            auto& topLeft = world().CreateObject("top left", &object);
            topLeft.localPosition = {-5, 4, 0};
            auto& topRight = world().CreateObject("top right", &object);
            topRight.localPosition = {5, 2, 0};
            made = &object.AddComponent<shootout::CloudSpawner>();
            made->topLeftLimit = &topLeft;
            made->topRightLimit = &topRight;
            made->minSpeed = minSpeed;
            made->maxSpeed = maxSpeed;
            // Two templates give the spawner something to choose from; both make a bare object
            // called "cloud", the name by which a test counts them.
            for (int i = 0; i < 2; ++i)
                made->clouds_templates.push_back(
                    [](engine::World& w) -> GameObject& { return w.CreateObject("cloud"); });
        });
        return *made;
    }
};

TEST_F(ShootoutSceneryTest, CloudSetsHoldFourToSevenCloudsInsideTheMarkersAtDepthThree) {
    std::set<int> counts;
    for (std::uint64_t seed = 0; seed < 60; ++seed) {
        // Seeded before the spawner is built, so number and places of the clouds come from this
        // seed.
        engine.random.Seed(seed);
        // Very low speeds keep the clouds close to where they were placed. Since they drift to the
        // right, only the right limit below has some slack.
        auto& spawner = Clouds(0.001f, 0.01f);
        Frames(1);
        counts.insert(spawner.nbClouds);
        ASSERT_EQ(spawner.clouds.size(), static_cast<std::size_t>(spawner.nbClouds));
        for (const GameObject* cloud : spawner.clouds) {
            const Vec3 p = cloud->position();
            EXPECT_GE(p.x, -5);
            EXPECT_LE(p.x, 5.0001f);
            EXPECT_GE(p.y, 2);
            EXPECT_LE(p.y, 4);
            EXPECT_EQ(p.z, 3);
        }
        world().DestroyAll();
        Frames(1);
        Stage();
    }
    // Over the 60 seeds each number from four to seven must turn up, both ends included, and no
    // other.
    EXPECT_EQ(counts, (std::set<int>{4, 5, 6, 7}));
}

TEST_F(ShootoutSceneryTest, CloudsDriftRightStandStillWhilePausedAndAResetReplacesThem) {
    auto& spawner = Clouds(0.5f, 0.5f);
    Frames(1, 0.25f);
    // A copy, because the reset replaces the spawner's own list while the test still needs the old
    // clouds.
    const std::vector<GameObject*> first = spawner.clouds;
    std::vector<float> xs;
    for (const GameObject* cloud : first)
        xs.push_back(cloud->position().x);
    Frames(4, 0.25f);
    // Four frames of 0.25 s at 0.5 units a second move each cloud by 0.5.
    for (std::size_t i = 0; i < first.size(); ++i)
        EXPECT_NEAR(first[i]->position().x, xs[i] + 0.5f, 1e-4);
    shell::MenuPanel::Pause();
    Frames(4, 0.25f);
    shell::MenuPanel::Unpause();
    for (std::size_t i = 0; i < first.size(); ++i)
        EXPECT_NEAR(first[i]->position().x, xs[i] + 0.5f, 1e-4);

    spawner.gameObject().SendMessage("Reset");
    // Looked at right after the message, before another frame runs, so the old clouds must be
    // marked as destroyed within the reset itself.
    for (GameObject* cloud : first)
        EXPECT_TRUE(cloud->destroyed());
    EXPECT_EQ(spawner.clouds.size(), static_cast<std::size_t>(spawner.nbClouds));
    Frames(1, 0.25f);
    std::size_t alive = 0;
    // Counts by name over the whole world, so an old cloud left behind would show even though the
    // spawner no longer lists it.
    for (const auto& object : world().objects())
        alive += object->name == "cloud";
    EXPECT_EQ(alive, spawner.clouds.size());
    for (const GameObject* cloud : spawner.clouds)
        EXPECT_EQ(cloud->position().z, 3);
}

TEST_F(ShootoutSceneryTest, GustsAppearOnScreenAtDepthMinusOneAndLeaveOnlyAtEmpty) {
    auto graph = std::make_shared<engine::AnimGraph>();
    graph->states.push_back({"blow", 0, 0.5f, false, {}, "empty"});
    graph->states.push_back({"empty", 0, 0, false, {}, ""});
    graph->entry = {"blow"};
    auto endless = std::make_shared<engine::AnimGraph>(*graph);
    // This copy never reaches "empty", the state at which a gust leaves, so a gust that uses it
    // has to stay.
    endless->states[0].next = "";
    shootout::WindSpawner* spawner = nullptr;
    int made = 0;
    world().Build([&] {
        auto& object = world().CreateObject("wind");
        spawner = &object.AddComponent<shootout::WindSpawner>();
        spawner->camera = engine::Camera::main(engine::Engine::Get().world);
        spawner->maxDelay = 1;
        spawner->wind = [&made, graph, endless](engine::World& w) -> GameObject& {
            auto& gust = w.CreateObject("gust");
            // Gusts take turns, starting with one that ends, so of the first `made` gusts made / 2
            // are endless ones: 21 gusts give 10.
            gust.AddComponent<engine::Animator>().graph = made++ % 2 == 0 ? graph : endless;
            gust.AddComponent<shootout::WindAnimation>();
            return gust;
        };
    });
    auto gusts = [&] {
        std::vector<GameObject*> found;
        // Leaves out gusts that are marked as destroyed but still listed by the world.
        for (const auto& object : world().objects())
            if (object->name == "gust" && !object->destroyed()) found.push_back(object.get());
        return found;
    };
    const engine::Vec2 half = engine::Camera::main(engine::Engine::Get().world)->halfExtents();
    // Twenty seconds in frames of 0.1 s, with each gust checked in each frame, not just when it
    // appears.
    for (int i = 0; i < 200; ++i) {
        Frames(1, 0.1f);
        for (const GameObject* gust : gusts()) {
            const Vec3 p = gust->position();
            EXPECT_EQ(p.z, -1);
            EXPECT_LE(std::fabs(p.x), half.x + 1e-3f);
            EXPECT_LE(std::fabs(p.y), half.y + 1e-3f);
        }
    }
    // The wait before a gust is game time: it stands still while paused.
    shell::MenuPanel::Pause();
    // A wait that ended in the last frame of play still makes its gust in the next one.
    Frames(1, 0.1f);
    // Read only after one paused frame, so a gust that was already due is not mistaken for one
    // made during the pause.
    const int before = made;
    Frames(100, 0.1f);
    EXPECT_EQ(made, before);
    shell::MenuPanel::Unpause();
    // With the spawner gone no new gusts come, and the second that follows lets the last ordinary
    // ones play out and leave.
    world().Destroy(spawner->gameObject());
    Frames(10, 0.1f);
    // Twenty seconds with gusts at most a second apart: many came; only the endless ones stay.
    EXPECT_GT(made, 20);
    EXPECT_EQ(gusts().size(), static_cast<std::size_t>(made / 2));
}

}  // namespace
