#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/draw/Camera.h"
#include "engine/draw/Pictures.h"
#include "engine/draw/Sprite.h"
#include "engine/platform/sdl/SdlDrawList.h"
#include "engine/platform/sdl/SdlTextures.h"
#include "engine/platform/sdl/SdlVideo.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/run/CommandLine.h"
#include "engine/run/Prewarm.h"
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

// A window wider than 16:9: play stays inside the view, scenery reaches the window's edges, and
// a plain colour over the whole canvas covers them too.
TEST_F(RenderTest, SceneryFillsTheMarginsOfAWideWindowAndPlayStaysInTheView) {
    engine.pictures.Add("square", Solid(100));
    engine.pictures.Add("card", Solid(64, 24));
    // Red on its left half, green on its right: a mirrored copy meets it with the same colour.
    engine.pictures.Add("halves", [] {
        engine::Bitmap b = engine::MakeBitmap(100, 100);
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x) {
                const auto i = static_cast<std::size_t>((y * 100 + x) * 4);
                b.pixels[i] = x < 50 ? 255 : 0;
                b.pixels[i + 1] = x < 50 ? 0 : 255;
                b.pixels[i + 2] = 0;
                b.pixels[i + 3] = 255;
            }
        return b;
    });
    const Rgba8 background{20, 40, 60, 255}, red{255, 0, 0, 255}, green{0, 255, 0, 255},
        blue{0, 0, 255, 255}, white{255, 255, 255, 255};
    // 2340 x 1080: the view spans x 210..2130, 108 pixels a unit.
    const int left = 100, right = 2240;
    struct Case {
        const char* name;
        engine::PastView past;
        const char* picture;
        Vec2 centre, size;
        Rgba8 atLeft, atRight;
        // Over the whole canvas: a fade.
        bool faded = false;
        // Where a shake has taken the camera.
        Vec2 eye{0, 0};
    };
    const Case cases[] = {
        {"play is cut at the view",
         engine::PastView::Clip,
         "square",
         {0, 0},
         {30, 12},
         background,
         background},
        {"ground grows to the edges",
         engine::PastView::Grow,
         "square",
         {0, 0},
         {16 / 0.9f, 10},
         blue,
         blue},
        {"only edges at the view's grow",
         engine::PastView::Grow,
         "square",
         {4, 0},
         {9.78f, 10},
         background,
         blue},
        {"a nine-slice grows sideways",
         engine::PastView::GrowSideways,
         "card",
         {0, 0},
         {16 / 0.9f, 4},
         blue,
         blue},
        {"mirrored copies fill the margins",
         engine::PastView::Mirror,
         "halves",
         {0, 0},
         {16 / 0.9f, 10},
         red,
         green},
        {"a fade covers the margins",
         engine::PastView::Clip,
         "square",
         {0, 0},
         {1, 1},
         white,
         white,
         true},
        {"a shaken camera still sees ground at the edges",
         engine::PastView::Grow,
         "square",
         {0, 0},
         {16 / 0.9f + 1, 11},
         blue,
         blue,
         false,
         {0.5f, -0.5f}},
        {"a shaken camera still sees the mirrored copies",
         engine::PastView::Mirror,
         "halves",
         {0, 0},
         {16 / 0.9f, 10},
         red,
         green,
         false,
         {-0.5f, 0.5f}},
    };
    engine::VideoOptions offscreen;
    offscreen.window = false;
    offscreen.width = 2340;
    offscreen.height = 1080;
    const auto path = testing_support::Scratch("render-wide") / "shot.png";
    std::filesystem::create_directories(path.parent_path());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world().DestroyAll();
        auto& camera = MakeCamera({c.eye.x, c.eye.y, -10});
        camera.backgroundColor = Color::FromBytes(20, 40, 60);
        auto& sprite =
            MakeSprite(c.picture, {c.centre.x, c.centre.y, 0},
                       c.past == engine::PastView::Mirror ? Color{1, 1, 1, 1} : Color{0, 0, 1, 1});
        sprite.drawSize = c.size;
        sprite.pastView = c.past;
        if (c.faded) {
            auto& canvas = world().CreateObject("Canvas");
            canvas.AddComponent<engine::Canvas>();
            canvas.AddComponent<engine::RectTransform>().Fill();
            auto& fade = world().CreateObject("Fade", &canvas);
            fade.AddComponent<engine::RectTransform>().Fill();
            fade.AddComponent<engine::Image>().color = {1, 1, 1, 1};
        }
        engine.video = engine::MakeSdlVideo(offscreen);
        ASSERT_TRUE(engine.video);
        EXPECT_EQ(engine.video->viewWidth(), 1920);
        Frames(1);
        ASSERT_TRUE(engine.video->SaveScreenshot(path.string()));
        engine::Bitmap shot;
        ASSERT_TRUE(engine::ReadPng(path.string(), shot));
        ASSERT_EQ(shot.width, 2340);
        for (int y : {5, 540, 1074}) {
            if (c.past == engine::PastView::GrowSideways && y != 540) continue;
            EXPECT_EQ(PixelAt(shot, 0, y), c.atLeft) << "y " << y;
            EXPECT_EQ(PixelAt(shot, left, y), c.atLeft) << "y " << y;
            EXPECT_EQ(PixelAt(shot, right, y), c.atRight) << "y " << y;
            EXPECT_EQ(PixelAt(shot, 2339, y), c.atRight) << "y " << y;
        }
        engine.video.reset();
    }
    engine::UISystem::SetWindowAspect(16.0f / 9);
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

// On a screen smaller than the design a picture is made only as large as it is drawn there,
// and made again when the window grows (a phone turned, a window made larger); its size in the
// world and the shape the game sees stay the same throughout.
TEST_F(RenderTest, APictureMadeForASmallerScreenIsMadeAgainWhenTheScreenGrows) {
    const engine::Picture& square = engine.pictures.Add("square", Solid(100), 1);
    MakeCamera();
    MakeSprite("square", {0, 0, 0}, Color::FromBytes(255, 0, 0));
    engine::VideoOptions offscreen;
    offscreen.window = false;
    engine.video = engine::MakeSdlVideo(offscreen);
    ASSERT_TRUE(engine.video);
    const auto path = testing_support::Scratch("render-grow") / "shot.png";
    std::filesystem::create_directories(path.parent_path());
    struct Step {
        float screen, made;
    };
    // Shrinking keeps what is made: it is already sharp enough.
    const Step steps[] = {{0.5f, 0.5f}, {1, 1}, {0.25f, 1}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.screen);
        engine::SetPictureScreenScale(step.screen);
        Frames(1);
        EXPECT_EQ(square.madeScale(), step.made);
        EXPECT_NE(square.texture, 0u);
        EXPECT_EQ(square.shape().width, 100);
        EXPECT_EQ(square.worldSize().x, 1);
        // The offscreen frame is 1920 x 1080 whatever the pictures: 108 pixels a unit.
        ASSERT_TRUE(engine.video->SaveScreenshot(path.string()));
        engine::Bitmap shot;
        ASSERT_TRUE(engine::ReadPng(path.string(), shot));
        EXPECT_EQ(PixelAt(shot, 960 + 50, 540), (Rgba8{255, 0, 0, 255}));
        EXPECT_NE(PixelAt(shot, 960 + 58, 540), (Rgba8{255, 0, 0, 255}));
    }
    engine.video.reset();
    engine::SetPictureScreenScale(0);
}

// A window draws without waiting for pictures still being made. One that nobody made ahead
// (left out of its scene's list, or first shown late in the scene) is made on a worker once a
// frame leaves it out, and drawn from then on.
TEST_F(RenderTest, APictureNobodyMadeIsMadeOnceAFrameLeavesItOut) {
    engine.pictures.Add("square", Solid(100));
    MakeCamera();
    MakeSprite("square", {0, 0, 0}, Color::FromBytes(255, 0, 0));
    engine::VideoOptions window;
    window.window = false;
    window.waitForPictures = false;
    engine.video = engine::MakeSdlVideo(window);
    ASSERT_TRUE(engine.video);
    const engine::GameSetup setup;
    const engine::Options options;
    engine::PicturesAhead ahead(setup, options, 0);
    const engine::Picture* square = engine.pictures.Get("square");
    Frames(1);
    ahead.AfterFrame(engine);
    EXPECT_EQ(square->texture, 0u);
    ahead.Finish();
    ASSERT_TRUE(square->ready());
    Frames(1);
    EXPECT_NE(square->texture, 0u);
}

// A panel slid out of the view is not drawn, but its picture is still made ready for when it
// comes in; an image only a few pixels inside the view's edge still shows them.
TEST_F(RenderTest, AnImageOutsideTheViewIsLeftUndrawnButItsPictureIsStillAskedFor) {
    const engine::Picture& card = engine.pictures.Add("card", Solid(64, 24));
    MakeCamera().backgroundColor = Color::FromBytes(0, 0, 0);
    auto& canvas = world().CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    const auto image = [&](const char* name, Vec2 at, Vec2 size, const engine::Picture* picture) {
        auto& object = world().CreateObject(name, &canvas);
        object.AddComponent<engine::RectTransform>().At({0, 0}, at, size);
        auto& shown = object.AddComponent<engine::Image>();
        shown.picture = picture;
        shown.color = Color::FromBytes(255, 0, 0);
    };
    // Canvas units are pixels at 1920 x 1080: x -50..3 and 1917..1970, y 480..580 from the top.
    image("LeftEdge", {-50, 500}, {53, 100}, nullptr);
    image("RightEdge", {1917, 500}, {53, 100}, nullptr);
    image("SlidAway", {-400, 500}, {300, 100}, &card);
    engine::VideoOptions offscreen;
    offscreen.window = false;
    offscreen.waitForPictures = false;
    engine.video = engine::MakeSdlVideo(offscreen);
    ASSERT_TRUE(engine.video);
    Frames(1);
    const std::vector<const engine::Picture*> leftOut = engine.video->TakeLeftOut();
    EXPECT_EQ(std::count(leftOut.begin(), leftOut.end(), &card), 1);
    const auto path = testing_support::Scratch("render-outside") / "shot.png";
    std::filesystem::create_directories(path.parent_path());
    ASSERT_TRUE(engine.video->SaveScreenshot(path.string()));
    engine::Bitmap shot;
    ASSERT_TRUE(engine::ReadPng(path.string(), shot));
    const Rgba8 red{255, 0, 0, 255};
    for (const int x : {0, 2, 1917, 1919})
        EXPECT_EQ(PixelAt(shot, x, 530), red) << "x " << x;
}

// With a limit on what is made ahead, the first frame makes only what it shows; the panels
// parked out of view get their pictures a few a frame after it, and one that slides in is
// drawn in the frame it arrives, whatever is left of the limit.
TEST_F(RenderTest, OutOfViewPicturesAreMadeAFewAFrameAfterTheFirstButOneComingInAtOnce) {
    MakeCamera().backgroundColor = Color::FromBytes(0, 0, 0);
    auto& canvas = world().CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    const auto image = [&](const std::string& name, Vec2 at) -> engine::RectTransform& {
        auto& object = world().CreateObject(name, &canvas);
        auto& rect = object.AddComponent<engine::RectTransform>().At({0, 0}, at, {200, 100});
        auto& shown = object.AddComponent<engine::Image>();
        shown.picture = &engine.pictures.Add(name, Solid(64));
        shown.color = Color::FromBytes(255, 0, 0);
        return rect;
    };
    image("Shown", {100, 500});
    std::vector<const engine::Picture*> parked;
    for (int i = 0; i < 3; ++i) {
        image("Parked" + std::to_string(i), {-400, 100 + 200.0f * i});
        parked.push_back(engine.pictures.Get("Parked" + std::to_string(i)));
    }
    engine::RectTransform& arriving = image("Arriving", {-400, 800});
    const engine::Picture& arrivingPicture = *engine.pictures.Get("Arriving");
    const auto textured = [&] {
        return std::count_if(parked.begin(), parked.end(),
                             [](const engine::Picture* p) { return p->texture != 0; });
    };
    engine::VideoOptions offscreen;
    offscreen.window = false;
    offscreen.madeAheadPerFrame = 1;
    engine.video = engine::MakeSdlVideo(offscreen);
    ASSERT_TRUE(engine.video);
    Frames(1);
    EXPECT_NE(engine.pictures.Get("Shown")->texture, 0u);
    EXPECT_EQ(textured(), 0);
    EXPECT_EQ(arrivingPicture.texture, 0u);
    // Canvas units are pixels at 1920 x 1080: it arrives at x 1000..1200, y 180..280 from the top.
    arriving.At({0, 0}, {1000, 800}, {200, 100});
    Frames(1);
    EXPECT_NE(arrivingPicture.texture, 0u);
    EXPECT_EQ(textured(), 1);
    Frames(2);
    EXPECT_EQ(textured(), 3);
    const auto path = testing_support::Scratch("render-ahead") / "shot.png";
    std::filesystem::create_directories(path.parent_path());
    ASSERT_TRUE(engine.video->SaveScreenshot(path.string()));
    engine::Bitmap shot;
    ASSERT_TRUE(engine::ReadPng(path.string(), shot));
    EXPECT_EQ(PixelAt(shot, 1100, 230), (Rgba8{255, 0, 0, 255}));
}

// A label out of sight (on a panel parked beside the view, or under an opaque cover) holds no
// texture until it first shows, or, where what is made ahead is rationed, until a frame after
// the first has room for it; and it keeps the one it made while it is away again.
TEST_F(RenderTest, ALabelOutOfSightHoldsNoTextureUntilItShows) {
    if (!engine.fonts.available()) GTEST_SKIP() << "no font files";
    MakeCamera();
    auto& canvas = world().CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    const auto label = [&](const char* name, Vec2 at, engine::GameObject& parent) -> auto& {
        auto& object = world().CreateObject(name, &parent);
        object.AddComponent<engine::RectTransform>().At({0, 0}, at, {400, 100});
        object.AddComponent<engine::Text>().text = name;
        return object;
    };
    label("Shown", {760, 500}, canvas);
    auto& parked = label("Parked", {-600, 500}, canvas);
    // A dimmed backdrop's label under a fade that paints the whole canvas.
    auto& faded = world().CreateObject("Faded", &canvas);
    faded.AddComponent<engine::RectTransform>().At({0, 0}, {0, 0}, {1920, 1080});
    label("Covered", {760, 200}, faded);
    auto& fade = world().CreateObject("Fade", &canvas);
    fade.AddComponent<engine::RectTransform>().At({0, 0}, {0, 0}, {1920, 1080});
    fade.AddComponent<engine::Image>().color = Color::FromBytes(0, 0, 0, 0);
    engine::VideoOptions offscreen;
    offscreen.window = false;
    const std::unique_ptr<engine::SdlWindow> window = engine::SdlWindow::Offscreen(offscreen);
    ASSERT_TRUE(window);
    struct Step {
        const char* what;
        Vec2 parkedAt;
        std::uint8_t fadeAlpha;
        std::size_t held, heldRationed;
    };
    // Rationed (one made ahead a frame), the parked label is made in the frame after the first.
    const Step steps[] = {
        {"shown but for the parked one", {-600, 500}, 0, 2, 2},
        {"the fade covers all: what they made is kept", {-600, 500}, 255, 2, 3},
        {"the parked one comes in", {760, 800}, 0, 3, 3},
        {"and goes away again, keeping its own", {-600, 500}, 0, 3, 3},
    };
    // Rationed first, while the parked label has never been laid out: the first frame leaves
    // even its layout (a long text's is dear) to a later frame.
    for (const bool rationed : {true, false}) {
        engine::SdlTextures textures(window->renderer());
        engine::SdlDrawList draw(*window, textures);
        if (rationed) draw.LimitMadeAhead(1);
        for (const Step& step : steps) {
            SCOPED_TRACE(std::string(step.what) + (rationed ? ", rationed" : ""));
            parked.GetComponent<engine::RectTransform>()->anchoredPosition = step.parkedAt;
            fade.GetComponent<engine::Image>()->color = Color::FromBytes(0, 0, 0, step.fadeAlpha);
            Frames(1);
            draw.DrawFrame(world(), engine.fonts);
            EXPECT_EQ(textures.labelsHeld(), rationed ? step.heldRationed : step.held);
            if (rationed && &step == &steps[0]) {
                EXPECT_TRUE(parked.GetComponent<engine::Text>()->lines().empty());
            }
        }
    }
}

// The pictures the next scene will draw become textures in the frames before it, at least one
// a frame once made, so that the frame that builds the scene has none left to upload.
TEST_F(RenderTest, ExpectedPicturesBecomeTexturesBeforeAnythingDrawsThem) {
    const char* names[] = {"a", "b", "c"};
    std::vector<const engine::Picture*> expected;
    for (const char* name : names) {
        expected.push_back(&engine.pictures.Add(name, Solid(64)));
        expected.back()->Prepare();
    }
    MakeCamera();
    engine::VideoOptions window;
    window.window = false;
    window.waitForPictures = false;
    engine.video = engine::MakeSdlVideo(window);
    ASSERT_TRUE(engine.video);
    engine.video->Expect(expected);
    Frames(static_cast<int>(expected.size()));
    for (const engine::Picture* picture : expected)
        EXPECT_NE(picture->texture, 0u) << picture->name();
    EXPECT_TRUE(engine.video->TakeLeftOut().empty());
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

namespace {

struct WideCase {
    const char* name;
    int scene;
    const char* window;
    int width, height;
    const char* safeArea = nullptr;
    // Scenery drawn from a picture (a pattern, stars, a desert) rather than one flat colour.
    bool pictured = false;
};

void PrintTo(const WideCase& c, std::ostream* out) {
    *out << c.name;
}

class WideScreens : public testing::TestWithParam<WideCase> {};

// No black bar anywhere along the window's edges: every scene's scenery, or its background
// colour, reaches them, also beside a notch and above and below the view of a 4:3 screen.
TEST_P(WideScreens, ReachTheWindowsEdgesWithoutBlackBars) {
    const WideCase c = GetParam();
    const auto scratch = testing_support::Scratch(std::string("render-wide-") + c.name);
    std::string args =
        "--headless --seed 3 --autoplay both --prefs prefs --screenshot out.png "
        "--at-frame 150 --scene " +
        std::to_string(c.scene) + " --size " + c.window;
    if (c.safeArea) args += std::string(" --safe-area ") + c.safeArea;
    const auto result = testing_support::RunHalves(args, scratch);
    ASSERT_EQ(result.status, 0) << result.err;
    engine::Bitmap shot;
    ASSERT_TRUE(engine::ReadPng((scratch / "out.png").string(), shot));
    ASSERT_EQ(shot.width, c.width);
    ASSERT_EQ(shot.height, c.height);
    const auto black = [&shot](int x, int y) {
        const Rgba8 p = PixelAt(shot, x, y);
        return std::max({p.r, p.g, p.b}) < 4;
    };
    int blacks = 0;
    for (int y = 0; y < shot.height; ++y)
        blacks += black(0, y) + black(2, y) + black(shot.width - 1, y) + black(shot.width - 3, y);
    for (int x = 0; x < shot.width; ++x)
        blacks += black(x, 0) + black(x, shot.height - 1);
    EXPECT_EQ(blacks, 0);
    if (!c.pictured) return;
    // The scene's own picture reaches the edges, not only its background colour: along the
    // outer columns beside the view, or the outer rows above and below it on a tall screen.
    const bool tall = shot.width * 9 < shot.height * 16;
    const int along = tall ? shot.width : shot.height;
    for (const int edge : {0, (tall ? shot.height : shot.width) - 1}) {
        std::set<int> colours;
        for (int i = 0; i < along; ++i) {
            const Rgba8 p = tall ? PixelAt(shot, i, edge) : PixelAt(shot, edge, i);
            colours.insert(p.r << 16 | p.g << 8 | p.b);
        }
        EXPECT_GE(colours.size(), 20u) << "edge " << edge;
    }
}

INSTANTIATE_TEST_SUITE_P(
    EveryScene, WideScreens,
    testing::Values(WideCase{"MainMenu", 0, "2340x1080", 2340, 1080, nullptr, true},
                    WideCase{"PaddleBall", 1, "2340x1080", 2340, 1080, nullptr, true},
                    WideCase{"Starship", 2, "2340x1080", 2340, 1080, nullptr, true},
                    WideCase{"Shootout", 3, "2340x1080", 2340, 1080, nullptr, true},
                    WideCase{"FruitMatch", 4, "2340x1080", 2340, 1080},
                    WideCase{"MainMenuNotched", 0, "2532x1170", 2532, 1170, "141,0,141,63", true},
                    WideCase{"ShootoutNotched", 3, "2532x1170", 2532, 1170, "141,0,141,63", true},
                    WideCase{"MainMenuFourByThree", 0, "1440x1080", 1440, 1080, nullptr, true},
                    WideCase{"PaddleBallFourByThree", 1, "1440x1080", 1440, 1080},
                    WideCase{"PartyTally", 5, "2340x1080", 2340, 1080},
                    WideCase{"PartyChampion", 6, "2532x1170", 2532, 1170, "141,0,141,63", true}),
    [](const testing::TestParamInfo<WideCase>& info) { return std::string(info.param.name); });

}  // namespace

namespace {

using engine::PixelBounds;
using engine::Placement;

// One drawing for the cover finder: where its picture goes, whether it paints opaque, and
// whether it is cut to the view.
struct Drawing {
    std::vector<Placement> placements;
    bool opaque = false, clipped = false;
    // Expected: nothing of it shows.
    bool hidden = false;
};

Placement Box(float left, float top, float right, float bottom, float angle = 0) {
    return {{(left + right) / 2, (top + bottom) / 2}, right - left, bottom - top, angle};
}

struct CoverCase {
    const char* name;
    PixelBounds output, view;
    // Bottom first, as drawn.
    std::vector<Drawing> drawings;
    bool coversOutput = false;
};

// A drawing is left out only where an opaque picture drawn after it paints every pixel it could
// touch, and the clear only where opaque pictures paint the whole output: anything else would
// leave a hole, or stale pixels, on the screen.
TEST(CoverFinder, LeavesOutOnlyWhatOpaquePicturesAboveItPaintOver) {
    const PixelBounds screen{0, 0, 1920, 1080};
    const Placement fullScreen = Box(0, 0, 1920, 1080);
    // Past the screen as far as a camera shake reaches.
    const Placement surround = Box(-20, -20, 1940, 1100);
    const CoverCase cases[] = {
        {"SurroundUnderAFieldThatFillsTheView",
         screen,
         screen,
         {{{surround}, true, false, true}, {{fullScreen}, true, true}},
         true},
        {"SurroundShowsRoundAShakenField",
         screen,
         screen,
         {{{surround}, true}, {{Box(12.4f, -7.6f, 1932.4f, 1072.4f)}, true, true}},
         true},
        {"SurroundShowsBesideTheViewOfAWideWindow",
         {0, 0, 2340, 1080},
         {210, 0, 2130, 1080},
         {{{Box(-20, -20, 2360, 1100)}, true}, {{Box(210, 0, 2130, 1080)}, true, true}},
         true},
        {"SeeThroughOrFaintPicturesHideNothing",
         screen,
         screen,
         {{{Box(100, 100, 200, 200)}, true}, {{fullScreen}, false}}},
        {"ATurnedPictureHidesNothingItsCornersMiss",
         screen,
         screen,
         {{{Box(0, 0, 40, 40)}, true}, {{Box(0, 0, 1920, 1080, 0.3f)}, true}}},
        {"WhatLiesAboveAnOpaquePictureStaysDrawn",
         screen,
         screen,
         {{{fullScreen}, true}, {{Box(100, 100, 200, 200)}, true}},
         true},
        {"APictureInsideAnOpaqueOneIsHiddenOneReachingAPixelOutIsNot",
         screen,
         screen,
         {{{Box(110.5f, 110.5f, 289.5f, 289.5f)}, false, false, true},
          {{Box(150, 150, 300.6f, 250)}},
          {{Box(100, 100, 300, 300)}, true}}},
        {"APictureCutToTheViewHidesNothingPastIt",
         {0, 0, 2340, 1080},
         {210, 0, 2130, 1080},
         {{{Box(100, 100, 300, 300)}, true}, {{Box(0, 0, 2340, 1080)}, true, true}}},
        {"MirroredTilesCoverTheirSeamTogether",
         screen,
         screen,
         {{{Box(900, 500, 1000, 600)}, false, false, true},
          {{Box(-10, -10, 960, 1090), Box(960, -10, 1930, 1090)}, true}},
         true},
        {"NothingOffTheScreenOrOutsideItsViewIsDrawn",
         {0, 0, 2340, 1080},
         {210, 0, 2130, 1080},
         {{{Box(-300, 100, -100, 200)}, false, false, true},
          {{Box(20, 100, 180, 200)}, false, true, true},
          {{Box(20, 300, 180, 400)}}}},
    };
    for (const CoverCase& c : cases) {
        engine::CoverFinder finder;
        finder.Begin(c.output);
        for (std::size_t i = c.drawings.size(); i-- > 0;) {
            const Drawing& d = c.drawings[i];
            EXPECT_EQ(finder.Hidden(d.placements, d.opaque, d.clipped ? c.view : c.output),
                      d.hidden)
                << c.name << ", drawing " << i;
        }
        EXPECT_EQ(finder.CoversOutput(), c.coversOutput) << c.name;
    }
}

}  // namespace
