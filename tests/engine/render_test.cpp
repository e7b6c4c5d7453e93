#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "engine/draw/Camera.h"
#include "engine/draw/Sprite.h"
#include "engine/platform/sdl/SdlVideo.h"
#include "engine/ui/UI.h"
#include "tests/EngineFixture.h"
#include "tests/RunBinary.h"

namespace {

using engine::Color;
using engine::Vec2;
using engine::Vec3;

struct Rgba8 {
    int r, g, b, a;
    bool operator==(const Rgba8&) const = default;
};

Rgba8 PixelAt(const engine::Bitmap& image, int x, int y) {
    const auto i = static_cast<std::size_t>((y * image.width + x) * 4);
    return {image.pixels[i], image.pixels[i + 1], image.pixels[i + 2], image.pixels[i + 3]};
}

// A solid picture of `side` pixels, 100 pixels a world unit.
std::function<engine::Bitmap()> Solid(int side, int sliceBorder = 0) {
    return [side, sliceBorder] {
        engine::Bitmap b = engine::MakeBitmap(side, side);
        std::fill(b.pixels.begin(), b.pixels.end(), 255);
        b.sliceBorder = sliceBorder;
        return b;
    };
}

class RenderTest : public testing_support::EngineTest {
  protected:
    engine::Camera& MakeCamera(Vec3 at = {0, 0, -10}) {
        auto& object = world().CreateObject("Main Camera");
        object.localPosition = at;
        return object.AddComponent<engine::Camera>();
    }
    engine::SpriteRenderer& MakeSprite(const std::string& picture, Vec3 at, Color color) {
        auto& object = world().CreateObject(picture + " sprite");
        object.localPosition = at;
        auto& sprite = object.AddComponent<engine::SpriteRenderer>();
        sprite.picture = engine.pictures.Get(picture);
        sprite.color = color;
        return sprite;
    }
};

TEST_F(RenderTest, ScreenPointsMapToTheViewAroundTheCamera) {
    struct Case {
        const char* what;
        Vec3 screen;
        Vec2 world;  // with the camera at (2, 1), orthographic size 5
    };
    const float w = 5 * 16.0f / 9;
    const Case cases[] = {
        {"centre", {960, 540, 0}, {2, 1}},
        {"bottom-left", {0, 0, 0}, {2 - w, -4}},
        {"top-right", {1920, 1080, 0}, {2 + w, 6}},
        {"quarter", {480, 810, 0}, {2 - w / 2, 3.5f}},
    };
    auto& camera = MakeCamera({2, 1, -10});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Vec3 world = camera.ScreenToWorldPoint(c.screen);
        EXPECT_NEAR(world.x, c.world.x, 1e-4f);
        EXPECT_NEAR(world.y, c.world.y, 1e-4f);
        const Vec3 back = camera.WorldToScreenPoint(world);
        EXPECT_NEAR(back.x, c.screen.x, 1e-2f);
        EXPECT_NEAR(back.y, c.screen.y, 1e-2f);
    }
    // Window fractions run from the top-left; the window here is the 16:9 view itself.
    const Vec3 topLeft = camera.WindowToWorldPoint(0, 0);
    EXPECT_NEAR(topLeft.x, 2 - w, 1e-4f);
    EXPECT_NEAR(topLeft.y, 6, 1e-4f);
}

TEST_F(RenderTest, MovingTheCameraMovesTheView) {
    auto& camera = MakeCamera();
    const Vec3 before = camera.ScreenToWorldPoint({100, 200, 0});
    EXPECT_TRUE(camera.Sees({8.8f, 0}, {0.1f, 0.1f}));
    camera.gameObject().localPosition.x += 1;
    const Vec3 after = camera.ScreenToWorldPoint({100, 200, 0});
    EXPECT_NEAR(after.x - before.x, 1, 1e-4f);
    EXPECT_NEAR(after.y, before.y, 1e-4f);
    EXPECT_FALSE(camera.Sees({-8.8f, 0}, {0.1f, 0.1f}));
}

class InvisibleCounter : public engine::Component {
  public:
    int calls = 0;
    void OnBecameInvisible() override { ++calls; }
};

TEST_F(RenderTest, SpriteLeavingTheViewIsToldOnceEachTime) {
    engine.pictures.Add("square", Solid(100));
    MakeCamera();
    auto& sprite = MakeSprite("square", {0, 0, 0}, {});
    auto& counter = sprite.gameObject().AddComponent<InvisibleCounter>();
    // Born outside the view: it never was seen, so it never leaves.
    auto& outsider = MakeSprite("square", {30, 0, 0}, {});
    auto& outsiderCounter = outsider.gameObject().AddComponent<InvisibleCounter>();

    Frames(2);
    // Half of it still shows: the view reaches 8.89 units each side, the sprite 0.5.
    sprite.gameObject().localPosition.x = 9.3f;
    Frames(2);
    EXPECT_EQ(counter.calls, 0);
    sprite.gameObject().localPosition.x = 9.5f;
    Frames(3);
    EXPECT_EQ(counter.calls, 1);
    sprite.gameObject().localPosition = {0, 0, 0};
    Frames(1);
    sprite.gameObject().localPosition = {0, -6, 0};
    Frames(1);
    EXPECT_EQ(counter.calls, 2);
    EXPECT_EQ(outsiderCounter.calls, 0);
}

TEST_F(RenderTest, ScreenshotShowsTheBackgroundTheSpritesAndTheLabel) {
    engine.pictures.Add("square", Solid(100));
    engine.pictures.Add("card", Solid(64, 24));
    auto& camera = MakeCamera();
    camera.backgroundColor = Color::FromBytes(20, 40, 60);
    // 2 x 2 units at the centre: 216 pixels across at 108 pixels a unit.
    MakeSprite("square", {0, 0, 0}, Color::FromBytes(255, 0, 0)).gameObject().localScale = {2, 2,
                                                                                            1};
    // A nine-slice spread wide, where gaps between its cells would show the background.
    auto& card = MakeSprite("card", {-5, 3, 0}, Color::FromBytes(0, 255, 0));
    card.drawSize = Vec2{4.3f, 1.7f};

    auto& canvas = world().CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    auto& labelObject = world().CreateObject("Label", &canvas);
    labelObject.AddComponent<engine::RectTransform>().At({0, 0}, {0, 0}, {600, 200});
    auto& label = labelObject.AddComponent<engine::Text>();
    label.text = "HELLO";
    label.fontSize = 120;
    label.color = Color::FromBytes(255, 255, 255);

    engine::VideoOptions offscreen;
    offscreen.window = false;
    engine.video = engine::MakeSdlVideo(offscreen);
    ASSERT_TRUE(engine.video);
    Frames(1);
    const auto path = testing_support::Scratch("render") / "shot.png";
    std::filesystem::create_directories(path.parent_path());
    ASSERT_TRUE(engine.video->SaveScreenshot(path.string()));

    engine::Bitmap shot;
    ASSERT_TRUE(engine::ReadPng(path.string(), shot));
    ASSERT_EQ(shot.width, 1920);
    ASSERT_EQ(shot.height, 1080);
    const Rgba8 background{20, 40, 60, 255}, red{255, 0, 0, 255}, green{0, 255, 0, 255};
    EXPECT_EQ(PixelAt(shot, 0, 0), background);
    EXPECT_EQ(PixelAt(shot, 1919, 1079), background);
    EXPECT_EQ(PixelAt(shot, 960, 540), red);
    EXPECT_EQ(PixelAt(shot, 960 + 100, 540 - 100), red);
    EXPECT_EQ(PixelAt(shot, 960 + 115, 540), background);

    // The card spans x 188..652, y 124..308 in pixels.
    int gaps = 0;
    for (int x = 192; x < 648; ++x)
        gaps += PixelAt(shot, x, 216) != green;
    for (int y = 128; y < 304; ++y)
        gaps += PixelAt(shot, 420, y) != green;
    EXPECT_EQ(gaps, 0);

    // The label sits in the bottom-left 600 x 200 canvas units (pixels here).
    int white = 0;
    std::set<int> colours;
    for (int y = 880; y < 1080; ++y) {
        for (int x = 0; x < 600; ++x) {
            const Rgba8 p = PixelAt(shot, x, y);
            white += p == Rgba8{255, 255, 255, 255};
            colours.insert(p.r << 16 | p.g << 8 | p.b);
        }
    }
    if (engine.fonts.available()) {
        EXPECT_GT(white, 2000);
        // Anti-aliased edges blend white into the background.
        EXPECT_GT(colours.size(), 10u);
    }
}

// Once a picture is a texture, the texture is its only copy; a new video (a window opened
// again) draws it anew, and asking for the pixels makes them again.
TEST_F(RenderTest, APictureLivesInItsTextureAndIsMadeAgainWhenAskedFor) {
    int made = 0;
    engine.pictures.Add("square", [&made] {
        // Runs that only measure the picture draw nothing.
        if (!engine::raster::MeasureOnly::active()) ++made;
        return Solid(100)();
    });
    MakeCamera();
    MakeSprite("square", {0, 0, 0}, Color::FromBytes(255, 0, 0));
    engine::VideoOptions offscreen;
    offscreen.window = false;
    const auto path = testing_support::Scratch("render-again") / "shot.png";
    std::filesystem::create_directories(path.parent_path());
    for (int video = 0; video < 2; ++video) {
        SCOPED_TRACE(video);
        engine.video = engine::MakeSdlVideo(offscreen);
        ASSERT_TRUE(engine.video);
        Frames(1);
        EXPECT_EQ(made, video + 1);
        ASSERT_TRUE(engine.video->SaveScreenshot(path.string()));
        engine::Bitmap shot;
        ASSERT_TRUE(engine::ReadPng(path.string(), shot));
        EXPECT_EQ(PixelAt(shot, 960, 540), (Rgba8{255, 0, 0, 255}));
        engine.video.reset();
    }
    const engine::Picture* square = engine.pictures.Get("square");
    EXPECT_EQ(square->shape().width, 100);
    EXPECT_EQ(square->image().pixels.size(), 100u * 100 * 4);
    EXPECT_EQ(made, 3);
}

TEST(RenderBinary, HeadlessScreenshotOfTheDemoScene) {
    const auto scratch = testing_support::Scratch("render-binary");
    const auto result = testing_support::RunHalves(
        "--headless --seed 3 --screenshot out.png --at-frame 3 --scene 9", scratch);
    ASSERT_EQ(result.status, 0) << result.err;
    engine::Bitmap shot;
    ASSERT_TRUE(engine::ReadPng((scratch / "out.png").string(), shot));
    EXPECT_EQ(shot.width, 1920);
    EXPECT_EQ(shot.height, 1080);
}

TEST(RenderBinary, UnwritableScreenshotFails) {
    const auto result =
        testing_support::RunHalves("--headless --screenshot /nonexistent/dir/x.png --at-frame 0",
                                   testing_support::Scratch("render-unwritable"));
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("halves: cannot write screenshot '/nonexistent/dir/x.png'"),
              std::string::npos)
        << result.err;
}

}  // namespace
