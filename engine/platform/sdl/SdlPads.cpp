/*
 * Keeps the open game controllers by SDL instance id and turns their events into pad events pushed
 * to Input. Handle runs on each SDL event and remembers the Input it was given; Pulse later asks
 * that same Input which pad sits in a seat, so no pad rumbles before the first Handle, and the
 * Input has to outlive the calls to Pulse.
 */
#include "engine/platform/sdl/SdlPads.h"

#include <cstdint>
#include <optional>

namespace engine {

namespace {

void PushPad(Input& input, InputEvent::Kind kind, SDL_JoystickID id, const char* button = "") {
    InputEvent event;
    event.kind = kind;
    event.finger = id;
    // SDL returns null for a button or axis it has no name for, and a std::string cannot be built
    // from null.
    event.name = button ? button : "";
    input.Push(std::move(event));
}

}  // namespace

void SdlPads::Start() {
    if (tried_) return;
    tried_ = true;
    started_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

SdlPads::~SdlPads() {
    // Pads are closed while the subsystem still runs; it is quit only if Start succeeded, which
    // keeps SDL's count of starts balanced.
    for (const auto& [id, pad] : pads_)
        SDL_GameControllerClose(pad);
    if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool SdlPads::Handle(const SDL_Event& event, Input& input) {
    input_ = &input;
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED: {
            SDL_GameController* pad = SDL_GameControllerOpen(event.cdevice.which);
            if (!pad) return true;
            // In an added event `which` is a device index, while the other pad events carry the
            // instance id, so the map is keyed by the latter.
            const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
            // SDL announces a pad plugged in before start-up once more.
            if (pads_.contains(id)) {
                // Opening an open controller again only raises SDL's reference count; this gives
                // the extra one back.
                SDL_GameControllerClose(pad);
                return true;
            }
            pads_[id] = pad;
            PushPad(input, InputEvent::Kind::PadAdded, id);
            return true;
        }
        case SDL_CONTROLLERDEVICEREMOVED:
            Remove(event.cdevice.which, input);
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (!pads_.contains(event.cbutton.which)) return true;
            PushPad(input,
                    event.type == SDL_CONTROLLERBUTTONDOWN ? InputEvent::Kind::PadButtonDown
                                                           : InputEvent::Kind::PadButtonUp,
                    event.cbutton.which,
                    SDL_GameControllerGetStringForButton(
                        static_cast<SDL_GameControllerButton>(event.cbutton.button)));
            return true;
        case SDL_CONTROLLERAXISMOTION: {
            const int axis = event.caxis.axis;
            if ((axis != SDL_CONTROLLER_AXIS_TRIGGERLEFT &&
                 axis != SDL_CONTROLLER_AXIS_TRIGGERRIGHT) ||
                !pads_.contains(event.caxis.which))
                return true;
            // The set makes each press and release count once: readings of 17000, 20000, 12000 and
            // 8000 push one down at 17000 and one up at 8000.
            std::set<int>& down = triggersDown_[event.caxis.which];
            const char* name =
                SDL_GameControllerGetStringForAxis(static_cast<SDL_GameControllerAxis>(axis));
            // A trigger resting a little open does not flicker between pressed and not.
            if (event.caxis.value > 16384 && down.insert(axis).second)
                PushPad(input, InputEvent::Kind::PadButtonDown, event.caxis.which, name);
            else if (event.caxis.value < 8192 && down.erase(axis))
                PushPad(input, InputEvent::Kind::PadButtonUp, event.caxis.which, name);
            return true;
        }
        default:
            return false;
    }
}

void SdlPads::Remove(SDL_JoystickID id, Input& input) {
    const auto it = pads_.find(id);
    if (it == pads_.end()) return;
    SDL_GameControllerClose(it->second);
    pads_.erase(it);
    triggersDown_.erase(id);
    PushPad(input, InputEvent::Kind::PadRemoved, id);
}

void SdlPads::Pulse(PadSeat seat, PulseLength length) {
    if (!input_) return;
    const std::optional<std::int64_t> id = input_->PadIn(seat);
    if (!id) return;
    const auto it = pads_.find(static_cast<SDL_JoystickID>(*id));
    if (it == pads_.end()) return;
    const bool shortPulse = length == PulseLength::Short;
    // Both motors run at 0xa000 of 0xffff, about 62 percent, for 120 ms, or at full strength for
    // 600 ms.
    const Uint16 strength = shortPulse ? 0xa000 : 0xffff;
    SDL_GameControllerRumble(it->second, strength, strength, shortPulse ? 120 : 600);
}

}  // namespace engine
