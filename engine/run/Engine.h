#pragma once
// The running game: clocks, random numbers, preferences, trace and the world, plus the
// platform backends. One Engine is current at a time; game code reaches it through Get().
#include <cstdint>
#include <memory>

#include "engine/sound/Audio.h"
#include "engine/ui/Fonts.h"
#include "engine/ui/Input.h"
#include "engine/draw/Pictures.h"
#include "engine/run/Preferences.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/ui/UI.h"
#include "engine/ui/Video.h"
#include "engine/core/World.h"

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
    Audio audio;
    /// nullptr while nothing is drawn (headless runs that take no screenshot).
    std::unique_ptr<VideoBackend> video;
    World world;
    std::unique_ptr<Physics> physics;

    /// Runs one whole frame of `realDeltaTime` seconds (see World.h for the order).
    void Frame(float realDeltaTime);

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
