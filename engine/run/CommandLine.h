#pragma once
// The command line of `halves`. It is a contract that tests and tools outside the repository
// rely on: extend it, keep what exists stable, and keep the README's description true.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/InputEvents.h"

namespace engine {

struct Options {
    bool headless = false;
    int fps = 60;
    std::optional<std::uint64_t> frames;
    std::optional<std::uint64_t> seed;
    std::optional<std::string> prefsFile;
    int scene = 0;
    bool sceneGiven = false;
    /// Starts a series at once: 2 or 3 (first to that many wins) or 4 (each game once).
    std::optional<int> party;
    bool trace = false;
    std::optional<std::string> inputFile;
    bool fullscreen = false;
    /// --size: the window's size in pixels (and a headless frame's); 0 lets the display choose.
    int width = 0, height = 0;
    /// --safe-area: pixels that a notch or rounded corners take at the left, top, right and
    /// bottom edges; the game's view and buttons stay inside the rest.
    int safeLeft = 0, safeTop = 0, safeRight = 0, safeBottom = 0;
    /// The player asked the system for less motion: the game starts without camera shake
    /// until the player chooses otherwise.
    bool reducedMotion = false;
    std::optional<std::string> screenshotFile;
    std::optional<std::uint64_t> screenshotFrame;
    std::string autoplay;  // "", "left", "right" or "both"
    bool help = false;
    bool version = false;
};

/// Parses the arguments after the program name. False with `error` set for an unknown or
/// malformed flag.
bool ParseCommandLine(const std::vector<std::string>& args, Options& options, std::string& error);

std::string UsageText();
/// Reads the command line of `halves` into `options`, answering --help and --version and
/// refusing a bad line with a message and the usage. Returns the exit status when the program
/// ends there (0 or 2), nothing when the game is to run.
std::optional<int> ReadCommandLine(int argc, char** argv, Options& options);
/// Reads and parses the input script `file` (a regular file of at most 16 MiB), its events in
/// frame order. False, with a message on standard error, when it cannot be played.
bool ReadInputScript(const std::string& file, std::vector<ScriptedInput>& script);

}  // namespace engine
