#pragma once
// The building blocks every sound is made of: notes, pings, noise and the finishing touch.
#include <cstdint>
#include <numbers>

#include "engine/sound/Synth.h"

namespace art::voices {

// What every file of sounds draws on, so that each names it once.
using engine::synth::Adsr;
using engine::synth::ApplyAdsr;
using engine::synth::ApplyBiquad;
using engine::synth::ApplyDecay;
using engine::synth::Buffer;
using engine::synth::FilterShape;
using engine::synth::kSampleRate;
using engine::synth::MixInto;
using engine::synth::NoteToFrequency;
using engine::synth::Oscillator;
using engine::synth::SampleCount;
using engine::synth::Tone;
using engine::synth::Wave;
using engine::synth::WhiteNoise;

constexpr double kTwoPi = 2.0 * std::numbers::pi;

/// The sample index at `seconds`.
int At(double seconds);
Buffer Note(Wave wave, double midi, double seconds, const Adsr& adsr);
/// A sine that dies away: the building block of bells, pings and drums.
Buffer Ping(double seconds, double startHz, double endHz, double timeConstant);
Buffer NoiseBurst(double seconds, std::uint32_t seed, double timeConstant);
/// Edges fade so no sound starts or stops with a click; the peak sets how loud it plays.
Buffer Finish(Buffer sound, float peak);
/// A tone with a slow sine vibrato, for held brass-like notes.
Buffer Vibrato(Wave wave, double seconds, double startHz, double endHz, double rateHz,
               double depthSemitones);
/// Square and triangle together: bright but round, the voice of the game's jingles.
Buffer Chip(double midi, double seconds, const Adsr& adsr, double cutoffHz = 4000.0);

}  // namespace art::voices
