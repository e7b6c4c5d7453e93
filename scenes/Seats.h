#pragma once
// The seats of a game: which sides people play and which the computer plays, and how well,
// and each player's touch area.
#include <optional>
#include <string>

#include "engine/core/World.h"
#include "engine/ui/UI.h"
#include "shell/ComputerPlayer.h"
#include "shell/HeadStart.h"
#include "shell/Side.h"
#include "shell/Strength.h"

namespace scenes {

struct GameShell;

/// Which sides the computer plays, and how well.
struct GameOptions {
    bool autoplayLeft = false, autoplayRight = false;
    shell::Strength strengthLeft = shell::Strength::Fair, strengthRight = shell::Strength::Fair;
    /// `--autoplay` was given: it alone decides, whatever the "opponent" preference says.
    bool autoplayGiven = false;
    /// The right side's computer player is the opponent chosen in the settings (set by
    /// Playing()).
    bool opponentFromPreference = false;
    /// The lead the settings give one side (set by Playing()), whoever plays it.
    shell::HeadStart headStart;
};
/// The computer players as the command line (or a test) set them, kept by the world.
GameOptions& Options(engine::World& world);
/// The computer players of the scene being built: Options() and, unless `--autoplay` was
/// given, the "opponent" preference as it is stored right now, which puts the computer on the
/// right side at its strength, and the "headStart" preference. Every game scene builds its
/// computer players and its lead from this, so a change in the settings reaches the next game
/// loaded.
GameOptions Playing(engine::World& world);
/// Whether the computer player of that side closes the help panel: only one does, and never
/// the opponent a person chose, who must have time to read the panel and close it.
bool ComputerClosesHelp(engine::World& world, shell::Side side);
/// The side the computer plays against one person, or none (two people,
/// or the computer on both sides).
std::optional<shell::Side> ComputerSide(engine::World& world);
/// A player's touch area: their whole half of the screen (multi-touch), also held by keys and
/// by the pad in that side's seat.
/// Named "LeftTouchArea" or "RightTouchArea" for input scripts. On a side the computer
/// plays, fingers, keys and pads pass it by; the computer presses it by name.
engine::Button& MakeTouchArea(engine::World& world, GameShell& shell, shell::Side side);

/// Seats a computer player on that side: its touch area, the shell's panels, its strength and
/// whether it closes the help panel.
void Seat(engine::World& world, const GameShell& shell, shell::ComputerPlayer& player,
          shell::Side side);
/// The computer player of that side on an object of its own ("LeftAutoPlayer" or
/// "RightAutoPlayer"), seated; nullptr when a person plays the side.
template <class Player>
Player* SeatComputer(engine::World& world, const GameShell& shell, shell::Side side) {
    const GameOptions playing = Playing(world);
    const bool left = side == shell::Side::Left;
    if (!(left ? playing.autoplayLeft : playing.autoplayRight)) return nullptr;
    auto& object = world.CreateObject(left ? "LeftAutoPlayer" : "RightAutoPlayer");
    auto& player = object.AddComponent<Player>();
    Seat(world, shell, player, side);
    return &player;
}

}  // namespace scenes
