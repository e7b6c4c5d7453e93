#pragma once
// User-interface pieces for building scenes: the palette's colours, pictures, rectangles,
// images, labels, buttons and canvases.
#include <string>

#include "engine/run/Engine.h"
#include "engine/ui/UI.h"

namespace scenes {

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

}  // namespace scenes
