#pragma once
// What the desktop and the browser loops share: the command line and its input script read,
// the engine and the game set up, the script fed in frame by frame, and the frame clock.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/run/CommandLine.h"
#include "engine/run/Engine.h"
#include "engine/run/Runner.h"

namespace engine {

/// How long each frame counts: exactly 1/fps where nothing is measured (headless runs, and the
/// first frame, which has no measured time yet), otherwise the time since the previous frame,
/// a stall counting as a quarter second.
class FrameClock {
  public:
    explicit FrameClock(int fps);
    float frameTime() const { return frameTime_; }
    /// Starts measuring from now.
    void Restart();
    /// The length of the coming frame; `measured` reads the clock.
    float Next(bool measured);
    /// Seconds since the coming frame began (the last measured Next).
    double SinceFrameStart() const;

  private:
    float frameTime_;
    double ticksPerSecond_;
    std::uint64_t lastTicks_ = 0;
    std::uint64_t frame_ = 0;
};

class Session {
  public:
    /// Reads the command line. Returns the exit status when the program ends there (0 or 2),
    /// nothing when the game is to run.
    std::optional<int> ReadCommandLine(int argc, char** argv);
    /// Reads the input script the command line names, if any; false (after a message) when it
    /// cannot be played.
    bool ReadScript();
    /// Makes the engine (seeded by the command line, or else by `clockSeed`), its trace and its
    /// preferences, then the game's scenes. False (after a message) when the scene asked for
    /// does not exist.
    bool SetUp(const GameSetup& setup, std::uint64_t clockSeed);
    /// Hands the engine the script's events due by `frame`.
    void FeedScript(std::uint64_t frame);

    Options options;
    std::unique_ptr<Engine> engine;

  private:
    std::vector<ScriptedInput> script_;
    std::size_t next_ = 0;
};

}  // namespace engine
