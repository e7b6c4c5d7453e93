#include "shootout/BulletController.h"

#include <cmath>

#include "engine/draw/Camera.h"
#include "engine/draw/Sprite.h"
#include "engine/run/Engine.h"

namespace shootout {

void BulletController::Awake() {
    body = GetComponent<engine::Rigidbody2D>();
    gameObject().tag = "bullet";
}

void BulletController::Update() {
    if (seen_) return;
    const auto* sprite = GetComponent<engine::SpriteRenderer>();
    const engine::Camera* camera = engine::Camera::main(world());
    if (!sprite || !camera) return;
    // The view reports only a bullet it saw leave: one already out by its first frame (a long
    // frame, a fast shot) would fly on for ever.
    const engine::WorldBox box = engine::SpriteBounds(*sprite);
    if (camera->Sees(box.centre, box.half))
        seen_ = true;
    else
        world().Destroy(gameObject());
}

void BulletController::OnBecameInvisible() {
    world().Destroy(gameObject());
}

void BulletController::SetPositionAndDirection(engine::GameObject* player, bool goodShot,
                                               engine::ParticleSystem* shoot_particle) {
    if (shoot_particle) shoot_particle->Play();
    shooter = player;
    if (player && player->childCount() > 0) gameObject().SetPosition(player->Child(0)->position());
    if (goodShot)
        MakeGoodShot();
    else
        MakeBadShot();
}

void BulletController::Mirror() {
    engine::Vec3& scale = gameObject().localScale;
    scale.x = -scale.x;
}

void BulletController::MakeGoodShot() {
    const float m = magnitude;
    if (ShooterSide() == shell::Side::Right) {
        if (body) body->SetVelocity({-m, 0});
    } else {
        if (body) body->SetVelocity({m, 0});
        Mirror();
    }
}

void BulletController::MakeBadShot() {
    const float m = magnitude;
    const float r = engine::Engine::Get().random.Range(0.0f, m);
    const float v = std::sqrt(std::fmax(0.0f, m * m - r * r));
    // The tilt grows with the upward speed; it is not the exact angle of flight.
    const float a = 0.85f * v;
    if (ShooterSide() == shell::Side::Right) {
        if (body) body->SetVelocity({-r, v});
        gameObject().SetLocalEulerAngles(0, 0, -a);
    } else {
        if (body) body->SetVelocity({r, v});
        Mirror();
        gameObject().SetLocalEulerAngles(0, 0, a);
    }
}

}  // namespace shootout
