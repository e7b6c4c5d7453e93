/*
 * Checks where the computer player of the starship game steers, judged by the direction of its
 * first thrust. Make builds two ships, a star holder, a touch area over the left half of the
 * canvas and the player itself; each test then adds a lure or a danger. FirstThrust runs frames
 * until the trace shows a thrust and returns the velocity, which AngleBetween compares with an
 * expected offset. The trace must hold no earlier thrust at that point, or the wait ends at once.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/ui/UI.h"
#include "shell/Strength.h"
#include "starship/MissileBehavior.h"
#include "starship/StarshipAutoPlayer.h"
#include "tests/StarshipFixture.h"

namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using starship::StarshipController;

float AngleBetween(Vec2 a, Vec2 b) {
    const float cosine = (a.x * b.x + a.y * b.y) / (a.Magnitude() * b.Magnitude());
    // Rounding can carry the cosine of near-parallel vectors just past 1, where acos gives NaN,
    // hence the clamp. Both vectors need a length above zero, since the cosine divides by their
    // product.
    return std::acos(std::fmax(-1.0f, std::fmin(1.0f, cosine))) / engine::kDegToRad;
}

// The computer player presses the left touch area, as a person would; the first thrust shows
// where it meant to go.
class StarshipAutoPlay : public testing_support::StarshipTest {
  protected:
    struct Arena {
        StarshipController *ship, *other;
        GameObject* stars;
        starship::StarshipAutoPlayer* player;
    };
    Arena Make(Vec3 ship, Vec3 other) {
        Arena arena{};
        const auto ships = Ships(ship, other);
        // Plain names: clang 14 cannot capture a structured binding.
        StarshipController* const left = ships.left;
        StarshipController* const right = ships.right;
        arena.ship = left;
        arena.other = right;
        world().Build([&] {
            auto& canvas = world().CreateObject("canvas");
            canvas.AddComponent<engine::Canvas>();
            canvas.AddComponent<engine::RectTransform>().Fill();
            auto& area = world().CreateObject("LeftTouchArea", &canvas);
            auto& rect = area.AddComponent<engine::RectTransform>().Fill();
            rect.anchorMax = {0.5f, 1};
            area.AddComponent<engine::Image>();
            // The handler outlives Make, so it holds its own copy of the pointer and no reference
            // to the local.
            area.AddComponent<engine::Button>().onPress = [left] { left->GoForward(); };
            arena.stars = &world().CreateObject("stars");
            arena.player =
                &world().CreateObject("bot").AddComponent<starship::StarshipAutoPlayer>();
            arena.player->ship = left;
            arena.player->otherShip = right;
            arena.player->starHolder = arena.stars;
            arena.player->strength = shell::Strength::Hard;
        });
        return arena;
    }
    // Runs until the first thrust (at most 6 seconds); the ship's velocity then.
    Vec2 FirstThrust(const Arena& arena) {
        // Stopping on the frame of the first thrust reads the velocity before a later one can
        // change it. Without a thrust the loop gives up and the count below fails.
        for (int i = 0; i < 360 && Events("sound game GoForward").empty(); ++i)
            Frames(1);
        EXPECT_EQ(Events("sound game GoForward").size(), 1u);
        return arena.ship->body->velocity();
    }
};

TEST_F(StarshipAutoPlay, ItThrustsTowardsAStar) {
    Arena arena = Make({-4, 0, 0}, {6, -4, 0});
    world().CreateObject("star", arena.stars).localPosition = {2, 3, 0};
    const Vec2 v = FirstThrust(arena);
    // The star is (6, 3) from the ship, about 27 degrees up; the other ship is (10, -4) away,
    // about 22 degrees down, so a slack of 12 degrees cannot mix them up.
    EXPECT_LT(AngleBetween(v, Vec2{6, 3}), 12) << v.x << ", " << v.y;
}

TEST_F(StarshipAutoPlay, WithTheDeathTouchItHuntsTheOtherShip) {
    Arena arena = Make({-4, 0, 0}, {3, 3, 0});
    arena.ship->deathTouchOn = true;
    arena.other->rotateSpeed = 0;
    const Vec2 v = FirstThrust(arena);
    EXPECT_LT(AngleBetween(v, Vec2{7, 3}), 12) << v.x << ", " << v.y;
}

TEST_F(StarshipAutoPlay, ItFleesAShipWithTheDeathTouchAndAMissileChasingIt) {
    for (bool missile : {false, true}) {
        SCOPED_TRACE(missile ? "missile" : "death touch");
        engine.trace.Clear();
        Arena arena = Make({-4, 0, 0}, missile ? Vec3{6, -4, 0} : Vec3{-2.5f, 1, 0});
        Vec2 danger{1.5f, 1};
        if (missile) {
            world().Build([&] {
                auto& object = world().CreateObject("missile");
                object.localPosition = {-4 + danger.x, danger.y, 0};
                auto& behavior = object.AddComponent<starship::MissileBehavior>();
                behavior.targetStarship = arena.ship;
                // Standing still and long-lived, the missile stays at the offset in `danger` for
                // the whole wait.
                behavior.speed = 0;
                behavior.lifetime = 100;
            });
        } else {
            arena.other->deathTouchOn = true;
            arena.other->rotateSpeed = 0;
        }
        // A star beyond the danger does not tempt it.
        world().CreateObject("star", arena.stars).localPosition = {-1, 2, 0};
        // The star's offset (3, 2) is twice `danger`, so going for it would give an angle near 0.
        const Vec2 v = FirstThrust(arena);
        EXPECT_GT(AngleBetween(v, danger), 115) << v.x << ", " << v.y;
        // Both passes share one world, so this one's ships, bot and canvas go before the next
        // Make.
        for (const auto& o : world().objects())
            if (o->name != "camera" && o->name != "game sounds" && o->name != "deaths")
                world().Destroy(*o);
        Frames(1);
    }
}

}  // namespace
