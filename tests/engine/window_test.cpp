// Real SDL windows (the offscreen driver stands in for a display): touches pushed through SDL's
// own event queue must land on the button under the finger whatever the window's shape.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/sdl/SdlVideo.h"
#include "engine/ui/UI.h"
#include "tests/EngineFixture.h"

namespace {

using engine::Vec2;

struct WindowShape {
    const char* name;
    int width, height;
    // A second size the window is dragged to; 0 keeps it.
    int resizedWidth = 0, resizedHeight = 0;
    // Pixels a notch or rounded corners take at each edge.
    engine::SafePixels safe{};
};

std::string ShapeName(const testing::TestParamInfo<WindowShape>& info) {
    return info.param.name;
}

void UseOffscreenDisplay() {
    // The game opens no window on a fallback driver unless one is asked for by name.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    // Drawing in software keeps the system's graphics drivers, and their leaks, out of the
    // sanitizer build.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
}

// The newest window SDL knows of: the game's backend keeps its window to itself.
SDL_Window* NewestWindow() {
    SDL_Window* found = nullptr;
    for (Uint32 id = 1; id < 256; ++id)
        if (SDL_Window* w = SDL_GetWindowFromID(id)) found = w;
    return found;
}

// A failing case names itself rather than printing its bytes.
void PrintTo(const WindowShape& c, std::ostream* out) {
    *out << c.name;
}

class TouchOnWindow : public testing_support::EngineTest,
                      public testing::WithParamInterface<WindowShape> {
  protected:
    void SetUp() override {
        UseOffscreenDisplay();
        engine::VideoOptions options;
        options.width = GetParam().width;
        options.height = GetParam().height;
        options.safeArea = GetParam().safe;
        engine.OpenDisplay(options);
        ASSERT_TRUE(engine.video) << "no offscreen window";
        window = NewestWindow();
        ASSERT_NE(window, nullptr);

        auto& canvas = world().CreateObject("canvas");
        canvas.AddComponent<engine::Canvas>();
        canvas.AddComponent<engine::RectTransform>().Fill();
        // Small targets near opposite corners, like the settings gear and a close button, where
        // a letterbox counted twice misses by the most.
        for (const Target& t : targets) {
            auto& object = world().CreateObject(t.name, &canvas);
            object.AddComponent<engine::RectTransform>().At({0, 0}, t.centre - Vec2{48, 48},
                                                            {96, 96});
            object.AddComponent<engine::Image>();
            object.AddComponent<engine::Button>().onPress = [this, name = t.name] {
                pressed = name;
            };
        }
    }
    void TearDown() override {
        engine.events.reset();
        engine.video.reset();
        engine::SetSafeInsets({});
    }

    // The window fraction of a canvas point, from the letterbox of a width x height window
    // whose safe area leaves `safe` at each edge.
    static Vec2 WindowFraction(Vec2 canvas, int width, int height, engine::SafePixels safe = {}) {
        const float w = static_cast<float>(width), h = static_cast<float>(height);
        const float sw = w - static_cast<float>(safe.left + safe.right);
        const float sh = h - static_cast<float>(safe.top + safe.bottom);
        const float viewW = std::min(sw, sh * 16 / 9), viewH = viewW * 9 / 16;
        return {
            (static_cast<float>(safe.left) + (sw - viewW) / 2 + canvas.x / 1920 * viewW) / w,
            (static_cast<float>(safe.top) + (sh - viewH) / 2 + (1 - canvas.y / 1080) * viewH) / h};
    }

    void PushFinger(Uint32 type, SDL_FingerID finger, Vec2 at) {
        SDL_Event event{};
        event.type = type;
        event.tfinger.touchId = 1;
        event.tfinger.fingerId = finger;
        event.tfinger.x = at.x;
        event.tfinger.y = at.y;
        event.tfinger.pressure = 1;
        event.tfinger.windowID = SDL_GetWindowID(window);
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }

    // A finger tapped on each target in turn presses that target and no other.
    void TapEveryTarget(int width, int height) {
        SDL_FingerID finger = 10;
        for (const Target& t : targets) {
            pressed.clear();
            const Vec2 at = WindowFraction(t.centre, width, height, GetParam().safe);
            PushFinger(SDL_FINGERDOWN, ++finger, at);
            ASSERT_TRUE(engine.events->Pump(engine.input));
            Frames(1);
            EXPECT_EQ(pressed, t.name) << "finger at " << at.x << ", " << at.y << " of a " << width
                                       << " x " << height << " window";
            PushFinger(SDL_FINGERUP, finger, at);
            ASSERT_TRUE(engine.events->Pump(engine.input));
            Frames(1);
        }
    }

    struct Target {
        const char* name;
        Vec2 centre;
    };
    const Target targets[3] = {
        {"TopLeft", {140, 980}}, {"Centre", {960, 540}}, {"BottomRight", {1800, 100}}};
    SDL_Window* window = nullptr;
    std::string pressed;
};

TEST_P(TouchOnWindow, LandsOnTheButtonUnderTheFinger) {
    const WindowShape shape = GetParam();
    // A drawn frame leaves the renderer set up as the game draws.
    Frames(1);
    TapEveryTarget(shape.width, shape.height);
    if (shape.resizedWidth == 0) return;

    SDL_SetWindowSize(window, shape.resizedWidth, shape.resizedHeight);
    ASSERT_TRUE(engine.events->Pump(engine.input));
    Frames(1);
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    ASSERT_EQ(w, shape.resizedWidth);
    ASSERT_EQ(h, shape.resizedHeight);
    const engine::SafePixels safe = shape.safe;
    EXPECT_EQ(engine.video->viewWidth(),
              std::lround(std::min(static_cast<double>(w - safe.left - safe.right),
                                   (h - safe.top - safe.bottom) * 16 / 9.0)));
    TapEveryTarget(w, h);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, TouchOnWindow,
    testing::Values(
        WindowShape{"Wide915x412", 915, 412}, WindowShape{"Square1024x768", 1024, 768},
        WindowShape{"Portrait540x960", 540, 960},
        WindowShape{"Exact1280x720ResizedTo800x800", 1280, 720, 800, 800},
        WindowShape{"Portrait540x960ResizedTo1200x500", 540, 960, 1200, 500},
        WindowShape{"NotchedPhone1266x585", 1266, 585, 0, 0, {70, 0, 70, 32}},
        WindowShape{"NotchOnTheLeft915x412ResizedTo1200x500", 915, 412, 1200, 500, {60, 0, 0, 20}}),
    ShapeName);

}  // namespace

namespace {

TEST(WindowSize, LargestSixteenByNineThatFits) {
    struct Case {
        engine::PixelSize available, expected;
    };
    const Case cases[] = {
        {{1280, 720}, {1280, 720}},   {{1024, 768}, {1024, 576}}, {{1080, 1920}, {1080, 607}},
        {{1920, 1050}, {1866, 1049}}, {{3000, 200}, {355, 199}},  {{0, 0}, {0, 0}},
        {{-5, 100}, {0, 0}},
    };
    for (const Case& c : cases) {
        const engine::PixelSize got = engine::LargestDesignSize(c.available);
        EXPECT_EQ(got, c.expected) << c.available.width << " x " << c.available.height << " gave "
                                   << got.width << " x " << got.height;
        EXPECT_LE(got.width, std::max(c.available.width, 0));
        EXPECT_LE(got.height, std::max(c.available.height, 0));
    }
}

class WindowOnDisplay : public testing_support::EngineTest {
  protected:
    void SetUp() override { UseOffscreenDisplay(); }
    void TearDown() override {
        engine.events.reset();
        engine.video.reset();
    }
};

TEST_F(WindowOnDisplay, OpensAtTheLargestSixteenByNineOfTheUsableArea) {
    engine.OpenDisplay({});
    ASSERT_TRUE(engine.video);
    SDL_Rect usable{};
    ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0) << SDL_GetError();
    SDL_Window* window = NewestWindow();
    ASSERT_NE(window, nullptr);
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    EXPECT_EQ((engine::PixelSize{w, h}), engine::LargestDesignSize({usable.w, usable.h}));
    Frames(1);
    EXPECT_EQ(engine.video->viewWidth(), w);
}

// The first frame shows without waiting for SDL's game controllers; they start with the events
// of the frame after it.
TEST_F(WindowOnDisplay, GameControllersStartOnceTheFirstFrameIsShown) {
    const bool wasStarted = SDL_WasInit(SDL_INIT_GAMECONTROLLER) != 0;
    engine.OpenDisplay({});
    ASSERT_TRUE(engine.video);
    ASSERT_TRUE(engine.events->Pump(engine.input));
    Frames(1);
    if (!wasStarted) {
        EXPECT_EQ(SDL_WasInit(SDL_INIT_GAMECONTROLLER), 0u);
    }
    ASSERT_TRUE(engine.events->Pump(engine.input));
    EXPECT_NE(SDL_WasInit(SDL_INIT_GAMECONTROLLER), 0u);
}

TEST_F(WindowOnDisplay, LosingFocusOrGoingToTheBackgroundIsReportedOncePerAbsence) {
    engine.OpenDisplay({});
    ASSERT_TRUE(engine.video);
    SDL_Window* window = NewestWindow();
    ASSERT_NE(window, nullptr);
    const auto push = [window](Uint32 type, Uint8 windowEvent) {
        SDL_Event event{};
        event.type = type;
        event.window.windowID = SDL_GetWindowID(window);
        event.window.event = windowEvent;
        SDL_PushEvent(&event);
    };
    // Opening hides and shows the window again: nothing to report.
    ASSERT_TRUE(engine.events->Pump(engine.input));
    Frames(1);
    EXPECT_EQ(Events("focus"), std::vector<std::string>{});
    // Focus lost and minimised come together: one report.
    push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST);
    push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED);
    ASSERT_TRUE(engine.events->Pump(engine.input));
    Frames(1);
    EXPECT_EQ(Events("focus"), (std::vector<std::string>{"focus lost"}));
    // Back again, then the app is sent to the background: a second report.
    push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_GAINED);
    ASSERT_TRUE(engine.events->Pump(engine.input));
    push(SDL_APP_WILLENTERBACKGROUND, 0);
    ASSERT_TRUE(engine.events->Pump(engine.input));
    Frames(1);
    EXPECT_EQ(Events("focus").size(), 2u);
    // Shown again, then hidden, as a browser tab is.
    push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_SHOWN);
    ASSERT_TRUE(engine.events->Pump(engine.input));
    push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_HIDDEN);
    ASSERT_TRUE(engine.events->Pump(engine.input));
    Frames(1);
    EXPECT_EQ(Events("focus").size(), 3u);
}

// The game's own start-up and shut-down: the sound device opens on a thread of its own while the
// window shows its first frames, or while it closes again at once. The ThreadSanitizer build
// runs this to see that SDL is never set up or shut down on both threads at once.
struct Closing {
    const char* name;
    int frames;  // shown before the window closes
};

class WindowWithSound : public testing_support::EngineTest,
                        public testing::WithParamInterface<Closing> {
  protected:
    void SetUp() override {
        UseOffscreenDisplay();
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
};

TEST_P(WindowWithSound, OpensWhileTheSoundDeviceOpensBesideIt) {
    const auto& clip =
        engine.audio.clips.Add("tone", [] { return std::vector<float>(4410, 0.1f); });
    (void)clip.samples();
    ASSERT_TRUE(engine.OpenWindow({}));
    const int voice = engine.audio.backend().Play(clip, 1, 1, true);
    for (int frame = 0; frame < GetParam().frames; ++frame) {
        ASSERT_TRUE(engine.events->Pump(engine.input));
        Frames(1);
    }
    EXPECT_GT(engine.video->viewWidth(), 0);
    EXPECT_TRUE(engine.audio.backend().IsPlaying(voice));
    EXPECT_EQ(Events("log audio"), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Runs, WindowWithSound,
                         testing::Values(Closing{"ClosedAtOnce", 0},
                                         Closing{"AfterThreeFrames", 3}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
