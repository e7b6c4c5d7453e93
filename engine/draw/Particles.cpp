/*
 * Runs a simple particle effect: starting it resets the emission state, and each update moves the
 * living particles, drops the expired ones, emits what is due and may then destroy the object.
 * Particles live in one list, and stopping ends only the emission, so those already out finish
 * their lives. The helpers at the end build and spawn objects that carry such an effect.
 */
#include "engine/draw/Particles.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Below this length the forward axis points (nearly) into the screen and has no direction.
constexpr float kMinimumForward = 0.1f;

}  // namespace

void ParticleSystem::Awake() {
    if (playOnAwake) Play();
}

// Restarts the emission but keeps particles that are still alive. A burst fires at once, and
// without looping its emission is then already over.
void ParticleSystem::Play() {
    played_ = true;
    emitting_ = true;
    emitClock_ = 0;
    emitted_ = 0;
    if (settings.burst) {
        Emit(settings.count);
        emitted_ = settings.count;
        if (!settings.loop) emitting_ = false;
    }
}

void ParticleSystem::Stop() {
    emitting_ = false;
}

void ParticleSystem::Emit(int count) {
    // Update relies on this, as its difference turns negative when count is lowered during a
    // round.
    if (count <= 0) return;
    auto& random = world().visualRandom();
    const Vec2 origin = gameObject().position().xy();
    const Vec2 forward = gameObject().rotation().Rotate({0, 0, 1}).xy();
    // An unrotated object faces straight into the screen, so its particles fly out in a full
    // circle. Otherwise the spread counts to each side: 30 covers 60 degrees in all.
    const bool allRound = forward.Magnitude() < kMinimumForward;
    const float heading = allRound ? 0.0f : std::atan2(forward.y, forward.x);
    const float spread =
        (allRound ? 180.0f : std::clamp(settings.spreadDegrees, 0.0f, 180.0f)) * kDegToRad;
    for (int i = 0; i < count; ++i) {
        const float angle = heading + random.Range(-spread, spread);
        const float speed =
            settings.speed * (1 + random.Range(-settings.speedVariation, settings.speedVariation));
        const float lifetime = settings.lifetime * (1 + random.Range(-settings.lifetimeVariation,
                                                                     settings.lifetimeVariation));
        // A variation above 1 can push the lifetime below zero, hence the floor.
        particles_.push_back({origin,
                              {std::cos(angle) * speed, std::sin(angle) * speed},
                              0,
                              std::max(lifetime, 0.0f)});
    }
}

void ParticleSystem::Update() {
    const float dt = world().time().deltaTime;
    if (dt > 0) {
        // The floor stops strong drag or a long frame from reversing the velocity: drag 2 over 0.6
        // s would give -0.2.
        const float keep = std::max(0.0f, 1 - settings.drag * dt);
        for (auto& p : particles_) {
            p.age += dt;
            p.velocity.y -= settings.gravity * dt;
            p.velocity = p.velocity * keep;
            p.position += p.velocity * dt;
        }
        // Runs before emission, so new particles are not aged until the next update.
        std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    }

    if (emitting_ && dt > 0) {
        emitClock_ += dt;
        // Keeps the division valid and makes both loops below come to an end.
        const float duration = std::max(settings.duration, 1e-4f);
        if (settings.burst) {
            // A looping burst fires again every `duration`.
            while (emitClock_ >= duration) {
                emitClock_ -= duration;
                Emit(settings.count);
            }
        } else {
            while (true) {
                const float fraction = std::min(emitClock_ / duration, 1.0f);
                // With count 10 and duration 2, 2 are due at 0.5 s and 5 at 1 s, so the second
                // step emits 3.
                const int due = static_cast<int>(std::floor(fraction * settings.count));
                Emit(due - emitted_);
                emitted_ = std::max(emitted_, due);
                if (emitClock_ < duration) break;
                if (!settings.loop) {
                    Emit(settings.count - emitted_);
                    emitting_ = false;
                    break;
                }
                // The time left over carries into the next round, so one long frame can emit
                // several rounds.
                emitClock_ -= duration;
                emitted_ = 0;
            }
        }
    }

    // Checking played_ keeps an object that has not been started yet.
    if (destroyWhenDone && played_ && !isPlaying() && !gameObject().destroyed())
        world().Destroy(gameObject());
}

ParticleSystem* SpawnEffect(World& world, const ObjectTemplate& make, Vec3 at) {
    if (!make) return nullptr;
    return world.Instantiate(make, at).GetComponent<ParticleSystem>();
}

ObjectTemplate ParticleEffect(const ParticleTemplate& settings, std::string name) {
    return [settings, name = std::move(name)](World& world) -> GameObject& {
        GameObject& object = world.CreateObject(name);
        auto& system = object.AddComponent<ParticleSystem>();
        system.settings = settings;
        system.destroyWhenDone = true;
        system.playOnAwake = false;
        return object;
    };
}

}  // namespace engine
