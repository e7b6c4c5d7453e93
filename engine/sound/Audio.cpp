/*
 * Holds sounds and plays them, from named clips down to mixed output samples. An AudioSource asks
 * its world's Audio service for the backend, starts voices there and keeps the returned ids to
 * change or stop them later. SoftwareMixer keeps a list of voices; Mix adds them into one buffer
 * per ear, drops those that have ended, then applies master volume and limiter. Volume changes and
 * stops only set targets, which Mix approaches frame by frame. The mixer takes no lock of its own,
 * so its calls must not overlap.
 */
#include "engine/sound/Audio.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/sound/Synth.h"

namespace engine {

// The stored function captures `this`, so a clip must stay at its address; the library keeps each
// behind a unique_ptr for that. Without a maker the clip is empty, but its sample pointer is not
// null.
AudioClip::AudioClip(std::string name, std::function<std::vector<float>()> make)
    : name_(std::move(name)), made_([this, make = std::move(make)]() -> Made {
          begun_.store(true, std::memory_order_release);
          return {std::make_shared<const std::vector<float>>(make ? make() : std::vector<float>{}),
                  {}};
      }) {}

// A streamed clip has an empty sample vector, so its length has to come from the stream's
// description.
AudioClip::AudioClip(std::string name, std::function<StreamedSamples()> prepare)
    : name_(std::move(name)),
      streamed_(true),
      made_([this, prepare = std::move(prepare)]() -> Made {
          begun_.store(true, std::memory_order_release);
          return {std::make_shared<const std::vector<float>>(),
                  prepare ? prepare() : StreamedSamples{}};
      }) {}

// Null for a clip that is not streamed, has no opener or has length 0.
std::unique_ptr<SampleStream> AudioClip::OpenStream() const {
    const StreamedSamples& stream = made_.Get().stream;
    return streamed_ && stream.open && stream.length > 0 ? stream.open() : nullptr;
}

std::size_t AudioClip::sampleCount() const {
    const Made& made = made_.Get();
    return streamed_ ? made.stream.length : made.samples->size();
}

float AudioClip::length() const {
    return static_cast<float>(sampleCount()) / static_cast<float>(synth::kSampleRate);
}

const AudioClip& ClipLibrary::Add(std::string name, std::function<std::vector<float>()> make) {
    auto clip = std::make_unique<AudioClip>(name, std::move(make));
    // The clip has copied the name by now, so it can be moved into the key. Adding a name again
    // destroys the earlier clip, and pointers to that one end with it.
    auto& slot = clips_[std::move(name)];
    slot = std::move(clip);
    return *slot;
}

const AudioClip& ClipLibrary::AddStreamed(std::string name,
                                          std::function<StreamedSamples()> prepare) {
    auto clip = std::make_unique<AudioClip>(name, std::move(prepare));
    auto& slot = clips_[std::move(name)];
    slot = std::move(clip);
    return *slot;
}

const AudioClip* ClipLibrary::Get(std::string_view name) const {
    const auto found = clips_.find(std::string(name));
    return found == clips_.end() ? nullptr : found->second.get();
}

// Pan -1 to 1 becomes an angle from 0 to a quarter turn, so the squares of the two gains add up to
// 2 at every position. Fully left gives about 1.41 and 0; the centre gives 1 and 1.
StereoGains PanGains(float pan) {
    const float angle = (std::clamp(pan, -1.0f, 1.0f) + 1) * kPi / 4;
    // Scaled so that the centre is 1 in both ears, as voices were before they could pan.
    return {std::sqrt(2.0f) * std::cos(angle), std::sqrt(2.0f) * std::sin(angle)};
}

Audio::Audio(std::unique_ptr<AudioBackend> backend) : backend_(std::move(backend)) {
    backend_->SetMasterVolume(master_);
}

void Audio::SetBackend(std::unique_ptr<AudioBackend> backend) {
    if (!backend) return;
    backend_ = std::move(backend);
    // The new backend has not heard the current volume, so it is told at once.
    backend_->SetMasterVolume(master_);
}

void Audio::SetMasterVolume(float volume) {
    master_ = std::clamp(volume, 0.0f, 1.0f);
    backend_->SetMasterVolume(master_);
}

namespace {
// The sound output its world was handed.
AudioBackend& BackendOf(const Component& source) {
    return source.world().Service<Audio>()->backend();
}
}  // namespace

void AudioSource::Play() {
    if (!clip) return;
    auto& backend = BackendOf(*this);
    // Playing again replaces the source's main voice instead of layering a second one; one-shots
    // are left alone. An id of 0 means there is no voice.
    if (voice_) backend.Stop(voice_);
    voice_ = backend.Play(*clip, volume, pitch, loop);
}

void AudioSource::PlayOneShot(const AudioClip& oneShot, float volumeScale, float pan) {
    auto& backend = BackendOf(*this);
    // Clears out finished one-shots. Going backwards, an erase moves only entries already looked
    // at. The ids and their scales sit in two lists that must keep the same order and length.
    for (std::size_t i = oneShots_.size(); i-- > 0;) {
        if (backend.IsPlaying(oneShots_[i])) continue;
        oneShots_.erase(oneShots_.begin() + static_cast<std::ptrdiff_t>(i));
        oneShotScales_.erase(oneShotScales_.begin() + static_cast<std::ptrdiff_t>(i));
    }
    oneShots_.push_back(backend.Play(oneShot, volume * volumeScale, pitch, false, pan));
    oneShotScales_.push_back(volumeScale);
}

void AudioSource::Stop() {
    auto& backend = BackendOf(*this);
    if (voice_) backend.Stop(voice_);
    voice_ = 0;
    for (const int v : oneShots_)
        backend.Stop(v);
    oneShots_.clear();
    oneShotScales_.clear();
}

bool AudioSource::isPlaying() const {
    auto& backend = BackendOf(*this);
    if (voice_ && backend.IsPlaying(voice_)) return true;
    return std::any_of(oneShots_.begin(), oneShots_.end(),
                       [&backend](int v) { return backend.IsPlaying(v); });
}

// Carries the source's present volume and pitch to voices already started. One-shots keep their
// own scale: volume 0.5 with scale 0.8 plays at 0.4.
void AudioSource::Refresh() {
    auto& backend = BackendOf(*this);
    if (voice_) {
        backend.SetVolume(voice_, volume);
        backend.SetPitch(voice_, pitch);
    }
    for (std::size_t i = 0; i < oneShots_.size(); ++i) {
        backend.SetVolume(oneShots_[i], volume * oneShotScales_[i]);
        backend.SetPitch(oneShots_[i], pitch);
    }
}

}  // namespace engine

namespace engine {

namespace {

constexpr double kSourceRate = 44100;
constexpr float kRampSeconds = 0.005f;
// Below this the limiter passes the signal unchanged; above it bends smoothly towards 1.
constexpr float kLimiterKnee = 0.7f;

float SoftLimit(float x) {
    const float magnitude = std::fabs(x);
    if (magnitude <= kLimiterKnee) return x;
    const float room = 1 - kLimiterKnee;
    // The curve leaves the knee with slope 1, so there is no corner to hear. An input of 1 gives
    // 0.7 + 0.3 * tanh(1), about 0.93.
    const float bent = kLimiterKnee + room * std::tanh((magnitude - kLimiterKnee) / room);
    return x < 0 ? -bent : bent;
}

}  // namespace

// For 48000 output frames a second, a voice at pitch 1 advances 44100 / 48000 = 0.91875 samples a
// frame, and a gain moves by at most 1/240 a frame, so a full swing takes 5 ms. Rates below 1
// count as 1, which avoids dividing by zero.
SoftwareMixer::SoftwareMixer(int outputRate)
    : rateRatio_(kSourceRate / std::max(outputRate, 1)),
      ramp_(1.0f / (kRampSeconds * static_cast<float>(std::max(outputRate, 1)))) {
    voices_.reserve(64);
    left_.resize(4096);
    right_.resize(4096);
}

SoftwareMixer::Voice* SoftwareMixer::FindVoice(int voice) {
    for (auto& v : voices_)
        if (v.id == voice) return &v;
    return nullptr;
}

int SoftwareMixer::Play(Samples samples, float volume, float pitch, bool loop, float pan) {
    const std::size_t length = samples ? samples->size() : 0;
    return Start(std::move(samples), nullptr, length, volume, pitch, loop, pan);
}

int SoftwareMixer::Play(const AudioClip& clip, float volume, float pitch, bool loop, float pan) {
    if (!clip.streamed()) return Play(clip.sharedSamples(), volume, pitch, loop, pan);
    auto window = std::make_shared<StreamWindow>();
    window->stream = clip.OpenStream();
    // A stream that did not open gets length 0, and Start then adds no voice.
    window->length = window->stream ? clip.sampleCount() : 0;
    const std::size_t length = window->length;
    return Start(nullptr, std::move(window), length, volume, pitch, loop, pan);
}

int SoftwareMixer::Start(Samples samples, std::shared_ptr<StreamWindow> streamed,
                         std::size_t length, float volume, float pitch, bool loop, float pan) {
    const int id = next_++;
    // An empty sound still uses up an id, but no voice carries it: IsPlaying says false and the
    // setters do nothing. It also keeps length 0 out of the mixing, which divides by the length
    // and subtracts 1 from it.
    if (length == 0) return id;
    // Gain and target begin equal, so a sound starts at its full volume without a ramp.
    voices_.push_back({id, std::move(samples), std::move(streamed), 0.0,
                       std::max(pitch, 0.0f) * rateRatio_, volume, volume, 1.0f, loop, false,
                       PanGains(pan), length});
    return id;
}

float SoftwareMixer::StreamWindow::At(std::size_t index) {
    constexpr std::size_t kBlock = 1024;
    // How far the index lies ahead of the window's start, counted round the clip: with length 5000
    // and start 4900, index 0 is at offset 100.
    std::size_t offset = (index + length - start) % length;
    while (offset >= samples.size()) {
        // Only the sample before the one asked for may be asked again (a pitch below 1 stays
        // between two samples); the rest is played.
        const std::size_t keep = samples.empty() ? 0 : 1;
        if (keep) samples.front() = samples.back();
        // After a first block from 0, asking for index 1024 keeps sample 1023 at the front, moves
        // start to 1023 and reads 1023 new samples; the offset becomes 1.
        start = (start + samples.size() - keep) % length;
        samples.resize(kBlock);
        stream->Read(samples.data() + keep, kBlock - keep);
        offset = (index + length - start) % length;
    }
    return samples[offset];
}

void SoftwareMixer::SetVolume(int voice, float volume) {
    if (Voice* v = FindVoice(voice)) v->targetGain = volume;
}

void SoftwareMixer::SetPitch(int voice, float pitch) {
    if (Voice* v = FindVoice(voice)) v->step = std::max(pitch, 0.0f) * rateRatio_;
}

void SoftwareMixer::Stop(int voice) {
    // The voice stays in the list so that Mix can fade it out over 5 ms instead of cutting it with
    // a click. IsPlaying already says false.
    if (Voice* v = FindVoice(voice)) v->stopping = true;
}

bool SoftwareMixer::IsPlaying(int voice) const {
    return std::any_of(voices_.begin(), voices_.end(),
                       [voice](const Voice& v) { return v.id == voice && !v.stopping; });
}

// One loop serves held and streamed sounds, with `at` fetching a sample by index. The length must
// be at least 1.
template <class At>
void SoftwareMixer::MixVoice(Voice& v, std::size_t length, int frames, At at) {
    const double size = static_cast<double>(length);
    const std::size_t last = length - 1;
    for (int i = 0; i < frames; ++i) {
        if (v.position >= size) {
            if (!v.loop) break;
            // Keeps the part past the end, so the loop does not drift: at size 100, position 100.4
            // becomes 0.4.
            v.position = std::fmod(v.position, size);
        }
        const std::size_t index = static_cast<std::size_t>(v.position);
        const float frac = static_cast<float>(v.position - static_cast<double>(index));
        const float here = at(index);
        // Interpolating across the seam with the first sample keeps loops seamless.
        const float next = index < last ? at(index + 1) : (v.loop ? at(0) : 0.0f);
        // Position 10.25 takes three quarters of sample 10 and one quarter of sample 11.
        const float sample = here + (next - here) * frac;
        v.gain = MoveTowards(v.gain, v.targetGain, ramp_);
        if (v.stopping) {
            v.fade -= ramp_;
            if (v.fade <= 0) {
                // A fade of 0 is the mark by which Mix removes the voice.
                v.fade = 0;
                break;
            }
        }
        const float value = sample * v.gain * v.fade;
        left_[static_cast<std::size_t>(i)] += value * v.ears.left;
        right_[static_cast<std::size_t>(i)] += value * v.ears.right;
        v.position += v.step;
    }
}

// Overwrites `out` with interleaved frames; with no voices it writes silence.
void SoftwareMixer::Mix(float* out, int frames, int channels) {
    if (frames <= 0 || channels <= 0) return;
    if (static_cast<int>(left_.size()) < frames) {
        left_.resize(static_cast<std::size_t>(frames));
        right_.resize(static_cast<std::size_t>(frames));
    }
    std::fill(left_.begin(), left_.begin() + frames, 0.0f);
    std::fill(right_.begin(), right_.begin() + frames, 0.0f);

    for (auto& v : voices_) {
        if (v.streamed) {
            MixVoice(v, v.length, frames,
                     [&window = *v.streamed](std::size_t index) { return window.At(index); });
        } else {
            const float* data = v.samples->data();
            MixVoice(v, v.length, frames, [data](std::size_t index) { return data[index]; });
        }
    }
    // Done after mixing, so a voice's last samples are heard. A looping voice leaves only by being
    // stopped.
    std::erase_if(voices_, [](const Voice& v) {
        return v.fade <= 0 || (!v.loop && v.position >= static_cast<double>(v.length));
    });

    for (int i = 0; i < frames; ++i) {
        master_ = MoveTowards(master_, targetMaster_, ramp_);
        const auto at = static_cast<std::size_t>(i);
        // With 6 channels, frame 2 begins at element 12.
        float* frame = out + static_cast<std::ptrdiff_t>(i) * channels;
        // A mono device, and any channel past the first two, get both ears' average.
        const auto both = [&] { return SoftLimit((left_[at] + right_[at]) / 2 * master_); };
        if (channels == 1) {
            frame[0] = both();
            continue;
        }
        // The limiter comes last, after voices are summed and master volume applied, so it bends
        // only what would really come out loud.
        frame[0] = SoftLimit(left_[at] * master_);
        frame[1] = SoftLimit(right_[at] * master_);
        if (channels > 2) std::fill(frame + 2, frame + channels, both());
    }
}

}  // namespace engine
