// Pictures are sized without being drawn, so the camera's view checks never draw them: the
// size measured that way must be the size the drawn picture has, for every picture the game
// registers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/draw/Raster.h"
#include "engine/run/CommandLine.h"
#include "engine/run/Engine.h"
#include "scenes/Scenes.h"
#include "tests/EngineFixture.h"

namespace {

using engine::Vec2;

class PictureMeasure : public testing_support::EngineTest {};

TEST_F(PictureMeasure, EveryPictureMeasuresAsItDraws) {
    engine::Options options;
    options.headless = true;
    scenes::RegisterAll(engine, options);
    std::vector<const engine::Picture*> pictures;
    engine.pictures.ForEach([&](const engine::Picture& p) { pictures.push_back(&p); });
    ASSERT_FALSE(pictures.empty());
    for (const engine::Picture* p : pictures) {
        SCOPED_TRACE(p->name());
        ASSERT_FALSE(p->ready());
        const Vec2 measuredPixels = p->pixelSize();
        const Vec2 measuredWorld = p->worldSize();
        // Measuring draws nothing and leaves the picture to be drawn in full later.
        EXPECT_FALSE(p->ready());
        const engine::Bitmap& drawn = p->image();
        EXPECT_EQ(measuredPixels.x, static_cast<float>(drawn.width));
        EXPECT_EQ(measuredPixels.y, static_cast<float>(drawn.height));
        EXPECT_EQ(measuredWorld.x, p->worldSize().x);
        EXPECT_EQ(measuredWorld.y, p->worldSize().y);
        EXPECT_GT(drawn.width, 0);
    }
}

TEST_F(PictureMeasure, CanvasesDrawNothingOnlyWhileMeasuring) {
    const auto opaquePixels = [](const engine::Bitmap& b) {
        int n = 0;
        for (std::size_t i = 3; i < b.pixels.size(); i += 4)
            n += b.pixels[i] > 0;
        return n;
    };
    engine::Bitmap blank = engine::MakeBitmap(32, 32);
    {
        const engine::raster::MeasureOnly measuring;
        const engine::raster::MeasureOnly nested;
        engine::raster::Canvas(blank).Disc({16, 16}, 10, engine::raster::Rgba{1, 1, 1, 1});
    }
    EXPECT_EQ(opaquePixels(blank), 0);
    engine::raster::Canvas(blank).Disc({16, 16}, 10, engine::raster::Rgba{1, 1, 1, 1});
    EXPECT_GT(opaquePixels(blank), 250);
    EXPECT_FALSE(engine::raster::MeasureOnly::active());
}

}  // namespace
