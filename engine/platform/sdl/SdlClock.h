#pragma once
// SDL's high-resolution clock and its shutdown, for the main loops.
#include <cstdint>

namespace engine {

std::uint64_t SdlTicks();
double SdlTicksPerSecond();
/// Sleeps the thread for whole milliseconds.
void SdlSleep(std::uint32_t milliseconds);

/// Quits SDL when it goes, so that it outlives every backend made after it.
struct SdlShutdown {
    SdlShutdown() = default;
    ~SdlShutdown();
    SdlShutdown(const SdlShutdown&) = delete;
    SdlShutdown& operator=(const SdlShutdown&) = delete;
};

}  // namespace engine
