#pragma once
// The game's event trace: one line per event, "<frame> <kind> <details>". Tests and tools
// outside the repository read it, so kinds and their details stay stable.
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Trace {
  public:
    /// Where lines go, each flushed as it is written; nullptr (the default) prints nothing.
    void SetOutput(std::ostream* out) { out_ = out; }
    /// Keeps every line in memory as well, for tests.
    void SetRecording(bool record) { record_ = record; }
    const std::vector<std::string>& lines() const { return lines_; }
    void Clear() { lines_.clear(); }

    void SetFrame(std::uint64_t frame) { frame_ = frame; }
    void Event(std::string_view kind, std::string_view details);
    bool active() const { return out_ != nullptr || record_; }

  private:
    std::ostream* out_ = nullptr;
    bool record_ = false;
    std::uint64_t frame_ = 0;
    std::vector<std::string> lines_;
};

/// Writes a log line to standard error and, as "log <text>", into the trace of the game that
/// is running (see LogRoute).
void Log(std::string_view text);

/// Where Log() writes. A running game routes the log into its own trace for as long as it
/// runs, then puts back the route it found; with none, lines go to standard error only.
struct LogRoute {
    Trace* trace = nullptr;
    /// nullptr counts as true.
    const bool* toStderr = nullptr;
};
/// Takes `route` and returns the one it replaces.
LogRoute RouteLog(LogRoute route);

}  // namespace engine
