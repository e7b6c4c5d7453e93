#pragma once
// The running game: clocks, random numbers, preferences, trace and the world, plus the
// platform backends. One Engine is current at a time; game code reaches it through Get().
#include <cstdint>
#include <memory>

#include "engine/Audio.h"
#include "engine/Fonts.h"
#include "engine/Input.h"
#include "engine/Pictures.h"
#include "engine/Preferences.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Trace.h"
#include "engine/UI.h"
#include "engine/Video.h"
#include "engine/World.h"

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
    Fonts fonts;
    PictureLibrary pictures;
    /// nullptr while nothing is drawn (headless runs that take no screenshot). Outlives the
    /// sound: a device still opening on its own thread is waited for before the window goes
    /// and shuts SDL's video down.
    std::unique_ptr<VideoBackend> video;
    Audio audio;
    World world;
    std::unique_ptr<Physics> physics;

    /// Runs one whole frame of `realDeltaTime` seconds (see World.h for the order).
    void Frame(float realDeltaTime);

    /// Opens the window, then the sound device. The device opens on a thread of its own, so
    /// that a slow one never holds back the first frame; without one the game runs silently.
    /// False (after printing why) when no window opens.
    bool OpenWindow(const VideoOptions& options);

  private:
    /// Passes the input's focus-lost reports on to the components.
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
