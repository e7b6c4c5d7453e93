/*
 * Runs the two-ship arena on simulated time and checks movement, contacts, screen wrapping,
 * scoring, respawning and the end of a match. The fixtures build the ships and advance the world
 * with Steps or Frames; the tests then read ship state directly, and read sounds, points, kills
 * and winners from the engine's text trace. The trace keeps growing, so tests that count events
 * after a setup phase or inside a loop clear it first. A kill takes points from one ship's point
 * manager and gives them to the other's, which can decide the match and, a second later, open the
 * win menu. Loops that reuse the world destroy their ships before the next round.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "engine/physics/Physics.h"
#include "shell/MenuPanel.h"
#include "starship/DeathManager.h"
#include "starship/DeathTouch.h"
#include "starship/SpeedBoost.h"
#include "starship/StarshipController.h"
#include "starship/StarshipPointManager.h"
#include "starship/TeleportOffCamera.h"
#include "tests/ShellFixture.h"
#include "tests/StarshipFixture.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Quat;
using engine::Vec2;
using engine::Vec3;
using starship::StarshipController;

using Strings = std::vector<std::string>;

// The 2D angle comes in radians, so dividing by the radians in one degree gives degrees: pi/2
// divided by pi/180 is 90.
float Degrees(const StarshipController& ship) {
    return ship.gameObject().rotation().Angle2D() / engine::kDegToRad;
}

class StarshipMovement : public testing_support::StarshipTest {};

TEST_F(StarshipMovement, ASecondPressWaitsUntilTheShipHasSlowedBelowTheThreshold) {
    StarshipController& ship = Ship({0, 0, 0}, 90);
    Steps(1);
    // Read after the first step, since the ship may already have turned a little from its starting
    // 90 degrees; the thrust must follow the nose as it is now.
    const float heading = Degrees(ship);
    ship.GoForward();
    // The whole impulse at once, along the nose, from a body of mass 1.
    const Vec2 v = ship.body->velocity();
    EXPECT_NEAR(v.x, 10 * std::cos(heading * engine::kDegToRad), 1e-4f);
    EXPECT_NEAR(v.y, 10 * std::sin(heading * engine::kDegToRad), 1e-4f);
    Steps(1);
    // This press comes one step after the first, with the ship still close to speed 10, so it must
    // be dropped: no second sound and no gain in speed.
    ship.GoForward();
    const auto thrusts = [this] { return Events("sound game GoForward").size(); };
    EXPECT_EQ(thrusts(), 1u);
    EXPECT_LT(ship.body->velocity().Magnitude(), 10);

    // Coasting: no turn, no second thrust until the squared speed is below 15.
    int frames = 0;
    // The squared speed starts at 100 and has to fall below 15, which is a speed of about 3.87.
    // The cap of 500 frames ends the loop if the ship never slows, leaving the time check below to
    // fail.
    while (ship.body->velocity().SqrMagnitude() >= ship.minMagSqrAbleGoForward && frames < 500) {
        EXPECT_FALSE(ship.canGoForward);
        // Pressing on every frame of the coast shows that refused presses are not stored up: the
        // thrust count is still 1 when the loop ends.
        ship.GoForward();
        Steps(1);
        ++frames;
    }
    EXPECT_NEAR(frames * kStep, 1, 0.1f) << "a drag of 1 slows 10 below 3.87 in about 0.95 s";
    EXPECT_FLOAT_EQ(Degrees(ship), heading);
    EXPECT_EQ(thrusts(), 1u);
    EXPECT_TRUE(ship.canGoForward);
    // Ready but still too fast to turn: a press now pushes along the same heading.
    EXPECT_FALSE(ship.rotating);
    ship.GoForward();
    EXPECT_EQ(thrusts(), 2u);
    EXPECT_GT(ship.body->velocity().Magnitude(), 10);
    EXPECT_FLOAT_EQ(Degrees(ship), heading);
}

// A step is 0.02 s, so ten steps at 150 degrees per second turn the ship by 30 degrees.
TEST_F(StarshipMovement, ASlowShipTurnsCounterClockwiseAtItsRateAndStopsWhilePaused) {
    StarshipController& ship = Ship({0, 0, 0});
    Steps(1);
    const float start = Degrees(ship);
    Steps(10);
    EXPECT_NEAR(Degrees(ship) - start, 150 * 10 * kStep, 1e-3f);

    shell::MenuPanel::Pause();
    const float paused = Degrees(ship);
    // A press during the pause must be lost altogether: velocity stays zero and no sound is
    // traced, so nothing is left to fire on resuming.
    ship.GoForward();
    Steps(20);
    EXPECT_FLOAT_EQ(Degrees(ship), paused);
    EXPECT_EQ(ship.body->velocity(), (Vec2{0, 0}));
    EXPECT_TRUE(Sounds().empty());
    shell::MenuPanel::Unpause();
    Steps(1);
    // The angle growing again from the paused reading shows that the pause held the turn without
    // ending it.
    EXPECT_GT(Degrees(ship), paused);
}

TEST_F(StarshipMovement, ABoostIsSpentOnOneThrustWhateverTheOutlineShows) {
    struct Case {
        const char* name;
        bool deathFirst;  // death touch picked before the boost, else after
        Color outlineBeforeThrust, outlineAfterThrust;
    };
    // Both power-ups stay in force together, but the outline shows the one picked last. After the
    // thrust has used up the boost, either order ends on the death touch colour, because that
    // power-up is still waiting for a contact.
    const Case cases[] = {
        {"boost then death touch", false, StarshipController::kDeathTouchOutline,
         StarshipController::kDeathTouchOutline},
        {"death touch then boost", true, StarshipController::kBoostOutline,
         StarshipController::kDeathTouchOutline},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine.trace.Clear();
        // The last argument turns drag off, so the velocity changes measured below come from the
        // thrusts alone.
        StarshipController& ship = Ship({0, 0, 0}, 0, 0);
        Steps(1);
        starship::SpeedBoost boost;
        starship::DeathTouch death;
        if (c.deathFirst) death.ActivatePowerUp(ship);
        boost.ActivatePowerUp(ship);
        if (!c.deathFirst) death.ActivatePowerUp(ship);
        EXPECT_EQ(ship.outlineSprite->color, c.outlineBeforeThrust);
        EXPECT_TRUE(ship.deathTouchOn);

        const Vec2 before = ship.body->velocity();
        ship.GoForward();
        // Measured as a change in velocity, so any motion the ship already has does not matter. A
        // boosted thrust adds 30, three times the plain 10 that the next press must give.
        EXPECT_NEAR((ship.body->velocity() - before).Magnitude(), 30, 1e-3f);
        EXPECT_EQ(ship.outlineSprite->color, c.outlineAfterThrust);
        // Without drag the ship never slows: let it be ready again by hand.
        ship.body->SetVelocity({0, 0});
        // Readiness is worked out from the speed as the world steps, so the ship needs one step at
        // rest before it accepts another press.
        Steps(1);
        const Vec2 again = ship.body->velocity();
        ship.GoForward();
        EXPECT_NEAR((ship.body->velocity() - again).Magnitude(), 10, 1e-3f);
        // The boosted thrust plays its own sound in place of the usual one, and picking up either
        // power-up adds no sound to this list.
        EXPECT_EQ(Sounds(), (Strings{"sound game SpeedBoost", "sound game GoForward"}));
        world().Destroy(ship.gameObject());
        Steps(1);
    }
}

TEST_F(StarshipMovement, ADeathTouchKillsTheOtherShipOnContactOnlyOnce) {
    for (bool boostWaiting : {false, true}) {
        SCOPED_TRACE(boostWaiting ? "with a boost waiting" : "plain");
        engine.trace.Clear();
        // The pair comes back left ship first, so the hunter is the left one and the prey the
        // right one, which is why the trace is expected to say "kill right".
        auto [hunter, prey] = Ships({-1.2f, 0, 0}, {1.2f, 0, 0});
        hunter->pointManager->AddPoints(2);
        prey->pointManager->AddPoints(3);
        Steps(1);
        starship::DeathTouch().ActivatePowerUp(*hunter);
        if (boostWaiting) starship::SpeedBoost().ActivatePowerUp(*hunter);
        // They drift into each other through the physics.
        hunter->body->SetVelocity({3, 0});
        prey->body->SetVelocity({-3, 0});
        // The ships close at about 6 units per second over a gap of 2.4, so their centres would
        // meet in roughly 0.4 s, or 20 steps. Sixty steps leave ample room, and the loop stops at
        // the kill so that the state is read straight after it.
        for (int i = 0; i < 60 && prey->gameObject().activeSelf(); ++i)
            Steps(1);
        EXPECT_FALSE(prey->gameObject().activeSelf());
        EXPECT_FALSE(hunter->deathTouchOn);
        // Using up the death touch must not take a waiting boost with it: the outline falls back
        // to the boost colour if there is one, and to plain otherwise.
        EXPECT_EQ(hunter->outlineSprite->color, boostWaiting ? StarshipController::kBoostOutline
                                                             : StarshipController::kPlainOutline);
        // The prey gives up half its 3 points rounded up, which is 2: the hunter goes from 2 to 4
        // and the prey from 3 to 1.
        EXPECT_EQ(hunter->pointManager->points(), 4);
        EXPECT_EQ(prey->pointManager->points(), 1);
        // The prey's own handler may run first and only hear the contact.
        const Strings sounds = Sounds();
        ASSERT_FALSE(sounds.empty());
        EXPECT_EQ(sounds.front(), "sound game Contact");
        EXPECT_EQ(Events("sound game Explosion").size(), 1u);
        EXPECT_EQ(Events("kill"), Strings{"kill right"});

        // Back, and touching again: a contact, no kill.
        Steps(200);
        ASSERT_TRUE(prey->gameObject().activeSelf());
        engine.trace.Clear();
        // Both ships are put on a fresh line at the same height, so that they meet again whatever
        // their positions after the wait.
        hunter->gameObject().SetPosition({-1.2f, 2, 0});
        prey->gameObject().SetPosition({1.2f, 2, 0});
        hunter->body->SetVelocity({3, 0});
        prey->body->SetVelocity({-3, 0});
        Steps(40);
        EXPECT_TRUE(prey->gameObject().activeSelf());
        EXPECT_EQ(Events("sound game Contact").size(), 2u) << "both ships' handlers run";
        EXPECT_TRUE(Events("kill").empty());
        world().Destroy(hunter->gameObject());
        world().Destroy(prey->gameObject());
        Steps(1);
    }
}

class StarshipWrap : public testing_support::StarshipTest {};

TEST_F(StarshipWrap, PastAnEdgeGoesToTheOppositeEdgeOnAnEdgeStays) {
    Steps(1);
    const float minX = wrap->minXcam, maxX = wrap->maxXcam, minY = wrap->minYcam,
                maxY = wrap->maxYcam;
    // The camera sees 5 units above and below its centre. At a 16:9 aspect the half width is 5 *
    // 16 / 9, about 8.89.
    EXPECT_NEAR(maxX, 5 * 16.0f / 9.0f, 1e-4f);
    EXPECT_NEAR(minX, -maxX, 1e-4f);
    EXPECT_NEAR(maxY, 5, 1e-4f);
    EXPECT_NEAR(minY, -5, 1e-4f);
    struct Case {
        const char* name;
        Vec3 from, to;
    };
    // Only a position strictly past an edge moves, and it lands exactly on the opposite edge.
    // Since a position on an edge stays, an object that has just wrapped is not sent straight
    // back. The first case also checks that z is kept. One call corrects at most one axis, x
    // before y, so past a corner y is still outside afterwards.
    const Case cases[] = {
        {"left", {minX - 0.01f, 1, 3}, {maxX, 1, 3}},
        {"right", {maxX + 0.01f, -2, 0}, {minX, -2, 0}},
        {"bottom", {0.5f, minY - 0.3f, 0}, {0.5f, maxY, 0}},
        {"top", {-3, maxY + 0.01f, 0}, {-3, minY, 0}},
        {"on the left edge", {minX, 0, 0}, {minX, 0, 0}},
        {"on the top edge", {2, maxY, 0}, {2, maxY, 0}},
        {"past a corner: x first", {maxX + 1, maxY + 1, 0}, {minX, maxY + 1, 0}},
    };
    GameObject& object = world().CreateObject("thing");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine.trace.Clear();
        object.SetPosition(c.from);
        wrap->TPWhenOffCamera(object);
        EXPECT_EQ(object.position(), c.to);
        // One teleport sound for a move and none for staying put, so an object resting on an edge
        // makes no noise.
        EXPECT_EQ(Sounds().size(), c.from == c.to ? 0u : 1u);
    }
}

TEST_F(StarshipWrap, AShipLeavingPastACornerWrapsOnTwoFramesKeepingItsMotion) {
    StarshipController& ship = Ship({0, 0, 0}, 0, 0);
    Steps(1);
    // With turning off, any change of rotation found at the end could only come from the wrap.
    ship.rotateSpeed = 0;
    ship.gameObject().SetPosition({wrap->maxXcam + 0.2f, wrap->minYcam - 0.2f, 0});
    // The velocity points further out through the same corner. Once wrapped, it carries the ship
    // inwards from the opposite edges, so neither axis wraps twice.
    ship.body->SetVelocity({1, -1});
    const Quat rotation = ship.gameObject().rotation();
    // At 1 unit per second a frame of 0.001 s moves the ship by about 0.001, well inside the 0.01
    // tolerance, so the position seen is the one the wrap gave.
    Frames(1, 0.001f);
    EXPECT_NEAR(ship.gameObject().position().x, wrap->minXcam, 0.01f);
    // Only x has been corrected so far; y waits for the next frame.
    EXPECT_LT(ship.gameObject().position().y, wrap->minYcam);
    Frames(1, 0.001f);
    EXPECT_NEAR(ship.gameObject().position().y, wrap->maxYcam, 0.01f);
    EXPECT_EQ(Sounds(), (Strings{"sound game Teleport", "sound game Teleport"}));
    EXPECT_EQ(ship.body->velocity(), (Vec2{1, -1}));
    EXPECT_EQ(ship.gameObject().rotation(), rotation);
}

}  // namespace

namespace {

// Gives the point tests a win menu shared by both ships. A test that needs the end of a match
// calls Menu() first, and the others create their own ships.
class StarshipPoints : public testing_support::StarshipTest {
  protected:
    // Creates the ships as well as the menu and stores them in the fixture, so ships must not be
    // used before this call unless the test fills it itself.
    shell::WinMenu& Menu() {
        shell::WinMenu& menu = testing_support::MakeWinMenu(world());
        ships = Ships();
        ships.left->pointManager->winMenu = &menu;
        ships.right->pointManager->winMenu = &menu;
        return menu;
    }
    Pair ships{};
};

TEST_F(StarshipPoints, AKillPassesHalfThePointsWithTheOddOneToTheOpponent) {
    struct Case {
        int killed, opponent;
        int killedAfter, opponentAfter;
    };
    // The killed ship loses half its points rounded up, and the opponent gains the same number.
    // With 15, 8 pass over and 7 stay, so 2 becomes 10; with 1, the single point goes. The total
    // never changes.
    const Case cases[] = {{0, 3, 0, 3}, {1, 0, 0, 1}, {2, 5, 1, 6}, {7, 0, 3, 4}, {15, 2, 7, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.killed << " points killed");
        engine.trace.Clear();
        auto [opponent, killed] = Ships();
        Steps(1);
        // Below any win: these points only set the scene.
        killed->pointManager->requiredPoints = 100;
        killed->pointManager->AddPoints(c.killed);
        opponent->pointManager->AddPoints(c.opponent);
        // Setting the scene traced point changes too; they are dropped here so that the list below
        // holds only those of the kill.
        engine.trace.Clear();
        deaths->Kill(killed->gameObject());
        EXPECT_EQ(killed->pointManager->points(), c.killedAfter);
        EXPECT_EQ(opponent->pointManager->points(), c.opponentAfter);
        Strings expected;
        // The opponent's gain is traced before the killed ship's loss. With nothing to lose,
        // neither count is reported, though the kill itself still is.
        if (c.killed > 0)
            expected = {"points left " + std::to_string(c.opponentAfter),
                        "points right " + std::to_string(c.killedAfter)};
        EXPECT_EQ(Events("points"), expected);
        EXPECT_EQ(Events("kill"), Strings{"kill right"});
        world().Destroy(opponent->gameObject());
        world().Destroy(killed->gameObject());
        // The kill has started a respawn for a ship that is now destroyed. Its routine is stopped
        // before the world steps again, or it would go on working with that ship.
        deaths->StopAllRoutines();
        Steps(1);
    }
}

TEST_F(StarshipPoints, EachChangePopsBesideTheCountAndFadesAwayTheNextReplacingIt) {
    auto& popObject = world().CreateObject("pop");
    auto& rect = popObject.AddComponent<engine::RectTransform>();
    rect.anchoredPosition = {10, 20};
    engine::Text* pop = &popObject.AddComponent<engine::Text>();
    ships = Ships();
    auto& points = *ships.left->pointManager;
    points.requiredPoints = 100;
    points.popTxt = pop;
    Steps(1);
    EXPECT_EQ(pop->color.a, 0) << "nothing shows before a change";
    points.AddPoints(3);
    EXPECT_EQ(pop->text, "+3");
    EXPECT_EQ(pop->color.a, 1);
    // Half the pop's lifetime in steps, to catch it partly faded and partly risen.
    Steps(static_cast<int>(points.popSeconds / 2 / kStep));
    EXPECT_GT(pop->color.a, 0);
    EXPECT_LT(pop->color.a, 1);
    EXPECT_GT(rect.anchoredPosition.y, 20) << "it rises as it fades";
    points.RemovePoints(4);
    // The escape takes exactly four hex digits, so this is the true minus sign U+2212 followed by
    // the digit 4. Only 3 points were held, yet the pop shows the 4 asked for.
    EXPECT_EQ(pop->text, "\u22124");
    EXPECT_EQ(pop->color.a, 1) << "a new change shows at once, from the start";
    Steps(1);
    // The first pop was halfway through its life. Being under a quarter of the rise after one step
    // shows that the second started again from the resting place at 20.
    EXPECT_LT(rect.anchoredPosition.y, 20 + points.popRise / 4);
    // The two extra steps cover the fraction lost in the cast and a fade that ends a frame late.
    Steps(static_cast<int>(points.popSeconds / kStep) + 2);
    EXPECT_EQ(pop->color.a, 0);
    EXPECT_EQ(rect.anchoredPosition.y, 20) << "back in its place for the next one";
}

TEST_F(StarshipPoints, TheOpponentWinsThroughAKillBeforeTheKilledLabelDrops) {
    shell::WinMenu& menu = Menu();
    engine::Text* leftLabel = &world().CreateObject("left label").AddComponent<engine::Text>();
    ships.left->pointManager->pointsTxt = leftLabel;
    Steps(1);
    EXPECT_EQ(leftLabel->text, "0");
    ships.left->pointManager->AddPoints(5);
    // Left's 5 points will give up 3, taking right from 14 to 17 and past the 15 needed, while
    // left drops to 2.
    ships.right->pointManager->AddPoints(14);
    EXPECT_EQ(leftLabel->text, "5");
    EXPECT_TRUE(Events("winner").empty()) << "14 is one short";
    engine.trace.Clear();
    deaths->Kill(ships.left->gameObject());
    Strings story;
    for (const auto& line : engine.trace.lines()) {
        // Drops the first word of the trace line, leaving the event text. A line without a space
        // is kept whole, because npos + 1 wraps round to 0.
        const std::string rest = line.substr(line.find(' ') + 1);
        if (rest.rfind("points", 0) == 0 || rest.rfind("winner", 0) == 0 ||
            rest == "sound game Win")
            story.push_back(rest);
    }
    // The order is the point here: the win is settled while the opponent's gain is being added,
    // before the killed ship's own count goes down.
    EXPECT_EQ(story,
              (Strings{"points right 17", "sound game Win", "winner right", "points left 2"}));
    EXPECT_EQ(leftLabel->text, "2");
    EXPECT_FALSE(engine.time.paused) << "play goes on for a second";
    EXPECT_FALSE(menu.moving);
}

TEST_F(StarshipPoints, TheMenuComesOneRealSecondAfterTheWinEvenIfTheWinnerDies) {
    shell::WinMenu& menu = Menu();
    Frames(1);
    ships.left->pointManager->requiredPoints = 2;
    ships.right->pointManager->requiredPoints = 2;
    ships.left->pointManager->AddPoints(2);
    // The frame of the winning point, from which the delay to the menu is counted further down.
    const long first = static_cast<long>(engine.time.frameCount);
    Frames(30);
    // Within the second the other ship would reach the points too, and the winner dies.
    ships.right->pointManager->AddPoints(2);
    // The menu must still come, so the wait cannot depend on the winner's object staying active.
    ships.left->gameObject().SetActive(false);
    // Real time runs on whatever the game's time scale.
    engine.time.timeScale = 0.25f;
    for (int i = 0; i < 120 && !menu.moving; ++i)
        Frames(1);
    EXPECT_TRUE(menu.moving);
    EXPECT_EQ(Events("sound game Win").size(), 1u);
    EXPECT_EQ(Events("winner"), (Strings{"winner left"}));
    // The second ship's 2 points were refused outright, not merely kept from naming another
    // winner.
    EXPECT_EQ(ships.right->pointManager->points(), 0);
    EXPECT_EQ(menu.winTxt, nullptr);
    const auto paused = FramesOf("pause on");
    ASSERT_EQ(paused.size(), 1u);
    // At 60 frames per second the pause should fall about 60 frames after the winning point, give
    // or take a frame and a half.
    EXPECT_NEAR(static_cast<double>(paused[0] - first) / 60, 1, 1.5 / 60);
    Frames(120);
    EXPECT_EQ(FramesOf("pause on").size(), 1u);
    EXPECT_EQ(Events("sound menu").size(), 0u) << "no menu sound player in this arena";
}

// What may happen in the second between the winning point and the menu.
struct AfterTheWin {
    const char* name;
    // A plain function pointer is enough because the lambdas in the table capture nothing; what
    // they act on is passed in.
    void (*happen)(StarshipController& winner, StarshipController& other,
                   starship::DeathManager& deaths);
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in its messages
// instead of the raw bytes of the struct.
void PrintTo(const AfterTheWin& after, std::ostream* out) {
    *out << after.name;
}

// Each case would change the score if the match were still open. The winner stands at 15 and the
// other at 14: a star would make the other a second winner at 15, killing the winner would move 8
// points, and killing the other would move 7.
const AfterTheWin kAfterTheWin[] = {
    {"StarForTheOther", [](StarshipController&, StarshipController& other,
                           starship::DeathManager&) { other.pointManager->AddPoints(1); }},
    {"StarForTheWinner", [](StarshipController& winner, StarshipController&,
                            starship::DeathManager&) { winner.pointManager->AddPoints(1); }},
    {"WinnerKilled", [](StarshipController& winner, StarshipController&,
                        starship::DeathManager& deaths) { deaths.Kill(winner.gameObject()); }},
    {"OtherKilled", [](StarshipController&, StarshipController& other,
                       starship::DeathManager& deaths) { deaths.Kill(other.gameObject()); }},
};

class StarshipDecided : public StarshipPoints, public testing::WithParamInterface<AfterTheWin> {};

TEST_P(StarshipDecided, AfterTheWinningPointNoPointsChangeAndOneWinnerIsNamed) {
    shell::WinMenu& menu = Menu();
    Frames(1);
    StarshipController& winner = *ships.right;
    StarshipController& other = *ships.left;
    other.pointManager->AddPoints(14);
    winner.pointManager->AddPoints(14);
    winner.pointManager->AddPoints(1);
    EXPECT_EQ(Events("winner"), Strings{"winner right"});
    // The win has been traced and checked by now. Clearing here makes the empty lists below mean
    // that nothing was added after the winning point.
    engine.trace.Clear();
    GetParam().happen(winner, other, *deaths);
    for (int i = 0; i < 120 && !menu.moving; ++i)
        Frames(1);
    EXPECT_TRUE(menu.moving);
    EXPECT_EQ(winner.pointManager->points(), 15);
    EXPECT_EQ(other.pointManager->points(), 14);
    EXPECT_TRUE(Events("points").empty());
    EXPECT_TRUE(Events("winner").empty());
    EXPECT_TRUE(Events("sound game Win").empty());
    // The result names the left ship's points first, then the right's, so the winner's 15 comes
    // second.
    EXPECT_EQ(Events("result"), Strings{"result 14 15"});
    EXPECT_EQ(FramesOf("pause on").size(), 1u);
}

// GoogleTest builds the test names from these strings, so names in the table must be unique and
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(InTheSecondBeforeTheMenu, StarshipDecided, testing::ValuesIn(kAfterTheWin),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StarshipPoints, AShipKilledInFullFlightComesBackAtRestTurningAndReady) {
    StarshipController& ship = Ship({-3, 1, 0});
    Steps(1);
    ship.body->SetVelocity({19, 0});
    // This step lets the ship register that it is too fast to thrust or turn, the state that must
    // not survive the respawn.
    Steps(1);
    deaths->Kill(ship.gameObject());
    for (int i = 0; i < 400 && !ship.gameObject().activeSelf(); ++i)
        Steps(1);
    ASSERT_TRUE(ship.gameObject().activeSelf());
    EXPECT_EQ(ship.body->velocity(), (Vec2{0, 0}));
    const float before = Degrees(ship);
    Steps(1);
    EXPECT_NE(Degrees(ship), before);
    ship.GoForward();
    EXPECT_EQ(Events("sound game GoForward").size(), 1u);
    EXPECT_NEAR(ship.body->velocity().Magnitude(), 10, 1e-3f);
}

TEST_F(StarshipPoints, ARespawnComesBackAfterItsTimePlusAnyPauseInItsSidesColours) {
    for (bool left : {true, false}) {
        SCOPED_TRACE(left ? "left" : "right");
        engine.trace.Clear();
        // The side follows from the spawn position: x = -3 is left, and x = 0, right on the
        // middle, counts as right.
        StarshipController& ship = Ship({left ? -3.0f : 0.0f, 1, 0}, 30);
        Steps(1);
        ship.body->SetVelocity({2, 0});
        Steps(20);
        // Makes sure the ship has really moved off, or finding it at its spawn place after the
        // kill would prove nothing.
        ASSERT_NE(ship.gameObject().position(), (Vec3{left ? -3.0f : 0.0f, 1, 0}));
        deaths->Kill(ship.gameObject());
        EXPECT_FALSE(ship.gameObject().activeSelf());
        // It waits at its spawn place, turned as it started.
        EXPECT_EQ(ship.gameObject().position(), (Vec3{left ? -3.0f : 0.0f, 1, 0}));
        EXPECT_NEAR(Degrees(ship), 30, 1e-4f);
        ship.GoForward();
        EXPECT_TRUE(Events("sound game GoForward").empty());

        Steps(25);
        shell::MenuPanel::Pause();
        // 2 s of paused steps, which must not count towards the respawn time.
        Steps(100);
        shell::MenuPanel::Unpause();
        Steps(30);
        GameObject* waitingObject = world().Find("PrepareRespawn");
        ASSERT_NE(waitingObject, nullptr);
        auto* waiting = waitingObject->GetComponent<engine::ParticleSystem>();
        EXPECT_EQ(waiting->settings.startColor, left ? starship::DeathManager::kLeftRespawnColor
                                                     : starship::DeathManager::kRightRespawnColor);
        EXPECT_TRUE(waiting->isPlaying());
        int steps = 0;
        while (!ship.gameObject().activeSelf() && steps < 400) {
            Steps(1);
            ++steps;
        }
        // 3 seconds of game time in all: 0.5 before the pause, 2.5 after it (each of the two
        // waits may end a frame late, as sums of frame times fall just short).
        EXPECT_NEAR((steps + 55) * kStep, 3, 2.5f * kStep);
        EXPECT_EQ(Events("spawn"), Strings{left ? "spawn left" : "spawn right"});
        EXPECT_EQ(Sounds().back(), "sound game Spawn");
        // Without this flag the check would pass even if no effect of that name existed, since the
        // loop would then compare no colours.
        bool burst = false;
        for (auto* effect : world().FindAll<engine::ParticleSystem>()) {
            if (effect->gameObject().name != "Respawn") continue;
            burst = true;
            EXPECT_EQ(effect->settings.startColor,
                      left ? starship::DeathManager::kLeftRespawnColor
                           : starship::DeathManager::kRightRespawnColor);
        }
        EXPECT_TRUE(burst);
        world().Destroy(ship.gameObject());
        Steps(1);
    }
}

}  // namespace
