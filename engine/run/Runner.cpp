// The desktop's main loop; the browser's is WebRunner.cpp.
#ifndef __EMSCRIPTEN__

#include "engine/run/Runner.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <iostream>
#include <optional>

#include "engine/platform/posix/StopSignals.h"
#include "engine/platform/sdl/SdlAudio.h"
#include "engine/platform/sdl/SdlClock.h"
#include "engine/platform/sdl/SdlVideo.h"
#include "engine/run/Engine.h"
#include "engine/run/Prewarm.h"

namespace engine {

int RunGame(int argc, char** argv, const GameSetup& setup) {
    Options options;
    if (const std::optional<int> status = ReadCommandLine(argc, argv, options)) return *status;
    std::vector<ScriptedInput> script;
    if (options.inputFile && !ReadInputScript(*options.inputFile, script)) return 2;

    EngineConfig config;
    config.seed = options.seed.value_or(
        static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
    // Outlives the engine: SDL shuts down only after every backend has let go of it.
    SdlShutdown sdlShutdown;
    Engine engine(config);
    if (options.trace) engine.trace.SetOutput(&std::cout);
    engine.trace.Event("seed", std::to_string(config.seed));
    // Read once the trace is there, so that what the file's reading says reaches it too.
    engine.prefs = Preferences(options.prefsFile ? std::filesystem::path(*options.prefsFile)
                                                 : Preferences::DefaultFile());
    CatchStopSignals();

    setup(engine, options);
    if (!engine.world.HasScene(options.scene)) {
        std::cerr << "halves: there is no scene " << options.scene << "\n";
        return 2;
    }
    const bool windowed = !options.headless;
    // Pictures and sounds are made on worker threads while the window opens.
    std::optional<Prewarmer> prewarm;
    if (windowed || options.screenshotFile) prewarm.emplace(engine.pictures, engine.audio.clips);
    if (windowed) {
        // The sound device opens beside the window, and the game runs silently without one.
        if (auto audio = MakeSdlAudio()) engine.audio.SetBackend(std::move(audio));
        VideoOptions video;
        video.fullscreen = options.fullscreen;
        // The workers make every picture; a screenshot must show them all.
        video.waitForPictures = !options.screenshotFile;
        if (!engine.OpenDisplay(video)) return 1;
    }
    engine.world.LoadScene(options.scene);

    const float frameTime = 1.0f / static_cast<float>(options.fps);
    // A headless frame lasts exactly 1/fps, however long; only measured frames are clamped.
    if (!windowed) engine.time.maximumDeltaTime = std::max(engine.time.maximumDeltaTime, frameTime);
    const std::uint64_t shotFrame = options.screenshotFrame.value_or(1);
    const double ticksPerSecond = SdlTicksPerSecond();
    std::uint64_t lastTicks = SdlTicks();
    std::size_t next = 0;
    for (std::uint64_t frame = 0; !options.frames || frame < *options.frames; ++frame) {
        if (windowed && !engine.events->Pump(engine.input)) break;
        if (const int stopSignal = CaughtStopSignal()) {
            Log(stopSignal == SIGINT ? "stopped by SIGINT" : "stopped by SIGTERM");
            break;
        }
        while (next < script.size() && script[next].frame <= frame)
            engine.input.Push(script[next++].event);
        const bool shoot = options.screenshotFile && frame == shotFrame;
        // Headless runs draw only the frame they save.
        if (shoot && !windowed) {
            VideoOptions offscreen;
            offscreen.window = false;
            engine.video = MakeSdlVideo(offscreen);
            if (!engine.video) return 1;
        }

        float dt = frameTime;
        if (windowed) {
            const std::uint64_t now = SdlTicks();
            // The first frame has no measured time yet; a stall counts as a quarter second.
            if (frame > 0)
                dt =
                    std::clamp(static_cast<float>((now - lastTicks) / ticksPerSecond), 0.0f, 0.25f);
            lastTicks = now;
        }
        engine.Frame(dt);

        if (shoot) {
            if (!engine.video->SaveScreenshot(*options.screenshotFile)) {
                std::cerr << "halves: cannot write screenshot '" << *options.screenshotFile
                          << "'\n";
                return 1;
            }
            break;
        }
        if (windowed && !engine.video->pacesFrames()) {
            const double spent = static_cast<double>(SdlTicks() - lastTicks) / ticksPerSecond;
            const double left = frameTime - spent;
            if (left > 0.001) SdlSleep(static_cast<std::uint32_t>(left * 1000));
        }
    }
    std::cout.flush();
    return 0;
}

}  // namespace engine

#endif  // __EMSCRIPTEN__
