#pragma once
// Input as the game sees it, whatever produced it: a touch screen, a mouse, a keyboard, a
// gamepad or an input script. Every source feeds the same queue.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct InputEvent {
    /// FocusLost: the window lost the player's attention (another window took focus, it was
    /// minimised, the app or the browser tab went to the background).
    /// Pad events name the pad by `finger` (the device's own id) and, for buttons, the button
    /// by `name` (see kPadButtons).
    enum class Kind {
        FingerDown,
        FingerMove,
        FingerUp,
        KeyDown,
        KeyUp,
        Press,
        Release,
        Click,
        FocusLost,
        PadAdded,
        PadRemoved,
        PadButtonDown,
        PadButtonUp
    };
    Kind kind = Kind::FingerDown;
    std::int64_t finger = 0;  // finger events; the pad of pad events
    float x = 0, y = 0;       // window fractions 0..1, origin top-left
    std::string name;         // key name or object name
};

/// A gamepad's buttons by SDL's names for them, the two triggers among them.
inline constexpr std::string_view kPadButtons[] = {"a",
                                                   "b",
                                                   "x",
                                                   "y",
                                                   "back",
                                                   "guide",
                                                   "start",
                                                   "leftstick",
                                                   "rightstick",
                                                   "leftshoulder",
                                                   "rightshoulder",
                                                   "dpup",
                                                   "dpdown",
                                                   "dpleft",
                                                   "dpright",
                                                   "misc1",
                                                   "paddle1",
                                                   "paddle2",
                                                   "paddle3",
                                                   "paddle4",
                                                   "touchpad",
                                                   "lefttrigger",
                                                   "righttrigger"};
bool IsPadButton(std::string_view name);

/// One line of an input script: the frame at which it happens and what happens.
struct ScriptedInput {
    std::uint64_t frame = 0;
    InputEvent event;
};

/// Reads an input script, one event a line: `<frame> <event>`, `#` starts a comment.
///   down ID X Y | move ID X Y | up ID | key NAME down|up | press NAME | release NAME | click NAME
///   | focus lost | pad ID connected | pad ID removed | pad ID BUTTON down|up
/// Key names are SDL's, with underscores for spaces (Left_Shift).
/// Returns false with `error` set to "line N: ..." for the first malformed line.
bool ParseInputScript(std::string_view text, std::vector<ScriptedInput>& out, std::string& error);

}  // namespace engine
