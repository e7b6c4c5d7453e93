// The main theme: 16 bars at 128 beats a minute in C major, in four sections of four bars.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <tuple>
#include <vector>

#include "art/SoundSets.h"
#include "art/Voices.h"

namespace art::theme {
namespace {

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

const Adsr kLeadShape{0.008, 0.12, 0.55, 0.09};
constexpr double kLeadCutoff = 3200.0;
constexpr double kVibratoHz = 5.0;
constexpr double kVibratoDepth = 0.12;

double LeadSeconds(int lengthSteps) {
    return kStep * lengthSteps + 0.09;
}

Buffer Lead(const MelodyNote& note, bool soft) {
    const double seconds = LeadSeconds(note.length);
    Buffer out;
    if (soft) {
        // The bridge sings with a rounder flute-like voice.
        out = Vibrato(Wave::Triangle, seconds, NoteToFrequency(note.midi),
                      NoteToFrequency(note.midi), kVibratoHz, kVibratoDepth);
        MixInto(out, Tone(Wave::Sine, seconds, NoteToFrequency(note.midi + 12)), 0, 0.25f);
    } else {
        out = Tone(Wave::Square, seconds, NoteToFrequency(note.midi));
        engine::synth::Scale(out, 0.45f);
        MixInto(out, Tone(Wave::Triangle, seconds, NoteToFrequency(note.midi)), 0, 0.5f);
        engine::synth::LowPass(out, kLeadCutoff);
    }
    ApplyAdsr(out, kLeadShape);
    return out;
}

const Adsr kBassShape{0.004, 0.12, 0.6, 0.04};
constexpr double kBassFrom = 1500.0, kBassTo = 350.0, kBassQ = 1.3;

double BassSeconds(int lengthSteps) {
    return kStep * lengthSteps + 0.04;
}

Buffer Bass(int midi, int lengthSteps) {
    const double seconds = BassSeconds(lengthSteps);
    Buffer out = Tone(Wave::Saw, seconds, NoteToFrequency(midi));
    MixInto(out, Tone(Wave::Sine, seconds, NoteToFrequency(midi)), 0, 0.8f);
    ApplyBiquad(out, FilterShape::LowPass, kBassFrom, kBassTo, kBassQ);
    ApplyAdsr(out, kBassShape);
    return out;
}

constexpr double kPadSeconds = kStep * kStepsPerBar + 0.35;
constexpr double kPadCutoff = 1100.0;
constexpr double kPadQ = 0.7;
const Adsr kPadShape{0.25, 0.3, 0.75, 0.35};

Buffer Pad(const Chord& chord) {
    const double seconds = kPadSeconds;
    Buffer out;
    for (int midi : chord.voicing) {
        const double hz = NoteToFrequency(midi);
        MixInto(out, Tone(Wave::Saw, seconds, hz * 0.997), 0);
        MixInto(out, Tone(Wave::Saw, seconds, hz * 1.003), 0);
    }
    ApplyBiquad(out, FilterShape::LowPass, kPadCutoff, kPadCutoff, kPadQ);
    ApplyAdsr(out, kPadShape);
    return out;
}

// One sounding of a pad, bass or lead note made a sample at a time from its first: the same
// samples as Pad(), Bass() or Lead(), the same operations in the same order, so that a reader
// of the theme makes them as it comes to them instead of keeping them all.
class NoteVoice {
  public:
    static NoteVoice Pad(const Chord& chord) {
        NoteVoice v(Kind::Pad, SampleCount(kPadSeconds), kPadShape);
        v.filter_ = Biquad(FilterShape::LowPass, kPadCutoff, kPadQ);
        for (std::size_t i = 0; i < chord.voicing.size(); ++i) {
            const double hz = NoteToFrequency(chord.voicing[i]);
            v.hz_[2 * i] = hz * 0.997;
            v.hz_[2 * i + 1] = hz * 1.003;
        }
        return v;
    }
    static NoteVoice Bass(int midi, int lengthSteps) {
        NoteVoice v(Kind::Bass, SampleCount(BassSeconds(lengthSteps)), kBassShape);
        v.filter_ = Biquad(FilterShape::LowPass, kBassFrom, kBassQ);
        v.oscillators_[0] = Oscillator(Wave::Saw);
        v.oscillators_[1] = Oscillator(Wave::Sine);
        v.hz_[0] = v.hz_[1] = NoteToFrequency(midi);
        return v;
    }
    static NoteVoice Lead(const MelodyNote& note, bool soft) {
        NoteVoice v(soft ? Kind::SoftLead : Kind::Lead, SampleCount(LeadSeconds(note.length)),
                    kLeadShape);
        if (soft) {
            v.oscillators_[0] = Oscillator(Wave::Triangle);
            v.oscillators_[1] = Oscillator(Wave::Sine);
            v.hz_[0] = NoteToFrequency(note.midi);
            v.hz_[1] = NoteToFrequency(note.midi + 12);
        } else {
            v.oscillators_[0] = Oscillator(Wave::Square);
            v.oscillators_[1] = Oscillator(Wave::Triangle);
            v.hz_[0] = v.hz_[1] = NoteToFrequency(note.midi);
        }
        return v;
    }

    std::size_t size() const { return size_; }
    /// The index of the sample Next() gives.
    std::size_t at() const { return at_; }
    float Next() {
        float sample = 0.0f;
        switch (kind_) {
            case Kind::Pad:
                for (std::size_t i = 0; i < oscillators_.size(); ++i)
                    sample += 1.0f * oscillators_[i].Next(hz_[i]);
                sample = filter_.Process(sample);
                break;
            case Kind::Bass: {
                sample = oscillators_[0].Next(hz_[0]);
                sample += 0.8f * oscillators_[1].Next(hz_[1]);
                // ApplyBiquad's glide, its coefficients set every 32 samples.
                if (at_ % 32 == 0) {
                    const double size = static_cast<double>(std::max<std::size_t>(size_, 1));
                    filter_.Set(
                        FilterShape::LowPass,
                        kBassFrom * std::pow(kBassTo / kBassFrom, static_cast<double>(at_) / size),
                        kBassQ);
                }
                sample = filter_.Process(sample);
                break;
            }
            case Kind::Lead:
                sample = oscillators_[0].Next(hz_[0]);
                sample *= 0.45f;
                sample += 0.5f * oscillators_[1].Next(hz_[1]);
                sample = lowPass_.Process(sample);
                break;
            case Kind::SoftLead: {
                // Vibrato's bend; its glide from a pitch to the same pitch stays put.
                const double time = static_cast<double>(at_) / engine::synth::kSampleRate;
                const double bend = kVibratoDepth * std::sin(kTwoPi * kVibratoHz * time) / 12.0;
                sample = oscillators_[0].Next(hz_[0] * std::exp2(bend));
                sample += 0.25f * oscillators_[1].Next(hz_[1]);
                break;
            }
        }
        sample *= envelope_.At(at_++);
        return sample;
    }

  private:
    using Biquad = engine::synth::Biquad;
    enum class Kind { Pad, Bass, Lead, SoftLead };
    NoteVoice(Kind kind, int size, const Adsr& shape)
        : kind_(kind),
          size_(static_cast<std::size_t>(size)),
          envelope_(shape, static_cast<std::size_t>(size)) {}

    Kind kind_;
    std::size_t size_;
    std::array<Oscillator, 6> oscillators_{Oscillator(Wave::Saw), Oscillator(Wave::Saw),
                                           Oscillator(Wave::Saw), Oscillator(Wave::Saw),
                                           Oscillator(Wave::Saw), Oscillator(Wave::Saw)};
    std::array<double, 6> hz_{};
    Biquad filter_{FilterShape::LowPass, kPadCutoff, kPadQ};
    engine::synth::OnePole lowPass_{engine::synth::OnePole::Mode::LowPass, kLeadCutoff};
    engine::synth::AdsrEnvelope envelope_;
    std::size_t at_ = 0;
};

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

// Each distinct note of the tune, rendered once from its recipe for the whole loop (the tune
// repeats its notes, and rendering is the cost), and where each sounds.
struct Note {
    std::function<Buffer()> make;
    // For a note made as it is mixed, its voice at the first sample.
    std::optional<NoteVoice> voice;
};

// A looped mix adds `gain` times the note from sample `offset` on.
struct Placement {
    int note;
    int offset;
    float gain;
};

constexpr double kEchoSeconds = kStep * 3;
constexpr float kEchoFeedback = 0.3f;
constexpr float kEchoWet = 0.35f;
constexpr float kThemePeak = 0.7f;

struct Score {
    std::vector<Note> notes;
    int length = 0;
    // Mixed into the lead line, which the echo thickens before it joins the mix.
    std::vector<Placement> lead;
    // Mixed after the lead, in this order.
    std::vector<Placement> backing;
};

class Composer {
  public:
    // The index of the note with this key, its recipe noted the first time.
    int Note(int kind, int a, int b, std::function<Buffer()> make) {
        auto [slot, added] = keys_.try_emplace({kind, a, b}, static_cast<int>(notes.size()));
        if (added) notes.push_back({std::move(make), std::nullopt});
        return slot->second;
    }
    std::vector<theme::Note> notes;

  private:
    std::map<std::tuple<int, int, int>, int> keys_;
};

Score Compose() {
    enum Kind { kLead, kSoftLead, kBass, kPad, kStab, kKick, kClosedHat, kOpenHat, kClap };
    Composer notes;
    Score s;
    s.length = StepSample(kBars * kStepsPerBar);

    for (const MelodyNote& note : Melody()) {
        const int bar = note.step / kStepsPerBar;
        const bool soft = Section(bar) == 2;
        const int voice = notes.Note(soft ? kSoftLead : kLead, note.midi, note.length,
                                     [note, soft] { return Lead(note, soft); });
        s.lead.push_back({voice, StepSample(note.step), 0.3f});
        notes.notes[static_cast<std::size_t>(voice)].voice = NoteVoice::Lead(note, soft);
    }

    const int kick = notes.Note(kKick, 0, 0, [] { return Kick(); });
    const int closedHat = notes.Note(kClosedHat, 0, 0, [] { return Hat(161, 0.01); });
    const int openHat = notes.Note(kOpenHat, 0, 0, [] { return Hat(162, 0.03); });
    const int clap = notes.Note(kClap, 0, 0, [] { return Clap(); });
    const auto add = [&s](int note, int offset, float gain) {
        s.backing.push_back({note, offset, gain});
    };
    // Bass on eighths: root, octave and fifth give the bounce.
    constexpr std::array<std::array<int, 3>, 6> kBassPattern{
        {{0, 0, 3}, {4, 12, 2}, {6, 0, 2}, {8, 0, 3}, {12, 12, 2}, {14, 7, 2}}};

    for (int bar = 0; bar < kBars; ++bar) {
        const Chord& chord = kChords[static_cast<std::size_t>(bar)];
        const int section = Section(bar);
        const int barStep = bar * kStepsPerBar;
        const int chordKey = chord.root * 128 + chord.voicing[0];
        const int pad = notes.Note(kPad, chordKey, 0, [chord] { return Pad(chord); });
        notes.notes[static_cast<std::size_t>(pad)].voice = NoteVoice::Pad(chord);
        add(pad, StepSample(barStep), section == 2 ? 0.05f : 0.035f);

        for (const auto& [step, interval, steps] : kBassPattern) {
            const int midi = chord.root + interval;
            const int length = steps;
            const int bass = notes.Note(kBass, midi, length, [=] { return Bass(midi, length); });
            notes.notes[static_cast<std::size_t>(bass)].voice = NoteVoice::Bass(midi, length);
            add(bass, StepSample(barStep + step), 0.22f);
        }
        if (section == 1 || section == 3) {
            const int stab = notes.Note(kStab, chordKey, 0, [chord] { return Stab(chord); });
            for (int step = 2; step < kStepsPerBar; step += 4) {
                add(stab, StepSample(barStep + step), 0.06f);
            }
        }

        for (int step = 0; step < kStepsPerBar; step += 4) {
            // The first section keeps a lighter half-time kick.
            if (section != 0 || step % 8 == 0) {
                add(kick, StepSample(barStep + step), 0.45f);
            }
        }
        for (int step = 0; step < kStepsPerBar; ++step) {
            const bool offbeat = step % 4 == 2;
            const bool sixteenth = section == 3 && step % 2 == 1;
            if (offbeat) add(openHat, StepSample(barStep + step), 0.06f);
            if (sixteenth) add(closedHat, StepSample(barStep + step), 0.035f);
            if (section != 0 && !offbeat && step % 2 == 0) {
                add(closedHat, StepSample(barStep + step), 0.03f);
            }
        }
        if (section == 1 || section == 3) {
            add(clap, StepSample(barStep + 4), 0.12f);
            add(clap, StepSample(barStep + 12), 0.12f);
        }
    }
    // A clap fill at the end of the bridge and of the loop announces the next section.
    for (int bar : {11, 15}) {
        for (int step = 13; step < kStepsPerBar; ++step) {
            add(clap, StepSample(bar * kStepsPerBar + step), 0.08f);
        }
    }
    s.notes = std::move(notes.notes);
    return s;
}

// The samples of the loop that a placement covers: [start, start + size), wrapping once past
// the loop's end, as MixIntoLooped lays it.
template <class Span>
void ForEachSpan(const Placement& p, std::size_t size, int loopLength, int from, int count,
                 Span span) {
    const long long length = loopLength;
    const long long start = ((p.offset % length) + length) % length;
    for (const long long shift : {0LL, -length}) {
        const long long begin = std::max<long long>(from, start + shift);
        const long long end =
            std::min<long long>(from + count, start + shift + static_cast<long long>(size));
        if (begin < end) span(begin, end, start + shift);
    }
}

std::size_t EchoDelay() {
    return static_cast<std::size_t>(std::max(engine::synth::SampleCount(kEchoSeconds), 1));
}

// The voices a reader of the theme has under way, one for each placement of a note made as
// it is mixed, in the order the placements come.
struct Voices {
    std::vector<NoteVoice> lead, backing;
};

// The theme made a stretch at a time, equal sample for sample to Render(): the lead line, its
// echo, the rest of the mix and the gain that brings the peak to kThemePeak. It keeps the
// drums and stabs rendered, the voices as the loop starts, the echo line as the loop starts
// and the gain; pads, bass and lead are made as they are mixed, since keeping them rendered
// would take megabytes.
class Piece {
  public:
    static constexpr int kBlock = 4096;

    Piece() : score_(Compose()), delay_(EchoDelay()) {
        for (const Note& note : score_.notes)
            notes_.push_back(note.voice ? Buffer{} : note.make());
        // Each voice as a reader finds it at the loop's start: a note of the last bar may ring
        // on into the first.
        const auto start = [this](const std::vector<Placement>& placements) {
            std::vector<NoteVoice> voices;
            for (const Placement& p : placements) {
                const Note& note = score_.notes[static_cast<std::size_t>(p.note)];
                if (!note.voice) continue;
                NoteVoice voice = *note.voice;
                const long long begin = ((p.offset % length()) + length()) % length();
                if (begin + static_cast<long long>(voice.size()) > length())
                    while (static_cast<long long>(voice.at()) < length() - begin)
                        (void)voice.Next();
                voices.push_back(voice);
            }
            return voices;
        };
        voicesAtStart_.lead = start(score_.lead);
        voicesAtStart_.backing = start(score_.backing);
        // The looped echo starts with the line full of the loop's own end: one pass over the
        // lead fills it, keeping nothing else.
        echoAtStart_.assign(delay_, 0.0f);
        Buffer lead(kBlock);
        Voices voices = voicesAtStart_;
        for (int from = 0; from < length(); from += kBlock) {
            const int count = std::min(kBlock, length() - from);
            Lead(from, count, voices, lead.data());
            for (int i = 0; i < count; ++i) {
                float& slot = echoAtStart_[static_cast<std::size_t>(from + i) % delay_];
                slot = lead[static_cast<std::size_t>(i)] + kEchoFeedback * slot;
            }
        }
        // The peak of the finished mix, from a second pass that keeps nothing.
        std::vector<float> echo = echoAtStart_;
        voices = voicesAtStart_;
        Buffer block(kBlock);
        float peak = 0.0f;
        for (int from = 0; from < length(); from += kBlock) {
            const int count = std::min(kBlock, length() - from);
            Mix(from, count, echo, voices, lead, block.data());
            for (int i = 0; i < count; ++i)
                peak = std::max(peak, std::abs(block[static_cast<std::size_t>(i)]));
        }
        if (peak > 0.0f) gain_ = kThemePeak / peak;
    }

    int length() const { return score_.length; }
    const std::vector<float>& echoAtStart() const { return echoAtStart_; }
    const Voices& voicesAtStart() const { return voicesAtStart_; }

    /// Samples [from, from + count) of the loop. Stretches come in order from the loop's start,
    /// `echo` the echo line and `voices` the voices as the stretch before left them
    /// (echoAtStart() and voicesAtStart() for the first).
    void Render(int from, int count, std::vector<float>& echo, Voices& voices, Buffer& lead,
                float* out) const {
        Mix(from, count, echo, voices, lead, out);
        if (gain_ == 1.0f) return;
        for (int i = 0; i < count; ++i)
            out[i] *= gain_;
    }

  private:
    // Adds the part of each placement that falls on [from, from + count) of the loop into
    // `out`, exactly as MixIntoLooped adds it into the whole loop: each sample gets the same
    // additions in the same order.
    void MixPlacements(const std::vector<Placement>& placements, std::vector<NoteVoice>& voices,
                       int from, int count, float* out) const {
        std::size_t voiceIndex = 0;
        for (const Placement& p : placements) {
            const Note& note = score_.notes[static_cast<std::size_t>(p.note)];
            if (note.voice) {
                NoteVoice& voice = voices[voiceIndex++];
                ForEachSpan(p, voice.size(), length(), from, count,
                            [&](long long begin, long long end, long long start) {
                                const auto first = static_cast<std::size_t>(begin - start);
                                // Only a read that does not follow on from the last starts over.
                                if (voice.at() > first) voice = *note.voice;
                                while (voice.at() < first)
                                    (void)voice.Next();
                                for (long long at = begin; at < end; ++at)
                                    out[at - from] += p.gain * voice.Next();
                            });
                continue;
            }
            const Buffer& sound = notes_[static_cast<std::size_t>(p.note)];
            ForEachSpan(p, sound.size(), length(), from, count,
                        [&](long long begin, long long end, long long start) {
                            for (long long at = begin; at < end; ++at)
                                out[at - from] +=
                                    p.gain * sound[static_cast<std::size_t>(at - start)];
                        });
        }
    }

    void Lead(int from, int count, Voices& voices, float* out) const {
        std::fill(out, out + count, 0.0f);
        MixPlacements(score_.lead, voices.lead, from, count, out);
    }

    void Mix(int from, int count, std::vector<float>& echo, Voices& voices, Buffer& lead,
             float* out) const {
        if (lead.size() < static_cast<std::size_t>(count))
            lead.resize(static_cast<std::size_t>(count));
        Lead(from, count, voices, lead.data());
        const std::size_t size = static_cast<std::size_t>(length());
        for (int i = 0; i < count; ++i) {
            // The echo's second pass over the loop, as Echo runs it.
            const std::size_t slot = (size + static_cast<std::size_t>(from + i)) % delay_;
            const float echoed = echo[slot];
            const float dry = lead[static_cast<std::size_t>(i)];
            echo[slot] = dry + kEchoFeedback * echoed;
            out[i] = 0.0f;
            out[i] += 1.0f * (dry + kEchoWet * echoed);
        }
        MixPlacements(score_.backing, voices.backing, from, count, out);
    }

    Score score_;
    std::vector<Buffer> notes_;  // empty for a note made as it is mixed
    std::size_t delay_;
    std::vector<float> echoAtStart_;
    Voices voicesAtStart_;
    float gain_ = 1.0f;
};

class ThemeStream : public engine::SampleStream {
  public:
    explicit ThemeStream(std::shared_ptr<const Piece> piece)
        : piece_(std::move(piece)),
          echo_(piece_->echoAtStart()),
          voices_(piece_->voicesAtStart()) {}

    void Read(float* out, std::size_t count) override {
        while (count > 0) {
            const int n = static_cast<int>(
                std::min<std::size_t>(count, static_cast<std::size_t>(piece_->length() - at_)));
            piece_->Render(at_, n, echo_, voices_, lead_, out);
            out += n;
            count -= static_cast<std::size_t>(n);
            at_ += n;
            // The loop comes round to the same samples, so the echo line starts over too.
            if (at_ == piece_->length()) {
                at_ = 0;
                echo_ = piece_->echoAtStart();
            }
        }
    }

  private:
    std::shared_ptr<const Piece> piece_;
    std::vector<float> echo_;
    Voices voices_;
    Buffer lead_;
    int at_ = 0;
};

}  // namespace

Buffer Render() {
    using engine::synth::MixIntoLooped;
    const Score score = Compose();
    std::vector<Buffer> notes;
    for (const Note& note : score.notes)
        notes.push_back(note.make());
    const auto length = static_cast<std::size_t>(score.length);
    Buffer lead(length, 0.0f);
    for (const Placement& p : score.lead)
        MixIntoLooped(lead, notes[static_cast<std::size_t>(p.note)], p.offset, p.gain);
    // Echoes of the lead thicken it; looped, so the last bar's echoes open the first.
    engine::synth::Echo(lead, kEchoSeconds, kEchoFeedback, kEchoWet, true);
    Buffer mix(length, 0.0f);
    MixIntoLooped(mix, lead, 0);
    for (const Placement& p : score.backing)
        MixIntoLooped(mix, notes[static_cast<std::size_t>(p.note)], p.offset, p.gain);
    engine::synth::Normalise(mix, kThemePeak);
    return mix;
}

engine::StreamedSamples Stream() {
    auto piece = std::make_shared<const Piece>();
    const auto length = static_cast<std::size_t>(piece->length());
    return {length, [piece] { return std::make_unique<ThemeStream>(piece); }};
}

}  // namespace art::theme
