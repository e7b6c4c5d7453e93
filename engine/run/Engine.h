#pragma once
// The running game: clocks, random numbers, preferences, trace and the world, plus the
// platform backends. One Engine is current at a time; game code reaches it through Get().
// The engine's own parts never do: the world hands them the services they need.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/draw/Camera.h"
#include "engine/draw/Pictures.h"
#include "engine/platform/headless/HeadlessAudio.h"
#include "engine/platform/sdl/SdlFonts.h"
#include "engine/platform/sdl/SdlVideo.h"
#include "engine/run/Preferences.h"
#include "engine/sound/Audio.h"
#include "engine/ui/Haptics.h"
#include "engine/ui/Input.h"
#include "engine/ui/UI.h"

namespace engine {

class Physics;

struct EngineConfig {
    std::uint64_t seed = 0;
    bool logToStderr = true;
};

class Engine {
  public:
    explicit Engine(const EngineConfig& config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Get();
    static bool HasCurrent();

    Time time;
    Random random;
    Preferences prefs;
    Trace trace;
    bool logToStderr = true;
    /// Cosmetic draws (particles) use their own stream, derived from the seed, so that they
    /// never shift the game's draws.
    Random visualRandom;
    Input input;
    UISystem ui;
    Haptics haptics{trace};
    SdlFonts fonts;
    PictureLibrary pictures;
    /// nullptr while nothing is drawn (headless runs that take no screenshot). Outlives the
    /// sound: a device still opening on its own thread is waited for before the window goes
    /// and shuts SDL's video down.
    std::unique_ptr<VideoBackend> video;
    /// The window's events; nullptr without a window.
    std::unique_ptr<InputBackend> events;
    Audio audio;
    World world;
    std::unique_ptr<Physics> physics;
    /// The pictures each scene shows, by scene index, declared with the scenes: a window makes
    /// and uploads them while the scene before fades out. A scene without a list is built in a
    /// scratch engine to learn its pictures.
    std::map<int, std::vector<std::string>> scenePictures;
    /// The sounds each scene's players can play, the same way: a window makes them while the
    /// scene before fades out, and a scene without a list has every sound made.
    std::map<int, std::vector<std::string>> sceneSounds;
    /// The scene the game chose to start in at set-up (a series draws its first game), over the
    /// command line's.
    std::optional<int> startScene;

    /// Runs one whole frame of `realDeltaTime` seconds (see World.h for the order).
    void Frame(float realDeltaTime);

    /// Opens a window (or an offscreen surface) to draw into, with the window's events;
    /// false (after printing why) when no display opens.
    bool OpenDisplay(const VideoOptions& options);
    /// Opens the window and its events, then the sound device. The device opens on a thread of its
    /// own, so that a slow one never holds back the first frame; without one the game runs
    /// silently. False (after printing why) when no window opens.
    bool OpenWindow(const VideoOptions& options);

  private:
    /// The view of whatever video is set, so that cameras measure the screen shown.
    class VideoScreen : public Screen {
      public:
        explicit VideoScreen(const Engine& engine) : engine_(engine) {}
        int viewWidth() const override;
        int viewHeight() const override;

      private:
        const Engine& engine_;
    };
    VideoScreen screen_{*this};
    LogRoute previousLog_;

    /// Passes the input's focus-lost reports, and pads removed, on to the components.
    class FocusWatch : public InputSink {
      public:
        explicit FocusWatch(Engine& engine) : engine_(engine) {}
        void HandleInput(const InputEvent& event) override;

      private:
        Engine& engine_;
    };
    FocusWatch focusWatch_{*this};
    Engine* previous_;
};

}  // namespace engine
