#pragma once
#include "engine/core/Object.h"
#include "engine/draw/Particles.h"
#include "engine/physics/Physics.h"
#include "shell/Side.h"

namespace shootout {

/// A fired bullet: launched from the shooter's muzzle, straight at the opponent (a good shot)
/// or off upwards at a random angle (a bad one), and gone once it leaves the view. Its picture
/// points towards -x; the left player's bullets are mirrored.
class BulletController : public engine::Component {
  public:
    /// World units per second.
    float magnitude = 50;
    /// The character that fired it.
    engine::GameObject* shooter = nullptr;
    engine::Rigidbody2D* body = nullptr;

    void SetPositionAndDirection(engine::GameObject* player, bool goodShot,
                                 engine::ParticleSystem* shoot_particle);
    void MakeGoodShot();
    void MakeBadShot();

    void Awake() override;
    void Update() override;
    void OnBecameInvisible() override;

  private:
    shell::Side ShooterSide() const {
        return shooter ? shell::SideAt(shooter->position().x) : shell::Side::Left;
    }
    void Mirror();
    /// The view has had it in sight, and tells when it leaves.
    bool seen_ = false;
};

}  // namespace shootout
