#pragma once
// Particle effects, simulated on game time and drawn by the video backend.
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/draw/Pictures.h"

namespace engine {

struct ParticleTemplate {
    int count = 20;  // particles per burst, or in all over `duration` when not a burst
    bool burst = true;
    float duration = 0.5f;           // emission time when not a burst
    bool loop = false;               // keep emitting until Stop
    float lifetime = 0.6f;           // seconds, each particle
    float lifetimeVariation = 0.2f;  // fraction
    float speed = 4;                 // world units per second
    float speedVariation = 0.4f;     // fraction
    /// Half-angle of the cone around the forward axis, in degrees; 180 sprays all round.
    float spreadDegrees = 30;
    float startSize = 0.25f, endSize = 0.05f;  // world units
    Color startColor{}, endColor{1, 1, 1, 0};
    float gravity = 0;  // world units per second squared, downwards
    float drag = 0;     // fraction of speed lost per second
    const Picture* picture = nullptr;
    int sortingOrder = 20;
};

/// Emits along the object's forward axis (its local z turned by the rotation, seen on the
/// screen plane; when that points straight into the screen the effect sprays all round).
class ParticleSystem : public Component {
  public:
    ParticleTemplate settings;
    bool playOnAwake = false;
    /// Removes the object once played and every particle has died.
    bool destroyWhenDone = false;

    void Play();
    void Stop();
    void SetStartColor(Color color) { settings.startColor = color; }
    bool isPlaying() const { return emitting_ || !particles_.empty(); }

    struct Particle {
        Vec2 position, velocity;
        float age, lifetime;
    };
    const std::vector<Particle>& particles() const { return particles_; }

    void Awake() override;
    void Update() override;

  private:
    void Emit(int count);
    std::vector<Particle> particles_;
    bool emitting_ = false;
    bool played_ = false;
    float emitClock_ = 0;
    int emitted_ = 0;
};

/// A template for an effect object that removes itself once played.
ObjectTemplate ParticleEffect(const ParticleTemplate& settings, std::string name = "Effect");
/// Makes an effect from `make` at `at`: its particle system, to Play(), or nullptr (no
/// template, or one without particles).
ParticleSystem* SpawnEffect(World& world, const ObjectTemplate& make, Vec3 at);

}  // namespace engine
