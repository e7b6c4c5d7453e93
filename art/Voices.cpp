/*
 * Generates short sounds as sample buffers. Note, Ping and NoiseBurst each make a wave or noise
 * and shape its loudness, Vibrato makes a bare gliding tone, and Chip layers two Notes. Finish
 * belongs at the end, on the whole sound, and no state is kept between calls.
 */
#include "art/Voices.h"

#include <algorithm>
#include <cmath>

namespace art::voices {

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

int At(double seconds) {
    return SampleCount(seconds);
}

Buffer Note(Wave wave, double midi, double seconds, const Adsr& adsr) {
    Buffer out = Tone(wave, seconds, NoteToFrequency(midi));
    ApplyAdsr(out, adsr);
    return out;
}

// The closing fade is a quarter of the length, capped at 20 ms: a 0.04 s ping fades over 10 ms.
Buffer Ping(double seconds, double startHz, double endHz, double timeConstant) {
    Buffer out = Tone(Wave::Sine, seconds, startHz, endHz);
    ApplyDecay(out, timeConstant);
    // A ping cut short inside a longer sound must not click where it stops.
    engine::synth::FadeEdges(out, 0.0, std::min(0.02, seconds / 4.0));
    return out;
}

Buffer NoiseBurst(double seconds, std::uint32_t seed, double timeConstant) {
    Buffer out = WhiteNoise(seconds, seed);
    ApplyDecay(out, timeConstant, 0.001);
    engine::synth::FadeEdges(out, 0.0, std::min(0.02, seconds / 4.0));
    return out;
}

// Fading comes before normalising so that the peak is set on the sound as it will be heard.
Buffer Finish(Buffer sound, float peak) {
    engine::synth::FadeEdges(sound, 0.002, 0.01);
    engine::synth::Normalise(sound, peak);
    return sound;
}

Buffer Vibrato(Wave wave, double seconds, double startHz, double endHz, double rateHz,
               double depthSemitones) {
    Buffer out(SampleCount(seconds));
    Oscillator oscillator(wave);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / static_cast<double>(out.size());
        // Glides by equal ratios, so the pitch moves evenly: halfway from 220 to 440 Hz is about
        // 311, not 330. Both frequencies must be above zero.
        const double base = startHz * std::pow(endHz / startHz, t);
        const double time = static_cast<double>(i) / kSampleRate;
        // Measured in octaves, hence the 12: a depth of one semitone multiplies the frequency by
        // up to about 1.059.
        const double bend = depthSemitones * std::sin(kTwoPi * rateHz * time) / 12.0;
        out[i] = oscillator.Next(base * std::exp2(bend));
    }
    return out;
}

// Filtering after the mix softens both layers alike.
Buffer Chip(double midi, double seconds, const Adsr& adsr, double cutoffHz) {
    Buffer out = Note(Wave::Square, midi, seconds, adsr);
    engine::synth::Scale(out, 0.5f);
    MixInto(out, Note(Wave::Triangle, midi, seconds, adsr), 0, 0.6f);
    engine::synth::LowPass(out, cutoffHz);
    return out;
}

}  // namespace art::voices
