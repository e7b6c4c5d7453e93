/*
 * Sends vibration pulses to the players' pads. PulseWin picks the sides and hands each to Pulse,
 * which drops the request when the device, the preference or a computer player rules it out.
 */
#include "shell/Pulses.h"

#include "engine/run/Engine.h"
#include "shell/ComputerPlayer.h"
#include "shell/PlayerOptions.h"

namespace shell {

void Pulse(Side side, engine::PulseLength length) {
    auto& engine = engine::Engine::Get();
    if (!engine.haptics.supported || !OptionOn("vibration")) return;
    const std::string area = side == Side::Left ? "LeftTouchArea" : "RightTouchArea";
    bool computer = false;
    // A computer player is matched to its side by the name of its touch area, so these two strings
    // must equal the names used there.
    engine.world.ForEach<ComputerPlayer>(
        [&](const ComputerPlayer& player) { computer |= player.touchArea == area; });
    if (computer) return;
    engine.haptics.Pulse(side == Side::Left ? engine::PadSeat::Left : engine::PadSeat::Right,
                         length);
}

void PulseWin(const std::string& winner) {
    // A "tie" passes the test for both sides; a word other than "left", "right" or "tie" pulses
    // neither.
    for (const Side side : {Side::Left, Side::Right})
        if (winner == SideName(side) || winner == "tie") Pulse(side, engine::PulseLength::Long);
}

}  // namespace shell
