#pragma once
#include "shell/Strength.h"

namespace paddleball {

/// How well a paddle computer player plays at one strength: how late it reacts and how often
/// it misjudges a ball badly. What it sees and may do stay the same at every strength.
struct PaddleStrength {
    float minReaction, maxReaction;  // seconds between looks at the ball
    float blunderChance;             // chance of misjudging an approaching ball
};

inline const PaddleStrength& PaddleStrengthFor(shell::Strength strength) {
    static constexpr PaddleStrength kTable[] = {
        {0.20f, 0.50f, 0.40f},  // easy
        {0.06f, 0.25f, 0.15f},  // fair
        {0.03f, 0.10f, 0.04f},  // hard
    };
    return kTable[shell::Row(strength)];
}

}  // namespace paddleball
