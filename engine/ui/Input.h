#pragma once
#include <cstdint>
#include <optional>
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

/// The half of the screen a gamepad plays.
enum class PadSeat { Left, Right };
inline const char* SeatName(PadSeat seat) {
    return seat == PadSeat::Left ? "left" : "right";
}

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
    /// The seat of a connected pad: the first pad connected plays the left half, the next the
    /// right; a seat left by a pad removed goes to the next pad connected. None for a pad that
    /// is not connected, or that came while both seats were taken. Seats change as the events
    /// are delivered, so sinks hear of a removed pad while it still has its seat.
    std::optional<PadSeat> SeatOf(std::int64_t pad) const;
    /// The pad in that seat, if any.
    std::optional<std::int64_t> PadIn(PadSeat seat) const;

  private:
    std::vector<InputEvent> queue_;
    std::vector<InputEvent> delivering_;
    std::vector<InputSink*> sinks_;
    std::set<std::string> keysHeld_;
    std::optional<std::int64_t> seats_[2];
    std::set<std::int64_t> padsConnected_;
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
