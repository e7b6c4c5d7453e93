#include "art/Drawing.h"
#include "art/PictureSets.h"

namespace art {

std::vector<PictureEntry> StarshipPictures() {
    return {};
}

}  // namespace art
