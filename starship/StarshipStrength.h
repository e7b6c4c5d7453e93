#pragma once
#include "shell/Strength.h"

namespace starship {

/// How well a computer player flies, by strength (1 easy, 2 fair, 3 hard). Strength changes
/// only how quickly it reacts and how often it mistimes a thrust, never what it sees or does.
struct StarshipSkill {
    /// Seconds from seeing to pressing.
    float reaction;
    /// Chance that a planned thrust comes too late.
    float mistakeRate;
};

inline constexpr StarshipSkill kStarshipSkills[] = {
    {0.45f, 0.35f},  // easy
    {0.25f, 0.15f},  // fair
    {0.12f, 0.04f},  // hard
};

inline StarshipSkill SkillFor(shell::Strength strength) {
    return kStarshipSkills[shell::Row(strength)];
}

}  // namespace starship
