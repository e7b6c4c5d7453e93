// The browser's main loop: the page calls one frame per animation frame, there are no threads,
// and the command line comes from the query string (see browser/glue.js and
// run/QueryString.h). Native builds use run/Runner.cpp instead; both set up through a Session
// and count frames with its FrameClock.
#ifdef __EMSCRIPTEN__

#include <SDL.h>
#include <emscripten.h>

#include <algorithm>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/draw/Letterbox.h"
#include "engine/platform/sdl/SdlAudio.h"
#include "engine/platform/sdl/SdlVideo.h"
#include "engine/platform/web/WebVibration.h"
#include "engine/run/Engine.h"
#include "engine/run/QueryString.h"
#include "engine/run/Runner.h"
#include "engine/run/Session.h"
#include "engine/ui/UI.h"

// The page keeps the screen awake while a game is played, not on the menu (scene 0).
EM_JS(void, TellScene, (int scene), {
    if (Module.onScene) Module.onScene(scene);
});

// Whether the browser has painted anything of the page yet, the loading picture being its first.
EM_JS(int, LoadingPainted, (), {
    var paints = self.performance && performance.getEntriesByName('first-contentful-paint');
    return paints && paints.length ? 1 : 0;
});

// Milliseconds of each part of the start-up frame, for the page to weigh.
EM_JS(void, TellStartUp, (double display, double sound, double scene, double frame),
      { Module.halvesStartUp = {display : display, sound : sound, scene : scene, frame : frame}; });

namespace engine {

namespace {

struct WebGame {
    Session session;
    GameSetup setup;
    std::optional<FrameClock> clock;
    std::uint64_t frame = 0;
    bool started = false;
    int toldScene = -1;
    // Pictures and sounds not yet made, made a few a frame after the first.
    std::vector<std::function<void()>> warmUp;
    std::size_t warmed = 0;
    // When each part of the start-up frame ended (emscripten_get_now()).
    double startBegan = 0, displayOpen = 0, soundOpen = 0, sceneBuilt = 0;
};

// A hidden page runs no frames, so its hide and its show would reach the game in the same
// frame and cancel out. What says the page is back waits for the frame after the one that
// reads the hide.
bool hideUnread = false;
std::vector<SDL_Event> heldBack;

int HoldBackReturn(void*, SDL_Event* event) {
    if (!hideUnread || event->type != SDL_WINDOWEVENT) return 1;
    switch (event->window.event) {
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            heldBack.push_back(*event);
            return 0;
        default:
            return 1;
    }
}

void ReleaseHeldBack() {
    hideUnread = false;
    for (SDL_Event& event : heldBack)
        SDL_PushEvent(&event);
    heldBack.clear();
}

// A command line that ends the program (refused, or --help), or a display that cannot open,
// ends it for real, so the page hears of it (Module.onExit) and shows what was said or that
// the game could not start; a plain return would leave the page waiting.
int EndHere(int status) {
    std::cout.flush();
    std::cerr.flush();
    emscripten_force_exit(status);
    return status;
}

// The menu's first frame shows six of its labels; the other 29, and the icons, panels and
// buttons of the panels parked beside the view, are made a few a frame after it.
constexpr std::size_t kMadeAheadPerFrame = 2;

// Without worker threads, a start on the menu makes only the pictures and sounds its first
// frame uses (each is made when first asked for), so the page shows the game sooner; the others
// are made a few a frame on the menu, before a player can reach them. A start straight into a
// game (or a series) makes them all first, as its frames have no time to spare.
void Start(WebGame& game) {
    Engine& engine = *game.session.engine;
    game.startBegan = emscripten_get_now();
    engine.audio.clips.ForEach(
        [&](const AudioClip& clip) { game.warmUp.push_back([&clip] { (void)clip.samples(); }); });
    engine.pictures.ForEach(
        [&](const Picture& picture) { game.warmUp.push_back([&picture] { picture.Prepare(); }); });
    // Known before the first scene is built: its settings show vibration only where there is.
    engine.haptics.supported = WebVibration::Available();
    if (engine.haptics.supported) engine.haptics.AddBackend(std::make_shared<WebVibration>());
    // The display sets the size pictures are made at: one made before it opens would be made at
    // full size.
    VideoOptions video;
    video.madeAheadPerFrame = kMadeAheadPerFrame;
    engine.OpenDisplay(video);
    game.displayOpen = emscripten_get_now();
    SDL_SetEventFilter(HoldBackReturn, nullptr);
    if (auto audio = MakeSdlAudio()) engine.audio.SetBackend(std::move(audio));
    game.soundOpen = emscripten_get_now();
    engine.world.LoadScene(engine.startScene.value_or(game.session.options.scene));
    game.sceneBuilt = emscripten_get_now();
    if (game.session.options.scene != 0 || game.session.options.party) {
        for (const auto& job : game.warmUp)
            job();
        game.warmUp.clear();
    }
    game.clock->Restart();
}

// Milliseconds of a frame that may go on making pictures and sounds after the first.
constexpr double kWarmUpMs = 6;

void Step(void* arg) {
    WebGame& game = *static_cast<WebGame*>(arg);
    // The first call only lets the browser paint the loading picture before the long start-up,
    // where it has not painted it yet (the page's script waited on the network).
    if (!game.started) {
        game.started = true;
        if (!LoadingPainted()) return;
    }
    const double began = emscripten_get_now();
    Engine& engine = *game.session.engine;
    const Options& options = game.session.options;
    if (!engine.video) {
        Start(game);
        if (!engine.video) {
            // No WebGL (the console has SDL's reason): the page says the game could not start
            // rather than go on showing its loading picture.
            emscripten_cancel_main_loop();
            EndHere(1);
            return;
        }
    }
    const bool open = engine.events->Pump(engine.input);
    ReleaseHeldBack();
    if (!open || (options.frames && game.frame >= *options.frames)) {
        emscripten_cancel_main_loop();
        std::cout.flush();
        return;
    }
    game.session.FeedScript(game.frame);
    engine.Frame(game.clock->Next(true));
    if (game.frame == 0) {
        TellStartUp(game.displayOpen - game.startBegan, game.soundOpen - game.displayOpen,
                    game.sceneBuilt - game.soundOpen, emscripten_get_now() - game.sceneBuilt);
        EM_ASM({
            if (Module.onGameFrame) Module.onGameFrame();
        });
    } else if (game.warmed < game.warmUp.size() && engine.world.activeSceneIndex() == 0) {
        // One at least, more while the frame is well inside its 60 Hz share; only on the menu,
        // where a longer frame costs a player little (a game left to soon makes what it draws).
        do
            game.warmUp[game.warmed++]();
        while (game.warmed < game.warmUp.size() && emscripten_get_now() - began < kWarmUpMs);
        if (game.warmed == game.warmUp.size())
            EM_ASM({
                if (Module.onWarmedUp) Module.onWarmedUp();
            });
    }
    if (const int scene = engine.world.activeSceneIndex(); scene != game.toldScene) {
        game.toldScene = scene;
        TellScene(scene);
    }
    ++game.frame;
}

WebGame* current = nullptr;

}  // namespace

int RunGame(int argc, char** argv, const GameSetup& setup) {
    auto game = std::make_unique<WebGame>();
    Session& session = game->session;
    const Options& options = session.options;
    QueryCommandLine query;
    std::string error;
    if (!ReadQueryWords(std::vector<std::string>(argv + 1, argv + argc), query, error)) {
        std::cerr << "halves: " << error << "\n";
        return EndHere(2);
    }
    if (!query.ignored.empty()) {
        std::string words;
        for (const std::string& word : query.ignored)
            words += (words.empty() ? "'" : ", '") + word + "'";
        std::cerr << "halves: the address also holds " << words
                  << ", which is not for the game; left alone\n";
    }
    std::vector<char*> args{argv[0]};
    for (std::string& arg : query.args)
        args.push_back(arg.data());
    if (const std::optional<int> status =
            session.ReadCommandLine(static_cast<int>(args.size()), args.data()))
        return EndHere(*status);
    if (options.headless || options.screenshotFile || options.fullscreen) {
        std::cerr << "halves: --headless, --screenshot and --fullscreen are not available in the "
                     "browser\n";
        return EndHere(2);
    }
    if (!session.ReadScript()) return EndHere(2);
    game->clock.emplace(options.fps);
    if (!session.SetUp(setup, static_cast<std::uint64_t>(emscripten_get_now() * 1000.0)))
        return EndHere(2);
    // The game lives as long as the page: the main loop never returns here.
    current = game.release();
    emscripten_set_main_loop_arg(Step, current, 0, 1);
    return 0;
}

}  // namespace engine

/// The page tells the game it was hidden or shown again; a hidden page counts as a window that
/// lost the focus, so a running game pauses as it would on the desktop.
extern "C" EMSCRIPTEN_KEEPALIVE void HalvesPageVisible(int visible) {
    if (!visible) engine::hideUnread = true;
    SDL_Window* window = SDL_GetWindowFromID(1);
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = window ? SDL_GetWindowID(window) : 0;
    event.window.event = visible ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&event);
}

#endif

#ifdef __EMSCRIPTEN__

/// One console line for each picture made so far, "halves: picture NAME made at SCALE, wanted
/// WANTED" (the scale of its pixels and the one the screen now asks for, 1 being full size),
/// then "halves: pictures told".
extern "C" EMSCRIPTEN_KEEPALIVE void HalvesTellPictures() {
    if (!engine::current || !engine::current->session.engine) return;
    engine::current->session.engine->pictures.ForEach([](const engine::Picture& picture) {
        if (picture.ready())
            std::cout << "halves: picture " << picture.name() << " made at " << picture.madeScale()
                      << ", wanted " << picture.wantedScale() << "\n";
    });
    std::cout << "halves: pictures told" << std::endl;
}

/// The page tells the game what a notch or rounded corners take of the canvas at each edge
/// (env(safe-area-inset-*)): left and right as fractions of its width, top and bottom of its
/// height. The view and its buttons stay inside the rest from the next frame on.
extern "C" EMSCRIPTEN_KEEPALIVE void HalvesSafeArea(double left, double top, double right,
                                                    double bottom) {
    engine::SetSafeInsets({static_cast<float>(left), static_cast<float>(top),
                           static_cast<float>(right), static_cast<float>(bottom)});
}

/// One console line for each button and text on screen, "halves: ui NAME LEFT TOP RIGHT BOTTOM"
/// in fractions of the canvas, as drawn (cut at the view's edges); plain colours over the whole
/// view (fades) are left out. The browser test checks them against the safe area.
extern "C" EMSCRIPTEN_KEEPALIVE void HalvesTellInterface() {
    if (!engine::current || !engine::current->session.engine) return;
    const engine::World& world = engine::current->session.engine->world;
    const engine::Rect canvas = engine::UISystem::CanvasRect();
    for (engine::GameObject* object : engine::UISystem::DrawOrder(world)) {
        const engine::Rect r = object->GetComponent<engine::RectTransform>()->drawnRect();
        const auto* image = object->GetComponent<engine::Image>();
        const auto* text = object->GetComponent<engine::Text>();
        const bool shows = (image && image->enabled() && image->color.a > 0) ||
                           (text && text->enabled() && !text->text.empty());
        const float x0 = std::max(r.x, canvas.x), x1 = std::min(r.x + r.width, canvas.width);
        const float y0 = std::max(r.y, canvas.y), y1 = std::min(r.y + r.height, canvas.height);
        if (!shows || x1 <= x0 || y1 <= y0) continue;
        if (image && !image->picture && r.width >= canvas.width && r.height >= canvas.height)
            continue;
        const engine::Vec2 a = engine::UISystem::CanvasToWindow({x0, y1});
        const engine::Vec2 b = engine::UISystem::CanvasToWindow({x1, y0});
        std::cout << "halves: ui " << object->name << " " << a.x << " " << a.y << " " << b.x << " "
                  << b.y << "\n";
    }
    std::cout.flush();
}

#endif
