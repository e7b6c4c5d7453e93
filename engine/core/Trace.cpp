#include "engine/core/Trace.h"

#include <iostream>

namespace engine {

namespace {
LogRoute route;
}

void Trace::Event(std::string_view kind, std::string_view details) {
    if (!active()) return;
    std::string line = std::to_string(frame_);
    line += ' ';
    line += kind;
    if (!details.empty()) {
        line += ' ';
        line += details;
    }
    // Line by line, so that a run that is killed still leaves every line it traced.
    if (out_) *out_ << line << '\n' << std::flush;
    if (record_) lines_.push_back(std::move(line));
}

void Log(std::string_view text) {
    if (!route.toStderr || *route.toStderr) std::cerr << text << '\n';
    if (route.trace) route.trace->Event("log", text);
}

LogRoute RouteLog(LogRoute next) {
    const LogRoute previous = route;
    route = next;
    return previous;
}

}  // namespace engine
