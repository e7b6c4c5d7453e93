#pragma once
// Every picture of the game, drawn by code; pictures tinted at run time are white or grey.
#include <string>
#include <string_view>
#include <vector>

#include "engine/draw/Raster.h"

namespace art {

/// Names of every picture the game has.
const std::vector<std::string>& PictureNames();
/// Draws the named picture. An unknown name gives an empty Bitmap (width 0).
engine::Bitmap MakePicture(std::string_view name);
/// The most design pixels one of the named picture's pixels is drawn across anywhere in the
/// game, or 0 when that is not known.
float PictureDrawnAt(std::string_view name);

}  // namespace art
