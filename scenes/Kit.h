#pragma once
// Building blocks for scenes: user-interface pieces, the shell every mini-game scene shares,
// and the players' touch areas.
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Sprite.h"
#include "engine/UI.h"
#include "shell/AbstractMenu.h"
#include "shell/AudioManager.h"
#include "shell/CameraShake.h"
#include "shell/Strength.h"
#include "shell/WinMenu.h"

namespace scenes {

/// Which sides the computer plays, and how well.
struct GameOptions {
    bool autoplayLeft = false, autoplayRight = false;
    shell::Strength strengthLeft = shell::Strength::Fair, strengthRight = shell::Strength::Fair;
    /// `--autoplay` was given: it alone decides, whatever the "opponent" preference says.
    bool autoplayGiven = false;
    /// The right side's computer player is the opponent chosen in the settings (set by
    /// Playing()).
    bool opponentFromPreference = false;
};
/// The computer players as the command line (or a test) set them, kept by the world.
GameOptions& Options(engine::World& world);
/// The computer players of the scene being built: Options() and, unless `--autoplay` was
/// given, the "opponent" preference as it is stored right now, which puts the computer on the
/// right side at its strength. Every game scene builds its computer players from this, so a
/// change in the settings reaches the next game loaded.
GameOptions Playing(engine::World& world);
/// Whether the computer player of that side closes the help panel: only one does, and never
/// the opponent a person chose, who must have time to read the panel and close it.
bool ComputerClosesHelp(engine::World& world, bool left);
/// The side ("left" or "right") the computer plays against one person, or "" (two people,
/// or the computer on both sides).
std::string ComputerSide(engine::World& world);

// Colours of the palette as engine colours.
engine::Color LeftColor();
engine::Color RightColor();
engine::Color InkColor();
/// The darker blue and red that each side's texts are written in on a light ground.
engine::Color LeftInk();
engine::Color RightInk();
engine::Color PanelColor();
engine::Color AccentColor();
/// Buttons that go on with the game (resume, replay) and that go away from it (menus, close).
engine::Color GoColor();
engine::Color BackColor();
/// The side colours darkened for the sides' badges, so that their white labels stand out well.
engine::Color LeftButtonColor();
engine::Color RightButtonColor();

const engine::Picture* Pic(const std::string& name);
/// A small number written out in words ("five", "cinq"), a larger one in digits.
std::string NumberWord(int number, bool french);

/// A user-interface object under `parent` with a RectTransform anchored at `anchor` (parent
/// fractions) with its pivot there too, at `position` from it, of `size` canvas units.
engine::RectTransform& MakeRect(engine::World& world, engine::GameObject& parent, std::string name,
                                engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size);
/// A rectangle stretched over its parent.
engine::RectTransform& MakeFill(engine::World& world, engine::GameObject& parent, std::string name);
engine::Image& AddImage(engine::RectTransform& rect, const std::string& picture,
                        engine::Color color);
/// A label filling `rect`, translated when `french` is not empty.
engine::Text& AddText(engine::RectTransform& rect, const std::string& english,
                      const std::string& french, float fontSize, engine::Color color,
                      bool autoSize = false);
/// A button with a background picture, an optional icon and an optional label.
engine::Button& MakeButton(engine::World& world, engine::GameObject& parent, std::string name,
                           engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size,
                           engine::Color color, const std::string& icon,
                           const std::string& english = "", const std::string& french = "");

/// A canvas (root of a user interface) with a sort order.
engine::GameObject& MakeCanvas(engine::World& world, std::string name, int sortOrder);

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
    shell::InGameMenuNew* pauseMenu = nullptr;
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

struct GameShellPlan {
    std::vector<std::string> sounds;  // clip names the game plays on its game sound player
    HelpText help;
    /// Pieces named along the bottom of the help panel (may be empty); the picture then makes
    /// room for them.
    std::vector<LegendEntry> legend;
    /// How the match is won, said under the help picture (may be empty).
    std::string goal, goalFR;
    float orthographicSize = 5;
    engine::Color background = engine::Color::FromBytes(22, 27, 46);
};

GameShell BuildGameShell(engine::World& world, const GameShellPlan& plan);

/// A player's touch area: their whole half of the screen (multi-touch), also held by keys.
/// Named "LeftTouchArea" or "RightTouchArea" for input scripts. On a side the computer
/// plays, fingers and keys pass it by; the computer presses it by name.
engine::Button& MakeTouchArea(engine::World& world, GameShell& shell, bool left);

/// A sound player of `names` with clips from the engine's clip library.
shell::AudioManager& MakeSoundPlayer(engine::World& world, std::string objectName,
                                     const std::vector<std::string>& names, bool menu);

}  // namespace scenes
