/*
 * Works out who plays each side and wires the input to match. Options() holds the lasting choice
 * in the world; Playing() lays the stored settings over a copy of it, and the other functions ask
 * Playing() afresh at each call, so they agree as long as the settings stay the same.
 */
#include "scenes/Seats.h"

#include <string>
#include <vector>

#include "scenes/GameShell.h"
#include "scenes/UiKit.h"
#include "shell/Opponent.h"

namespace scenes {

GameOptions& Options(engine::World& world) {
    return world.State<GameOptions>();
}

GameOptions Playing(engine::World& world) {
    // A copy, so that the opponent from the settings never leaks into the world's options and is
    // gone once the preference is turned off.
    GameOptions playing = Options(world);
    const int opponent = shell::OpponentStrength();
    // Zero means no opponent. With a stored 2 and no `--autoplay`, the right side gets strength 2;
    // if the right side is already automatic, its own strength stands.
    playing.opponentFromPreference =
        opponent != 0 && !playing.autoplayGiven && !playing.autoplayRight;
    if (playing.opponentFromPreference) {
        playing.autoplayRight = true;
        playing.strengthRight = static_cast<shell::Strength>(opponent);
    }
    playing.headStart = shell::StoredHeadStart();
    return playing;
}

bool ComputerClosesHelp(engine::World& world, shell::Side side) {
    const GameOptions options = Playing(world);
    if (side == shell::Side::Left) return options.autoplayLeft;
    // With the computer on both sides, the left one closes the panel and this gives false for the
    // right.
    return options.autoplayRight && !options.autoplayLeft && !options.opponentFromPreference;
}

std::optional<shell::Side> ComputerSide(engine::World& world) {
    const GameOptions options = Playing(world);
    // Equal flags mean nobody or both, and neither case has a single computer side.
    if (options.autoplayLeft == options.autoplayRight) return std::nullopt;
    return options.autoplayLeft ? shell::Side::Left : shell::Side::Right;
}
engine::Button& MakeTouchArea(engine::World& world, GameShell& shell, shell::Side side) {
    const bool left = side == shell::Side::Left;
    auto& rect = MakeFill(world, *shell.touch, left ? "LeftTouchArea" : "RightTouchArea");
    rect.anchorMin = {left ? 0.0f : 0.5f, 0};
    rect.anchorMax = {left ? 0.5f : 1.0f, 1};
    auto& image = AddImage(rect, "", {1, 1, 1, 0});
    // The image has zero alpha and is not seen, but it still has to catch the touches.
    image.raycastTarget = true;
    auto& button = rect.gameObject().AddComponent<engine::Button>();
    button.pressedTint = {1, 1, 1, 1};
    button.reachesOverBars = true;
    button.keys = left ? std::vector<std::string>{"A", "Left Shift"}
                       : std::vector<std::string>{"L", "Right Shift"};
    button.pad = left ? engine::PadSeat::Left : engine::PadSeat::Right;
    if (const GameOptions playing = Playing(world);
        left ? playing.autoplayLeft : playing.autoplayRight) {
        // All three inputs are cut, or a person could still play the computer's side.
        button.answersFingers = false;
        button.keys.clear();
        button.pad.reset();
    }
    return button;
}

void Seat(engine::World& world, const GameShell& shell, shell::ComputerPlayer& player,
          shell::Side side) {
    const GameOptions playing = Playing(world);
    const bool left = side == shell::Side::Left;
    // Must match the names MakeTouchArea gives, as the computer finds its area by name.
    player.touchArea = left ? "LeftTouchArea" : "RightTouchArea";
    player.strength = left ? playing.strengthLeft : playing.strengthRight;
    player.helpMenu = shell.helpMenu;
    player.winMenu = shell.winMenu;
    player.closesHelp = ComputerClosesHelp(world, side);
}

}  // namespace scenes
