// Any bytes as an input script: the parser never crashes; an error names a line of the text
// in a message of bounded length; a script it accepts, written out again, reads the same.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/InputEvents.h"

namespace {

// Nine significant digits bring any finite float back as the same value, which Same() demands; six
// would turn 0.123456789 into a different one. Even a long result such as -1.17549435e-38 fits the
// buffer with room to spare.
std::string Number(float value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(value));
    return buffer;
}

// Spaces separate the words of a line, so a name like "Left Shift" goes out as "Left_Shift". The
// parser has to give the space back for Same() to hold.
std::string Underscored(std::string name) {
    for (char& c : name)
        if (c == ' ') c = '_';
    return name;
}

// Puts each input on its own line, frame number first. The switch has no default: a new kind needs
// its own case, or its line would hold nothing after the frame number.
std::string Write(const std::vector<engine::ScriptedInput>& script) {
    using Kind = engine::InputEvent::Kind;
    std::string text;
    for (const auto& input : script) {
        const auto& e = input.event;
        text += std::to_string(input.frame) + ' ';
        switch (e.kind) {
            case Kind::FingerDown:
            case Kind::FingerMove:
                text += (e.kind == Kind::FingerDown ? "down " : "move ") +
                        std::to_string(e.finger) + ' ' + Number(e.x) + ' ' + Number(e.y);
                break;
            case Kind::FingerUp:
                text += "up " + std::to_string(e.finger);
                break;
            case Kind::KeyDown:
            case Kind::KeyUp:
                text += "key " + Underscored(e.name) + (e.kind == Kind::KeyDown ? " down" : " up");
                break;
            case Kind::Press:
                text += "press " + e.name;
                break;
            case Kind::Release:
                text += "release " + e.name;
                break;
            case Kind::Click:
                text += "click " + e.name;
                break;
            case Kind::FocusLost:
                text += "focus lost";
                break;
            case Kind::PadAdded:
            case Kind::PadRemoved:
                // For pad events, finger carries the number of the pad.
                text += "pad " + std::to_string(e.finger) +
                        (e.kind == Kind::PadAdded ? " connected" : " removed");
                break;
            case Kind::PadButtonDown:
            case Kind::PadButtonUp:
                text += "pad " + std::to_string(e.finger) + ' ' + e.name +
                        (e.kind == Kind::PadButtonDown ? " down" : " up");
                break;
        }
        text += '\n';
    }
    return text;
}

// Compares coordinates exactly, without tolerance. A NaN is unequal even to itself, so a script
// accepted with one would trap.
bool Same(const engine::ScriptedInput& a, const engine::ScriptedInput& b) {
    return a.frame == b.frame && a.event.kind == b.event.kind && a.event.finger == b.event.finger &&
           a.event.x == b.event.x && a.event.y == b.event.y && a.event.name == b.event.name;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<engine::ScriptedInput> script;
    std::string error;
    if (!engine::ParseInputScript(text, script, error)) {
        if (error.rfind("line ", 0) != 0 || error.size() > 200) __builtin_trap();
        std::size_t lines = 1;
        for (char c : text)
            lines += c == '\n';
        // The number starts at index 5, right after "line ". If no digits follow, stoul throws,
        // which also ends the run as a failure.
        if (std::stoul(error.substr(5)) > lines) __builtin_trap();
        return 0;
    }
    std::vector<engine::ScriptedInput> again;
    if (!engine::ParseInputScript(Write(script), again, error)) __builtin_trap();
    // Must come before the loop, which indexes both lists by the length of the first.
    if (again.size() != script.size()) __builtin_trap();
    for (std::size_t i = 0; i < script.size(); ++i)
        if (!Same(script[i], again[i])) __builtin_trap();
    return 0;
}
