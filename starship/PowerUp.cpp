/*
 * Runs the pickup that the kinds share: it plays the sound and effect, writes the trace, lets the
 * subclass act through ActivatePowerUp, and removes the object last.
 */
#include "starship/PowerUp.h"

#include <string>

#include "engine/draw/Particles.h"
#include "engine/run/Engine.h"
#include "shell/AudioManager.h"
#include "starship/StarshipController.h"

namespace starship {

void PowerUp::OnTriggerEnter(engine::GameObject& other) {
    // An item already marked destroyed is ignored, so a second ship touching it gains nothing.
    if (other.tag != "starship" || gameObject().destroyed()) return;
    auto* picker = other.GetComponent<StarshipController>();
    if (!picker) return;
    shell::PlayGameSound(world(), nameSoundEffect);
    if (auto* effect = engine::SpawnEffect(world(), pickedParticle, gameObject().position()))
        effect->Play();
    engine::Engine::Get().trace.Event(
        "pickup", std::string(shell::SideName(picker->side())) + " " + traceKind);
    ActivatePowerUp(*picker);
    world().Destroy(gameObject());
}

}  // namespace starship
