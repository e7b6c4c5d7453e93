/*
 * Notes the picture of each sprite entering the frame; objects without a sprite change nothing.
 */
#include "fruitmatch/FruitHolderController.h"

#include "engine/draw/Sprite.h"

namespace fruitmatch {

void FruitHolderController::OnTriggerEnter(engine::GameObject& other) {
    if (const auto* sprite = other.GetComponent<engine::SpriteRenderer>())
        actualFruit = sprite->picture;
}

}  // namespace fruitmatch
