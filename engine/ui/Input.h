#pragma once
#include <set>
#include <string>
#include <vector>

#include "engine/ui/InputEvents.h"

namespace engine {

/// Receives input events at the start of a frame (the user interface is one).
class InputSink {
  public:
    virtual ~InputSink() = default;
    virtual void HandleInput(const InputEvent& event) = 0;
};

/// The one path of input into the game: real devices and scripts push events here, and they
/// are delivered at the start of the next frame, in order.
class Input {
  public:
    void Push(InputEvent event) { queue_.push_back(std::move(event)); }
    /// The game lost the player's attention; every active component hears of it through
    /// Component::OnFocusLost at the start of the next frame. Any platform layer may call it.
    void ReportFocusLost() {
        InputEvent event;
        event.kind = InputEvent::Kind::FocusLost;
        Push(std::move(event));
    }
    void Dispatch();
    void AddSink(InputSink* sink) { sinks_.push_back(sink); }
    void RemoveSink(InputSink* sink);
    bool KeyHeld(const std::string& name) const { return keysHeld_.contains(name); }

  private:
    std::vector<InputEvent> queue_;
    std::vector<InputEvent> delivering_;
    std::vector<InputSink*> sinks_;
    std::set<std::string> keysHeld_;
};

/// Where the devices' events come from: a window's, polled once a frame, beside the video and
/// the sound output.
class InputBackend {
  public:
    virtual ~InputBackend() = default;
    /// Polls the devices' events into `input`; false once the window is closed.
    virtual bool Pump(Input& input) = 0;
};

}  // namespace engine
