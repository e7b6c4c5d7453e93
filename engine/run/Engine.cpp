#include "engine/run/Engine.h"

#include <cassert>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/physics/Physics.h"
#include "engine/platform/sdl/SdlAudio.h"

namespace engine {

namespace {
Engine* current = nullptr;
}

Engine::Engine(const EngineConfig& config)
    : random(config.seed),
      prefs(),
      logToStderr(config.logToStderr),
      visualRandom(config.seed ^ 0x9e3779b97f4a7c15ull),
      audio(std::make_unique<HeadlessAudio>()),
      world(WorldServices(time, trace, visualRandom)),
      previous_(current) {
    current = this;
    previousLog_ = RouteLog({&trace, &logToStderr});
    WorldServices& services = world.services();
    services.Provide<Audio>(&audio);
    services.Provide<Fonts>(&fonts);
    services.Provide<Input>(&input);
    services.Provide<UISystem>(&ui);
    services.Provide<Screen>(&screen_);
    input.AddSink(&ui);
    input.AddSink(&focusWatch_);
    ui.Watch(world);
    physics = std::make_unique<Physics>(world);
    world.AddSystem(physics.get());
    services.Provide<Physics>(physics.get());
}

Engine::~Engine() {
    // Components may reach the engine while they are destroyed, so the world goes first.
    world.DestroyAll();
    world.RemoveSystem(physics.get());
    world.services().Provide<Physics>(nullptr);
    physics.reset();
    RouteLog(previousLog_);
    current = previous_;
}

Engine& Engine::Get() {
    assert(current && "no Engine is running");
    return *current;
}

bool Engine::HasCurrent() {
    return current != nullptr;
}

int Engine::VideoScreen::viewWidth() const {
    return engine_.video ? engine_.video->viewWidth() : kDesignWidth;
}

int Engine::VideoScreen::viewHeight() const {
    return engine_.video ? engine_.video->viewHeight() : kDesignHeight;
}

void Engine::FocusWatch::HandleInput(const InputEvent& event) {
    using Kind = InputEvent::Kind;
    if (event.kind == Kind::PadAdded || event.kind == Kind::PadRemoved) {
        if (const std::optional<PadSeat> seat = engine_.input.SeatOf(event.finger))
            engine_.trace.Event("pad",
                                std::string(SeatName(*seat)) +
                                    (event.kind == Kind::PadAdded ? " connected" : " removed"));
    }
    // A player whose pad is gone can no longer play: the game waits as for a look away.
    if (event.kind != Kind::FocusLost && event.kind != Kind::PadRemoved) return;
    if (event.kind == Kind::FocusLost) engine_.trace.Event("focus", "lost");
    // Rare enough to walk every object rather than keep a list of every component.
    std::vector<Component*> told;
    for (const auto& object : engine_.world.objects())
        if (object->activeInHierarchy() && !object->destroyed())
            for (const auto& component : object->components())
                if (component->enabled()) told.push_back(component.get());
    for (Component* component : told)
        component->OnFocusLost();
}

bool Engine::OpenDisplay(const VideoOptions& options) {
    SdlDisplay display = OpenSdlDisplay(options);
    if (!display.video) return false;
    video = std::move(display.video);
    events = std::move(display.events);
    if (display.haptics) haptics.AddBackend(std::move(display.haptics));
    return true;
}

bool Engine::OpenWindow(const VideoOptions& options) {
    // SDL's set-up is not thread-safe: the window's and the sound's are both done on this thread
    // before the sound device starts opening on its own.
    if (!OpenDisplay(options)) return false;
    if (auto sound = MakeSdlAudio()) audio.SetBackend(std::move(sound));
    return true;
}

void Engine::Frame(float realDeltaTime) {
    trace.SetFrame(time.frameCount);
    input.Dispatch();
    world.Frame(realDeltaTime);
    audio.backend().Advance(time.unscaledDeltaTime);
    if (video) video->Draw(world, fonts);
}

}  // namespace engine
