#pragma once
// The events of an SDL window: touches, the mouse, keys and gamepads become the game's input;
// closing, hiding and losing focus are answered here.
#include <memory>

#include "engine/platform/sdl/SdlPads.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/ui/Input.h"

namespace engine {

class SdlEvents : public InputBackend {
  public:
    explicit SdlEvents(std::shared_ptr<SdlWindow> window)
        : window_(std::move(window)), pads_(std::make_shared<SdlPads>()) {}
    bool Pump(Input& input) override;
    /// The pads' rumble.
    std::shared_ptr<SdlPads> pads() const { return pads_; }

  private:
    void PushMouse(Input& input, InputEvent::Kind kind, int x, int y);

    std::shared_ptr<SdlWindow> window_;
    std::shared_ptr<SdlPads> pads_;
    // Whether the player can see the window and it has focus, as of the last events.
    bool attending_ = true;
    int pumps_ = 0;
};

}  // namespace engine
