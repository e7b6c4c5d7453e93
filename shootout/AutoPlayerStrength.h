#pragma once
#include "shell/Strength.h"

namespace shootout {

/// How a computer gunslinger of one strength plays.
struct AutoPlayerStrength {
    /// Seconds from seeing the last picture of the sign to the press.
    float minReaction, maxReaction;
    /// Chance, each round, of firing while the sign still makes everyone wait.
    float earlyShotChance;
};

AutoPlayerStrength StrengthTable(shell::Strength strength);

}  // namespace shootout
