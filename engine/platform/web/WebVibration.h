#pragma once
// A phone's vibration through the page (navigator.vibrate). Both players hold the one phone,
// so it answers every side's pulse.
#include "engine/ui/Haptics.h"

namespace engine {

class WebVibration : public HapticsBackend {
  public:
    /// Whether the browser can vibrate at all (most Android browsers; no iPhone).
    static bool Available();
    void Pulse(PadSeat seat, PulseLength length) override;
};

}  // namespace engine
