// Physics on Box2D, in the shape of Box2D's hello-world test: no graphics, a fixed number of
// steps, results within a tolerance.
#include "engine/physics/Physics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "tests/EngineFixture.h"

namespace {

using engine::BodyType;
using engine::BoxCollider2D;
using engine::CircleCollider2D;
using engine::Collision;
using engine::GameObject;
using engine::Quat;
using engine::Rigidbody2D;
using engine::Vec2;
using engine::Vec3;

/// Notes every contact and trigger entry its object hears of.
class ContactProbe : public engine::Component {
  public:
    // Holds a copy of the other object's name and contacts rather than a pointer, so a hit can
    // still be read after that object is destroyed.
    struct Hit {
        std::string other;
        std::vector<engine::ContactPoint> contacts;
    };
    std::vector<Hit> hits;
    std::vector<std::string> triggers;
    // An optional hook for tests that act from inside the handler, for instance to create or
    // destroy objects there.
    std::function<void(const Collision&)> onCollision;

    // The hit is noted before the hook runs, because the hook may destroy either object.
    void OnCollisionEnter(const Collision& collision) override {
        hits.push_back({collision.gameObject->name, collision.contacts});
        if (onCollision) onCollision(collision);
    }
    void OnTriggerEnter(GameObject& other) override { triggers.push_back(other.name); }
};

class PhysicsTest : public testing_support::EngineTest {
  protected:
    // 50 fixed steps of 0.02 s.
    void Seconds(float seconds) { Frames(static_cast<int>(std::lround(seconds * 50)), 0.02f); }

    // A wall gets a collider but no Rigidbody2D, so it stays where it is put. The probe lets it
    // report its own side of a contact.
    GameObject& Wall(const std::string& name, Vec2 at, Vec2 size) {
        auto& wall = world().CreateObject(name);
        wall.localPosition = {at.x, at.y, 0};
        wall.AddComponent<BoxCollider2D>().size = size;
        wall.AddComponent<ContactProbe>();
        return wall;
    }

    // Full bounce and no friction let a ball keep its speed through contacts, so tests can reckon
    // where it will be. A test that wants it to come to rest turns the bounce off.
    GameObject& Ball(const std::string& name, Vec2 at, float radius = 0.25f) {
        auto& ball = world().CreateObject(name);
        ball.localPosition = {at.x, at.y, 0};
        auto& circle = ball.AddComponent<CircleCollider2D>();
        circle.radius = radius;
        circle.bounciness = 1;
        circle.friction = 0;
        ball.AddComponent<Rigidbody2D>();
        ball.AddComponent<ContactProbe>();
        return ball;
    }

    engine::Physics& physics() { return *engine.physics; }
    // Both helpers dereference the result at once, so they may be used only on objects that have
    // the component, as those from Ball do.
    static ContactProbe& Probe(GameObject& o) { return *o.GetComponent<ContactProbe>(); }
    static Rigidbody2D& Body(GameObject& o) { return *o.GetComponent<Rigidbody2D>(); }
};

TEST_F(PhysicsTest, BallBetweenFourWallsKeepsItsSpeedAndTouchesEachWallOnItsSurface) {
    physics().SetGravity({0, 0});
    // Each wall is 1 thick, so the right one, centred at 5, has its inner face at 4.5. The ball's
    // radius of 0.25 keeps its centre within 4.25 sideways and 3.25 up and down.
    Wall("right", {5, 0}, {1, 10});
    Wall("left", {-5, 0}, {1, 10});
    Wall("top", {0, 4}, {11, 1});
    Wall("bottom", {0, -4}, {11, 1});
    auto& ball = Ball("ball", {0, 0});
    // A velocity of (4, 3) has length 5, the speed expected at the end.
    Body(ball).SetVelocity({4, 3});
    Seconds(20);

    EXPECT_NEAR(Body(ball).velocity().Magnitude(), 5, 0.05);
    const auto& hits = Probe(ball).hits;
    // In 20 s the ball covers 80 sideways and 60 up and down. With 8.5 and 6.5 between bounces
    // that makes about nine hits each way, so twelve leaves a margin.
    ASSERT_GE(hits.size(), 12u);
    for (const auto& hit : hits) {
        // The contact list must not be empty before its first element is read below.
        ASSERT_FALSE(hit.contacts.empty());
        const Vec2 p = hit.contacts[0].point;
        const Vec2 n = hit.contacts[0].normal;
        // The inner faces are at x = +-4.5 and y = +-3.5; the normal points back into the room.
        if (hit.other == "right") {
            EXPECT_NEAR(p.x, 4.5, 0.02);
            EXPECT_NEAR(n.x, -1, 1e-3);
        } else if (hit.other == "left") {
            EXPECT_NEAR(p.x, -4.5, 0.02);
            EXPECT_NEAR(n.x, 1, 1e-3);
        } else if (hit.other == "top") {
            EXPECT_NEAR(p.y, 3.5, 0.02);
            EXPECT_NEAR(n.y, -1, 1e-3);
        } else {
            EXPECT_EQ(hit.other, "bottom");
            EXPECT_NEAR(p.y, -3.5, 0.02);
            EXPECT_NEAR(n.y, 1, 1e-3);
        }
    }
    // Each wall heard of every one of its own touches, seeing the ball as the other side.
    std::size_t wallHits = 0;
    for (const char* name : {"right", "left", "top", "bottom"}) {
        const auto& wallSide = Probe(*world().Find(name)).hits;
        EXPECT_FALSE(wallSide.empty()) << name;
        for (const auto& hit : wallSide)
            EXPECT_EQ(hit.other, "ball");
        wallHits += wallSide.size();
    }
    // Equal totals on the two sides mean that no touch was reported to the ball alone or to a wall
    // alone.
    EXPECT_EQ(wallHits, hits.size());
}

// One way of carrying a body through a trigger: its kind, and whether its velocity or its object's
// position moves it.
struct TriggerCase {
    const char* name;
    BodyType type;
    bool movedByTransform;
};

// A failing case names itself rather than printing its bytes.
void PrintTo(const TriggerCase& c, std::ostream* out) {
    *out << c.name;
}

class TriggerTest : public PhysicsTest, public ::testing::WithParamInterface<TriggerCase> {};

// Sends a ball through a trigger area and back, and expects one entry each way on both sides,
// however the ball is moved.
TEST_P(TriggerTest, ReportsEachEntryOnceToBothSides) {
    physics().SetGravity({0, 0});
    auto& area = Wall("area", {0, 0}, {1, 1});
    // The trigger flag and the body type below are set before the first frame, so no step sees the
    // area as solid.
    area.GetComponent<BoxCollider2D>()->isTrigger = true;
    auto& mover = Ball("mover", {-3, 0});
    Body(mover).bodyType = GetParam().type;
    // Both branches cover the same way in the same time. At speed 5 for 1.2 s that is 60 frames of
    // 0.1 each, 6 in all.
    auto move = [&](float speed, float seconds) {
        if (!GetParam().movedByTransform) {
            Body(mover).SetVelocity({speed, 0});
            Seconds(seconds);
            return;
        }
        for (int i = 0; i < std::lround(seconds * 50); ++i) {
            mover.SetPosition(mover.position() + Vec3{speed * 0.02f, 0, 0});
            Frames(1, 0.02f);
        }
    };
    // Runs two frames with the ball still outside: its right edge is at -2.75 and the area begins
    // at -0.5.
    Frames(2, 0.02f);
    // Takes the ball from -3 to about 3, clear of the area on the far side.
    move(5, 1.2f);
    EXPECT_GT(mover.position().x, 2.5);
    EXPECT_EQ(Probe(area).triggers, std::vector<std::string>{"mover"});
    EXPECT_EQ(Probe(mover).triggers, std::vector<std::string>{"area"});
    // The way back is a new entry, so the counts rise to two. They would stay at one if the area
    // had not noticed the ball leaving.
    move(-5, 1.2f);
    EXPECT_EQ(Probe(area).triggers.size(), 2u);
    EXPECT_EQ(Probe(mover).triggers.size(), 2u);
    // Passing through a trigger must not be reported as a collision as well.
    EXPECT_TRUE(Probe(mover).hits.empty());
}

// The last argument turns each case into a test name, for which gtest accepts only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(
    Bodies, TriggerTest,
    ::testing::Values(TriggerCase{"DynamicWithVelocity", BodyType::Dynamic, false},
                      TriggerCase{"DynamicMoved", BodyType::Dynamic, true},
                      TriggerCase{"KinematicMoved", BodyType::Kinematic, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Takes one body through frozen x and rotation, fully frozen, partly frozen again and free. Frozen
// values are compared exactly rather than within a tolerance, since even a tiny drift would count
// as movement.
TEST_F(PhysicsTest, ConstraintsHoldExactlyAndCanBeSwitched) {
    physics().SetGravity({0, 0});
    auto& paddle = world().CreateObject("paddle");
    paddle.localPosition = {1.25f, 0.5f, 0};
    paddle.localRotation = Quat::FromAngle2D(0.3f);
    paddle.AddComponent<BoxCollider2D>().size = {0.5f, 2};
    auto& body = paddle.AddComponent<Rigidbody2D>();
    body.SetConstraints(engine::kFreezePositionX | engine::kFreezeRotation);
    // A ball from the right pushes on the paddle's side and corner.
    auto& ball = Ball("ball", {4, 0.9f});
    Body(ball).SetVelocity({-8, 0});
    const Vec3 start = paddle.position();
    const Quat turn = paddle.localRotation;

    // The x part and the spin are set on purpose, although both are frozen: they must have no
    // effect, while y moves freely.
    body.SetVelocity({3, 2});
    body.SetAngularVelocity(5);
    Seconds(0.2f);
    // 0.2 s at speed 2 makes 0.4. The ball is still on its way then, at x = 2.4, so nothing but
    // the velocity has moved the paddle.
    EXPECT_NEAR(paddle.position().y, start.y + 0.4f, 1e-4);
    // The ball strikes the tilted face: the paddle is pushed, but only along y.
    Seconds(0.8f);
    EXPECT_EQ(paddle.position().x, start.x);
    EXPECT_EQ(paddle.localRotation, turn);
    // The changed y speed proves that the ball really pushed. Without it the exact checks above
    // would show little.
    EXPECT_NE(body.velocity().y, 2);
    EXPECT_FALSE(Probe(ball).hits.empty());

    body.SetConstraints(engine::kFreezeAll);
    const Vec3 held = paddle.position();
    // Impulses on a fully frozen body must leave no velocity behind, or it would shoot off once
    // the constraints are loosened.
    body.AddImpulse({5, 5});
    body.AddRelativeImpulse({5, 5});
    Seconds(1);
    EXPECT_EQ(paddle.position(), held);
    EXPECT_EQ(paddle.localRotation, turn);
    EXPECT_EQ(body.velocity(), (Vec2{0, 0}));

    body.SetConstraints(engine::kFreezePositionX | engine::kFreezeRotation);
    body.SetVelocity({0, 3});
    Seconds(0.5f);
    // x is still where it began, through every push and change of constraints so far.
    EXPECT_EQ(paddle.position().x, start.x);
    EXPECT_GT(paddle.position().y, held.y);

    body.SetConstraints(engine::kFreezeNone);
    body.SetVelocity({3, 0});
    Seconds(0.5f);
    // With nothing frozen, 0.5 s at speed 3 makes about 1.5, well past the bound of 1.
    EXPECT_GT(paddle.position().x, start.x + 1);
}

TEST_F(PhysicsTest, MovingTheObjectMovesTheBodyAndKeepsItsVelocity) {
    physics().SetGravity({0, 0});
    auto& ship = Ball("ship", {0, 0});
    Body(ship).SetVelocity({1, 0});
    Seconds(1);
    EXPECT_NEAR(ship.position().x, 1, 1e-4);
    // Moving the object by hand must carry the body along. If the body kept its old place, the
    // next step would put the object back near x = 2.
    ship.SetPosition({10, 5, 2});
    Seconds(1);
    // One more second at speed 1 from the new place, 10 + 1, shows that the velocity outlived the
    // jump.
    EXPECT_NEAR(ship.position().x, 11, 1e-4);
    EXPECT_NEAR(ship.position().y, 5, 1e-4);
    // The simulation is flat, so z stays exactly as it was set.
    EXPECT_EQ(ship.position().z, 2);
    EXPECT_NEAR(Body(ship).velocity().x, 1, 1e-5);
}

TEST_F(PhysicsTest, DeactivatedBodyLeavesTheWorldAndComesBackWithItsVelocity) {
    physics().SetGravity({0, 0});
    auto& sleeper = Ball("sleeper", {0, 0});
    Body(sleeper).SetVelocity({0, 1});
    auto& ball = Ball("ball", {-3, 0});
    Body(ball).SetVelocity({3, 0});
    // One frame lifts the sleeper to 0.02 and brings the ball to -2.94, so both bodies are in the
    // world before one is taken out.
    Frames(1, 0.02f);
    sleeper.SetActive(false);
    Seconds(2);
    // The ball flew through where the sleeper stands, and the sleeper did not move.
    EXPECT_NEAR(ball.position().x, 3, 0.1);
    EXPECT_TRUE(Probe(ball).hits.empty());
    // Only the one step before it was switched off counts: 0.02 s at speed 1.
    EXPECT_NEAR(sleeper.position().y, 0.02, 1e-4);
    sleeper.SetActive(true);
    Seconds(1);
    // The old 0.02 plus one second at speed 1: the velocity came back without being set again.
    EXPECT_NEAR(sleeper.position().y, 1.02, 1e-3);
}

// A turn of the body and the velocity it should get. An impulse of 4 on a mass of 2 gives speed 2
// along the body's own x axis, so at -45 degrees each part is the root of 2 in size.
struct ImpulseCase {
    float degrees;
    Vec2 velocity;
};

// A failing case names itself rather than printing its bytes.
void PrintTo(const ImpulseCase& c, std::ostream* out) {
    *out << c.degrees << " degrees";
}

class ImpulseTest : public PhysicsTest, public ::testing::WithParamInterface<ImpulseCase> {};

TEST_P(ImpulseTest, RelativeImpulsePushesAlongTheBodysForwardAxis) {
    physics().SetGravity({0, 0});
    auto& ship = world().CreateObject("ship");
    ship.SetLocalEulerAngles(0, 0, GetParam().degrees);
    auto& box = ship.AddComponent<BoxCollider2D>();
    // The mass is the body's own, whatever the shape weighs.
    box.density = 7;
    box.size = {2, 1};
    auto& body = ship.AddComponent<Rigidbody2D>();
    // The box alone would weigh 2 x 1 x 7 = 14 and the impulse would give about 0.29. The expected
    // speed of 2 comes only from this mass.
    body.mass = 2;
    Frames(1, 0.02f);
    body.AddRelativeImpulse({4, 0});
    // Read straight after the impulse with no step between, so the velocity has to change at once.
    EXPECT_NEAR(body.velocity().x, GetParam().velocity.x, 1e-5);
    EXPECT_NEAR(body.velocity().y, GetParam().velocity.y, 1e-5);
}

INSTANTIATE_TEST_SUITE_P(Angles, ImpulseTest,
                         ::testing::Values(ImpulseCase{0, {2, 0}}, ImpulseCase{90, {0, 2}},
                                           ImpulseCase{180, {-2, 0}},
                                           ImpulseCase{-45, {std::sqrt(2.0f), -std::sqrt(2.0f)}}),
                         [](const auto& info) {
                             // A test name may not hold a minus sign, so -45 becomes
                             // Minus45Degrees.
                             const int degrees = static_cast<int>(info.param.degrees);
                             return (degrees < 0 ? "Minus" : "") +
                                    std::to_string(std::abs(degrees)) + "Degrees";
                         });

TEST_F(PhysicsTest, ContactsReachBothSidesAfterTheStepAndHandlersMayDestroy) {
    physics().SetGravity({0, 0});
    auto& a = Ball("a", {-1, 0});
    auto& b = Ball("b", {1, 0});
    auto& c = Ball("c", {-1, 3});
    auto& d = Ball("d", {1, 3});
    // Each pair closes at speed 4. The centres start 2 apart and touch at 0.5, so they meet after
    // about 0.375 s, well inside the second that is run.
    Body(a).SetVelocity({2, 0});
    Body(b).SetVelocity({-2, 0});
    Body(c).SetVelocity({2, 0});
    Body(d).SetVelocity({-2, 0});
    GameObject* made = nullptr;
    // The world is unlocked: a handler can make a body and push it at once.
    Probe(a).onCollision = [&](const Collision& collision) {
        EXPECT_EQ(collision.rigidbody, &Body(b));
        made = &Ball("made", {0, -3});
        Body(*made).SetVelocity({0, -1});
    };
    // Whichever of c and d hears first destroys both; the other side is then skipped.
    int heard = 0;
    for (GameObject* o : {&c, &d})
        Probe(*o).onCollision = [&, o](const Collision& collision) {
            // `o` is captured by value because the loop variable changes, while `heard` is shared
            // by both handlers to show that just one of them ran.
            ++heard;
            world().Destroy(*collision.gameObject);
            world().Destroy(*o);
        };
    Seconds(1);
    // The size is asserted before the first hit is read. After the bounce the two balls fly apart,
    // so there is no second hit.
    ASSERT_EQ(Probe(a).hits.size(), 1u);
    EXPECT_EQ(Probe(a).hits[0].other, "b");
    ASSERT_EQ(Probe(b).hits.size(), 1u);
    EXPECT_EQ(Probe(b).hits[0].other, "a");
    ASSERT_NE(made, nullptr);
    // Made at y = -3 and pushed down at speed 1 with some 0.6 s left, so it ends near -3.6.
    EXPECT_LT(made->position().y, -3.5);
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(world().Find("c"), nullptr);
    EXPECT_EQ(world().Find("d"), nullptr);
    // Steps on for another second, so that leftovers of the destroyed balls would show up in a
    // later step.
    Seconds(1);
}

TEST_F(PhysicsTest, ScaledCollidersVanishAtZeroAndComeBackWithoutReenteringOnSmallChanges) {
    // The floor's top is at 0 and the area spans 0 to 1 above it, so a ball of radius 0.5 resting
    // at 0.5 touches the floor inside the area.
    Wall("floor", {0, -0.5f}, {10, 1});
    auto& area = Wall("area", {0, 0.5f}, {1, 1});
    area.GetComponent<BoxCollider2D>()->isTrigger = true;
    auto& ball = Ball("ball", {0, 0.5f}, 0.5f);
    // Without this the ball would keep bouncing, and each bounce would count as a new hit.
    ball.GetComponent<CircleCollider2D>()->bounciness = 0;
    Seconds(1);
    EXPECT_NEAR(ball.position().y, 0.5, 0.02);
    ASSERT_EQ(Probe(ball).hits.size(), 1u);
    ASSERT_EQ(Probe(ball).triggers.size(), 1u);

    // Growing a little every frame rebuilds the shape now and then without a new entry.
    for (int i = 0; i < 50; ++i) {
        // The scale creeps from 1 to 1.098, 0.002 a frame.
        const float s = 1 + 0.002f * static_cast<float>(i);
        ball.localScale = {s, s, 1};
        Frames(1, 0.02f);
    }
    EXPECT_EQ(Probe(ball).hits.size(), 1u);
    EXPECT_EQ(Probe(ball).triggers.size(), 1u);

    // Gone at scale 0: the ball falls through the floor and leaves the area.
    ball.localScale = {0, 0, 0};
    Seconds(0.6f);
    EXPECT_LT(ball.position().y, 0);
    // The ball has been falling, so its speed is cleared. It is then placed while still at scale 0
    // and scaled up last, so its shape comes back with its lower edge at 0.1, above the floor.
    Body(ball).SetVelocity({0, 0});
    ball.SetPosition({0, 0.6f, 0});
    ball.localScale = {1, 1, 1};
    Seconds(1);
    EXPECT_NEAR(ball.position().y, 0.5, 0.02);
    // Coming back from scale 0 is a real new entry, unlike the small growth above, so floor and
    // area each count a second one.
    EXPECT_EQ(Probe(ball).hits.size(), 2u);
    EXPECT_EQ(Probe(area).triggers.size(), 2u);
}

// The crate has a body but no shape, and the foot below it has a shape but no body, so the crate
// can stand on the floor only through its child.
TEST_F(PhysicsTest, ChildColliderJoinsItsParentsBody) {
    Wall("floor", {0, -0.5f}, {10, 1});
    auto& crate = world().CreateObject("crate");
    crate.localPosition = {0, 3, 0};
    crate.AddComponent<Rigidbody2D>();
    auto& foot = world().CreateObject("foot", &crate);
    foot.localPosition = {0, -1, 0};
    foot.AddComponent<BoxCollider2D>().size = {1, 0.5f};
    foot.AddComponent<ContactProbe>();
    crate.AddComponent<ContactProbe>();
    Seconds(2);
    // The foot's bottom (0.25 below it, 1.25 below the crate) rests on the floor's top.
    EXPECT_NEAR(crate.position().y, 1.25, 0.03);
    // The same contact is told to the object that owns the collider and to the one that owns the
    // body.
    EXPECT_EQ(Probe(foot).hits.size(), 1u);
    EXPECT_EQ(Probe(crate).hits.size(), 1u);
}

}  // namespace
