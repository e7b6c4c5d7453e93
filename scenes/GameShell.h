#pragma once
// The shell every mini-game scene shares: camera, sounds, the help, pause and win panels,
// the pause button and the fade.
#include <string>
#include <vector>

#include "engine/draw/Camera.h"
#include "engine/ui/UI.h"
#include "shell/AudioManager.h"
#include "shell/CameraShake.h"
#include "shell/HeadStart.h"
#include "shell/MenuPanel.h"
#include "shell/WinMenu.h"

namespace scenes {

/// The pieces every mini-game scene holds around its game.
struct GameShell {
    engine::Camera* camera = nullptr;
    shell::CameraShake* shake = nullptr;
    shell::AudioManager* sounds = nullptr;
    /// Canvas for the game's own user interface (scores, labels), drawn under the panels.
    engine::GameObject* hud = nullptr;
    /// Canvas for the touch areas, under everything else.
    engine::GameObject* touch = nullptr;
    shell::WinMenu* winMenu = nullptr;
    shell::HelpMenu* helpMenu = nullptr;
    shell::PauseMenu* pauseMenu = nullptr;
    engine::GameObject* pauseButton = nullptr;
    engine::Image* fade = nullptr;
};

struct HelpText {
    std::string title, titleFR;
    std::string left, leftFR;    // what the left player does
    std::string right, rightFR;  // what the right player does
    std::string picture;         // a help picture name
};

/// A piece of the game named under the help picture, by its own picture.
struct LegendEntry {
    std::string picture, name, nameFR;
};

/// The lead one side starts a match with, in the game's own units.
struct Lead {
    shell::Side side = shell::Side::Left;
    /// 0: no lead.
    int amount = 0;
    /// What the lead is counted in, one and several: "point", "points".
    std::string unit, unitFR, units, unitsFR;

    int Of(shell::Side of) const { return of == side ? amount : 0; }
};

/// The lead that the stored head start gives in this game, `perStep` for each step.
Lead LeadFromSettings(engine::World& world, int perStep, std::string unit, std::string unitFR,
                      std::string units, std::string unitsFR);

struct GameShellPlan {
    std::vector<std::string> sounds;  // clip names the game plays on its game sound player
    HelpText help;
    /// Pieces named along the bottom of the help panel (may be empty); the picture then makes
    /// room for them.
    std::vector<LegendEntry> legend;
    /// How the match is won, said under the help picture (may be empty).
    std::string goal, goalFR;
    /// Said on the help panel and in the trace.
    Lead lead;
    float orthographicSize = 5;
    engine::Color background = engine::Color::FromBytes(22, 27, 46);
};

GameShell BuildGameShell(engine::World& world, const GameShellPlan& plan);
/// A sound player of `names` with clips from the engine's clip library.
shell::AudioManager& MakeSoundPlayer(engine::World& world, std::string objectName,
                                     const std::vector<std::string>& names, bool menu);

}  // namespace scenes
