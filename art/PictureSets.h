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

std::vector<PictureEntry> ShapePictures();
std::vector<PictureEntry> IconPictures();
/// The head start's icon for the stored value (-2 to 2): chevrons pointing at the side.
std::string LeadIconName(int value);
std::vector<PictureEntry> TilePictures();
std::vector<PictureEntry> PaddleballPictures();
std::vector<PictureEntry> FruitPictures();
std::vector<PictureEntry> HelpPictures();
std::vector<PictureEntry> StarshipPictures();
/// The gunslingers alone; ShootoutPictures holds them too.
std::vector<PictureEntry> GunslingerPictures();
std::vector<PictureEntry> ShootoutPictures();
std::vector<PictureEntry> PartyPictures();

}  // namespace art
