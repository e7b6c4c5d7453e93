#pragma once
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/Physics.h"
#include "engine/draw/Sprite.h"
#include "shell/Side.h"

namespace starship {

class DeathManager;
class StarshipPointManager;
class TeleportOffCamera;

/// One ship. A slow ship turns on the spot by itself; its player's button gives it one impulse
/// along its nose, after which it coasts under the body's drag and turns again once slow. It
/// wraps at the view's edges, and a ship that carries the death touch kills the other on
/// contact.
class StarshipController : public engine::Component {
  public:
    static constexpr engine::Color kPlainOutline{0, 0, 0, 1};
    static constexpr engine::Color kDeathTouchOutline{1, 0, 0, 1};
    static constexpr engine::Color kBoostOutline{0, 1, 0, 1};

    StarshipPointManager* pointManager = nullptr;
    TeleportOffCamera* tpOffCamera = nullptr;
    DeathManager* deathManager = nullptr;
    engine::GameObject* otherStarship = nullptr;
    /// Degrees per second, counter-clockwise.
    float rotateSpeed = 150;
    /// Impulse of the next thrust; a speed boost raises it until that thrust.
    float shipSpeed = 10;
    /// Squared speeds below which the ship may thrust again, and turns again.
    float minMagSqrAbleGoForward = 15;
    float minMagSqrAbleRotate = 10;
    /// The outline whose colour shows the power-ups carried (the sprite of child 0).
    engine::SpriteRenderer* outlineSprite = nullptr;
    bool deathTouchOn = false;
    float baseShipSpeed = 10;
    bool rotating = true;
    bool canGoForward = true;
    engine::Rigidbody2D* body = nullptr;

    /// Where and how the ship stood before its first frame; x < 0 is the left player's ship.
    engine::Vec2 spawnPos() const { return spawnPos_; }
    engine::Quat spawnRot() const { return spawnRot_; }
    /// The ship's side, from its spawn place.
    shell::Side side() const { return shell::SideAt(spawnPos_.x, shell::Side::Right); }
    /// The nose direction on screen (the local x axis).
    engine::Vec2 forward() const;
    /// A boost waits for the next thrust.
    bool boostWaiting() const { return shipSpeed != baseShipSpeed; }

    /// The thrust, bound to the player's button. Ignored while dead, paused or not ready.
    void GoForward();
    void CheckIfCanGoForward();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnCollisionEnter(const engine::Collision& contact) override;

  private:
    void SetOutline(engine::Color color);
    float SpeedSqr() const;

    engine::Vec2 spawnPos_{};
    engine::Quat spawnRot_{};
};

}  // namespace starship
