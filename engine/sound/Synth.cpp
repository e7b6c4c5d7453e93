/*
 * Makes and shapes sound as buffers of mono floats. Tone and WhiteNoise allocate a buffer and fill
 * it from a small generator object; the envelope, filter, echo and level functions then rewrite a
 * buffer in place, and MixInto or MixIntoLooped add one buffer to another. Oscillator, Noise,
 * OnePole and Biquad carry state from one sample to the next, so one object serves one signal and
 * its samples must be taken in order. AdsrEnvelope keeps no running state and can be asked for the
 * gain at any index.
 */
#include "engine/sound/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::synth {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Removes the step discontinuity of a naive wave at phase 0; `t` is the phase in 0..1 and `dt`
// the phase step of one sample.
double PolyBlep(double t, double dt) {
    // Just after the jump the correction rises from -1 to 0 over one sample, and just before it
    // from 0 to 1. Added to a step from -1 to 1, both sides meet at 0. With dt of 0 neither branch
    // is taken, so nothing divides by zero.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// Cutoffs at or above Nyquist make the filters unstable.
double ClampCutoff(double hz) {
    // The upper limit is 19845 Hz. The lower one keeps w0 above zero, so the filter coefficients
    // never vanish.
    return std::clamp(hz, 10.0, 0.45 * kSampleRate);
}

}  // namespace

int SampleCount(double seconds) {
    // 0.002 s is 88.2 samples and gives 88; a negative time gives 0, so the result can size a
    // buffer directly.
    return std::max(0, static_cast<int>(std::lround(seconds * kSampleRate)));
}

double NoteToFrequency(double midiNote) {
    // Twelve notes double the frequency: 81 gives 880 Hz and 57 gives 220 Hz.
    return 440.0 * std::exp2((midiNote - 69.0) / 12.0);
}

float Oscillator::Next(double frequency) {
    // The step is capped at half a cycle, so a phase that starts in 0..1 passes 1 at most once per
    // sample and the single subtraction below is enough to wrap it.
    const double dt = std::min(std::abs(frequency) / kSampleRate, 0.5);
    const double t = phase;
    double value = 0.0;
    switch (wave) {
        case Wave::Sine:
            value = std::sin(kTwoPi * t);
            break;
        case Wave::Square: {
            // The falling edge sits half a cycle after the rising one, so its correction uses the
            // phase moved by 0.5 and the opposite sign.
            double shifted = t + 0.5;
            if (shifted >= 1.0) shifted -= 1.0;
            value = (t < 0.5 ? 1.0 : -1.0) + PolyBlep(t, dt) - PolyBlep(shifted, dt);
            break;
        }
        case Wave::Triangle:
            // Harmonics of a triangle fall off with the square of their number: no aliasing
            // worth the cost of band-limiting.
            if (t < 0.25) {
                value = 4.0 * t;
            } else if (t < 0.75) {
                value = 2.0 - 4.0 * t;
            } else {
                value = 4.0 * t - 4.0;
            }
            break;
        case Wave::Saw: {
            // Shifted by half a cycle so the saw starts at zero, like the other waves.
            double shifted = t + 0.5;
            if (shifted >= 1.0) shifted -= 1.0;
            value = 2.0 * shifted - 1.0 - PolyBlep(shifted, dt);
            break;
        }
    }
    phase += dt;
    if (phase >= 1.0) phase -= 1.0;
    return static_cast<float>(value);
}

Buffer Tone(Wave wave, double seconds, double startHz, double endHz) {
    Buffer out(SampleCount(seconds));
    Oscillator oscillator(wave);
    // The pitch is multiplied by the same factor after each sample, which makes the glide even in
    // musical steps. From 440 to 880 Hz it passes about 622 Hz halfway, and the last sample is one
    // step short of endHz. Both frequencies must be non-zero and of the same sign for the power to
    // be defined.
    const double ratio =
        out.empty() ? 1.0 : std::pow(endHz / startHz, 1.0 / static_cast<double>(out.size()));
    double frequency = startHz;
    for (float& sample : out) {
        sample = oscillator.Next(frequency);
        frequency *= ratio;
    }
    return out;
}

Buffer Tone(Wave wave, double seconds, double hz) {
    return Tone(wave, seconds, hz, hz);
}

float Noise::Next() {
    // These shifts map a non-zero state to another non-zero state, so the generator never gets
    // stuck at zero.
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    // The top 24 bits fill a float's mantissa exactly.
    return static_cast<float>(state >> 8) * (2.0f / 16777216.0f) - 1.0f;
}

Buffer WhiteNoise(double seconds, std::uint32_t seed) {
    Buffer out(SampleCount(seconds));
    Noise noise(seed);
    for (float& sample : out)
        sample = noise.Next();
    return out;
}

AdsrEnvelope::AdsrEnvelope(const Adsr& adsr, std::size_t size)
    : total_(static_cast<double>(size) / kSampleRate),
      attack_(std::max(adsr.attack, 0.0)),
      decay_(std::max(adsr.decay, 0.0)),
      release_(std::max(adsr.release, 0.0)) {
    const double wanted = attack_ + decay_ + release_;
    // In a buffer of 0.1 s, stages of 0.05, 0.05 and 0.1 s want 0.2 s; all are halved to 0.025,
    // 0.025 and 0.05 s, so the release still begins no earlier than the decay ends. An empty
    // buffer shrinks them all to zero.
    if (wanted > total_ && wanted > 0.0) {
        const double shrink = total_ / wanted;
        attack_ *= shrink;
        decay_ *= shrink;
        release_ *= shrink;
    }
    releaseStart_ = total_ - release_;
    sustain_ = std::clamp(adsr.sustain, 0.0, 1.0);
}

float AdsrEnvelope::At(std::size_t i) const {
    const double t = static_cast<double>(i) / kSampleRate;
    double level = 1.0;
    // A stage of zero length is never entered, so neither division below can be by zero.
    if (t < attack_) {
        level = t / attack_;
    } else if (t < attack_ + decay_) {
        level = 1.0 - (1.0 - sustain_) * (t - attack_) / decay_;
    } else {
        level = sustain_;
    }
    if (t >= releaseStart_ && release_ > 0.0) {
        // The extra term moves the ramp one sample earlier, so that it ends on the last sample and
        // not just after it. A release of 441 samples starts at 440/441 and ends at 0. The maximum
        // stops rounding from turning the gain negative. With no release the note ends at its
        // sustain level.
        level *= std::max(0.0, (total_ - t) / release_ - 1.0 / (release_ * kSampleRate));
    }
    return static_cast<float>(level);
}

void ApplyAdsr(Buffer& buffer, const Adsr& adsr) {
    const AdsrEnvelope envelope(adsr, buffer.size());
    for (std::size_t i = 0; i < buffer.size(); ++i)
        buffer[i] *= envelope.At(i);
}

void ApplyDecay(Buffer& buffer, double timeConstant, double attack) {
    const int attackSamples = SampleCount(attack);
    // Multiplying by a constant factor replaces an exp call for each sample. The floor on
    // timeConstant keeps the exponent finite when it is zero or negative.
    const double factor = std::exp(-1.0 / (std::max(timeConstant, 1e-4) * kSampleRate));
    double level = 1.0;
    for (std::size_t i = 0; i < buffer.size(); ++i) {
        const int index = static_cast<int>(i);
        if (index < attackSamples) {
            buffer[i] *= static_cast<float>(index) / static_cast<float>(attackSamples);
        } else {
            buffer[i] *= static_cast<float>(level);
            // The level only falls once the attack is over, so the decay starts from full gain
            // however long the attack is.
            level *= factor;
        }
    }
}

OnePole::OnePole(Mode mode, double cutoffHz) : mode(mode) {
    // The share of the distance to the input that the state covers in each sample: about 0.13 for
    // a cutoff of 1000 Hz.
    coefficient = static_cast<float>(1.0 - std::exp(-kTwoPi * ClampCutoff(cutoffHz) / kSampleRate));
}

float OnePole::Process(float x) {
    state += coefficient * (x - state);
    // The high-pass is whatever the low-pass leaves out, so both modes share one state update.
    return mode == Mode::LowPass ? state : x - state;
}

void LowPass(Buffer& buffer, double cutoffHz) {
    OnePole filter(OnePole::Mode::LowPass, cutoffHz);
    for (float& sample : buffer)
        sample = filter.Process(sample);
}

void HighPass(Buffer& buffer, double cutoffHz) {
    OnePole filter(OnePole::Mode::HighPass, cutoffHz);
    for (float& sample : buffer)
        sample = filter.Process(sample);
}

void Biquad::Set(FilterShape shape, double cutoffHz, double q) {
    const double w0 = kTwoPi * ClampCutoff(cutoffHz) / kSampleRate;
    const double cosW = std::cos(w0);
    // The floor on q avoids a division by zero and bounds how wide the response can get.
    const double alpha = std::sin(w0) / (2.0 * std::max(q, 0.1));
    const double a0 = 1.0 + alpha;
    double n0 = 0, n1 = 0, n2 = 0;
    if (shape == FilterShape::LowPass) {
        // These three add up to 2 * (1 - cosW), the same as the denominator's sum, so a constant
        // signal passes at unit gain.
        n0 = (1.0 - cosW) / 2.0;
        n1 = 1.0 - cosW;
        n2 = n0;
    } else {
        n0 = alpha;
        n1 = 0.0;
        n2 = -alpha;
    }
    // Dividing by a0 here saves Process a division per sample. z1 and z2 are left as they are.
    b0 = static_cast<float>(n0 / a0);
    b1 = static_cast<float>(n1 / a0);
    b2 = static_cast<float>(n2 / a0);
    a1 = static_cast<float>(-2.0 * cosW / a0);
    a2 = static_cast<float>((1.0 - alpha) / a0);
}

float Biquad::Process(float x) {
    // Transposed direct form II: two state values, well behaved while coefficients move.
    const float y = b0 * x + z1;
    z1 = b1 * x - a1 * y + z2;
    z2 = b2 * x - a2 * y;
    return y;
}

void ApplyBiquad(Buffer& buffer, FilterShape shape, double startHz, double endHz, double q) {
    Biquad filter(shape, startHz, q);
    if (startHz == endHz) {
        // A fixed cutoff needs only the coefficients set by the constructor.
        for (float& sample : buffer)
            sample = filter.Process(sample);
        return;
    }
    // Recomputing the coefficients every few samples is inaudible and far cheaper.
    constexpr std::size_t kBlock = 32;
    const double size = static_cast<double>(std::max<std::size_t>(buffer.size(), 1));
    for (std::size_t i = 0; i < buffer.size(); ++i) {
        if (i % kBlock == 0) {
            // The cutoff follows the position in the buffer: a sweep from 200 to 800 Hz is at 400
            // Hz halfway. The first block sets startHz again, and endHz is approached but not
            // quite reached.
            filter.Set(shape, startHz * std::pow(endHz / startHz, static_cast<double>(i) / size),
                       q);
        }
        buffer[i] = filter.Process(buffer[i]);
    }
}

void MixInto(Buffer& target, const Buffer& source, int offset, float gain) {
    // The sum is taken in 64 bits so that a large offset and a long source cannot overflow an int.
    // A source that ends before the target begins adds nothing.
    const long long end = static_cast<long long>(offset) + static_cast<long long>(source.size());
    if (end <= 0) return;
    if (static_cast<long long>(target.size()) < end) target.resize(static_cast<std::size_t>(end));
    // A negative offset drops the part of the source that would fall before the target.
    const long long skip = std::max(0, -offset);
    // With an offset of -3 the first sample used is source[3], which lands on target[0].
    for (long long i = skip; i < static_cast<long long>(source.size()); ++i) {
        target[static_cast<std::size_t>(offset + i)] += gain * source[static_cast<std::size_t>(i)];
    }
}

void MixIntoLooped(Buffer& target, const Buffer& source, int offset, float gain) {
    if (target.empty()) return;
    const long long length = static_cast<long long>(target.size());
    // The remainder of a negative offset is negative in C++, hence the second step: -1 in a buffer
    // of 100 gives 99. A source longer than the target goes round more than once and adds to
    // itself.
    long long index = ((offset % length) + length) % length;
    for (float sample : source) {
        target[static_cast<std::size_t>(index)] += gain * sample;
        if (++index == length) index = 0;
    }
}

void Scale(Buffer& buffer, float gain) {
    for (float& sample : buffer)
        sample *= gain;
}

float Peak(const Buffer& buffer) {
    float peak = 0.0f;
    for (float sample : buffer)
        peak = std::max(peak, std::abs(sample));
    return peak;
}

void Normalise(Buffer& buffer, float peak) {
    const float current = Peak(buffer);
    // The check avoids dividing by zero for a silent or empty buffer.
    if (current > 0.0f) Scale(buffer, peak / current);
}

void FadeEdges(Buffer& buffer, double fadeInSeconds, double fadeOutSeconds) {
    if (buffer.empty()) return;
    const std::size_t size = buffer.size();
    // At least one sample is faded even for a time of 0, and its gain is 0. In a short buffer the
    // two fades may overlap, and their gains then multiply.
    const std::size_t fadeIn = std::clamp<std::size_t>(SampleCount(fadeInSeconds), 1, size);
    const std::size_t fadeOut = std::clamp<std::size_t>(SampleCount(fadeOutSeconds), 1, size);
    for (std::size_t i = 0; i < fadeIn; ++i) {
        buffer[i] *= static_cast<float>(i) / static_cast<float>(fadeIn);
    }
    for (std::size_t i = 0; i < fadeOut; ++i) {
        buffer[size - 1 - i] *= static_cast<float>(i) / static_cast<float>(fadeOut);
    }
}

void SoftClip(Buffer& buffer, float drive) {
    // With a drive of 2, a sample of 1 stays at 1 while 0.5 rises to about 0.79, so quiet parts
    // gain the most.
    const float norm = 1.0f / std::tanh(drive);
    for (float& sample : buffer)
        sample = norm * std::tanh(drive * sample);
}

void Echo(Buffer& buffer, double delaySeconds, float feedback, float wet, bool looped) {
    const std::size_t delay = static_cast<std::size_t>(std::max(SampleCount(delaySeconds), 1));
    if (buffer.empty()) return;
    // ring[n % delay] holds what the echo line will play `delay` samples after n.
    std::vector<float> ring(delay, 0.0f);
    const std::size_t size = buffer.size();
    // A looped buffer is run twice: the first pass only fills the line with the end's echoes.
    const std::size_t passes = looped ? 2 : 1;
    for (std::size_t pass = 0; pass < passes; ++pass) {
        const bool write = pass + 1 == passes;
        for (std::size_t i = 0; i < size; ++i) {
            // The index runs on across both passes, so the second pass finds the end of the first
            // still in the line.
            const std::size_t slot = (pass * size + i) % delay;
            const float echoed = ring[slot];
            const float dry = buffer[i];
            // The slot is read before it is overwritten, which makes the delay exact. With
            // feedback 0.5 and wet 0.4, a click of 1 returns as 0.4 after one delay and 0.2 after
            // two. The line takes the dry sample, so wet has no effect on how fast the echoes die
            // away.
            ring[slot] = dry + feedback * echoed;
            if (write) buffer[i] = dry + wet * echoed;
        }
    }
}

}  // namespace engine::synth
