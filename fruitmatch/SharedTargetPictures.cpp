/*
 * Narrows the target's pictures, once, to those found on both wheels.
 */
#include "fruitmatch/SharedTargetPictures.h"

#include <algorithm>
#include <vector>

#include "engine/draw/Sprite.h"
#include "fruitmatch/FruitsRotation.h"
#include "fruitmatch/TargetFruitController.h"

namespace fruitmatch {

namespace {

std::vector<const engine::Picture*> Shown(const FruitsRotation& wheel) {
    std::vector<const engine::Picture*> shown;
    for (const auto* fruit : wheel.fruitArray)
        if (const auto* sprite = fruit->GetComponent<engine::SpriteRenderer>())
            shown.push_back(sprite->picture);
    return shown;
}

}  // namespace

void SharedTargetPictures::Update() {
    // Switched off before the checks, so this does not run again each frame even when a wheel or
    // the target is not set.
    SetEnabled(false);
    if (!r1 || !r2 || !targetFruitController) return;
    const auto second = Shown(*r2);
    std::vector<const engine::Picture*> both;
    for (const auto* picture : Shown(*r1))
        if (std::find(second.begin(), second.end(), picture) != second.end())
            both.push_back(picture);
    // If the wheels share nothing the list is empty, and ChangeFruit then keeps the picture it
    // has.
    targetFruitController->fruitSprites = both;
}

}  // namespace fruitmatch
