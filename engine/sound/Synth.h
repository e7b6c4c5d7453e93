#pragma once
// A small synthesiser toolkit: mono float buffers, every result a pure function of its arguments.
#include <cstdint>
#include <vector>

namespace engine::synth {

inline constexpr int kSampleRate = 44100;

/// Mono samples in -1..1 at kSampleRate.
using Buffer = std::vector<float>;

/// Number of samples in `seconds`, rounded to the nearest; never negative.
int SampleCount(double seconds);

/// Frequency in Hz of a MIDI note number (69 is A4 = 440 Hz); fractional notes detune.
double NoteToFrequency(double midiNote);

enum class Wave { Sine, Square, Triangle, Saw };

/// A phase-accumulating oscillator. Square and saw are band-limited with PolyBLEP, so high
/// notes do not alias into harsh tones. Every wave starts at phase 0 near zero or at a rising
/// edge; shape the start with an envelope.
class Oscillator {
  public:
    explicit Oscillator(Wave wave, double phase = 0.0) : wave(wave), phase(phase) {}
    /// The next sample at `frequency` Hz; the frequency may change from one call to the next.
    float Next(double frequency);

  private:
    Wave wave;
    double phase;
};

/// A tone of `seconds` whose pitch glides exponentially from `startHz` to `endHz`.
Buffer Tone(Wave wave, double seconds, double startHz, double endHz);
/// A tone of `seconds` at a steady `hz`.
Buffer Tone(Wave wave, double seconds, double hz);

/// White noise from its own xorshift generator: the same seed always gives the same samples.
class Noise {
  public:
    /// A seed of 0 is replaced by a fixed non-zero one, since xorshift would stay at zero.
    explicit Noise(std::uint32_t seed) : state(seed == 0 ? 0x9E3779B9u : seed) {}
    /// The next sample, uniform in -1..1.
    float Next();

  private:
    std::uint32_t state;
};

/// `seconds` of white noise drawn from Noise(seed).
Buffer WhiteNoise(double seconds, std::uint32_t seed);

/// Attack, decay and release in seconds; sustain is a level in 0..1.
struct Adsr {
    double attack = 0.005;
    double decay = 0.05;
    double sustain = 0.7;
    double release = 0.05;
};

/// Shapes `buffer` with `adsr`: the note is held until `release` seconds before the buffer
/// ends, so the last sample is silent. Stages that do not fit are shortened in proportion.
void ApplyAdsr(Buffer& buffer, const Adsr& adsr);

/// The gains ApplyAdsr multiplies a buffer of `size` samples by, one sample at a time: a note
/// can be kept without its envelope and shaped as it is mixed, to the same samples.
class AdsrEnvelope {
  public:
    AdsrEnvelope(const Adsr& adsr, std::size_t size);
    /// The gain of sample `i`.
    float At(std::size_t i) const;

  private:
    double total_, attack_, decay_, release_, releaseStart_, sustain_;
};

/// A linear attack of `attack` seconds, then exp(-t / timeConstant). The buffer keeps its
/// length; fade the end with FadeEdges if the decay has not reached silence.
void ApplyDecay(Buffer& buffer, double timeConstant, double attack = 0.002);

/// A one-pole filter: a gentle 6 dB per octave slope, cheap enough for every voice.
class OnePole {
  public:
    enum class Mode { LowPass, HighPass };
    OnePole(Mode mode, double cutoffHz);
    float Process(float x);

  private:
    Mode mode;
    float coefficient;
    float state = 0.0f;
};

void LowPass(Buffer& buffer, double cutoffHz);
void HighPass(Buffer& buffer, double cutoffHz);

enum class FilterShape { LowPass, BandPass };

/// A biquad from the RBJ cookbook; `q` above 0.707 adds a resonant peak at the cutoff.
/// The band-pass has unit gain at its centre.
class Biquad {
  public:
    Biquad(FilterShape shape, double cutoffHz, double q) { Set(shape, cutoffHz, q); }
    /// Changes the response without clearing the state, so a sweep stays smooth.
    void Set(FilterShape shape, double cutoffHz, double q);
    float Process(float x);

  private:
    float b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    float z1 = 0, z2 = 0;
};

/// Filters `buffer` with a biquad whose cutoff glides exponentially from `startHz` to `endHz`
/// over the buffer's length; pass the same value twice for a fixed filter.
void ApplyBiquad(Buffer& buffer, FilterShape shape, double startHz, double endHz, double q);

/// Adds `source` times `gain` into `target` from sample `offset`, growing `target` as needed.
void MixInto(Buffer& target, const Buffer& source, int offset, float gain = 1.0f);
/// Like MixInto, but samples past the end of `target` wrap to its start, so the tails of
/// notes near the end of a loop sound at its beginning. `offset` may be any value.
void MixIntoLooped(Buffer& target, const Buffer& source, int offset, float gain = 1.0f);

/// Multiplies every sample by `gain`.
void Scale(Buffer& buffer, float gain);
/// The largest absolute sample; 0 for an empty buffer.
float Peak(const Buffer& buffer);
/// Scales `buffer` so its peak is `peak`; a silent buffer is left alone.
void Normalise(Buffer& buffer, float peak);
/// Linear fades over the first and last seconds; the first and last samples become exactly 0.
void FadeEdges(Buffer& buffer, double fadeInSeconds, double fadeOutSeconds);
/// tanh saturation scaled so that a full-scale sample stays at full scale; `drive` > 0.
void SoftClip(Buffer& buffer, float drive);

/// A feedback echo: repeats every `delaySeconds`, each `feedback` times the last, mixed in at
/// `wet`. With `looped` the echoes of the end fall onto the start, as a looping track needs.
void Echo(Buffer& buffer, double delaySeconds, float feedback, float wet, bool looped);

}  // namespace engine::synth
