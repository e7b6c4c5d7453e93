#pragma once
// Every sound of the game, synthesised from code when asked for.
#include <string>
#include <string_view>
#include <vector>

namespace art {

/// Names of every sound the game has.
const std::vector<std::string>& SoundNames();

/// The samples of the named sound, mono, at engine::synth::kSampleRate. An unknown name gives an
/// empty vector. Each call renders the sound again and gives the same samples; "MainTheme" is a
/// seamless loop, every other sound starts and ends at silence.
std::vector<float> MakeSound(std::string_view name);

}  // namespace art
