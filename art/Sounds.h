#pragma once
// Every sound of the game, synthesised from code when asked for.
#include <string>
#include <string_view>
#include <vector>

#include "engine/sound/Audio.h"

namespace art {

/// Names of every sound the game has.
const std::vector<std::string>& SoundNames();

/// The samples of the named sound, mono, at engine::synth::kSampleRate. An unknown name gives an
/// empty vector. Each call renders the sound again and gives the same samples; "MainTheme" is a
/// seamless loop, every other sound starts and ends at silence.
std::vector<float> MakeSound(std::string_view name);

/// Whether the named sound is long enough to be streamed as it plays rather than kept whole.
bool IsStreamed(std::string_view name);
/// The named streamed sound, ready to play: the same samples as MakeSound's, made as they play.
/// An unknown name, or one that is not streamed, gives a piece without samples.
engine::StreamedSamples StreamSound(std::string_view name);

}  // namespace art
