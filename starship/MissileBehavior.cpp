/*
 * Flies a missile by setting its position and rotation directly each frame, while the Lifetime
 * routine counts its flight time alongside. SetAttributes supplies the target and the target's
 * death manager, and both stay null when the launching ship has no opponent. A touched ship and
 * the end of the lifetime lead to the same finish, Blast for the effect and then BlowUp for the
 * sound and the removal.
 */
#include "starship/MissileBehavior.h"

#include <cmath>

#include "engine/draw/Camera.h"
#include "engine/draw/Particles.h"
#include "engine/run/Engine.h"
#include "shell/AudioManager.h"
#include "starship/DeathManager.h"
#include "starship/StarshipController.h"
#include "starship/TeleportOffCamera.h"

namespace starship {

void MissileBehavior::SetAttributes(StarshipController& picker) {
    targetStarship =
        picker.otherStarship ? picker.otherStarship->GetComponent<StarshipController>() : nullptr;
    deathManager = targetStarship ? targetStarship->deathManager : nullptr;
}

void MissileBehavior::Start() {
    if (auto* camera = engine::Camera::main(world()))
        tpOffCamera = camera->GetComponent<TeleportOffCamera>();
    animator = GetComponent<engine::Animator>();
    StartRoutine(Lifetime());
}

engine::Vec2 MissileBehavior::forward() const {
    return gameObject().rotation().Rotate({1, 0, 0}).xy();
}

void MissileBehavior::Update() {
    engine::GameObject& self = gameObject();
    // The wrap comes before the position is read, so this frame's step starts from the wrapped
    // place.
    if (tpOffCamera) tpOffCamera->TPWhenOffCamera(self);
    const float dt = world().time().deltaTime;
    const engine::Vec2 here = self.position().xy();
    engine::Vec2 next;
    if (targetStarship && targetStarship->gameObject().activeInHierarchy()) {
        const engine::Vec2 target = targetStarship->gameObject().position().xy();
        const engine::Vec2 d = target - here;
        next = engine::MoveTowards(here, target, speed * dt);
        // Only the direction of the result counts, not its length. With speedRotation 2 and a
        // frame of 0.02 s the tip moves 0.04, which turns the nose by about 0.04 radians when the
        // target is far off to the side.
        const engine::Vec2 nose = engine::MoveTowards(forward(), d, speedRotation * dt);
        if (nose.SqrMagnitude() > 0)
            self.SetRotation(engine::Quat::FromAngle2D(std::atan2(nose.y, nose.x)));
    } else {
        // The target is dead: on along the heading.
        next = engine::MoveTowards(here, here + forward(), speed * dt);
    }
    self.SetPosition({next.x, next.y, 0});
}

void MissileBehavior::Blast() {
    if (auto* effect = engine::SpawnEffect(world(), explosion, gameObject().position()))
        effect->Play();
    // Every blast is told, also the one on another missile, which flies on after it.
    engine::Engine::Get().trace.Event("missile", "explode");
}

void MissileBehavior::BlowUp() {
    // Set before the removal, so that neither another contact nor the Lifetime routine can set off
    // a second explosion.
    gone_ = true;
    shell::PlayGameSound(world(), "Explosion");
    world().Destroy(gameObject());
}

void MissileBehavior::OnCollisionEnter(const engine::Collision& contact) {
    if (gone_) return;
    Blast();
    if (!contact.gameObject || contact.gameObject->tag != "starship") return;
    // Without a manager the ship survives, but the missile is still used up.
    if (deathManager) deathManager->Kill(*contact.gameObject);
    BlowUp();
}

engine::Routine MissileBehavior::Lifetime() {
    float counter = 0;
    bool playingAnim = false;
    auto& time = engine::Engine::Get().time;
    while (counter < lifetime) {
        counter += time.deltaTime;
        // With a lifetime of 6 the warning starts once counter has passed 3; the flag keeps Play
        // to a single call.
        if (lifetime - counter < kWarningSeconds && !playingAnim) {
            if (animator) animator->Play("missileRed");
            playingAnim = true;
        }
        co_await engine::NextFrame();
    }
    if (gone_) co_return;
    Blast();
    BlowUp();
}

}  // namespace starship
