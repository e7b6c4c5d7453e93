// On a screen smaller than the design, a picture is made no larger than the game ever draws it:
// its pixels times how many design pixels each one is drawn across, times the screen's pixels
// per design pixel. That is only as sharp as before if no scene draws it larger than its
// pictures say.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>

#include "art/Pictures.h"
#include "engine/draw/Camera.h"
#include "engine/draw/Letterbox.h"
#include "engine/draw/Particles.h"
#include "engine/draw/Pictures.h"
#include "engine/draw/Sprite.h"
#include "engine/run/CommandLine.h"
#include "engine/run/Engine.h"
#include "engine/ui/UI.h"
#include "scenes/Scenes.h"
#include "shell/Scene.h"

namespace {

using shell::Index;
using shell::Scene;

// How much wider than the view a window may be (a 21:9 phone against 16:9), for pictures that
// are stretched out to the window's edges.
constexpr float kWidestStretch = 1.35f;

using DrawnAt = std::map<std::string, float>;

void Note(DrawnAt& drawn, const engine::Picture* picture, float across) {
    if (!picture) return;
    float& most = drawn[picture->name()];
    most = std::max(most, across);
}

// The design pixels one pixel of each picture is drawn across this frame, as the window's draw
// list places it.
void NoteFrame(engine::World& world, DrawnAt& drawn) {
    const engine::Camera* camera = world.FindFirst<engine::Camera>();
    const float designPerUnit = camera ? engine::kDesignSize.y / (2 * camera->orthographicSize) : 0;
    for (const auto& object : world.objects()) {
        if (!object->activeInHierarchy() || object->destroyed()) continue;
        if (const auto* s = object->GetComponent<engine::SpriteRenderer>();
            s && s->enabled() && s->picture && camera) {
            const engine::Picture::Shape shape = s->picture->shape();
            const engine::Vec3 scale = object->lossyScale();
            const float sx = std::fabs(scale.x), sy = std::fabs(scale.y);
            if (shape.sliceBorder > 0 && s->drawSize) {
                // Only the border keeps its pixels; the middle is stretched anyway.
                Note(drawn, s->picture, std::min(sx, sy) * designPerUnit / shape.pixelsPerUnit);
            } else {
                const engine::Vec2 size = s->worldSize();
                float across = std::max(size.x * sx / static_cast<float>(shape.width),
                                        size.y * sy / static_cast<float>(shape.height)) *
                               designPerUnit;
                if (s->pastView == engine::PastView::Grow ||
                    s->pastView == engine::PastView::GrowSideways)
                    across *= kWidestStretch;
                Note(drawn, s->picture, across);
            }
        }
        if (const auto* i = object->GetComponent<engine::Image>();
            i && i->enabled() && i->picture) {
            const engine::Picture::Shape shape = i->picture->shape();
            const engine::Rect rect = object->GetComponent<engine::RectTransform>()->drawnRect();
            if (shape.sliceBorder > 0)
                Note(drawn, i->picture, 1);
            else
                Note(drawn, i->picture,
                     std::max(rect.width / static_cast<float>(shape.width),
                              rect.height / static_cast<float>(shape.height)));
        }
        if (const auto* p = object->GetComponent<engine::ParticleSystem>();
            p && p->enabled() && p->settings.picture && camera) {
            const engine::Picture::Shape shape = p->settings.picture->shape();
            Note(drawn, p->settings.picture,
                 std::max(p->settings.startSize, p->settings.endSize) * designPerUnit /
                     static_cast<float>(std::min(shape.width, shape.height)));
        }
    }
}

DrawnAt Played(std::optional<int> party, Scene start, std::uint64_t seed, int frames, bool help) {
    engine::EngineConfig config;
    config.seed = seed;
    config.logToStderr = false;
    engine::Engine engine(config);
    engine.prefs.SetInt("helpMenus", help ? 1 : 0);
    engine::Options options;
    options.autoplay = "both";
    options.party = party;
    scenes::RegisterAll(engine, options);
    engine.world.LoadScene(engine.startScene.value_or(Index(start)));
    DrawnAt drawn;
    for (int frame = 0; frame <= frames; ++frame) {
        if (frame > 0) engine.Frame(1.0f / 60);
        NoteFrame(engine.world, drawn);
    }
    return drawn;
}

TEST(DrawnSizes, NoPictureIsDrawnLargerThanItsPicturesSay) {
    DrawnAt drawn;
    const auto add = [&drawn](const DrawnAt& more) {
        for (const auto& [name, across] : more)
            drawn[name] = std::max(drawn[name], across);
    };
    const Scene played[] = {Scene::MainMenu,   Scene::PaddleBall, Scene::Starship, Scene::Shootout,
                            Scene::FruitMatch, Scene::Tally,      Scene::Champion, Scene::Demo};
    for (const std::uint64_t seed : {1, 7}) {
        for (const Scene scene : played)
            add(Played(std::nullopt, scene, seed, 6000, false));
        add(Played(3, Scene::MainMenu, seed, 20000, false));
    }
    // Each game's help panel, shown as it starts.
    for (const Scene scene : played)
        add(Played(std::nullopt, scene, 1, 240, true));
    std::ostringstream table;
    for (const auto& [name, across] : drawn)
        table << name << " " << across << " (given " << art::PictureDrawnAt(name) << ")\n";
    std::string tooLarge;
    for (const auto& [name, across] : drawn) {
        const float given = art::PictureDrawnAt(name);
        if (given > 0 && across > given * 1.001f) tooLarge += " " + name;
    }
    EXPECT_EQ(tooLarge, "") << table.str();
    if (::testing::Test::HasFailure() || std::getenv("HALVES_DRAWN_TABLE"))
        std::cout << table.str();
}

}  // namespace
