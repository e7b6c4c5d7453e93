#pragma once
#include <cstdint>
#include <optional>

#include "engine/core/Object.h"
#include "engine/draw/Particles.h"
#include "engine/core/Routine.h"
#include "engine/core/World.h"
#include "shell/Side.h"

namespace shootout {

/// One player's gun. A press fires only while `canShoot`; every shot, good or bad, costs a
/// reload of `fireDelay` seconds of game time. Whether a shot is good is the countdown sign's
/// call (`goodShot`); a good shot also blocks the opponent's gun for the rest of the round,
/// except against a good shot pressed in the same frame: neither player was faster, so both go.
class ShootController : public engine::Component {
  public:
    ShootController* otherShootController = nullptr;
    /// The character: its x tells the side (x > 0: right), its first child is the muzzle.
    engine::GameObject* player = nullptr;
    engine::ObjectTemplate bulletTemplate;
    /// The muzzle flash.
    engine::ParticleSystem* shoot_particle = nullptr;
    float fireDelay = 3;
    bool goodShot = false;
    bool canShoot = true;

    /// The shoot button's action.
    void Shoot();
    void InstanciateBullet(bool good);
    engine::Routine WaitForNextShootAvailable();
    /// Out of play until the next round: the reload stops, its pose with it, and the gun is
    /// not ready.
    void Disarm();

    shell::Side side() const;

  private:
    /// The opponent's good shot took a ready gun out of play.
    void BlockByGoodShot();

    /// The frame in which the opponent's good shot blocked this gun while it was ready.
    std::optional<std::uint64_t> blockedInFrame_;
};

}  // namespace shootout
