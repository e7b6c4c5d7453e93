/*
 * Turns a stored number into on or off: a 2 is on for "music" but off for the other keys.
 */
#include "shell/PlayerOptions.h"

#include "engine/run/Engine.h"

namespace shell {

bool OptionOn(std::string_view key) {
    const int value = engine::Engine::Get().prefs.GetInt(key, 1);
    return key == "music" ? value != 0 : value == 1;
}

}  // namespace shell
