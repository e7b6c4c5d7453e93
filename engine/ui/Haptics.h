#pragma once
// Pulses a player feels: a pad's rumble, a phone's vibration.
#include <memory>
#include <vector>

#include "engine/core/Trace.h"
#include "engine/ui/Input.h"

namespace engine {

enum class PulseLength { Short, Long };

/// A device that pulses: the rumble of the pad in a seat, or a phone held by both players.
class HapticsBackend {
  public:
    virtual ~HapticsBackend() = default;
    virtual void Pulse(PadSeat seat, PulseLength length) = 0;
};

/// Where the game sends its pulses. Every pulse writes the trace line `pulse left|right
/// short|long`, then reaches each device there is (none in a headless run).
class Haptics {
  public:
    explicit Haptics(Trace& trace) : trace_(trace) {}
    void Pulse(PadSeat seat, PulseLength length);
    void AddBackend(std::shared_ptr<HapticsBackend> backend) {
        backends_.push_back(std::move(backend));
    }
    /// Whether the game may have something to pulse with, so that a setting for it makes sense:
    /// true where pads may come at any time, false on a phone that cannot vibrate.
    bool supported = true;

  private:
    Trace& trace_;
    std::vector<std::shared_ptr<HapticsBackend>> backends_;
};

}  // namespace engine
