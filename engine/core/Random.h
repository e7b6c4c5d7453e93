#pragma once
#include <cstdint>
#include <random>

namespace engine {

/// The game's one source of random numbers: a seed replays every draw.
class Random {
  public:
    explicit Random(std::uint64_t seed = 0) { Seed(seed); }
    void Seed(std::uint64_t seed) {
        seed_ = seed;
        generator_.seed(seed);
    }
    std::uint64_t seed() const { return seed_; }

    /// A uniform float in the closed range [min, max].
    float Range(float min, float max);
    /// A uniform integer in the half-open range [min, max); min when the range is empty.
    int Range(int min, int max);

  private:
    std::uint64_t seed_ = 0;
    std::mt19937_64 generator_;
};

}  // namespace engine
