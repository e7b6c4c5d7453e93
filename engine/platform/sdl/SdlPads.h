#pragma once
// Gamepads through SDL's game controllers: connected, removed and their buttons become the
// game's pad events; the rumble of the pad in a seat is its pulse.
#include <SDL.h>

#include <map>
#include <set>

#include "engine/ui/Haptics.h"
#include "engine/ui/Input.h"

namespace engine {

class SdlPads : public HapticsBackend {
  public:
    SdlPads() = default;
    /// Starts SDL's game controllers, once; pads already plugged in are announced by SDL's
    /// events after it. Main thread only, as all of SDL's set-up.
    void Start();
    ~SdlPads() override;
    SdlPads(const SdlPads&) = delete;
    SdlPads& operator=(const SdlPads&) = delete;

    /// Turns a pad's SDL event into the game's input; false for any other event.
    bool Handle(const SDL_Event& event, Input& input);
    /// Rumbles the pad seated there, if it has a rumble.
    void Pulse(PadSeat seat, PulseLength length) override;

  private:
    void Remove(SDL_JoystickID id, Input& input);

    bool tried_ = false;
    bool started_ = false;
    std::map<SDL_JoystickID, SDL_GameController*> pads_;
    // Triggers are axes: these are pressed past the half and not yet back under a quarter.
    std::map<SDL_JoystickID, std::set<int>> triggersDown_;
    // The seats as of the last events delivered.
    const Input* input_ = nullptr;
};

}  // namespace engine
