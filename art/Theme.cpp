// The main theme: 16 bars at 128 beats a minute in C major, in four sections of four bars.
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <tuple>
#include <vector>

#include "art/SoundSets.h"
#include "art/Voices.h"

namespace art::theme {
namespace {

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
using namespace art::voices;

constexpr double kStep = 60.0 / 128.0 / 4.0;
constexpr int kStepsPerBar = 16;
constexpr int kBars = 16;

struct MelodyNote {
    int step;
    int midi;
    int length;
};

struct Chord {
    int root;
    std::array<int, 3> voicing;
};

constexpr Chord kC{36, {60, 64, 67}};
constexpr Chord kG{43, {59, 62, 67}};
constexpr Chord kAm{45, {60, 64, 69}};
constexpr Chord kF{41, {60, 65, 69}};
constexpr Chord kEm{40, {59, 64, 67}};

constexpr std::array<Chord, kBars> kChords{kC, kG, kAm, kF,  kC, kG, kAm, kF,
                                           kF, kG, kEm, kAm, kF, kG, kC,  kG};

// Steps count from the start of the loop; each bar is 16 steps.
const std::vector<MelodyNote>& Melody() {
    static const std::vector<MelodyNote> notes = [] {
        // Per bar: {step in bar, note, length in steps}.
        const std::array<std::vector<MelodyNote>, kBars> bars{{
            {{0, 76, 3}, {3, 79, 3}, {6, 84, 2}, {8, 83, 2}, {10, 79, 2}, {12, 76, 4}},
            {{0, 74, 3}, {3, 79, 3}, {6, 83, 2}, {8, 81, 2}, {10, 79, 2}, {12, 74, 4}},
            {{0, 72, 3}, {3, 76, 3}, {6, 81, 2}, {8, 79, 2}, {10, 76, 2}, {12, 81, 4}},
            {{0, 77, 2}, {2, 81, 2}, {4, 84, 4}, {8, 81, 2}, {10, 79, 2}, {12, 77, 2}, {14, 79, 2}},
            {{0, 76, 3}, {3, 79, 3}, {6, 84, 2}, {8, 86, 2}, {10, 88, 2}, {12, 84, 4}},
            {{0, 83, 3}, {3, 79, 3}, {6, 74, 2}, {8, 79, 2}, {10, 83, 2}, {12, 86, 4}},
            {{0, 84, 2}, {2, 83, 2}, {4, 81, 4}, {8, 76, 2}, {10, 81, 2}, {12, 84, 4}},
            {{0, 81, 2}, {2, 79, 2}, {4, 77, 4}, {8, 79, 6}},
            {{0, 81, 6}, {6, 84, 2}, {8, 81, 4}, {12, 77, 4}},
            {{0, 83, 6}, {6, 86, 2}, {8, 83, 4}, {12, 79, 4}},
            {{0, 79, 4}, {4, 83, 4}, {8, 88, 4}, {12, 86, 4}},
            {{0, 84, 6}, {6, 83, 2}, {8, 81, 8}},
            {{0, 84, 2}, {2, 81, 2}, {4, 77, 2}, {6, 81, 2}, {8, 84, 4}, {12, 86, 4}},
            {{0, 86, 2}, {2, 83, 2}, {4, 79, 2}, {6, 83, 2}, {8, 86, 4}, {12, 88, 2}, {14, 86, 2}},
            {{0, 88, 4}, {4, 84, 2}, {6, 79, 2}, {8, 76, 4}, {12, 79, 4}},
            {{0, 74, 2},
             {2, 76, 2},
             {4, 77, 2},
             {6, 79, 2},
             {8, 83, 2},
             {10, 86, 2},
             {12, 83, 2},
             {14, 79, 2}},
        }};
        std::vector<MelodyNote> all;
        for (int bar = 0; bar < kBars; ++bar) {
            for (MelodyNote note : bars[static_cast<std::size_t>(bar)]) {
                note.step += bar * kStepsPerBar;
                all.push_back(note);
            }
        }
        return all;
    }();
    return notes;
}

int StepSample(int step) {
    return SampleCount(kStep * step);
}

// Sections: 0 intro-verse, 1 verse with drums, 2 bridge, 3 chorus.
int Section(int bar) {
    return bar / 4;
}

Buffer Kick() {
    Buffer out = Tone(Wave::Sine, 0.28, 150.0, 42.0);
    ApplyDecay(out, 0.07, 0.002);
    engine::synth::FadeEdges(out, 0.0, 0.02);
    return out;
}

Buffer Hat(std::uint32_t seed, double timeConstant) {
    Buffer out = NoiseBurst(0.06, seed, timeConstant);
    engine::synth::HighPass(out, 7000.0);
    engine::synth::HighPass(out, 7000.0);
    engine::synth::FadeEdges(out, 0.0005, 0.01);
    return out;
}

Buffer Clap() {
    Buffer out = NoiseBurst(0.18, 151, 0.05);
    ApplyBiquad(out, FilterShape::BandPass, 1700.0, 1700.0, 0.9);
    MixInto(out, Ping(0.1, 230.0, 180.0, 0.03), 0, 0.3f);
    engine::synth::FadeEdges(out, 0.001, 0.02);
    return out;
}

Buffer Lead(const MelodyNote& note, bool soft) {
    const double seconds = kStep * note.length + 0.09;
    const Adsr shape{0.008, 0.12, 0.55, 0.09};
    Buffer out;
    if (soft) {
        // The bridge sings with a rounder flute-like voice.
        out = Vibrato(Wave::Triangle, seconds, NoteToFrequency(note.midi),
                      NoteToFrequency(note.midi), 5.0, 0.12);
        MixInto(out, Tone(Wave::Sine, seconds, NoteToFrequency(note.midi + 12)), 0, 0.25f);
    } else {
        out = Tone(Wave::Square, seconds, NoteToFrequency(note.midi));
        engine::synth::Scale(out, 0.45f);
        MixInto(out, Tone(Wave::Triangle, seconds, NoteToFrequency(note.midi)), 0, 0.5f);
        engine::synth::LowPass(out, 3200.0);
    }
    ApplyAdsr(out, shape);
    return out;
}

Buffer Bass(int midi, int lengthSteps) {
    const double seconds = kStep * lengthSteps + 0.04;
    Buffer out = Tone(Wave::Saw, seconds, NoteToFrequency(midi));
    MixInto(out, Tone(Wave::Sine, seconds, NoteToFrequency(midi)), 0, 0.8f);
    ApplyBiquad(out, FilterShape::LowPass, 1500.0, 350.0, 1.3);
    ApplyAdsr(out, {0.004, 0.12, 0.6, 0.04});
    return out;
}

Buffer Pad(const Chord& chord) {
    const double seconds = kStep * kStepsPerBar + 0.35;
    Buffer out;
    for (int midi : chord.voicing) {
        const double hz = NoteToFrequency(midi);
        MixInto(out, Tone(Wave::Saw, seconds, hz * 0.997), 0);
        MixInto(out, Tone(Wave::Saw, seconds, hz * 1.003), 0);
    }
    ApplyBiquad(out, FilterShape::LowPass, 1100.0, 1100.0, 0.7);
    ApplyAdsr(out, {0.25, 0.3, 0.75, 0.35});
    return out;
}

Buffer Stab(const Chord& chord) {
    Buffer out;
    for (int midi : chord.voicing) {
        MixInto(out, Tone(Wave::Triangle, 0.13, NoteToFrequency(midi + 12)), 0);
        MixInto(out, Tone(Wave::Square, 0.13, NoteToFrequency(midi + 12)), 0, 0.25f);
    }
    engine::synth::LowPass(out, 2500.0);
    ApplyAdsr(out, {0.003, 0.04, 0.4, 0.06});
    return out;
}

// Renders each distinct note once: the tune repeats its notes, and rendering is the cost.
class NoteCache {
  public:
    template <typename Make>
    const Buffer& Get(int kind, int a, int b, Make make) {
        auto [slot, added] = notes.try_emplace({kind, a, b});
        if (added) slot->second = make();
        return slot->second;
    }

  private:
    std::map<std::tuple<int, int, int>, Buffer> notes;
};

}  // namespace

Buffer Render() {
    using engine::synth::MixIntoLooped;
    enum Kind { kLead, kSoftLead, kBass, kPad, kStab };
    NoteCache cache;
    const int length = StepSample(kBars * kStepsPerBar);
    Buffer mix(static_cast<std::size_t>(length), 0.0f);
    Buffer lead(static_cast<std::size_t>(length), 0.0f);

    for (const MelodyNote& note : Melody()) {
        const int bar = note.step / kStepsPerBar;
        const bool soft = Section(bar) == 2;
        const Buffer& voice = cache.Get(soft ? kSoftLead : kLead, note.midi, note.length,
                                        [&] { return Lead(note, soft); });
        MixIntoLooped(lead, voice, StepSample(note.step), 0.3f);
    }
    // Echoes of the lead thicken it; looped, so the last bar's echoes open the first.
    engine::synth::Echo(lead, kStep * 3, 0.3f, 0.35f, true);
    MixIntoLooped(mix, lead, 0);

    const Buffer kick = Kick();
    const Buffer closedHat = Hat(161, 0.01);
    const Buffer openHat = Hat(162, 0.03);
    const Buffer clap = Clap();
    // Bass on eighths: root, octave and fifth give the bounce.
    constexpr std::array<std::array<int, 3>, 6> kBassPattern{
        {{0, 0, 3}, {4, 12, 2}, {6, 0, 2}, {8, 0, 3}, {12, 12, 2}, {14, 7, 2}}};

    for (int bar = 0; bar < kBars; ++bar) {
        const Chord& chord = kChords[static_cast<std::size_t>(bar)];
        const int section = Section(bar);
        const int barStep = bar * kStepsPerBar;
        const int chordKey = chord.root * 128 + chord.voicing[0];
        const Buffer& pad = cache.Get(kPad, chordKey, 0, [&] { return Pad(chord); });
        MixIntoLooped(mix, pad, StepSample(barStep), section == 2 ? 0.05f : 0.035f);

        for (const auto& [step, interval, steps] : kBassPattern) {
            const int midi = chord.root + interval;
            const int length = steps;
            const Buffer& bass = cache.Get(kBass, midi, length, [&] { return Bass(midi, length); });
            MixIntoLooped(mix, bass, StepSample(barStep + step), 0.22f);
        }
        if (section == 1 || section == 3) {
            const Buffer& stab = cache.Get(kStab, chordKey, 0, [&] { return Stab(chord); });
            for (int step = 2; step < kStepsPerBar; step += 4) {
                MixIntoLooped(mix, stab, StepSample(barStep + step), 0.06f);
            }
        }

        for (int step = 0; step < kStepsPerBar; step += 4) {
            // The first section keeps a lighter half-time kick.
            if (section != 0 || step % 8 == 0) {
                MixIntoLooped(mix, kick, StepSample(barStep + step), 0.45f);
            }
        }
        for (int step = 0; step < kStepsPerBar; ++step) {
            const bool offbeat = step % 4 == 2;
            const bool sixteenth = section == 3 && step % 2 == 1;
            if (offbeat) MixIntoLooped(mix, openHat, StepSample(barStep + step), 0.06f);
            if (sixteenth) MixIntoLooped(mix, closedHat, StepSample(barStep + step), 0.035f);
            if (section != 0 && !offbeat && step % 2 == 0) {
                MixIntoLooped(mix, closedHat, StepSample(barStep + step), 0.03f);
            }
        }
        if (section == 1 || section == 3) {
            MixIntoLooped(mix, clap, StepSample(barStep + 4), 0.12f);
            MixIntoLooped(mix, clap, StepSample(barStep + 12), 0.12f);
        }
    }
    // A clap fill at the end of the bridge and of the loop announces the next section.
    for (int bar : {11, 15}) {
        for (int step = 13; step < kStepsPerBar; ++step) {
            MixIntoLooped(mix, clap, StepSample(bar * kStepsPerBar + step), 0.08f);
        }
    }
    engine::synth::Normalise(mix, 0.7f);
    return mix;
}

}  // namespace art::theme
