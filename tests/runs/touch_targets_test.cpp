// Touches are tested only against what can take them; the answer must stay the topmost such
// object in drawing order, on the real screens while the computer plays them.
#include <gtest/gtest.h>

#include <string>

#include "engine/run/CommandLine.h"
#include "engine/ui/UI.h"
#include "scenes/Kit.h"
#include "scenes/Scenes.h"
#include "tests/EngineFixture.h"

namespace {

// The whole drawing order walked from the top, as a finger's touch is meant to be found.
engine::GameObject* TopmostByDrawOrder(const engine::World& world, engine::Vec2 point) {
    const auto order = engine::UISystem::DrawOrder(world);
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        engine::GameObject& object = **it;
        const auto* image = object.GetComponent<engine::Image>();
        const bool target = object.GetComponent<engine::Button>() ||
                            (image && image->enabled() && image->raycastTarget);
        const engine::Rect r = object.GetComponent<engine::RectTransform>()->drawnRect();
        if (target && r.width > 0 && r.height > 0 && r.Contains(point)) return &object;
    }
    return nullptr;
}

class TouchTargetsOnScreens : public testing_support::EngineTest,
                              public ::testing::WithParamInterface<int> {
  protected:
    TouchTargetsOnScreens() {
        engine::Options options;
        options.autoplay = "both";
        scenes::RegisterAll(engine, options);
    }
};

TEST_P(TouchTargetsOnScreens, TopmostTargetIsTheDrawingOrdersTopmostEverywhereOnScreen) {
    // With the help panels, so that panels over buttons are met too.
    world().LoadScene(GetParam());
    const engine::Vec2 size = engine::Canvas::kReferenceSize;
    int hits = 0;
    for (int frame = 0; frame < 4000; ++frame) {
        engine.Frame(1.0f / 60);
        if (frame % 100 != 0) continue;
        for (int i = 0; i <= 16; ++i)
            for (int j = 0; j <= 9; ++j) {
                const engine::Vec2 point{size.x * static_cast<float>(i) / 16,
                                         size.y * static_cast<float>(j) / 9};
                engine::GameObject* expected = TopmostByDrawOrder(world(), point);
                engine::GameObject* found = engine::UISystem::TopmostAt(world(), point);
                ASSERT_EQ(found, expected)
                    << "frame " << frame << " at " << point.x << "," << point.y << ": "
                    << (found ? found->name : "nothing") << " instead of "
                    << (expected ? expected->name : "nothing");
                hits += found != nullptr;
            }
    }
    EXPECT_GT(hits, 0);
}

std::string ScreenName(const ::testing::TestParamInfo<int>& info) {
    static const char* const names[] = {"MainMenu",   "PaddleBall", "Starship",     "Shootout",
                                        "FruitMatch", "PartyTally", "PartyChampion"};
    return names[info.param];
}

INSTANTIATE_TEST_SUITE_P(Screens, TouchTargetsOnScreens, ::testing::Values(0, 1, 2, 3, 4, 5, 6),
                         ScreenName);

}  // namespace
