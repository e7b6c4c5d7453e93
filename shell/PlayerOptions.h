#pragma once
// The on/off preferences, read by one rule wherever they are read: the settings panel
// shows an option as the game plays it.
#include <string_view>

namespace shell {

/// Whether the on/off preference `key` ("music", "sound", "helpMenus", "cameraShake",
/// "vibration") is on.
/// "music" is on unless it is 0; the others are on only at 1. An absent key is on.
bool OptionOn(std::string_view key);

}  // namespace shell
