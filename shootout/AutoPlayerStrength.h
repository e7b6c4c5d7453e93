#pragma once

namespace shootout {

/// How a computer gunslinger of one strength plays.
struct AutoPlayerStrength {
    /// Seconds from seeing the last picture of the sign to the press.
    float minReaction, maxReaction;
    /// Chance, each round, of firing while the sign still makes everyone wait.
    float earlyShotChance;
};

/// 1 easy, 2 fair, 3 hard; other values are clamped to that range.
AutoPlayerStrength StrengthTable(int strength);

}  // namespace shootout
