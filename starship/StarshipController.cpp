/*
 * Turns, launches and wraps one ship, and settles contacts between ships. Update reads the body's
 * squared speed to switch turning and thrusting back on; GoForward switches both off, so a
 * launched ship holds its heading until it has slowed. A waiting boost has no flag of its own: it
 * is any shipSpeed that differs from baseShipSpeed.
 */
#include "starship/StarshipController.h"

#include "engine/run/Engine.h"
#include "shell/AudioManager.h"
#include "shell/MenuPanel.h"
#include "starship/DeathManager.h"
#include "starship/TeleportOffCamera.h"

namespace starship {

namespace {

// A thrust is its player's own sound: it leans towards the half they hold.
void PlayOnSide(engine::World& world, const char* name, engine::Vec2 spawn) {
    shell::PlayGameSound(world, name, shell::SideAt(spawn.x, shell::Side::Right));
}

}  // namespace

void StarshipController::Awake() {
    // The spawn place is read before anything can move the ship.
    spawnPos_ = gameObject().position().xy();
    spawnRot_ = gameObject().rotation();
}

void StarshipController::Start() {
    rotating = true;
    canGoForward = true;
    // Taken from shipSpeed, so a baseShipSpeed set earlier is overwritten.
    baseShipSpeed = shipSpeed;
    body = GetComponent<engine::Rigidbody2D>();
    if (gameObject().childCount() > 0)
        outlineSprite = gameObject().Child(0)->GetComponent<engine::SpriteRenderer>();
}

engine::Vec2 StarshipController::forward() const {
    return gameObject().rotation().Rotate({1, 0, 0}).xy();
}

float StarshipController::SpeedSqr() const {
    // Without a body the speed reads as zero, which counts as slow.
    return body ? body->velocity().SqrMagnitude() : 0.0f;
}

void StarshipController::SetOutline(engine::Color color) {
    if (outlineSprite) outlineSprite->color = color;
}

void StarshipController::Update() {
    // With the default limits, a ship at speed 3.5 (squared 12.25) may thrust again (below 15) but
    // does not turn yet (not below 10).
    if (SpeedSqr() < minMagSqrAbleRotate) rotating = true;
    if (rotating) {
        const float degrees = rotateSpeed * world().time().deltaTime;
        gameObject().localRotation =
            gameObject().localRotation * engine::Quat::FromAngle2D(degrees * engine::kDegToRad);
    }
    CheckIfCanGoForward();
    if (tpOffCamera) tpOffCamera->TPWhenOffCamera(gameObject());
}

void StarshipController::CheckIfCanGoForward() {
    if (SpeedSqr() < minMagSqrAbleGoForward) canGoForward = true;
}

void StarshipController::GoForward() {
    if (!gameObject().activeInHierarchy() || !canGoForward || world().time().paused) return;
    rotating = false;
    canGoForward = false;
    if (body) body->AddRelativeImpulse({shipSpeed, 0});
    // Must be tested before the reset below, which ends the boost. Exact float comparison works
    // because the reset copies the same value.
    if (shipSpeed == baseShipSpeed) {
        PlayOnSide(world(), "GoForward", spawnPos_);
    } else {
        PlayOnSide(world(), "SpeedBoost", spawnPos_);
        SetOutline(deathTouchOn ? kDeathTouchOutline : kPlainOutline);
    }
    shipSpeed = baseShipSpeed;
}

void StarshipController::OnCollisionEnter(const engine::Collision& contact) {
    if (!contact.gameObject || contact.gameObject->tag != "starship") return;
    shell::PlayGameSound(world(), "Contact");
    if (!deathTouchOn) return;
    SetOutline(kPlainOutline);
    deathTouchOn = false;
    if (deathManager) deathManager->Kill(*contact.gameObject);
    // One outline shows both power-ups, so a boost still waiting gets its colour back once the
    // death touch is spent.
    if (boostWaiting()) SetOutline(kBoostOutline);
}

}  // namespace starship
