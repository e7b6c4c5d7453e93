/*
 * Builds a showcase scene: a camera, a back panel, a row of sprites, a sine-shaped line, a spark
 * fountain and a canvas with a button that counts its presses. The registering function hands the
 * builder over under the caller's index and creates nothing itself. Sprites come from one table,
 * and a row can ask for a component that keeps its sprite turning. Once built, the scene is driven
 * by its components and by the button's callback.
 */
#include "scenes/DemoScene.h"

#include <cmath>
#include <memory>
#include <string>

#include "engine/draw/Particles.h"
#include "scenes/Kit.h"

namespace scenes {

using engine::Color;
using engine::Vec2;

namespace {

/// Turns its object about the screen normal at a steady rate.
class Spinner : public engine::Component {
  public:
    float degreesPerSecond = 45;
    void Update() override {
        // Scaled by the frame time, so the rate doesn't depend on the frame rate: 45 degrees per
        // second over a 0.02 s frame adds 0.9. The angle counts from 0, not from the object's own
        // rotation; the one spinning row, the apple, is laid out at 0 degrees and so starts
        // without a jump.
        angle_ += degreesPerSecond * world().time().deltaTime;
        gameObject().SetLocalEulerAngles(0, 0, angle_);
    }

  private:
    float angle_ = 0;
};

// One row of the sprite table. There is a flag for the horizontal mirror only; a vertical one is a
// negative scale.y, as the upside-down banana has.
struct SpriteLayout {
    const char* name;
    const char* picture;
    Vec2 at;
    float degrees;
    Vec2 scale;
    Color color;
    bool flipX;
    bool spins;
};

engine::SpriteRenderer& MakeSprite(engine::World& world, const SpriteLayout& plan) {
    auto& object = world.CreateObject(plan.name);
    object.localPosition = {plan.at.x, plan.at.y, 0};
    object.localScale = {plan.scale.x, plan.scale.y, 1};
    object.SetLocalEulerAngles(0, 0, plan.degrees);
    auto& sprite = object.AddComponent<engine::SpriteRenderer>();
    sprite.picture = Pic(plan.picture);
    sprite.color = plan.color;
    sprite.flipX = plan.flipX;
    if (plan.spins) object.AddComponent<Spinner>();
    return sprite;
}

void BuildDemoScene(engine::World& world) {
    auto& cameraObject = world.CreateObject("Main Camera");
    cameraObject.localPosition = {0, 0, -10};
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.backgroundColor = Color::FromBytes(22, 27, 46);

    auto& field = world.CreateObject("Field");
    auto& fieldSprite = field.AddComponent<engine::SpriteRenderer>();
    fieldSprite.picture = Pic("panel");
    fieldSprite.drawSize = Vec2{16.4f, 6.2f};
    fieldSprite.color = Color::FromBytes(48, 53, 72);
    // Far below the wave's 5, so the line is drawn over the panel it crosses.
    fieldSprite.sortingOrder = -10;
    field.localPosition = {0, -0.9f, 0};

    const Color white{1, 1, 1, 1};
    const SpriteLayout sprites[] = {
        {"Ball", "ball", {-6, 0.6f}, 0, {1.4f, 1.4f}, white, false, false},
        {"Left Paddle", "paddle", {-3.6f, 0.6f}, 25, {1, 1}, LeftColor(), false, false},
        {"Right Paddle", "paddle", {-1.6f, 0.6f}, -25, {1, 1}, RightColor(), false, false},
        {"Apple", "fruit_apple", {0.8f, 0.6f}, 0, {1.2f, 1.2f}, white, false, true},
        {"Banana", "fruit_banana", {3, 0.6f}, 0, {1.2f, 1.2f}, white, true, false},
        {"Banana Upside Down",
         "fruit_banana",
         {5, 0.6f},
         0,
         {1.2f, -1.2f},
         AccentColor(),
         false,
         false},
        {"Glow", "glow", {6.6f, -2.4f}, 0, {2, 2}, LeftColor(), false, false},
    };
    for (const auto& plan : sprites)
        MakeSprite(world, plan);

    auto& wave = world.CreateObject("Wave").AddComponent<engine::LineRenderer>();
    // Both ends count, giving 49 points: i = 0 is x = -7, i = 24 is x = -1.5 and i = 48 is x = 4.
    // The height swings 0.7 either side of -2.4.
    for (int i = 0; i <= 48; ++i) {
        const float x = -7 + 11.0f * static_cast<float>(i) / 48;
        wave.points.push_back({x, -2.4f + 0.7f * std::sin(x * 1.3f)});
    }
    wave.width = 0.16f;
    wave.startColor = LeftColor();
    wave.endColor = RightColor();
    wave.sortingOrder = 5;

    auto& fountain = world.CreateObject("Fountain");
    fountain.localPosition = {6.6f, -2.4f, 0};
    // The forward axis turned to point up the screen.
    fountain.SetLocalEulerAngles(-90, 0, 0);
    auto& particles = fountain.AddComponent<engine::ParticleSystem>();
    particles.settings = {
        .count = 60,
        .burst = false,
        .duration = 1,
        .loop = true,
        .lifetime = 1.2f,
        .speed = 3.5f,
        .spreadDegrees = 25,
        .startSize = 0.3f,
        .endSize = 0.05f,
        .startColor = AccentColor(),
        .endColor = Color{1, 0.4f, 0.2f, 0},
        .gravity = 3,
        .picture = Pic("spark"),
    };
    particles.playOnAwake = true;

    auto& canvas = MakeCanvas(world, "Demo Canvas", 0);
    auto& title = MakeRect(world, canvas, "Title", {0.5f, 1}, {0, -30}, {1200, 150});
    AddText(title, "THE ENGINE DRAWS", "", 140, white, true);
    auto& caption = MakeRect(world, canvas, "Caption", {0.5f, 1}, {0, -180}, {1400, 60});
    AddText(caption, "sprites tinted, turned and mirrored, a line, sparks and text", "", 40,
            Color::FromBytes(214, 205, 186));

    auto& counterRect = MakeRect(world, canvas, "Counter", {0, 0}, {60, 50}, {900, 110});
    AddImage(counterRect, "panel", PanelColor()).raycastTarget = false;
    auto& counterLabel = MakeFill(world, counterRect.gameObject(), "Counter Label");
    // A negative size insets the label: 840 by 90 inside the 900 by 110 panel.
    counterLabel.sizeDelta = {-60, -20};
    auto& counter = AddText(counterLabel, "Not pressed yet", "", 56, InkColor());
    counter.alignment = engine::TextAlign::Left;

    auto& button = MakeButton(world, canvas, "PressButton", {1, 0}, {-60, 50}, {460, 110},
                              LeftColor(), "", "PRESS ME");
    button.keys = {"Space"};
    // The callback outlives this function, so the count lives on the heap and the closure shares
    // its ownership. The label is held by reference instead: it is a component in the world and
    // must last as long as the button.
    auto presses = std::make_shared<int>(0);
    button.onClick = [&counter, presses] {
        ++*presses;
        counter.text = "Pressed " + std::to_string(*presses) + (*presses == 1 ? " time" : " times");
    };
}

}  // namespace

void RegisterDemoScene(engine::Engine& engine, int index) {
    engine.world.RegisterScene(index, "engine demo", BuildDemoScene);
}

}  // namespace scenes
