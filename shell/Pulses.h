#pragma once
// What a player feels of the game: a short pulse for their own goal, hit, kill or point, a long
// one when they win.
#include <string>

#include "engine/ui/Haptics.h"
#include "shell/Side.h"

namespace shell {

/// Pulses that side's pad, or the phone, unless the "vibration" preference is off or the
/// computer plays that side.
void Pulse(Side side, engine::PulseLength length = engine::PulseLength::Short);
/// The long pulse of a win menu's result: the winner's ("left", "right"), both at a "tie".
void PulseWin(const std::string& winner);

}  // namespace shell
