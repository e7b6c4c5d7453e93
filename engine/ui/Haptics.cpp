/*
 * Writes the trace line first, then hands the pulse to each backend in the order of adding.
 */
#include "engine/ui/Haptics.h"

#include <string>

namespace engine {

void Haptics::Pulse(PadSeat seat, PulseLength length) {
    trace_.Event("pulse",
                 std::string(SeatName(seat)) + (length == PulseLength::Short ? " short" : " long"));
    for (const auto& backend : backends_)
        backend->Pulse(seat, length);
}

}  // namespace engine
