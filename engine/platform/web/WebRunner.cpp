// The browser's main loop: the page calls one frame per animation frame, there are no threads,
// and the command line comes from the query string (see web/glue.js). Native builds use
// run/Runner.cpp instead; both set up through a Session and count frames with its FrameClock.
#ifdef __EMSCRIPTEN__

#include <SDL.h>
#include <emscripten.h>

#include <algorithm>
#include <iostream>
#include <optional>

#include "engine/platform/sdl/SdlAudio.h"
#include "engine/platform/sdl/SdlVideo.h"
#include "engine/run/Engine.h"
#include "engine/run/Runner.h"
#include "engine/run/Session.h"

namespace engine {

namespace {

struct WebGame {
    Session session;
    GameSetup setup;
    std::optional<FrameClock> clock;
    std::uint64_t frame = 0;
    bool started = false;
};

// Without worker threads every picture and sound is made here, once, while the page still
// shows its loading picture.
void Start(WebGame& game) {
    Engine& engine = *game.session.engine;
    engine.audio.clips.ForEach([](const AudioClip& clip) { (void)clip.samples(); });
    engine.pictures.ForEach([](const Picture& picture) { picture.Prepare(); });
    engine.OpenDisplay(VideoOptions{});
    if (auto audio = MakeSdlAudio()) engine.audio.SetBackend(std::move(audio));
    engine.world.LoadScene(game.session.options.scene);
    game.clock->Restart();
}

void Step(void* arg) {
    WebGame& game = *static_cast<WebGame*>(arg);
    // The first call only lets the browser paint the loading picture before the long start-up.
    if (!game.started) {
        game.started = true;
        return;
    }
    Engine& engine = *game.session.engine;
    const Options& options = game.session.options;
    if (!engine.video) {
        Start(game);
        if (!engine.video) {
            emscripten_cancel_main_loop();
            return;
        }
    }
    if (!engine.events->Pump(engine.input) || (options.frames && game.frame >= *options.frames)) {
        emscripten_cancel_main_loop();
        std::cout.flush();
        return;
    }
    game.session.FeedScript(game.frame);
    engine.Frame(game.clock->Next(true));
    if (game.frame == 0)
        EM_ASM({
            if (Module.onGameFrame) Module.onGameFrame();
        });
    ++game.frame;
}

WebGame* current = nullptr;

// A refused command line ends the program for real, so the page hears of it (Module.onExit)
// and says the game could not start; a plain return from main would leave the page waiting.
int Refuse(int status) {
    std::cerr.flush();
    emscripten_force_exit(status);
    return status;
}

}  // namespace

int RunGame(int argc, char** argv, const GameSetup& setup) {
    auto game = std::make_unique<WebGame>();
    Session& session = game->session;
    const Options& options = session.options;
    if (const std::optional<int> status = session.ReadCommandLine(argc, argv))
        return *status == 0 ? 0 : Refuse(*status);
    if (options.headless || options.screenshotFile || options.fullscreen) {
        std::cerr << "halves: --headless, --screenshot and --fullscreen are not available in the "
                     "browser\n";
        return Refuse(2);
    }
    if (!session.ReadScript()) return Refuse(2);
    game->clock.emplace(options.fps);
    if (!session.SetUp(setup, static_cast<std::uint64_t>(emscripten_get_now() * 1000.0)))
        return Refuse(2);
    // The game lives as long as the page: the main loop never returns here.
    current = game.release();
    emscripten_set_main_loop_arg(Step, current, 0, 1);
    return 0;
}

}  // namespace engine

/// The page tells the game it was hidden or shown again; a hidden page counts as a window that
/// lost the focus, so a running game pauses as it would on the desktop.
extern "C" EMSCRIPTEN_KEEPALIVE void HalvesPageVisible(int visible) {
    SDL_Window* window = SDL_GetWindowFromID(1);
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = window ? SDL_GetWindowID(window) : 0;
    event.window.event = visible ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&event);
}

#endif
