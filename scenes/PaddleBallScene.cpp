#include "scenes/PaddleBallScene.h"

#include <string>

#include "engine/draw/Particles.h"
#include "engine/physics/Physics.h"
#include "paddleball/BallController.h"
#include "paddleball/PaddleAutoPlayer.h"
#include "paddleball/PlayerController.h"
#include "paddleball/ScoreDisplayManager.h"
#include "paddleball/ScorePips.h"
#include "scenes/Kit.h"

namespace scenes {

using engine::Color;
using engine::Vec2;

namespace {

// The view is 10 units high at 16:9.
constexpr float kHalfHeight = 5;
constexpr float kHalfWidth = kHalfHeight * 16.0f / 9.0f;
constexpr float kWallThickness = 0.5f;
constexpr float kInnerTop = kHalfHeight - kWallThickness;
constexpr float kPaddleX = 7.6f;
constexpr float kPaddleWidth = 0.3f;
// The paddle's y scale is its height; the ball reads its hit zones from it.
constexpr float kPaddleHeight = 1.8f;
constexpr float kGoalX = 8.65f;
constexpr float kBallScale = 0.45f;
constexpr float kBallRadius = 0.5f * kBallScale;
const Color kWallColor = Color::FromBytes(188, 196, 224);
// The field picture's darkest grey at its edge under the field's tint.
const Color kFieldRimColor = Color::FromBytes(22, 24, 30);

// `beyond`: how far the picture reaches past the view's sides, so a shaking camera never
// shows the wall's rounded end.
void MakeWall(engine::World& world, const std::string& name, float y, float beyond) {
    auto& wall = world.CreateObject(name);
    wall.localPosition = {0, y, 0};
    auto& sprite = wall.AddComponent<engine::SpriteRenderer>();
    sprite.picture = Pic("wall");
    sprite.drawSize = Vec2{2 * (kHalfWidth + beyond), kWallThickness};
    sprite.color = kWallColor;
    sprite.pastView = engine::PastView::GrowSideways;
    auto& box = wall.AddComponent<engine::BoxCollider2D>();
    box.size = {2 * kHalfWidth, kWallThickness};
    box.friction = 0;
    box.bounciness = 1;
}

void MakeGoal(engine::World& world, shell::Side side) {
    const bool left = side == shell::Side::Left;
    auto& goal = world.CreateObject(left ? "LeftGoal" : "RightGoal");
    goal.tag = "but";
    goal.localPosition = {left ? -kGoalX : kGoalX, 0, 0};
    auto& sprite = goal.AddComponent<engine::SpriteRenderer>();
    sprite.picture = Pic("goal");
    sprite.drawSize = Vec2{0.6f, 2 * kInnerTop};
    sprite.color = (left ? LeftColor() : RightColor()) * 0.9f;
    // The bright edge of the strip faces out of the field.
    sprite.flipX = !left;
    sprite.sortingOrder = -5;
    auto& box = goal.AddComponent<engine::BoxCollider2D>();
    box.size = {0.3f, 2 * kHalfHeight};
    box.friction = 0;
}

paddleball::PlayerController& MakePaddle(engine::World& world, GameShell& shell, shell::Side side) {
    const bool left = side == shell::Side::Left;
    auto& paddle = world.CreateObject(left ? "LeftPaddle" : "RightPaddle");
    paddle.tag = "raquette";
    paddle.localPosition = {left ? -kPaddleX : kPaddleX, 0, 0};
    paddle.localScale = {1, kPaddleHeight, 1};
    auto& sprite = paddle.AddComponent<engine::SpriteRenderer>();
    sprite.picture = Pic("paddle");
    sprite.drawSize = Vec2{kPaddleWidth, 1};
    sprite.color = left ? LeftColor() : RightColor();
    sprite.sortingOrder = 5;
    // Heavy, so that the ball never shoves it.
    AddBody(paddle, {.mass = 1000, .constraints = engine::kFreezeAll});
    auto& box = paddle.AddComponent<engine::BoxCollider2D>();
    box.size = {kPaddleWidth, 1};
    box.friction = 0;
    auto& player = paddle.AddComponent<paddleball::PlayerController>();
    // Crosses the field in about a second at the 0.02 s step.
    player.speed = 450;

    auto& touch = MakeTouchArea(world, shell, side);
    touch.onPress = [&player] { player.MoveWhenPressed(); };
    touch.onRelease = [&player] { player.ButtonReleased(); };
    return player;
}

// The score card's anchor: its top at the shown place (below the anchor) clears the pause
// button's bottom (156 below the top of the screen) by 20.
constexpr float kScoreAnchorY =
    1 - (156.0f + 20 + paddleball::ScoreDisplayManager::kDisplayPos.y) / 1080;
constexpr int kPointsToWin = paddleball::BallController::kWinningPoints;

// Each side's points on the top wall above its own goal, far from the pause button.
void MakePips(engine::World& world, GameShell& shell, paddleball::PlayerController& player,
              bool left) {
    auto& row = MakeRect(world, *shell.hud, left ? "LeftPips" : "RightPips",
                         {left ? 0.25f : 0.75f, 1}, {0, -27}, {5 * 52.0f, 40});
    auto& pips = row.gameObject().AddComponent<paddleball::ScorePips>();
    pips.player = &player;
    for (int i = 0; i < kPointsToWin; ++i) {
        // The first point fills the pip nearest the player's own goal.
        const int slot = left ? i : kPointsToWin - 1 - i;
        auto& pip = MakeRect(world, row.gameObject(), "Pip", {0, 0.5f},
                             {static_cast<float>(slot) * 52 + 3, 0}, {38, 38});
        AddImage(pip, "circle", left ? LeftColor() : RightColor()).raycastTarget = false;
        auto& hole = MakeRect(world, pip.gameObject(), "Hole", {0.5f, 0.5f}, {0, 0}, {22, 22});
        AddImage(hole, "circle", kWallColor).raycastTarget = false;
        pips.pips.push_back(&pip.gameObject());
    }
}

engine::ParticleTemplate HitSparks() {
    return {
        .count = 10,
        .lifetime = 0.3f,
        .speed = 3.5f,
        .spreadDegrees = 55,
        .startSize = 0.22f,
        .endSize = 0.03f,
        .startColor = Color::FromBytes(255, 244, 200),
        .endColor = Color::FromBytes(255, 180, 90, 0),
        .drag = 2,
        .picture = Pic("spark"),
    };
}

engine::ParticleTemplate GoalBurst() {
    return {
        .count = 70,
        .lifetime = 0.9f,
        .speed = 6,
        .speedVariation = 0.6f,
        .spreadDegrees = 180,
        .startSize = 0.45f,
        .endSize = 0.05f,
        .startColor = AccentColor(),
        .endColor = Color::FromBytes(255, 90, 60, 0),
        .drag = 1.5f,
        .picture = Pic("spark"),
        .sortingOrder = 30,
    };
}

}  // namespace

void BuildPaddleBallScene(engine::World& world) {
    GameShellPlan plan;
    plan.sounds = {"pongHitPaddle", "pongHitWall", "ballShrink", "pongExplosion",
                   "ballRespawn",   "End",         "updatePoint"};
    const std::string rule = "Hold your half to move your paddle. Let go: it turns around.";
    const std::string ruleFR =
        "Gardez le doigt sur votre moitié pour bouger la raquette. Lâchez\u00a0: elle change de "
        "sens.";
    plan.help = {"PADDLE-BALL", "PADDLE-BALL", rule, ruleFR, rule, ruleFR, "help_paddleball"};
    plan.goal = "First to " + std::to_string(kPointsToWin) + " points wins.";
    plan.goalFR = "Le premier à " + std::to_string(kPointsToWin) + " points gagne.";
    plan.lead = LeadFromSettings(world, 1, "point", "point", "points", "points");
    plan.orthographicSize = kHalfHeight;
    plan.background = Color::FromBytes(14, 18, 33);
    GameShell shell = BuildGameShell(world, plan);
    // The ground goes on past the view as far as the camera shakes, in the colour of the
    // field's rim, so a shake shows more floor and never an empty edge.
    const float beyond = shell.shake->maxOffset;
    auto& surround = world.CreateObject("FieldSurround");
    auto& surroundSprite = surround.AddComponent<engine::SpriteRenderer>();
    surroundSprite.picture = Pic("white");
    surroundSprite.drawSize = Vec2{2 * (kHalfWidth + beyond), 2 * (kHalfHeight + beyond)};
    surroundSprite.color = kFieldRimColor;
    surroundSprite.sortingOrder = -30;
    surroundSprite.pastView = engine::PastView::Grow;

    auto& field = world.CreateObject("Field");
    auto& fieldSprite = field.AddComponent<engine::SpriteRenderer>();
    fieldSprite.picture = Pic("field");
    fieldSprite.drawSize = Vec2{2 * kHalfWidth, 2 * kHalfHeight};
    fieldSprite.color = Color::FromBytes(190, 205, 255);
    fieldSprite.sortingOrder = -20;

    MakeWall(world, "TopWall", kHalfHeight - kWallThickness / 2, beyond);
    MakeWall(world, "BottomWall", -kHalfHeight + kWallThickness / 2, beyond);
    MakeGoal(world, shell::Side::Left);
    MakeGoal(world, shell::Side::Right);
    auto& leftPlayer = MakePaddle(world, shell, shell::Side::Left);
    auto& rightPlayer = MakePaddle(world, shell, shell::Side::Right);
    leftPlayer.points = plan.lead.Of(shell::Side::Left);
    rightPlayer.points = plan.lead.Of(shell::Side::Right);

    // The score card comes down to just under the pause button, not beneath it.
    auto& panelRect =
        MakeRect(world, *shell.hud, "ScorePanel", {0.5f, kScoreAnchorY}, {0, 320}, {820, 200});
    AddImage(panelRect, "panel", PanelColor()).raycastTarget = false;
    auto& leftScore =
        MakeRect(world, panelRect.gameObject(), "LeftScore", {0.25f, 0.5f}, {-30, 0}, {220, 170});
    auto& rightScore =
        MakeRect(world, panelRect.gameObject(), "RightScore", {0.75f, 0.5f}, {30, 0}, {220, 170});
    auto& scores = panelRect.gameObject().AddComponent<paddleball::ScoreDisplayManager>();
    scores.speed = 1200;
    scores.leftPlayer = &leftPlayer;
    scores.rightPlayer = &rightPlayer;
    scores.leftPlayerScoreTxt =
        &AddText(leftScore, std::to_string(leftPlayer.points), "", 130, LeftColor());
    scores.rightPlayerScoreTxt =
        &AddText(rightScore, std::to_string(rightPlayer.points), "", 130, RightColor());
    leftPlayer.scoreDisplay = &scores;
    rightPlayer.scoreDisplay = &scores;
    MakePips(world, shell, leftPlayer, true);
    MakePips(world, shell, rightPlayer, false);

    auto& ballObject = world.CreateObject("Ball");
    ballObject.localScale = {kBallScale, kBallScale, 1};
    auto& glow = world.CreateObject("BallGlow", &ballObject);
    auto& glowSprite = glow.AddComponent<engine::SpriteRenderer>();
    glowSprite.picture = Pic("glow");
    // The glow spans about a tenth of the screen's height: the ball reads at a glance on a phone.
    glowSprite.drawSize = Vec2{3.8f, 3.8f};
    glowSprite.color = Color{1, 0.95f, 0.8f, 0.85f};
    glowSprite.sortingOrder = 8;
    auto& ballSprite = ballObject.AddComponent<engine::SpriteRenderer>();
    ballSprite.picture = Pic("ball");
    ballSprite.drawSize = Vec2{1, 1};
    ballSprite.sortingOrder = 10;
    AddBody(ballObject, {.angularDrag = 0, .bullet = true, .constraints = engine::kFreezeRotation});
    auto& ballCircle = ballObject.AddComponent<engine::CircleCollider2D>();
    ballCircle.radius = 0.5f;
    ballCircle.bounciness = 1;
    ballCircle.friction = 0;
    auto& ball = ballObject.AddComponent<paddleball::BallController>();
    ball.winMenu = shell.winMenu;
    ball.camShake = shell.shake;
    ball.leftPlayer = &leftPlayer;
    ball.rightPlayer = &rightPlayer;
    ball.hitParticle = engine::ParticleEffect(HitSparks(), "HitSparks");
    ball.goalParticle = engine::ParticleEffect(GoalBurst(), "GoalBurst");
    ball.startSpeed = 6;
    ball.maxSpeedSqr = 14 * 14;
    ball.acceleration = 1.08f;
    ball.shrinkSpeed = 1.5f;
    ball.fieldHalfSize = {kGoalX + 0.5f, kInnerTop};

    for (auto* player : {&leftPlayer, &rightPlayer}) {
        auto* computer = SeatComputer<paddleball::PaddleAutoPlayer>(
            world, shell, player == &leftPlayer ? shell::Side::Left : shell::Side::Right);
        if (!computer) continue;
        computer->paddle = &player->gameObject();
        computer->ball = &ballObject;
        computer->bottomBound = -kInnerTop + kBallRadius;
        computer->topBound = kInnerTop - kBallRadius;
    }
}

}  // namespace scenes
