/*
 * Mirrors the presence of a pad on one side into the visibility of the object's children.
 */
#include "shell/PadHint.h"

#include "engine/run/Engine.h"

namespace shell {

void PadHint::Update() {
    const bool padPlays =
        engine::Engine::Get()
            .input.PadIn(side == Side::Left ? engine::PadSeat::Left : engine::PadSeat::Right)
            .has_value();
    // Children already in the wanted state are not switched again.
    for (engine::GameObject* child : gameObject().children())
        if (child->activeSelf() != padPlays) child->SetActive(padPlays);
}

}  // namespace shell
