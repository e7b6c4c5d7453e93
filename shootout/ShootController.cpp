/*
 * Turns a press into a shot: it checks that the gun may fire, blocks the opponent if the shot is
 * good, starts the reload and launches a bullet. canShoot is shared by the reload, the opponent's
 * block and Disarm, while blockedInFrame_ remembers a block just long enough to let through a
 * press made in the same frame.
 */
#include "shootout/ShootController.h"

#include <string>

#include "engine/run/Engine.h"
#include "shell/AudioManager.h"
#include "shell/CameraShake.h"
#include "shell/MenuPanel.h"
#include "shootout/AnimationController.h"
#include "shootout/BulletController.h"

namespace shootout {

namespace {

AnimationController* AnimationOf(engine::GameObject* player) {
    return player ? player->GetComponent<AnimationController>() : nullptr;
}

}  // namespace

shell::Side ShootController::side() const {
    return player ? shell::SideAt(player->position().x) : shell::Side::Left;
}

void ShootController::Shoot() {
    if (world().time().paused) return;
    const std::uint64_t frame = engine::Engine::Get().time.frameCount;
    // Presses of one frame come in some order (two fingers of one touch event): the one handled
    // second was no slower.
    const bool drawn = blockedInFrame_ == frame;
    if (!canShoot && !drawn) return;
    // Used up here, so one block excuses one press; a second press in this frame finds the gun
    // reloading.
    blockedInFrame_.reset();
    // If both press in frame 100, the first shot blocks the other gun and notes 100 there; the
    // second press matches that number and fires too. Its own block finds the first gun already
    // reloading and notes nothing.
    if (goodShot && otherShootController) otherShootController->BlockByGoodShot();
    if (auto* shake = shell::CameraShake::OnMainCamera()) shake->AskShake();
    canShoot = false;
    if (auto* animation = AnimationOf(player)) animation->PlayShootAnimation();
    StartRoutine(WaitForNextShootAvailable());
    engine::Engine::Get().trace.Event(
        "shot", std::string(shell::SideName(side())) + " " + (goodShot ? "good" : "bad"));
    shell::PlayGameSound(world(), "shoot", side());
    InstanciateBullet(goodShot);
}

engine::Routine ShootController::WaitForNextShootAvailable() {
    if (auto* animation = AnimationOf(player)) animation->StartPlayingReload();
    const auto& time = engine::Engine::Get().time;
    float counter = 0;
    while (counter < fireDelay) {
        counter += time.deltaTime;
        co_await engine::NextFrame();
    }
    canShoot = true;
    if (auto* animation = AnimationOf(player)) animation->StopPlayingReload();
}

void ShootController::BlockByGoodShot() {
    // Noted before canShoot is cleared, and only for a ready gun: one that was reloading could not
    // have fired in this frame anyway.
    if (canShoot) blockedInFrame_ = engine::Engine::Get().time.frameCount;
    canShoot = false;
}

void ShootController::Disarm() {
    // A reload left running would set canShoot again when it finished and arm the gun before the
    // next round.
    StopAllRoutines();
    blockedInFrame_.reset();
    canShoot = false;
    if (auto* animation = AnimationOf(player)) animation->StopPlayingReload();
}

void ShootController::InstanciateBullet(bool good) {
    if (!bulletTemplate || !player) return;
    // The origin is only a placeholder; SetPositionAndDirection moves the bullet to the muzzle
    // when the player has a child.
    engine::GameObject& bullet = world().Instantiate(bulletTemplate, {0, 0, 0});
    if (auto* controller = bullet.GetComponent<BulletController>())
        controller->SetPositionAndDirection(player, good, shoot_particle);
}

}  // namespace shootout
