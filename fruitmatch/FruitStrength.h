#pragma once
#include "shell/Strength.h"

namespace fruitmatch {

/// How well a fruit-match computer player plays at one strength: how late it touches and how
/// often it touches wrongly. What it sees and may do stay the same at every strength.
struct FruitStrength {
    float minReaction, maxReaction;                // seconds from seeing a match to touching
    float misclickChance;                          // touching anyway when the match has gone
    float minMistakeInterval, maxMistakeInterval;  // seconds between touches for no reason
};

inline const FruitStrength& FruitStrengthFor(shell::Strength strength) {
    static constexpr FruitStrength kTable[] = {
        {0.45f, 0.95f, 0.45f, 4, 10},   // easy
        {0.25f, 0.60f, 0.25f, 8, 20},   // fair
        {0.15f, 0.35f, 0.10f, 15, 35},  // hard
    };
    return kTable[shell::Row(strength)];
}

}  // namespace fruitmatch
