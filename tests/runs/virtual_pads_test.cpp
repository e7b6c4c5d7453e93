// Two of SDL's virtual game controllers play a shoot-out through the window's real event path:
// SDL's controller events, the pads' seats, the players' halves, the pause a lost pad opens and
// the rumble of the pulses.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/platform/sdl/SdlVideo.h"
#include "engine/run/CommandLine.h"
#include "engine/run/Engine.h"
#include "scenes/Scenes.h"
#include "shell/Scene.h"

namespace {

struct Rumbles {
    int count = 0;
};

int SDLCALL CountRumble(void* userdata, Uint16 low, Uint16 high) {
    if (low > 0 || high > 0) ++static_cast<Rumbles*>(userdata)->count;
    return 0;
}

// A virtual pad with every button and axis of a game controller, so that SDL maps it as one.
class VirtualPad {
  public:
    VirtualPad() {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1;
        desc.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1;
        desc.name = "Test pad";
        desc.userdata = &rumbles;
        desc.Rumble = CountRumble;
        const int index = SDL_JoystickAttachVirtualEx(&desc);
        if (index < 0) return;
        id = SDL_JoystickGetDeviceInstanceID(index);
        joystick = SDL_JoystickOpen(index);
        SetTrigger(false);
    }
    ~VirtualPad() { Detach(); }
    // SDL passes a rumble on to the pad only when its strength changes: a pulse like the one
    // still running would go uncounted, and whether it still runs depends on the wall clock.
    // Stopped after every frame, each pulse reaches the pad.
    void StopRumble() {
        if (joystick) SDL_JoystickRumble(joystick, 0, 0, 0);
    }
    void Set(SDL_GameControllerButton button, bool down) {
        SDL_JoystickSetVirtualButton(joystick, button, down ? 1 : 0);
    }
    // SDL maps the axis's whole range onto the trigger's travel: its rest is the lowest value.
    void SetTrigger(bool down) {
        SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT,
                                   down ? SDL_JOYSTICK_AXIS_MAX : SDL_JOYSTICK_AXIS_MIN);
    }
    void Detach() {
        if (!joystick) return;
        SDL_JoystickClose(joystick);
        joystick = nullptr;
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
            if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
    }
    bool attached() const { return joystick != nullptr; }

    SDL_JoystickID id = -1;
    SDL_Joystick* joystick = nullptr;
    Rumbles rumbles;
};

int Count(const std::vector<std::string>& lines, const std::string& text) {
    int count = 0;
    for (const std::string& line : lines)
        count += line.find(text) != std::string::npos;
    return count;
}

long FirstFrameOf(const std::vector<std::string>& lines, const std::string& text, long after) {
    for (const std::string& line : lines)
        if (line.find(text) != std::string::npos) {
            const long frame = std::atol(line.c_str());
            if (frame > after) return frame;
        }
    return -1;
}

TEST(VirtualPads, TwoPadsPlayAShootOutThroughSdlWithOnePulledOutAndBack) {
    // The game opens no window on a fallback driver unless one is asked for by name.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // An offscreen window never has the keyboard's focus, which SDL otherwise asks of a window
    // before it hands it a pad's events.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");

    engine::EngineConfig config;
    config.seed = 4;
    config.logToStderr = false;
    engine::Engine engine(config);
    engine.trace.SetRecording(true);
    engine::Options options;
    scenes::RegisterAll(engine, options);
    engine::VideoOptions video;
    video.width = 480;
    video.height = 270;
    ASSERT_TRUE(engine.OpenDisplay(video)) << "no offscreen window";
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0) << SDL_GetError();
    {
        VirtualPad left, right;
        ASSERT_TRUE(left.attached()) << SDL_GetError();
        ASSERT_TRUE(right.attached()) << SDL_GetError();
        std::unique_ptr<VirtualPad> again;
        engine.world.LoadScene(shell::Index(shell::Scene::Shootout));

        // Thirty frames a second.
        const long pulled = 800, resumed = 850, back = 900;
        for (long frame = 0; frame < 6000; ++frame) {
            VirtualPad& rightPad = again ? *again : right;
            // The help panel's button: the first press shows the focus, the second presses it.
            if (frame == 90 || frame == 100) right.Set(SDL_CONTROLLER_BUTTON_A, true);
            if (frame == 92 || frame == 102) right.Set(SDL_CONTROLLER_BUTTON_A, false);
            const bool playing = frame > 150 && (frame < pulled - 30 || frame > back + 20);
            if (playing && frame % 20 == 0) left.Set(SDL_CONTROLLER_BUTTON_X, true);
            if (frame % 20 == 2) left.Set(SDL_CONTROLLER_BUTTON_X, false);
            if (playing && frame % 20 == 9) rightPad.SetTrigger(true);
            if (frame % 20 == 11 && rightPad.attached()) rightPad.SetTrigger(false);
            if (frame == pulled - 5) right.SetTrigger(true);
            if (frame == pulled) right.Detach();
            if (frame == resumed) left.Set(SDL_CONTROLLER_BUTTON_A, true);
            if (frame == resumed + 2) left.Set(SDL_CONTROLLER_BUTTON_A, false);
            if (frame == back) again = std::make_unique<VirtualPad>();
            ASSERT_TRUE(engine.events->Pump(engine.input));
            engine.Frame(1.0f / 30);
            left.StopRumble();
            rightPad.StopRumble();
            if (frame == pulled + 2) {
                engine::GameObject* half = engine.world.Find("RightTouchArea");
                ASSERT_NE(half, nullptr);
                EXPECT_FALSE(half->GetComponent<engine::Button>()->held())
                    << "the half of a pad pulled out with its trigger down reads released";
            }
            if (Count(engine.trace.lines(), " winner ") > 0) break;
        }
        const std::vector<std::string>& lines = engine.trace.lines();
        EXPECT_EQ(Count(lines, " pad left connected"), 1);
        EXPECT_EQ(Count(lines, " pad right connected"), 2);
        EXPECT_GT(Count(lines, " shot left "), 3);
        EXPECT_GT(Count(lines, " shot right "), 3);
        const long removed = FirstFrameOf(lines, " pad right removed", 0);
        EXPECT_GT(removed, pulled - 3);
        EXPECT_EQ(FirstFrameOf(lines, " pause on", removed - 1), removed);
        EXPECT_GT(FirstFrameOf(lines, " pause off", removed), resumed);
        EXPECT_GT(FirstFrameOf(lines, " shot right ", back), back) << "the pad back plays again";
        EXPECT_EQ(Count(lines, " winner "), 1);
        // Each pulse for a side rumbles that side's pad, and only that one.
        EXPECT_GT(Count(lines, " pulse left "), 1);
        EXPECT_EQ(left.rumbles.count, Count(lines, " pulse left "));
        EXPECT_EQ(right.rumbles.count + again->rumbles.count, Count(lines, " pulse right "));
        again.reset();
    }
    engine.events.reset();
    engine.video.reset();
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
}

}  // namespace
