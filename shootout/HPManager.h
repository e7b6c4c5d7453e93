#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Object.h"
#include "engine/draw/Particles.h"
#include "engine/draw/Pictures.h"
#include "engine/core/Routine.h"
#include "shell/Side.h"

namespace shell {
class WinMenu;
}

namespace shootout {

class AnimationController;
class Resetter;
class ShootController;

/// A gunslinger's hit points. An opponent's bullet that enters the character's trigger area
/// costs one; a hit that leaves some starts the round reset, the last one kills, and three
/// seconds later the win menu names the other player. The frame of the first death ends the
/// match: when both characters die in it, the match is a tie, and a bullet that arrives later
/// hurts nobody.
class HPManager : public engine::Component {
  public:
    /// Seconds of game time from a death to the win menu.
    float waitTimeToWinScreen = 3;

    /// Hit-point pictures by the hit points left (entries 0 to the start value - 1).
    std::vector<const engine::Picture*> sprites;
    std::vector<ShootController*> shootControllers;
    shell::WinMenu* winMenu = nullptr;
    AnimationController* otherPlayerAnim = nullptr;
    /// Shows this character's hit points (its sprite or image).
    engine::GameObject* hitPointsHolder = nullptr;
    Resetter* resetter = nullptr;
    engine::ParticleSystem* hurtParticles = nullptr;
    engine::ParticleSystem* deathParticles = nullptr;
    /// The hit points a gunslinger starts a match with.
    static constexpr int kStartingHitPoints = 5;
    int hp = kStartingHitPoints;

    void TakeOneDamage(engine::GameObject& bullet);
    void Death();
    engine::Routine WaitAndWinScreen();

    void OnTriggerEnter(engine::GameObject& other) override;

    shell::Side side() const { return shell::SideAt(gameObject().position().x); }
    bool Dead() const { return hp <= 0; }

  private:
    HPManager* Opponent() const;

    std::optional<std::uint64_t> diedInFrame_;
};

}  // namespace shootout
