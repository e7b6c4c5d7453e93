/*
 * Thin wrappers over SDL's timer and shutdown; a difference of SdlTicks divided by
 * SdlTicksPerSecond gives seconds.
 */
#include "engine/platform/sdl/SdlClock.h"

#include <SDL.h>

namespace engine {

std::uint64_t SdlTicks() {
    return SDL_GetPerformanceCounter();
}

double SdlTicksPerSecond() {
    return static_cast<double>(SDL_GetPerformanceFrequency());
}

void SdlSleep(std::uint32_t milliseconds) {
    SDL_Delay(milliseconds);
}

SdlShutdown::~SdlShutdown() {
    SDL_Quit();
}

}  // namespace engine
