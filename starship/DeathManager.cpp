#include "starship/DeathManager.h"

#include <algorithm>
#include <string>

#include "engine/draw/Particles.h"
#include "engine/physics/Physics.h"
#include "engine/run/Engine.h"
#include "shell/AudioManager.h"
#include "shell/CameraShake.h"
#include "shell/Pulses.h"
#include "starship/StarshipController.h"
#include "starship/StarshipPointManager.h"

namespace starship {

void DeathManager::Kill(engine::GameObject& starship) {
    auto* killed = starship.GetComponent<StarshipController>();
    // A ship already dead has nothing left to lose.
    if (!killed || !starship.activeInHierarchy()) return;
    if (auto* shake = shell::CameraShake::OnMainCamera()) shake->AskShake();
    shell::PlayGameSound(world(), "Explosion");
    GiveHalfStar(*killed);
    if (auto* effect = engine::SpawnEffect(world(), deathParticle, starship.position()))
        effect->Play();
    starship.SetActive(false);
    engine::Engine::Get().trace.Event("kill", shell::SideName(killed->side()));
    shell::Pulse(shell::Opposite(killed->side()));
    StartRoutine(Respawn(&starship, killed->spawnPos(), killed->spawnRot()));
}

void DeathManager::GiveHalfStar(StarshipController& killed) {
    // A kill after the winning point takes nothing: the score stands as it was won.
    if (!killed.pointManager || killed.pointManager->decided()) return;
    const int half = HalfPoints(killed.pointManager->points());
    // The opponent's win check runs while the killed ship still shows its old score.
    if (killed.otherStarship)
        if (auto* other = killed.otherStarship->GetComponent<StarshipController>())
            if (other->pointManager) other->pointManager->AddPoints(half);
    killed.pointManager->RemovePoints(half);
}

engine::Routine DeathManager::Respawn(engine::GameObject* starship, engine::Vec2 spawnPos,
                                      engine::Quat spawnRot) {
    starship->SetPosition({spawnPos.x, spawnPos.y, 0});
    starship->SetRotation(spawnRot);
    co_await engine::Seconds(1);
    const engine::Vec3 at = starship->position();
    engine::ParticleSystem* prepareRespawnP =
        engine::SpawnEffect(world(), prepareRespawnParticle, at);
    engine::ParticleSystem* respawnP = engine::SpawnEffect(world(), respawnParticle, at);
    const engine::Color color = spawnPos.x < 0 ? kLeftRespawnColor : kRightRespawnColor;
    if (prepareRespawnP) {
        prepareRespawnP->SetStartColor(color);
        prepareRespawnP->Play();
    }
    if (respawnP) respawnP->SetStartColor(color);
    co_await engine::Seconds(std::max(respawnTime - 1, 0.0f));
    if (prepareRespawnP) prepareRespawnP->Stop();
    if (respawnP) respawnP->Play();
    shell::PlayGameSound(world(), "Spawn");
    // The body kept the speed it died with while it was out of the simulation; a ship that
    // came back at that speed could neither turn nor thrust.
    if (auto* body = starship->GetComponent<engine::Rigidbody2D>()) body->SetVelocity({0, 0});
    starship->SetActive(true);
    if (auto* ship = starship->GetComponent<StarshipController>())
        engine::Engine::Get().trace.Event("spawn", shell::SideName(ship->side()));
}

}  // namespace starship
