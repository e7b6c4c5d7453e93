/*
 * Reads and writes the opponent's strength as a preference, with the same range check both ways,
 * so an invalid value ends up as 0.
 */
#include "shell/Opponent.h"

#include "engine/run/Engine.h"

namespace shell {

namespace {
bool Valid(int strength) {
    return strength >= 0 && strength <= 3;
}
}  // namespace

int OpponentStrength() {
    if (!engine::Engine::HasCurrent()) return 0;
    const int stored = engine::Engine::Get().prefs.GetInt("opponent", 0);
    return Valid(stored) ? stored : 0;
}

void SetOpponentStrength(int strength) {
    engine::Engine::Get().prefs.SetInt("opponent", Valid(strength) ? strength : 0);
}

}  // namespace shell
