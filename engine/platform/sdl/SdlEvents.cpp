/*
 * Drains SDL's event queue once per call and turns it into the engine's input events. The pads see
 * each event first; what they don't take is sorted into window state, touches, mouse and keys. The
 * left mouse button is passed on as one more finger, so touch and mouse reach the input in the
 * same form, with positions as fractions of the window. Attention is kept between calls, and its
 * loss is reported after the queue is empty.
 */
#include "engine/platform/sdl/SdlEvents.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <utility>

namespace engine {

// Returns false once a quit or window close was among the events. `pumps_` stops counting at 2, so
// the pads are started exactly once, in the second call.
bool SdlEvents::Pump(Input& input) {
    // The game controllers take a few milliseconds to start, which the first frame shown does
    // not wait for: they start with the events of the frame after it.
    if (pumps_ < 2 && ++pumps_ == 2) pads_->Start();
    SDL_Event event;
    bool open = true;
    // Compared with `attending_` after the loop: lost and regained within one call reports
    // nothing, and staying away over later calls does not report again.
    const bool wasAttending = attending_;
    while (SDL_PollEvent(&event)) {
        if (pads_->Handle(event, input)) continue;
        switch (event.type) {
            case SDL_QUIT:
                // The loop goes on after this, so events queued behind the quit are still handled.
                open = false;
                break;
            case SDL_WINDOWEVENT:
                switch (event.window.event) {
                    case SDL_WINDOWEVENT_CLOSE:
                        open = false;
                        break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        window_->UpdateView();
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                    case SDL_WINDOWEVENT_MINIMIZED:
                    // What SDL sends when a browser tab is hidden.
                    case SDL_WINDOWEVENT_HIDDEN:
                        attending_ = false;
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_SHOWN:
                        attending_ = true;
                        break;
                    default:
                        break;
                }
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                attending_ = false;
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                attending_ = true;
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                InputEvent in;
                in.kind = event.type == SDL_FINGERDOWN ? InputEvent::Kind::FingerDown
                          : event.type == SDL_FINGERUP ? InputEvent::Kind::FingerUp
                                                       : InputEvent::Kind::FingerMove;
                in.finger = static_cast<std::int64_t>(event.tfinger.fingerId);
                in.x = event.tfinger.x;
                in.y = event.tfinger.y;
                input.Push(in);
                break;
            }
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                // SDL can also send touches as mouse events under this id; passing them on would
                // count a touch twice, as it already came as a finger event.
                if (event.button.which == SDL_TOUCH_MOUSEID ||
                    event.button.button != SDL_BUTTON_LEFT)
                    break;
                PushMouse(input,
                          event.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Kind::FingerDown
                                                            : InputEvent::Kind::FingerUp,
                          event.button.x, event.button.y);
                break;
            case SDL_MOUSEMOTION:
                // Movement counts only while the left button is held, as a finger moves only while
                // it is down.
                if (event.motion.which == SDL_TOUCH_MOUSEID ||
                    !(event.motion.state & SDL_BUTTON_LMASK))
                    break;
                PushMouse(input, InputEvent::Kind::FingerMove, event.motion.x, event.motion.y);
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                // A held key gives one KeyDown, and holding F11 toggles fullscreen once.
                if (event.key.repeat) break;
                InputEvent in;
                in.kind =
                    event.type == SDL_KEYDOWN ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
                in.name = SDL_GetKeyName(event.key.keysym.sym);
                input.Push(in);
                if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11)
                    window_->ToggleFullscreen();
                break;
            }
            default:
                break;
        }
    }
    // Judged once all events are in: a window that opening hides and shows again, or focus
    // lost together with minimising, is one answer.
    if (wasAttending && !attending_) input.ReportFocusLost();
    return open;
}

void SdlEvents::PushMouse(Input& input, InputEvent::Kind kind, int x, int y) {
    int w = 1, h = 1;
    SDL_GetWindowSize(window_->window(), &w, &h);
    InputEvent in;
    in.kind = kind;
    // The same id for press, move and release makes them one finger's stroke.
    in.finger = -1;
    // Mouse positions come in window units, so 320 in a window 1280 wide gives 0.25, the scale SDL
    // uses for fingers. The `max` keeps a zero size from dividing.
    in.x = static_cast<float>(x) / static_cast<float>(std::max(w, 1));
    in.y = static_cast<float>(y) / static_cast<float>(std::max(h, 1));
    input.Push(in);
}

}  // namespace engine
