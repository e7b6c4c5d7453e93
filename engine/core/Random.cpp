#include "engine/core/Random.h"

namespace engine {

// Own arithmetic instead of std::uniform_*_distribution, whose results differ between
// standard libraries and would break replays across machines.
float Random::Range(float min, float max) {
    const double unit = static_cast<double>(generator_() >> 11) * (1.0 / 9007199254740991.0);
    return static_cast<float>(min + (static_cast<double>(max) - min) * unit);
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    return static_cast<int>(min + static_cast<std::int64_t>(generator_() % span));
}

}  // namespace engine
