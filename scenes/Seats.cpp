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
    GameOptions playing = Options(world);
    const int opponent = shell::OpponentStrength();
    playing.opponentFromPreference =
        opponent != 0 && !playing.autoplayGiven && !playing.autoplayRight;
    if (playing.opponentFromPreference) {
        playing.autoplayRight = true;
        playing.strengthRight = static_cast<shell::Strength>(opponent);
    }
    return playing;
}

bool ComputerClosesHelp(engine::World& world, bool left) {
    const GameOptions options = Playing(world);
    if (left) return options.autoplayLeft;
    return options.autoplayRight && !options.autoplayLeft && !options.opponentFromPreference;
}

std::string ComputerSide(engine::World& world) {
    const GameOptions options = Playing(world);
    if (options.autoplayLeft == options.autoplayRight) return "";
    return options.autoplayLeft ? "left" : "right";
}
engine::Button& MakeTouchArea(engine::World& world, GameShell& shell, bool left) {
    auto& rect = MakeFill(world, *shell.touch, left ? "LeftTouchArea" : "RightTouchArea");
    rect.anchorMin = {left ? 0.0f : 0.5f, 0};
    rect.anchorMax = {left ? 0.5f : 1.0f, 1};
    auto& image = AddImage(rect, "", {1, 1, 1, 0});
    image.raycastTarget = true;
    auto& button = rect.gameObject().AddComponent<engine::Button>();
    button.pressedTint = {1, 1, 1, 1};
    button.reachesOverBars = true;
    button.keys = left ? std::vector<std::string>{"A", "Left Shift"}
                       : std::vector<std::string>{"L", "Right Shift"};
    if (const GameOptions playing = Playing(world);
        left ? playing.autoplayLeft : playing.autoplayRight) {
        button.answersFingers = false;
        button.keys.clear();
    }
    return button;
}

void Seat(engine::World& world, const GameShell& shell, shell::ComputerPlayer& player, bool left) {
    const GameOptions playing = Playing(world);
    player.touchArea = left ? "LeftTouchArea" : "RightTouchArea";
    player.strength = left ? playing.strengthLeft : playing.strengthRight;
    player.helpMenu = shell.helpMenu;
    player.winMenu = shell.winMenu;
    player.closesHelp = ComputerClosesHelp(world, left);
}

}  // namespace scenes
