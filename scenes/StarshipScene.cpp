#include "scenes/StarshipScene.h"

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/draw/Particles.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Animation.h"
#include "scenes/Kit.h"
#include "starship/CollectibleStarPowerUp.h"
#include "starship/DeathManager.h"
#include "starship/DeathTouch.h"
#include "starship/DrawSpeedTrail.h"
#include "starship/MissileBehavior.h"
#include "starship/MissilePowerUp.h"
#include "starship/PowerUpsSpawner.h"
#include "starship/SpeedBoost.h"
#include "starship/StarAnimation.h"
#include "starship/StarRandomGeneration.h"
#include "starship/StarshipAutoPlayer.h"
#include "starship/StarshipController.h"
#include "starship/StarshipMarks.h"
#include "starship/StarshipPointManager.h"
#include "starship/TeleportOffCamera.h"

namespace scenes {

using engine::Color;
using engine::Vec2;
using engine::Vec3;

namespace {

// The view is 12 units high at 16:9: room for a thrust's coast (about 10 units) without
// crossing the whole field every time.
constexpr float kHalfHeight = 6;
constexpr float kHalfWidth = kHalfHeight * 16.0f / 9.0f;
// Each ship starts in the middle of its own half, facing the middle.
constexpr float kSpawnX = kHalfWidth / 2;
constexpr float kShipSize = 1.1f;
// The outline shows a rim of about a tenth of a unit around the ship.
constexpr float kOutlineSize = 1.24f;
// The glow under a ship spans a sixth of the view's height.
constexpr float kGlowSize = 2;

// Ships: an impulse of 10 on a mass of 1 gives 10 units a second; a drag of 1 takes that below
// the thrust threshold (about 3.9) in just under a second, after about 6 units of coasting.
constexpr float kShipMass = 1;
constexpr float kShipDrag = 1;
constexpr float kShipRadius = 0.42f;
// Ships bounce off each other visibly, so a touch without the death touch still reads.
constexpr float kShipBounce = 0.6f;
// Standard turning rate and thrust; thresholds as the ships' defaults.
constexpr float kRotateSpeed = 150;
constexpr float kThrust = 10;
// A boost triples the next thrust: about 2 seconds and 26 units of flight, across the field.
constexpr float kBoostThrust = 30;

constexpr int kRequiredPoints = starship::StarshipPointManager::kWinningPoints;
// Three seconds off the field: long enough to cost, short enough not to bore.
constexpr float kRespawnTime = 3;

// A missile slower than a fresh thrust (10) and near a coasting ship's pace: a player who
// thrusts away in time escapes; one who dawdles is caught within its flight.
constexpr float kMissileSpeed = 3.4f;
// The nose swings round in about a second, so the flight reads as homing.
constexpr float kMissileTurn = 2.5f;
// Seven seconds: four of chase, then three of red warning.
constexpr float kMissileLifetime = 7;
// The picker's default distance: far enough behind a ship that it does not hit it at once.
constexpr float kMissileDistance = 4;
// The missile's body covers its nose and middle, not its fins: a near miss stays a miss.
constexpr float kMissileRadius = 0.26f;
constexpr Vec2 kMissileBodyOffset{0.2f, 0};

// Two power-ups at most, one every 4 to 9 seconds while there is room: always something to
// fight over, never a crowded field.
constexpr int kMaxPowerUps = 2;
constexpr float kMinPowerUpDelay = 4, kMaxPowerUpDelay = 9;
// A taken star comes back within 1 to 3 seconds: two stars stay in play.
constexpr float kMinStarDelay = 1, kMaxStarDelay = 3;
constexpr float kPowerUpSize = 0.95f;
constexpr float kStarSize = 0.85f;
// Trigger radii: generous, as a player expects to take what the ship's picture covers.
constexpr float kPowerUpRadius = 0.4f;

// A trail while the ship flies faster than about 5.5 units a second (a fresh thrust); 24 points
// (0.4 s of flight) make a tail about as long as two ships at full speed.
constexpr float kTrailSpeedSqr = 30;
constexpr int kTrailPoints = 24;
// A fifth of the ship's width, so the trail reads as its wake rather than a second body.
constexpr float kTrailWidth = 0.22f;
// The trail comes from the nozzle, not the middle of the ship.
constexpr float kNozzleX = -0.4f;

// 40 to 60 background stars, about half of them twinkling, each at most every 6 seconds.
constexpr int kMinStars = 40, kMaxStars = 61;
constexpr float kMaxTwinkleDelay = 6;

Color Lighter(Color c, float k) {
    return {c.r + (1 - c.r) * k, c.g + (1 - c.g) * k, c.b + (1 - c.b) * k, c.a};
}

engine::SpriteRenderer& AddSprite(engine::GameObject& object, const std::string& picture, Vec2 size,
                                  Color color, int order) {
    auto& sprite = object.AddComponent<engine::SpriteRenderer>();
    sprite.picture = Pic(picture);
    sprite.drawSize = size;
    sprite.color = color;
    sprite.sortingOrder = order;
    return sprite;
}

engine::ParticleTemplate Burst(int count, float speed, float lifetime, float size, Color from,
                               Color to, const std::string& picture) {
    return {
        .count = count,
        .lifetime = lifetime,
        .speed = speed,
        .spreadDegrees = 180,
        .startSize = size,
        .endSize = size * 0.15f,
        .startColor = from,
        .endColor = to,
        .drag = 1.8f,
        .picture = Pic(picture),
        .sortingOrder = 30,
    };
}

// A white flash for the moment of the blast, a shockwave ring racing out, and sparks flying over
// a glow that lingers a moment longer.
engine::ObjectTemplate Explosion(float scale, const std::string& name) {
    engine::ParticleTemplate sparks =
        Burst(static_cast<int>(70 * scale), 6 * scale, 0.9f, 0.5f * scale,
              Color::FromBytes(255, 236, 160), Color::FromBytes(255, 70, 30, 0), "spark");
    sparks.speedVariation = 0.85f;
    engine::ParticleTemplate flash =
        Burst(10, 0.8f * scale, 0.5f, 1.6f * scale, Color::FromBytes(255, 200, 120, 200),
              Color::FromBytes(255, 90, 40, 0), "glow");
    flash.endSize = 0.4f * scale;
    flash.sortingOrder = 29;
    engine::ParticleTemplate white =
        Burst(1, 0, 0.16f, 3.4f * scale, Color{1, 1, 1, 1}, Color{1, 1, 1, 0}, "glow");
    white.endSize = 2.2f * scale;
    white.sortingOrder = 31;
    engine::ParticleTemplate shockwave =
        Burst(1, 0, 0.45f, 0.5f * scale, Color{1, 0.95f, 0.85f, 0.95f},
              Color::FromBytes(255, 150, 80, 0), "ring");
    shockwave.endSize = 4.8f * scale;
    shockwave.drag = 0;
    shockwave.sortingOrder = 30;
    const engine::ObjectTemplate makeSparks = engine::ParticleEffect(sparks, name);
    return [makeSparks, flash, white, shockwave](engine::World& world) -> engine::GameObject& {
        engine::GameObject& effect = makeSparks(world);
        for (const auto& [part, settings] :
             {std::pair{"Flash", &flash}, {"WhiteFlash", &white}, {"Shockwave", &shockwave}}) {
            auto& system = world.CreateObject(part, &effect).AddComponent<engine::ParticleSystem>();
            system.settings = *settings;
            system.playOnAwake = true;
            system.destroyWhenDone = true;
        }
        return effect;
    };
}

engine::ObjectTemplate ShipExplosion() {
    return Explosion(1, "ShipExplosion");
}

engine::ObjectTemplate MissileExplosion() {
    return Explosion(0.7f, "MissileExplosion");
}

engine::ObjectTemplate PickedEffect(Color color) {
    return engine::ParticleEffect(Burst(18, 3, 0.45f, 0.3f, color, Color{1, 1, 1, 0}, "spark"),
                                  "Picked");
}

// The waiting ship's place gathers a soft glow in its side's colour (set by the code).
engine::ObjectTemplate PrepareRespawn() {
    engine::ParticleTemplate p = Burst(10, 1.2f, 0.6f, 0.5f, Color{}, Color{1, 1, 1, 0}, "glow");
    p.loop = true;
    p.burst = true;
    p.duration = 0.12f;
    p.drag = 0.5f;
    return engine::ParticleEffect(p, "PrepareRespawn");
}

engine::ObjectTemplate RespawnBurst() {
    return engine::ParticleEffect(Burst(50, 5, 0.6f, 0.4f, Color{}, Color{1, 1, 1, 0}, "spark"),
                                  "RespawnBurst");
}

std::shared_ptr<const engine::AnimGraph> MissileGraph() {
    auto graph = std::make_shared<engine::AnimGraph>();
    engine::AnimState red;
    red.name = "missileRed";
    red.length = 0.3f;
    red.loop = true;
    engine::AnimTrack body;
    body.property = engine::AnimProperty::Color;
    const Color white{1, 1, 1, 1}, warning{1, 0.25f, 0.2f, 1};
    body.keys = {
        {0, {}, white, nullptr}, {0.15f, {}, warning, nullptr}, {0.3f, {}, white, nullptr}};
    engine::AnimTrack halo;
    halo.property = engine::AnimProperty::Scale;
    halo.child = "Warning";
    halo.keys = {{0, {1, 1, 1}, {}, nullptr},
                 {0.15f, {1.5f, 1.5f, 1}, {}, nullptr},
                 {0.3f, {1, 1, 1}, {}, nullptr}};
    engine::AnimTrack haloColor;
    haloColor.property = engine::AnimProperty::Color;
    haloColor.child = "Warning";
    haloColor.keys = {{0, {}, {1, 0.2f, 0.1f, 0.75f}, nullptr},
                      {0.15f, {}, {1, 0.2f, 0.1f, 0.3f}, nullptr},
                      {0.3f, {}, {1, 0.2f, 0.1f, 0.75f}, nullptr}};
    red.tracks = {body, halo, haloColor};
    graph->states = {red};
    return graph;
}

engine::ObjectTemplate Missile() {
    auto graph = MissileGraph();
    auto explosion = MissileExplosion();
    return [graph, explosion](engine::World& world) -> engine::GameObject& {
        auto& missile = world.CreateObject("Missile");
        AddSprite(missile, "missile", {1.3f, 0.65f}, {1, 1, 1, 1}, 12);
        auto& warning = world.CreateObject("Warning", &missile);
        // Hidden until the warning: no glow at all while the missile flies calmly.
        AddSprite(warning, "glow", {1.5f, 1.5f}, {1, 0.2f, 0.1f, 0}, 11);
        // Moved by its own code each frame, and frozen so that nothing shoves it off course;
        // dynamic rather than kinematic, so that two missiles meet instead of passing through.
        AddBody(missile, {.constraints = engine::kFreezeAll});
        auto& circle = missile.AddComponent<engine::CircleCollider2D>();
        circle.radius = kMissileRadius;
        circle.offset = kMissileBodyOffset;
        missile.AddComponent<engine::Animator>().graph = graph;
        auto& behavior = missile.AddComponent<starship::MissileBehavior>();
        behavior.lifetime = kMissileLifetime;
        behavior.speed = kMissileSpeed;
        behavior.speedRotation = kMissileTurn;
        behavior.explosion = explosion;
        return missile;
    };
}

// A halo that breathes around what waits on the field, so that it catches the eye.
std::shared_ptr<const engine::AnimGraph> PulseGraph(Color color) {
    auto graph = std::make_shared<engine::AnimGraph>();
    engine::AnimState pulse;
    pulse.name = "pulse";
    pulse.length = 1.2f;
    pulse.loop = true;
    engine::AnimTrack scale;
    scale.property = engine::AnimProperty::Scale;
    scale.child = "Halo";
    scale.keys = {{0, {1, 1, 1}, {}, nullptr},
                  {0.6f, {1.25f, 1.25f, 1}, {}, nullptr},
                  {1.2f, {1, 1, 1}, {}, nullptr}};
    engine::AnimTrack fade;
    fade.property = engine::AnimProperty::Color;
    fade.child = "Halo";
    Color bright = color, dim = color;
    bright.a = 0.55f;
    dim.a = 0.2f;
    fade.keys = {{0, {}, bright, nullptr}, {0.6f, {}, dim, nullptr}, {1.2f, {}, bright, nullptr}};
    pulse.tracks = {scale, fade};
    graph->states = {pulse};
    graph->entry = {"pulse"};
    return graph;
}

template <class Kind>
engine::ObjectTemplate PowerUpTemplate(const std::string& name, const std::string& picture,
                                       float size, Color sparks) {
    auto pulse = PulseGraph(sparks);
    auto picked = PickedEffect(sparks);
    engine::ObjectTemplate missile;
    if constexpr (std::is_same_v<Kind, starship::MissilePowerUp>) missile = Missile();
    return [name, picture, size, sparks, pulse, picked,
            missile](engine::World& world) -> engine::GameObject& {
        auto& object = world.CreateObject(name);
        AddSprite(object, picture, {size, size}, {1, 1, 1, 1}, 4);
        // Twice the picture: a power-up reads at a glance on a phone, about a tenth of its
        // screen's height.
        auto& halo = world.CreateObject("Halo", &object);
        AddSprite(halo, "glow", {size * 2, size * 2}, sparks, 3);
        object.AddComponent<engine::Animator>().graph = pulse;
        auto& trigger = object.AddComponent<engine::CircleCollider2D>();
        trigger.isTrigger = true;
        trigger.radius = kPowerUpRadius;
        auto& kind = object.AddComponent<Kind>();
        kind.pickedParticle = picked;
        if constexpr (std::is_same_v<Kind, starship::SpeedBoost>) kind.newSpeed = kBoostThrust;
        if constexpr (std::is_same_v<Kind, starship::MissilePowerUp>) {
            kind.missileTemplate = missile;
            kind.distance = kMissileDistance;
        }
        return object;
    };
}

std::shared_ptr<const engine::AnimGraph> BlinkGraph() {
    auto graph = std::make_shared<engine::AnimGraph>();
    engine::AnimState blink;
    blink.name = "blink";
    blink.length = 0.5f;
    engine::AnimTrack track;
    track.property = engine::AnimProperty::Scale;
    track.keys = {{0, {1, 1, 1}, {}, nullptr},
                  {0.2f, {2.2f, 2.2f, 1}, {}, nullptr},
                  {0.5f, {1, 1, 1}, {}, nullptr}};
    blink.tracks = {track};
    graph->states = {blink};
    return graph;
}

engine::ObjectTemplate PlainStar() {
    return [](engine::World& world) -> engine::GameObject& {
        auto& star = world.CreateObject("Star");
        AddSprite(star, "space_star", {0.12f, 0.12f}, {0.85f, 0.9f, 1, 0.75f}, -25);
        return star;
    };
}

engine::ObjectTemplate TwinklingStar() {
    auto graph = BlinkGraph();
    return [graph](engine::World& world) -> engine::GameObject& {
        auto& star = world.CreateObject("TwinklingStar");
        AddSprite(star, "space_sparkle", {0.22f, 0.22f}, {1, 0.97f, 0.85f, 0.9f}, -24);
        star.AddComponent<engine::Animator>().graph = graph;
        star.AddComponent<starship::StarAnimation>().maxDelayAnim = kMaxTwinkleDelay;
        return star;
    };
}

starship::StarshipController& MakeShip(engine::World& world, GameShell& shell, shell::Side side,
                                       starship::TeleportOffCamera& wrap,
                                       starship::DeathManager& deaths) {
    const bool left = side == shell::Side::Left;
    auto& ship = world.CreateObject(left ? "LeftStarship" : "RightStarship");
    ship.tag = "starship";
    ship.localPosition = {left ? -kSpawnX : kSpawnX, 0, 0};
    ship.SetLocalEulerAngles(0, 0, left ? 0.0f : 180.0f);

    // Child 0 is the outline, whose colour shows the power-ups carried.
    auto& outline = world.CreateObject("Outline", &ship);
    AddSprite(outline, "ship_outline", {kOutlineSize, kOutlineSize},
              starship::StarshipController::kPlainOutline, 9);
    AddSprite(ship, left ? "ship_left" : "ship_right", {kShipSize, kShipSize}, {1, 1, 1, 1}, 10);
    auto& spikes = world.CreateObject("DeathTouchMark", &ship);
    AddSprite(spikes, "ship_spikes", {1.7f, 1.7f}, {1, 0.55f, 0.5f, 0.95f}, 8);
    spikes.SetActive(false);
    auto& boost = world.CreateObject("BoostMark", &ship);
    boost.localPosition = {-0.95f, 0, 0};
    AddSprite(boost, "ship_boost", {0.5f, 0.34f}, {0.55f, 1, 0.6f, 0.95f}, 8);
    boost.SetActive(false);
    // A soft glow in the side's colour: on a phone the ship reads at a glance, and whose it is.
    auto& glow = world.CreateObject("Glow", &ship);
    Color glowColor = left ? LeftColor() : RightColor();
    glowColor.a = 0.6f;
    AddSprite(glow, "glow", {kGlowSize, kGlowSize}, glowColor, 5);

    // The ship's code turns it; contacts must not spin it.
    auto& body = AddBody(ship, {.mass = kShipMass,
                                .linearDrag = kShipDrag,
                                .angularDrag = 0,
                                .constraints = engine::kFreezeRotation});
    auto& circle = ship.AddComponent<engine::CircleCollider2D>();
    circle.radius = kShipRadius;
    circle.bounciness = kShipBounce;
    circle.friction = 0;

    auto& trailObject = world.CreateObject("Trail", &ship);
    trailObject.localPosition = {kNozzleX, 0, 0};
    auto& line = trailObject.AddComponent<engine::LineRenderer>();
    line.width = kTrailWidth;
    const Color sideColor = left ? LeftColor() : RightColor();
    line.startColor = {sideColor.r, sideColor.g, sideColor.b, 0};
    line.endColor = Lighter(sideColor, 0.45f);
    line.endColor.a = 0.85f;
    line.sortingOrder = 6;
    auto& trail = trailObject.AddComponent<starship::DrawSpeedTrail>();
    trail.minSpeedTrail = kTrailSpeedSqr;
    trail.pointCount = kTrailPoints;
    trail.shipBody = &body;

    auto& controller = ship.AddComponent<starship::StarshipController>();
    controller.rotateSpeed = kRotateSpeed;
    controller.shipSpeed = kThrust;
    controller.tpOffCamera = &wrap;
    controller.deathManager = &deaths;
    auto& points = ship.AddComponent<starship::StarshipPointManager>();
    points.requiredPoints = kRequiredPoints;
    points.winMenu = shell.winMenu;
    controller.pointManager = &points;
    auto& marks = ship.AddComponent<starship::StarshipMarks>();
    marks.ship = &controller;
    marks.deathTouchMark = &spikes;
    marks.boostMark = &boost;

    // The score: a star and the count in the side's colour, in the top corner of its half; each
    // change pops beside it, towards the middle.
    const Vec2 corner{left ? 0.0f : 1.0f, 1};
    const float out = left ? 1.0f : -1.0f;
    auto& card = MakeRect(world, *shell.hud, left ? "LeftPointsCard" : "RightPointsCard", corner,
                          {out * 24, -20}, {300, 140});
    AddImage(card, "pill", Color{0.04f, 0.05f, 0.12f, 0.6f}).raycastTarget = false;
    auto& star = MakeRect(world, card.gameObject(), "Star", {left ? 0.0f : 1.0f, 0.5f},
                          {out * 30, 0}, {88, 88});
    AddImage(star, "collectible_star", {1, 1, 1, 1}).raycastTarget = false;
    auto& label = MakeRect(world, card.gameObject(), left ? "LeftPoints" : "RightPoints",
                           {left ? 1.0f : 0.0f, 0.5f}, {out * -24, 0}, {150, 120});
    auto& text = AddText(label, "0", "", 100, Lighter(sideColor, 0.35f));
    text.alignment = engine::TextAlign::Center;
    points.pointsTxt = &text;
    auto& pop = MakeRect(world, card.gameObject(), left ? "LeftPointsPop" : "RightPointsPop",
                         {left ? 1.0f : 0.0f, 0.5f}, {out * 20, -10}, {220, 100});
    pop.pivot = {left ? 0.0f : 1.0f, 0.5f};
    points.popTxt = &AddText(pop, "", "", 72, Lighter(sideColor, 0.5f));
    points.popTxt->alignment = left ? engine::TextAlign::Left : engine::TextAlign::Right;

    auto& touch = MakeTouchArea(world, shell, side);
    touch.onPress = [&controller] { controller.GoForward(); };
    return controller;
}

}  // namespace

void BuildStarshipScene(engine::World& world) {
    GameShellPlan plan;
    plan.sounds = {"GoForward", "SpeedBoost", "Contact",     "Teleport",   "Win",
                   "Explosion", "Spawn",      "PickPowerUp", "PowerUpStar"};
    const std::string rule =
        "Your ship turns by itself. Touch your half to thrust. A kill steals half the other's "
        "stars.";
    const std::string ruleFR =
        "Le vaisseau tourne seul. Touchez votre moitié pour avancer. Abattre l'autre vole la "
        "moitié de ses étoiles.";
    plan.help = {"STARSHIP", "VAISSEAUX", rule, ruleFR, rule, ruleFR, "help_starship"};
    plan.legend = {
        {"powerup_speed", "Speed boost", "Vitesse"},
        {"powerup_death", "Death touch: one touch kills", "Touche mortelle\u00a0: un contact tue"},
        {"powerup_missile", "Missile: yours can hit you too",
         "Missile\u00a0: le vôtre peut vous toucher"}};
    plan.goal = "First to " + std::to_string(kRequiredPoints) + " points wins.";
    plan.goalFR = "Le premier à " + std::to_string(kRequiredPoints) + " points gagne.";
    plan.lead = LeadFromSettings(world, 3, "point", "point", "points", "points");
    plan.orthographicSize = kHalfHeight;
    plan.background = Color::FromBytes(8, 10, 22);
    GameShell shell = BuildGameShell(world, plan);

    auto& space = world.CreateObject("Space");
    // A little larger than the view, so that a shaking camera never shows its edge.
    AddSprite(space, "space", {2 * kHalfWidth + 1.2f, 2 * kHalfHeight + 1.2f}, {1, 1, 1, 1}, -30)
        .pastView = engine::PastView::Mirror;
    auto& field = world.CreateObject("StarField");
    auto& stars = field.AddComponent<starship::StarRandomGeneration>();
    stars.etoile1 = PlainStar();
    stars.etoile2 = TwinklingStar();
    stars.minNbStars = kMinStars;
    stars.maxNbStars = kMaxStars;

    auto& wrap = shell.camera->gameObject().AddComponent<starship::TeleportOffCamera>();
    auto& deathObject = world.CreateObject("DeathManager");
    auto& deaths = deathObject.AddComponent<starship::DeathManager>();
    deaths.deathParticle = ShipExplosion();
    deaths.respawnParticle = RespawnBurst();
    deaths.prepareRespawnParticle = PrepareRespawn();
    deaths.respawnTime = kRespawnTime;

    starship::StarshipController& left = MakeShip(world, shell, shell::Side::Left, wrap, deaths);
    starship::StarshipController& right = MakeShip(world, shell, shell::Side::Right, wrap, deaths);
    left.pointManager->StartWith(plan.lead.Of(shell::Side::Left));
    right.pointManager->StartWith(plan.lead.Of(shell::Side::Right));
    left.otherStarship = &right.gameObject();
    right.otherStarship = &left.gameObject();

    auto& starHolder = world.CreateObject("CollectibleStars");
    auto& powerUpHolder = world.CreateObject("PowerUps");
    auto& spawner = world.CreateObject("PowerUpsSpawner").AddComponent<starship::PowerUpsSpawner>();
    spawner.collectiblesStarHolder = &starHolder;
    spawner.collectibleStar = PowerUpTemplate<starship::CollectibleStarPowerUp>(
        "CollectibleStar", "collectible_star", kStarSize, AccentColor());
    spawner.powerUpsHolder = &powerUpHolder;
    spawner.powerUps = {
        PowerUpTemplate<starship::SpeedBoost>("SpeedBoost", "powerup_speed", kPowerUpSize,
                                              Color::FromBytes(134, 255, 151)),
        PowerUpTemplate<starship::DeathTouch>("DeathTouch", "powerup_death", kPowerUpSize,
                                              Color::FromBytes(255, 121, 121)),
        PowerUpTemplate<starship::MissilePowerUp>("Missile", "powerup_missile", kPowerUpSize,
                                                  Color::FromBytes(255, 190, 90)),
    };
    spawner.maxPowerUpsOnField = kMaxPowerUps;
    spawner.minDelayPowerUp = kMinPowerUpDelay;
    spawner.maxDelayPowerUp = kMaxPowerUpDelay;
    spawner.minDelayStarSpawn = kMinStarDelay;
    spawner.maxDelayStarSpawn = kMaxStarDelay;

    for (starship::StarshipController* ship : {&left, &right}) {
        const bool isLeft = ship == &left;
        auto* player = SeatComputer<starship::StarshipAutoPlayer>(
            world, shell, isLeft ? shell::Side::Left : shell::Side::Right);
        if (!player) continue;
        player->ship = ship;
        player->otherShip = isLeft ? &right : &left;
        player->starHolder = &starHolder;
        player->powerUpHolder = &powerUpHolder;
    }
}

}  // namespace scenes
