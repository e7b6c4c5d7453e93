/*
 * Looks sounds up by name in one constant table that pairs each name with the function that
 * renders it. The list of names and the rendering both walk this table, so they agree on which
 * sounds exist. Samples are rendered afresh on each request, and only the list of names is kept.
 * The streamed piece is matched by its literal name instead, which must stay equal to its key in
 * the table.
 */
#include "art/Sounds.h"

#include <array>

#include "art/SoundSets.h"

namespace art {
namespace {

using engine::synth::Buffer;

struct Recipe {
    std::string_view name;
    Buffer (*make)();
};

// The count is written out by hand: a 33rd entry needs 33 here, while too high a count would leave
// entries with an empty name and a null function.
constexpr std::array<Recipe, 32> kRecipes{{
    {"clickPause", effects::ClickPause},
    {"clickResume", effects::ClickResume},
    {"Quit", effects::Quit},
    {"PlayRestart", effects::PlayRestart},
    {"MainTheme", theme::Render},
    {"pongHitPaddle", effects::PongHitPaddle},
    {"pongHitWall", effects::PongHitWall},
    {"ballShrink", effects::BallShrink},
    {"pongExplosion", effects::PongExplosion},
    {"ballRespawn", effects::BallRespawn},
    {"End", effects::End},
    {"updatePoint", effects::UpdatePoint},
    {"Contact", effects::Contact},
    {"GoForward", effects::GoForward},
    {"SpeedBoost", effects::SpeedBoost},
    {"Teleport", effects::Teleport},
    {"Win", effects::Win},
    {"Explosion", effects::Explosion},
    {"Spawn", effects::Spawn},
    {"PickPowerUp", effects::PickPowerUp},
    {"PowerUpStar", effects::PowerUpStar},
    {"shoot", effects::Shoot},
    {"panneauChange", effects::PanneauChange},
    {"panneauFire", effects::PanneauFire},
    {"panneauGo", effects::PanneauGo},
    {"touched", effects::Touched},
    {"death", effects::Death},
    {"goodChoice", effects::GoodChoice},
    {"badChoice", effects::BadChoice},
    {"DisplayScore", effects::DisplayScore},
    {"Fanfare", effects::Fanfare},
    {"Consolation", effects::Consolation},
}};

}  // namespace

const std::vector<std::string>& SoundNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all;
        for (const Recipe& recipe : kRecipes)
            all.emplace_back(recipe.name);
        return all;
    }();
    return names;
}

std::vector<float> MakeSound(std::string_view name) {
    for (const Recipe& recipe : kRecipes) {
        // The match is exact, case included: "shoot" is found, "Shoot" is not.
        if (recipe.name == name) return recipe.make();
    }
    return {};
}

bool IsStreamed(std::string_view name) {
    return name == "MainTheme";
}

engine::StreamedSamples StreamSound(std::string_view name) {
    if (name == "MainTheme") return theme::Stream();
    return {};
}

}  // namespace art
