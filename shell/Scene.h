#pragma once
// The game's scenes.

namespace shell {

/// The game's scenes, by the numbers that `--scene` and the trace's scene lines give them.
enum class Scene : int {
    MainMenu = 0,
    PaddleBall = 1,
    Starship = 2,
    Shootout = 3,
    FruitMatch = 4,
    /// Between two games of a party: the series so far and the game that comes next.
    Tally = 5,
    /// The end of a party: its champion and every game's result.
    Champion = 6,
    /// The engine's own demonstration, for developers.
    Demo = 9,
};

/// The number the world registers and loads the scene by.
constexpr int Index(Scene scene) {
    return static_cast<int>(scene);
}

}  // namespace shell
