#include "engine/run/Session.h"

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <string>

#include "engine/platform/sdl/SdlClock.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {

FrameClock::FrameClock(int fps)
    : frameTime_(1.0f / static_cast<float>(fps)), ticksPerSecond_(SdlTicksPerSecond()) {
    Restart();
}

void FrameClock::Restart() {
    lastTicks_ = SdlTicks();
}

float FrameClock::Next(bool measured) {
    float dt = frameTime_;
    if (measured) {
        const std::uint64_t now = SdlTicks();
        if (frame_ > 0)
            dt = std::clamp(
                static_cast<float>(static_cast<double>(now - lastTicks_) / ticksPerSecond_), 0.0f,
                0.25f);
        lastTicks_ = now;
    }
    ++frame_;
    return dt;
}

double FrameClock::SinceFrameStart() const {
    return static_cast<double>(SdlTicks() - lastTicks_) / ticksPerSecond_;
}

std::optional<int> Session::ReadCommandLine(int argc, char** argv) {
    return engine::ReadCommandLine(argc, argv, options);
}

bool Session::ReadScript() {
    return !options.inputFile || ReadInputScript(*options.inputFile, script_);
}

bool Session::SetUp(const GameSetup& setup, std::uint64_t clockSeed) {
#if defined(__GLIBC__)
    // glibc gives each thread an arena of its own, and what the picture and sound workers free
    // stays in theirs: two arenas share that room (some 6 MB less at the menu's peak).
    mallopt(M_ARENA_MAX, 2);
#endif
    EngineConfig config;
    config.seed = options.seed.value_or(clockSeed);
    engine = std::make_unique<Engine>(config);
    if (options.trace) engine->trace.SetOutput(&std::cout);
    engine->trace.Event("seed", std::to_string(config.seed));
    // Read once the trace is there, so that what the file's reading says reaches it too.
    engine->prefs = Preferences(options.prefsFile ? std::filesystem::path(*options.prefsFile)
                                                  : Preferences::DefaultFile());
    setup(*engine, options);
    if (!engine->world.HasScene(engine->startScene.value_or(options.scene))) {
        std::cerr << "halves: there is no scene " << options.scene << "\n";
        return false;
    }
    return true;
}

void Session::FeedScript(std::uint64_t frame) {
    while (next_ < script_.size() && script_[next_].frame <= frame)
        engine->input.Push(script_[next_++].event);
}

}  // namespace engine
