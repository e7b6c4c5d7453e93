#pragma once

namespace fruitmatch {

/// How well a fruit-match computer player plays at one strength: how late it touches and how
/// often it touches wrongly. What it sees and may do stay the same at every strength.
struct FruitStrength {
    float minReaction, maxReaction;                // seconds from seeing a match to touching
    float misclickChance;                          // touching anyway when the match has gone
    float minMistakeInterval, maxMistakeInterval;  // seconds between touches for no reason
};

/// The row for `strength` (1 easy, 2 fair, 3 hard); other values read as fair.
inline const FruitStrength& FruitStrengthFor(int strength) {
    static constexpr FruitStrength kTable[] = {
        {0.45f, 0.95f, 0.45f, 4, 10},   // easy
        {0.25f, 0.60f, 0.25f, 8, 20},   // fair
        {0.15f, 0.35f, 0.10f, 15, 35},  // hard
    };
    return kTable[strength >= 1 && strength <= 3 ? strength - 1 : 1];
}

}  // namespace fruitmatch
