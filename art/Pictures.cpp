/*
 * Gathers the picture sets into one list, built on first use and kept, and answers names, pictures
 * and scales from it. Lookups go through it in order, so the first of two equal names wins, and an
 * unknown name gives an empty bitmap or 0.
 */
#include "art/Pictures.h"

#include "art/PictureSets.h"

namespace art {
namespace {

const std::vector<PictureEntry>& Entries() {
    static const std::vector<PictureEntry> entries = [] {
        std::vector<PictureEntry> e;
        for (auto* set :
             {ShapePictures, IconPictures, TilePictures, PaddleballPictures, FruitPictures,
              HelpPictures, StarshipPictures, ShootoutPictures, PartyPictures}) {
            // The returned list is a temporary that lives until the loop ends, so its entries can
            // be moved out.
            for (PictureEntry& entry : set())
                e.push_back(std::move(entry));
        }
        return e;
    }();
    return entries;
}

}  // namespace

const std::vector<std::string>& PictureNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const PictureEntry& e : Entries())
            n.emplace_back(e.name);
        return n;
    }();
    return names;
}

engine::Bitmap MakePicture(std::string_view name) {
    for (const PictureEntry& e : Entries()) {
        if (e.name == name) return e.make();
    }
    return engine::Bitmap{};
}

float PictureDrawnAt(std::string_view name) {
    for (const PictureEntry& e : Entries()) {
        if (e.name == name) return e.drawnAt;
    }
    return 0;
}

}  // namespace art
