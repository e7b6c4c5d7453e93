#pragma once
#include <cstdint>

namespace engine {

/// The game's clocks. Scaled time stands still at timeScale 0; unscaled time does not.
struct Time {
    /// Scaled length of this frame (the fixed step inside FixedUpdate).
    float deltaTime = 0;
    /// Real length of this frame, whatever the time scale.
    float unscaledDeltaTime = 0;
    /// Length of one fixed physics step in seconds.
    float fixedDeltaTime = 0.02f;
    float timeScale = 1;
    /// True while the game is paused (a menu panel is in): scaled time then stands still.
    /// Written only by the shell's pause and unpause helpers.
    bool paused = false;
    /// A frame longer than this counts as this long, so a stall never spirals.
    float maximumDeltaTime = 0.25f;
    /// Sum of scaled and of real frame times so far.
    double time = 0;
    double unscaledTime = 0;
    std::uint64_t frameCount = 0;
    bool inFixedStep = false;
};

}  // namespace engine
