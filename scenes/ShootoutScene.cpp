#include "scenes/ShootoutScene.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/draw/Particles.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Animation.h"
#include "scenes/Kit.h"
#include "shootout/AnimationController.h"
#include "shootout/BulletController.h"
#include "shootout/CloudSpawner.h"
#include "shootout/CountdownManagement.h"
#include "shootout/HPManager.h"
#include "shootout/Resetter.h"
#include "shootout/ShootController.h"
#include "shootout/ShootoutAutoPlayer.h"
#include "shootout/WindAnimation.h"
#include "shootout/WindSpawner.h"

namespace scenes {

using engine::AnimKey;
using engine::AnimProperty;
using engine::AnimState;
using engine::AnimTrack;
using engine::Color;
using engine::Vec2;
using engine::Vec3;

namespace {

// The view is 10 units high at 16:9.
constexpr float kHalfHeight = 5;
constexpr float kHalfWidth = kHalfHeight * 16.0f / 9.0f;
// Far enough apart that a good shot is seen crossing, near enough to leave room at the edges.
constexpr float kCharacterX = 6.1f;
// Feet on the street, under the sign.
constexpr float kCharacterY = -1.25f;
// The pictures are drawn small; the characters are shown larger to read from across the table.
constexpr float kCharacterScale = 1.25f;
// The gun's tip in the aiming picture, from the picture's centre (facing right).
constexpr Vec2 kMuzzle{1.25f, 0.31f};
// The trigger area covers the body, not the empty corners of the picture.
constexpr Vec2 kHitBox{1.1f, 2.95f};
constexpr Vec2 kHitBoxOffset{-0.14f, -0.12f};

// Five hits to win: long enough for a comeback, at most nine rounds.
constexpr int kHitPoints = shootout::HPManager::kStartingHitPoints;

// Sorting orders, back to front.
constexpr int kBackdropOrder = -30;
constexpr int kCloudOrder = -25;
constexpr int kCharacterOrder = 5;
constexpr int kBulletOrder = 10;
constexpr int kGustOrder = 12;

const engine::Picture* Pose(const std::string& side, const std::string& pose) {
    return Pic("shootout_" + side + "_" + pose);
}

AnimTrack Pictures(std::vector<std::pair<float, const engine::Picture*>> keys) {
    AnimTrack track{AnimProperty::Picture, "Body", {}};
    for (const auto& key : keys) {
        AnimKey k;
        k.time = key.first;
        k.picture = key.second;
        track.keys.push_back(k);
    }
    return track;
}

AnimTrack Moves(AnimProperty property, std::vector<std::pair<float, Vec3>> keys) {
    AnimTrack track{property, "Body", {}};
    for (const auto& key : keys) {
        AnimKey k;
        k.time = key.first;
        k.vector = key.second;
        track.keys.push_back(k);
    }
    return track;
}

AnimTrack Tint(std::vector<std::pair<float, Color>> keys) {
    AnimTrack track{AnimProperty::Color, "Body", {}};
    for (const auto& key : keys) {
        AnimKey k;
        k.time = key.first;
        k.color = key.second;
        track.keys.push_back(k);
    }
    return track;
}

// A gunslinger's states: blinks, shots and reloads come back to idle; a round won is
// celebrated until the next round; the dead stay down.
std::shared_ptr<engine::AnimGraph> CharacterGraph(const std::string& name, const std::string& side,
                                                  float facing) {
    auto graph = std::make_shared<engine::AnimGraph>();
    const Vec3 home{0, 0, 0};
    const Color plain{1, 1, 1, 1};
    auto state = [&](const std::string& suffix, float length, bool loop, std::string next,
                     std::vector<AnimTrack> tracks) {
        AnimState s;
        s.name = name + suffix;
        s.length = length;
        s.loop = loop;
        s.next = next.empty() ? "" : name + next;
        s.tracks = std::move(tracks);
        // Every state puts back what another one may have moved or tinted.
        bool moves = false, tints = false, scales = false;
        for (const auto& t : s.tracks) {
            moves = moves || t.property == AnimProperty::Position;
            tints = tints || t.property == AnimProperty::Color;
            scales = scales || t.property == AnimProperty::Scale;
        }
        if (!moves) s.tracks.push_back(Moves(AnimProperty::Position, {{0, home}}));
        if (!scales) s.tracks.push_back(Moves(AnimProperty::Scale, {{0, {1, 1, 1}}}));
        if (!tints) s.tracks.push_back(Tint({{0, plain}}));
        graph->states.push_back(std::move(s));
    };
    state(
        "_idle", 2.4f, true, "",
        {Pictures({{0, Pose(side, "idle")}}),
         Moves(AnimProperty::Scale, {{0, {1, 1, 1}}, {1.2f, {1, 1.015f, 1}}, {2.4f, {1, 1, 1}}})});
    state("_blink", 0.16f, false, "_idle", {Pictures({{0, Pose(side, "blink")}})});
    state("_shoot", 0.35f, false, "_idle",
          {Pictures({{0, Pose(side, "aim_flash")}, {0.09f, Pose(side, "aim")}}),
           Moves(AnimProperty::Position, {{0, {-0.16f * facing, 0, 0}}, {0.2f, home}})});
    state("_reload", 0.8f, true, "",
          {Pictures({{0, Pose(side, "reload")}}),
           Moves(AnimProperty::Position, {{0, home}, {0.4f, {0, 0.04f, 0}}, {0.8f, home}})});
    state("_hurt", 0.7f, false, "_idle",
          {Pictures({{0, Pose(side, "hurt")}}),
           Moves(AnimProperty::Position, {{0, {-0.3f * facing, 0, 0}}, {0.5f, home}}),
           Tint({{0, {1, 0.45f, 0.45f, 1}},
                 {0.15f, plain},
                 {0.3f, {1, 0.6f, 0.6f, 1}},
                 {0.45f, plain}})});
    state("_dead", 0.5f, false, "",
          {Pictures({{0, Pose(side, "dead")}}),
           Moves(AnimProperty::Position, {{0, home}, {0.5f, {-0.15f * facing, 0, 0}}}),
           Tint({{0, {1, 0.5f, 0.5f, 1}}, {0.5f, {0.85f, 0.85f, 0.85f, 1}}})});
    state(
        "_win", 1.1f, false, "_cheer",
        {Pictures({{0, Pose(side, "win")}}), Moves(AnimProperty::Position, {{0, home},
                                                                            {0.18f, {0, 0.35f, 0}},
                                                                            {0.36f, home},
                                                                            {0.54f, {0, 0.22f, 0}},
                                                                            {0.72f, home}})});
    state("_cheer", 1, true, "", {Pictures({{0, Pose(side, "win")}})});
    auto go = [&](const std::string& from, const std::string& to, const char* flag, bool value) {
        graph->transitions.push_back({name + from, name + to, flag, value});
    };
    go("_idle", "_blink", "blinking", true);
    go("_idle", "_reload", "reloading", true);
    go("_reload", "_idle", "reloading", false);
    for (const char* from : {"_idle", "_blink", "_shoot", "_reload"})
        go(from, "_win", "round_victory", true);
    graph->entry = {name + "_idle"};
    return graph;
}

engine::ParticleTemplate MuzzleFlash() {
    return {
        .count = 16,
        .lifetime = 0.18f,
        .speed = 7,
        .spreadDegrees = 22,
        .startSize = 0.32f,
        .endSize = 0.05f,
        .startColor = Color::FromBytes(255, 240, 170),
        .endColor = Color::FromBytes(255, 140, 40, 0),
        .drag = 3,
        .picture = Pic("spark"),
    };
}

engine::ParticleTemplate HurtBurst() {
    return {
        .count = 24,
        .lifetime = 0.45f,
        .speed = 4.5f,
        .spreadDegrees = 180,
        .startSize = 0.3f,
        .endSize = 0.04f,
        .startColor = AccentColor(),
        .endColor = Color::FromBytes(255, 255, 255, 0),
        .drag = 2.5f,
        .picture = Pic("spark"),
    };
}

engine::ParticleTemplate DeathBurst() {
    return {
        .count = 60,
        .lifetime = 1.1f,
        .speed = 3.5f,
        .speedVariation = 0.6f,
        .spreadDegrees = 180,
        .startSize = 0.55f,
        .endSize = 0.1f,
        .startColor = Color::FromBytes(240, 200, 150, 230),
        .endColor = Color::FromBytes(200, 150, 110, 0),
        .gravity = -0.5f,
        .drag = 1.5f,
        .picture = Pic("glow"),
    };
}

engine::ParticleSystem& AddEffect(engine::World& world, engine::GameObject& parent,
                                  const std::string& name, Vec3 at,
                                  const engine::ParticleTemplate& settings) {
    auto& object = world.CreateObject(name, &parent);
    object.localPosition = at;
    auto& particles = object.AddComponent<engine::ParticleSystem>();
    particles.settings = settings;
    return particles;
}

engine::GameObject& MakeBullet(engine::World& world) {
    auto& bullet = world.CreateObject("Bullet");
    auto& sprite = bullet.AddComponent<engine::SpriteRenderer>();
    sprite.picture = Pic("shootout_bullet");
    sprite.sortingOrder = kBulletOrder;
    // Straight lines: no gravity, no drag, and the angle is the one the shot gave.
    AddBody(bullet, {.linearDrag = 0, .bullet = true, .constraints = engine::kFreezeRotation});
    // A trigger, so that bullets pass through each other and only the hit test sees them.
    auto& box = bullet.AddComponent<engine::BoxCollider2D>();
    box.isTrigger = true;
    box.size = {0.7f, 0.3f};
    box.offset = {-0.35f, 0};
    auto& controller = bullet.AddComponent<shootout::BulletController>();
    // Crosses the street in about a third of a second: fast, yet seen in flight.
    controller.magnitude = 50;
    return bullet;
}

engine::GameObject& MakeCloud(engine::World& world, int variant) {
    auto& cloud = world.CreateObject("Cloud");
    auto& sprite = cloud.AddComponent<engine::SpriteRenderer>();
    sprite.picture = Pic("shootout_cloud_" + std::to_string(variant));
    sprite.color = Color{1, 1, 1, 0.85f};
    sprite.sortingOrder = kCloudOrder;
    return cloud;
}

// A gust fades in, slides along and fades out, then ends in "empty".
std::shared_ptr<engine::AnimGraph> GustGraph() {
    auto graph = std::make_shared<engine::AnimGraph>();
    AnimState blow;
    blow.name = "gust";
    blow.length = 1.4f;
    blow.next = "empty";
    AnimTrack slide{AnimProperty::Position, "Swoosh", {}};
    for (auto [t, x] : {std::pair{0.0f, -0.8f}, std::pair{1.4f, 0.9f}}) {
        AnimKey k;
        k.time = t;
        k.vector = {x, 0, 0};
        slide.keys.push_back(k);
    }
    AnimTrack fade{AnimProperty::Color, "Swoosh", {}};
    for (auto [t, a] : {std::pair{0.0f, 0.0f}, std::pair{0.4f, 0.7f}, std::pair{0.9f, 0.6f},
                        std::pair{1.4f, 0.0f}}) {
        AnimKey k;
        k.time = t;
        k.color = {1, 1, 1, a};
        fade.keys.push_back(k);
    }
    blow.tracks = {slide, fade};
    AnimState empty;
    empty.name = "empty";
    empty.length = 0;
    graph->states = {blow, empty};
    graph->entry = {"gust"};
    return graph;
}

engine::GameObject& MakeGust(engine::World& world,
                             const std::shared_ptr<engine::AnimGraph>& graph) {
    auto& gust = world.CreateObject("Gust");
    auto& swoosh = world.CreateObject("Swoosh", &gust);
    auto& sprite = swoosh.AddComponent<engine::SpriteRenderer>();
    sprite.picture = Pic("shootout_wind");
    sprite.color = Color{1, 1, 1, 0};
    sprite.sortingOrder = kGustOrder;
    gust.AddComponent<engine::Animator>().graph = graph;
    gust.AddComponent<shootout::WindAnimation>();
    return gust;
}

struct Character {
    engine::GameObject* object = nullptr;
    shootout::AnimationController* animation = nullptr;
    shootout::HPManager* hitPoints = nullptr;
    shootout::ShootController* gun = nullptr;
};

// The hit-point display's picture: `left` full hearts of `total`.
std::string HeartsPicture(int left, int total) {
    return "shootout_hp_" + std::to_string(left) +
           (total == kHitPoints ? "" : "_of_" + std::to_string(total));
}

// Five hearts fill 540 units; more take more room up to where the sign hangs, then shrink.
Vec2 HeartsSize(int total) {
    const engine::Picture* usual = Pic(HeartsPicture(kHitPoints, kHitPoints));
    const engine::Picture* picture = Pic(HeartsPicture(total, total));
    const float usualWidth = 540, height = 108, widest = 640;
    if (!usual || !picture) return {usualWidth, height};
    const float width = usualWidth * picture->pixelSize().x / usual->pixelSize().x;
    return width <= widest ? Vec2{width, height} : Vec2{widest, height * widest / width};
}

// A head start gives extra hit points, hearts beyond the usual ones.
Character MakeCharacter(engine::World& world, GameShell& shell, shell::Side side,
                        int extraHitPoints) {
    const int hitPoints = kHitPoints + extraHitPoints;
    const bool left = side == shell::Side::Left;
    const std::string name = shell::SideName(side);
    const float facing = left ? 1.0f : -1.0f;
    Character c;
    auto& object = world.CreateObject(left ? "LeftGunslinger" : "RightGunslinger");
    object.tag = left ? "gunslingerLeft" : "gunslingerRight";
    object.localPosition = {left ? -kCharacterX : kCharacterX, kCharacterY, 0};
    object.localScale = {kCharacterScale, kCharacterScale, 1};
    c.object = &object;

    // The muzzle must stay the first child: bullets appear there.
    auto& muzzle = world.CreateObject("Muzzle", &object);
    muzzle.localPosition = {kMuzzle.x * facing, kMuzzle.y, 0};
    auto& flash = muzzle.AddComponent<engine::ParticleSystem>();
    flash.settings = MuzzleFlash();
    // The effect sprays along its forward axis: turned towards the opponent.
    muzzle.SetLocalEulerAngles(0, left ? 90.0f : -90.0f, 0);

    auto& body = world.CreateObject("Body", &object);
    auto& sprite = body.AddComponent<engine::SpriteRenderer>();
    sprite.picture = Pose(name, "idle");
    sprite.flipX = !left;
    sprite.sortingOrder = kCharacterOrder;

    auto& hurt = AddEffect(world, object, "HurtEffect", {-0.1f * facing, 0.5f, 0}, HurtBurst());
    auto& death = AddEffect(world, object, "DeathEffect", {0, -0.6f, 0}, DeathBurst());

    auto& area = object.AddComponent<engine::BoxCollider2D>();
    area.isTrigger = true;
    area.size = kHitBox;
    area.offset = {kHitBoxOffset.x * facing, kHitBoxOffset.y};

    object.AddComponent<engine::Animator>().graph =
        CharacterGraph(name + "Gunslinger", name, facing);
    c.animation = &object.AddComponent<shootout::AnimationController>();
    c.animation->characterName = name + "Gunslinger";
    // A blink every eight seconds or so, like a person waiting.
    c.animation->maxDelayBlink = 16;

    c.hitPoints = &object.AddComponent<shootout::HPManager>();
    c.hitPoints->hp = hitPoints;
    c.hitPoints->winMenu = shell.winMenu;
    c.hitPoints->hurtParticles = &hurt;
    c.hitPoints->deathParticles = &death;
    for (int i = 0; i < hitPoints; ++i)
        c.hitPoints->sprites.push_back(Pic(HeartsPicture(i, hitPoints)));

    auto& gunObject = world.CreateObject(left ? "LeftGun" : "RightGun");
    c.gun = &gunObject.AddComponent<shootout::ShootController>();
    c.gun->player = &object;
    c.gun->bulletTemplate = [](engine::World& w) -> engine::GameObject& { return MakeBullet(w); };
    c.gun->shoot_particle = &flash;
    // Long enough that a shot fired too early usually loses the round.
    c.gun->fireDelay = 3;

    auto& touch = MakeTouchArea(world, shell, side);
    shootout::ShootController* gun = c.gun;
    touch.onPress = [gun] { gun->Shoot(); };

    // Hit points in the player's own top corner, filled hearts for those left, a tenth of the
    // screen's height so that a phone held at arm's length shows them at a glance.
    auto& display =
        MakeRect(world, *shell.hud, left ? "LeftHitPoints" : "RightHitPoints",
                 {left ? 0.0f : 1.0f, 1}, {left ? 30.0f : -30.0f, -26}, HeartsSize(hitPoints));
    auto& image =
        AddImage(display, HeartsPicture(hitPoints, hitPoints), left ? LeftColor() : RightColor());
    image.raycastTarget = false;
    c.hitPoints->hitPointsHolder = &display.gameObject();
    return c;
}

}  // namespace

void BuildShootoutScene(engine::World& world) {
    GameShellPlan plan;
    plan.sounds = {"shoot", "panneauChange", "panneauFire", "touched", "death"};
    const std::string rule =
        "Wait for the sign to burst, then touch your half to shoot. Too early: you miss.";
    const std::string ruleFR =
        "Attendez que le panneau éclate, puis touchez votre moitié pour tirer. Trop tôt\u00a0: "
        "raté.";
    plan.help = {"SHOOT-OUT", "DUEL", rule, ruleFR, rule, ruleFR, "help_shootout"};
    plan.goal = "First to hit " + NumberWord(kHitPoints, false) + " times wins.";
    plan.goalFR = "Le premier à " + NumberWord(kHitPoints, true) + " touches gagne.";
    plan.lead = LeadFromSettings(world, 1, "heart", "cœur", "hearts", "cœurs");
    plan.orthographicSize = kHalfHeight;
    plan.background = Color::FromBytes(86, 58, 150);
    GameShell shell = BuildGameShell(world, plan);

    auto& backdrop = world.CreateObject("Backdrop");
    auto& backdropSprite = backdrop.AddComponent<engine::SpriteRenderer>();
    backdropSprite.picture = Pic("shootout_backdrop");
    // A margin all round, so that a camera shake never shows the edge.
    backdropSprite.drawSize = Vec2{2 * kHalfWidth + 1.2f, 2 * kHalfHeight + 1.2f};
    backdropSprite.sortingOrder = kBackdropOrder;
    backdropSprite.pastView = engine::PastView::Mirror;

    Character left =
        MakeCharacter(world, shell, shell::Side::Left, plan.lead.Of(shell::Side::Left));
    Character right =
        MakeCharacter(world, shell, shell::Side::Right, plan.lead.Of(shell::Side::Right));
    left.gun->otherShootController = right.gun;
    right.gun->otherShootController = left.gun;
    left.hitPoints->otherPlayerAnim = right.animation;
    right.hitPoints->otherPlayerAnim = left.animation;
    const std::vector<shootout::ShootController*> guns = {left.gun, right.gun};
    left.hitPoints->shootControllers = guns;
    right.hitPoints->shootControllers = guns;

    // The sign hangs under the pause button; its panel position (0, 0) is the showing place.
    auto& signHolder = MakeRect(world, *shell.hud, "SignHolder", {0.5f, 1}, {0, -150}, {560, 440});
    auto& signRect =
        MakeRect(world, signHolder.gameObject(), "Sign", {0.5f, 0.5f}, {0, 620}, {560, 440});
    auto& signImage = AddImage(signRect, "shootout_sign_0", {1, 1, 1, 1});
    signImage.raycastTarget = false;
    auto& sign = signRect.gameObject().AddComponent<shootout::CountdownManagement>();
    // About a second to come down at 60 frames a second.
    sign.moveSpeed = 10;
    // Up to three and a half seconds of waiting: nobody can count the moment in, and nobody
    // waits long enough to look away.
    sign.maxDelayCountDown = 3.5f;
    sign.shootController1 = left.gun;
    sign.shootController2 = right.gun;
    for (int i = 0; i < 6; ++i)
        sign.sprites.push_back(Pic("shootout_sign_" + std::to_string(i)));

    auto& clouds = world.CreateObject("CloudSpawner");
    auto& topLeft = world.CreateObject("CloudsTopLeft", &clouds);
    topLeft.localPosition = {-kHalfWidth - 1, 4.3f, 0};
    auto& topRight = world.CreateObject("CloudsTopRight", &clouds);
    topRight.localPosition = {kHalfWidth - 2, 1.6f, 0};
    auto& cloudSpawner = clouds.AddComponent<shootout::CloudSpawner>();
    cloudSpawner.topLeftLimit = &topLeft;
    cloudSpawner.topRightLimit = &topRight;
    // Slow enough to be scenery, fast enough to be seen drifting within a round.
    cloudSpawner.minSpeed = 0.08f;
    cloudSpawner.maxSpeed = 0.3f;
    // Four to seven clouds: a sky that changes from round to round without filling up.
    cloudSpawner.minNbClouds = 4;
    cloudSpawner.maxNbClouds = 8;
    for (int i = 0; i < 3; ++i)
        cloudSpawner.clouds_templates.push_back(
            [i](engine::World& w) -> engine::GameObject& { return MakeCloud(w, i); });

    auto& wind = world.CreateObject("WindSpawner");
    auto& spawner = wind.AddComponent<shootout::WindSpawner>();
    spawner.camera = shell.camera;
    // A gust now and then, not so often that it distracts from the sign.
    spawner.maxDelay = 5;
    auto gustGraph = GustGraph();
    spawner.wind = [gustGraph](engine::World& w) -> engine::GameObject& {
        return MakeGust(w, gustGraph);
    };

    // Between the game and the panels, so that the pause panel stays readable over it.
    auto& fadeCanvas = MakeCanvas(world, "Round Fade Canvas", 40);
    auto& faderRect = MakeFill(world, fadeCanvas, "RoundFader");
    auto& fader = AddImage(faderRect, "", Color{InkColor().r, InkColor().g, InkColor().b, 0});
    fader.raycastTarget = false;

    auto& resetObject = world.CreateObject("Resetter");
    auto& resetter = resetObject.AddComponent<shootout::Resetter>();
    resetter.countdown = &sign;
    resetter.toReset = {&sign, left.animation, right.animation, &cloudSpawner};
    resetter.shootControllers = guns;
    // A second and a quarter each way: long enough to see who was hit, short enough that a
    // round follows the last while the tension holds (about 9 s from a hit to the next fire).
    resetter.fadeSpeed = 1.25f;
    resetter.fader = &fader;
    left.hitPoints->resetter = &resetter;
    right.hitPoints->resetter = &resetter;

    for (const shell::Side side : {shell::Side::Left, shell::Side::Right}) {
        auto* player = SeatComputer<shootout::ShootoutAutoPlayer>(world, shell, side);
        if (!player) continue;
        player->sign = &signImage;
        player->waitPicture = sign.sprites[4];
        player->firePicture = sign.sprites[5];
    }
}

}  // namespace scenes
