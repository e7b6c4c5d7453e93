#pragma once
// The pictures of each game live in a file of their own; the registry gathers them here.
#include <functional>
#include <string>
#include <vector>

#include "engine/draw/Raster.h"

namespace art {

struct PictureEntry {
    std::string name;
    std::function<engine::Bitmap()> make;
};

std::vector<PictureEntry> StarshipPictures();
std::vector<PictureEntry> ShootoutPictures();

}  // namespace art
