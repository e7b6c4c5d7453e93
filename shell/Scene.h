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
    /// The engine's own demonstration, for developers.
    Demo = 9,
};

/// The number the world registers and loads the scene by.
constexpr int Index(Scene scene) {
    return static_cast<int>(scene);
}

}  // namespace shell
