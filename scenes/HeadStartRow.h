#pragma once
// The settings panel's head start row.
#include "engine/ui/UI.h"
#include "shell/SettingsMenu.h"

namespace scenes {

/// The row's height, for the rows that follow it.
constexpr float kHeadStartRowHeight = 284;

/// A row `width` wide, its top `y` below the top of `parent`: the label, then five choices
/// from two steps for the left player to two for the right, each chevrons pointing at the
/// side, one a step, and words.
void MakeHeadStartRow(engine::World& world, engine::GameObject& parent, float y, float width,
                      engine::Color rowColor, shell::SettingsMenu& settings);

}  // namespace scenes
