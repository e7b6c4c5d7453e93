/*
 * Gives menu titles a common font size and keeps a background colour in motion. The colour walks
 * from target to target: Start picks a dark first colour and a target, and Update moves the
 * camera's colour and draws a new target on arrival. AddDriftingBackground builds a sprite behind
 * the scene and attaches the component that colours it.
 */
#include "shell/MenuDecorations.h"

#include "engine/run/Engine.h"

namespace shell {

using engine::Color;

void TitleFontSize::NormalizeFonts() {
    if (!titleGoodSize) return;
    titleGoodSize->autoSize = true;
    // The layout has to run now, so that fontSize holds the fitted size when it is read below.
    titleGoodSize->ForceLayout();
    const float size = titleGoodSize->fontSize;
    titleGoodSize->autoSize = false;
    for (engine::Text* title : titlesBadSize)
        if (title) title->fontSize = size;
}

void RandomBackgroundColor::Start() {
    auto& random = engine::Engine::Get().random;
    const float r = random.Range(0.0f, 0.25f);
    const float g = random.Range(0.0f, 0.25f);
    const float b = random.Range(0.0f, 0.25f);
    randomColor = {r, g, b, 1};
    maincam = engine::Camera::main(world());
    // Separate statements fix the order of the draws; inside the call's argument list C++ would
    // leave it open.
    const int red = random.Range(8, 34);
    const int green = random.Range(8, 34);
    const int blue = random.Range(8, 34);
    if (maincam) maincam->backgroundColor = Color::FromBytes(red, green, blue, 255);
    if (backgroundSR) backgroundSR->color = Color::FromBytes(red + 20, green + 20, blue + 20, 255);
}

void RandomBackgroundColor::Update() {
    if (!maincam) return;
    if (engine::Approximately(maincam->backgroundColor, randomColor)) {
        auto& random = engine::Engine::Get().random;
        const float r = random.Range(0.0f, 0.8f);
        const float g = random.Range(0.0f, 0.8f);
        const float b = random.Range(0.0f, 0.8f);
        randomColor = {r, g, b, 1};
    }
    // A channel that has to change by 0.5 on its own takes about 7.5 seconds of game time.
    const float step = world().time().deltaTime / 15;
    maincam->backgroundColor = engine::MoveTowards(maincam->backgroundColor, randomColor, step);
    if (backgroundSR) backgroundSR->color = maincam->backgroundColor + Color{0.2f, 0.2f, 0.2f, 0};
}

void AddDriftingBackground(engine::World& world, engine::Camera& camera) {
    auto& object = world.CreateObject("Background");
    // Centred on the camera as it stands now. The size set below is 2.2 half extents, a tenth more
    // than the view: a half height of 5 gives 11 instead of 10.
    const engine::Vec3 at = camera.gameObject().position();
    object.localPosition = {at.x, at.y, 0};
    auto& sprite = object.AddComponent<engine::SpriteRenderer>();
    sprite.picture = engine::Engine::Get().pictures.Get("background");
    // A margin, so that a shaking camera never shows the edge.
    sprite.drawSize = camera.halfExtents() * 2.2f;
    sprite.sortingOrder = -100;
    object.AddComponent<RandomBackgroundColor>().backgroundSR = &sprite;
}

}  // namespace shell
