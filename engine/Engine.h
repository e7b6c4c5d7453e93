#pragma once
// The running game: clocks, random numbers, preferences, trace and the world, plus the
// platform backends. One Engine is current at a time; game code reaches it through Get().
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

#include "engine/Input.h"
#include "engine/Preferences.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Trace.h"
#include "engine/World.h"

namespace engine {

class Platform;

struct EngineConfig {
    std::uint64_t seed = 0;
    /// Empty: preferences live in memory only.
    std::optional<std::filesystem::path> prefsFile;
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
    Input input;
    World world;

    /// Runs one whole frame of `realDeltaTime` seconds (see World.h for the order).
    void Frame(float realDeltaTime);

private:
    Engine* previous_;
};

}  // namespace engine
