// The desktop's main loop; the browser's is platform/web/WebRunner.cpp. Both set up through a
// Session and count frames with its FrameClock.
#ifndef __EMSCRIPTEN__

#include "engine/run/Runner.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <iostream>
#include <memory>
#include <optional>

#include "engine/platform/headless/NullVideo.h"
#include "engine/platform/posix/StopSignals.h"
#include "engine/platform/sdl/SdlClock.h"
#include "engine/platform/sdl/SdlVideo.h"
#include "engine/run/Engine.h"
#include "engine/run/Prewarm.h"
#include "engine/run/Session.h"

namespace engine {

namespace {

VideoOptions VideoAsAsked(const Options& options) {
    VideoOptions video;
    video.width = options.width;
    video.height = options.height;
    video.safeArea = {options.safeLeft, options.safeTop, options.safeRight, options.safeBottom};
    return video;
}

}  // namespace

int RunGame(int argc, char** argv, const GameSetup& setup) {
    // Outlives the engine: SDL shuts down only after every backend has let go of it.
    SdlShutdown sdlShutdown;
    Session session;
    const Options& options = session.options;
    if (const std::optional<int> status = session.ReadCommandLine(argc, argv)) return *status;
    if (!session.ReadScript()) return 2;

    CatchStopSignals();
    if (!session.SetUp(setup, static_cast<std::uint64_t>(
                                  std::chrono::system_clock::now().time_since_epoch().count())))
        return 2;
    Engine& engine = *session.engine;
    const bool windowed = !options.headless;
    // Pictures and sounds are made on worker threads: for a screenshot all of them while the
    // window opens. In a window, the pictures the first scene shows while the window opens,
    // its sounds once its first frame is shown, and each later scene's pictures and sounds
    // while the one before fades out (uploaded a few a frame meanwhile); a picture is made only for
    // the scenes that use it, or once a frame first leaves it out.
    std::optional<Prewarmer> prewarm, firstScene;
    // A series begins straight in its first game.
    const int firstIndex = engine.startScene.value_or(options.scene);
    PicturesAhead ahead(setup, options, firstIndex);
    if (windowed) {
        // Pictures made while the window opens are made for its size.
        VideoOptions video = VideoAsAsked(options);
        video.fullscreen = options.fullscreen;
        SetPictureScreenScale(SdlScreenScaleAhead(video));
    }
    if (options.screenshotFile) {
        prewarm.emplace(engine.pictures, engine.audio.clips);
    } else if (windowed) {
        engine.world.LoadScene(firstIndex);
        firstScene.emplace(Prewarmer::Shown(engine.world));
    }
    if (windowed) {
        VideoOptions video = VideoAsAsked(options);
        video.fullscreen = options.fullscreen;
        // The workers make every picture; a screenshot must show them all.
        video.waitForPictures = !options.screenshotFile;
        if (!engine.OpenWindow(video)) return 1;
    } else {
        const int width = options.width > 0 ? options.width : Screen::kDesignWidth;
        const int height = options.height > 0 ? options.height : Screen::kDesignHeight;
        if (options.width > 0 || options.safeLeft || options.safeTop || options.safeRight ||
            options.safeBottom)
            engine.video = std::make_unique<NullVideo>(
                width, height,
                PixelBox{options.safeLeft, options.safeTop,
                         width - options.safeLeft - options.safeRight,
                         height - options.safeTop - options.safeBottom});
        else
            engine.video = std::make_unique<NullVideo>();
        engine.events = std::make_unique<NoDevices>();
    }
    if (engine.world.activeSceneIndex() != firstIndex) engine.world.LoadScene(firstIndex);

    FrameClock clock(options.fps);
    // A headless frame lasts exactly 1/fps, however long; only measured frames are clamped.
    if (!windowed)
        engine.time.maximumDeltaTime = std::max(engine.time.maximumDeltaTime, clock.frameTime());
    const std::uint64_t shotFrame = options.screenshotFrame.value_or(1);
    for (std::uint64_t frame = 0; !options.frames || frame < *options.frames; ++frame) {
        if (!engine.events->Pump(engine.input)) break;
        if (const int stopSignal = CaughtStopSignal()) {
            Log(stopSignal == SIGINT ? "stopped by SIGINT" : "stopped by SIGTERM");
            break;
        }
        session.FeedScript(frame);
        const bool shoot = options.screenshotFile && frame == shotFrame;
        // Headless runs draw only the frame they save.
        if (shoot && !windowed) {
            VideoOptions offscreen = VideoAsAsked(options);
            offscreen.window = false;
            engine.video = MakeSdlVideo(offscreen);
            if (!engine.video) return 1;
        }

        engine.Frame(clock.Next(windowed));
        if (windowed && !prewarm)
            prewarm.emplace(std::vector<const Picture*>{},
                            Prewarmer::SceneSounds(engine, engine.world.activeSceneIndex()));
        if (windowed) ahead.AfterFrame(engine);

        if (shoot) {
            if (!engine.video->SaveScreenshot(*options.screenshotFile)) {
                std::cerr << "halves: cannot write screenshot '" << *options.screenshotFile
                          << "'\n";
                return 1;
            }
            break;
        }
        if (!engine.video->pacesFrames()) {
            const double left = clock.frameTime() - clock.SinceFrameStart();
            if (left > 0.001) SdlSleep(static_cast<std::uint32_t>(left * 1000));
        }
    }
    std::cout.flush();
    return 0;
}

}  // namespace engine

#endif  // __EMSCRIPTEN__
