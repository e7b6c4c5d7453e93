#pragma once
// The pictures of each game live in a file of their own; the registry gathers them here.
#include <functional>
#include <string>
#include <vector>

#include "engine/draw/Raster.h"

namespace art {

/// The menu's cards show a tile at about 308 x 231 design pixels.
inline constexpr float kTileDrawnAt = 0.62f;

struct PictureEntry {
    std::string name;
    std::function<engine::Bitmap()> make;
    /// The most design pixels one of its pixels is drawn across (its border's, for a nine-slice
    /// picture), so that a smaller screen makes it smaller; 0: always made at full size.
    float drawnAt = 0;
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
