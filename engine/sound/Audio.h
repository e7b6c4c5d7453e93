#pragma once
// Sound: clips made by the game's synthesiser, sources on objects, and a master volume.
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Lazy.h"
#include "engine/core/Object.h"

namespace engine {

/// Samples made as they play, for a piece too long to keep whole: each Read gives the samples
/// that follow, and after the piece's last sample comes its first again.
class SampleStream {
  public:
    virtual ~SampleStream() = default;
    virtual void Read(float* out, std::size_t count) = 0;
};

/// A piece made as it plays: how many samples it has, and a way to start reading it from its
/// first sample. Opening is quick; what is slow is done before, once, when the piece is made.
/// An opened stream may outlive the clip.
struct StreamedSamples {
    std::size_t length = 0;
    std::function<std::unique_ptr<SampleStream>()> open;
};

/// Mono samples at 44100 Hz, made on first use: kept whole, or streamed as they play.
class AudioClip {
  public:
    AudioClip(std::string name, std::function<std::vector<float>()> make);
    AudioClip(std::string name, std::function<StreamedSamples()> prepare);
    const std::string& name() const { return name_; }
    /// The samples; made by the first caller, from any thread. Empty for a streamed clip, which
    /// is only made ready to stream.
    const std::vector<float>& samples() const { return *made_.Get().samples; }
    /// The same samples, shared, so that a sound device plays them without a copy of its own
    /// and may go on playing them after the clip is gone.
    std::shared_ptr<const std::vector<float>> sharedSamples() const { return made_.Get().samples; }
    bool streamed() const { return streamed_; }
    /// A stream from the first sample, for a streamed clip; nullptr for any other.
    std::unique_ptr<SampleStream> OpenStream() const;
    /// Whether the samples are made (a worker thread may be making them).
    bool ready() const { return made_.ready(); }
    /// Whether some thread has begun making the samples: ready, or on its way to it.
    bool begun() const { return begun_.load(std::memory_order_acquire); }
    float length() const;  // seconds
    /// How many samples the clip has, kept whole or streamed.
    std::size_t sampleCount() const;

  private:
    struct Made {
        std::shared_ptr<const std::vector<float>> samples;
        StreamedSamples stream;
    };
    std::string name_;
    bool streamed_ = false;
    mutable std::atomic<bool> begun_{false};
    Lazy<Made> made_;
};

class ClipLibrary {
  public:
    const AudioClip& Add(std::string name, std::function<std::vector<float>()> make);
    const AudioClip& AddStreamed(std::string name, std::function<StreamedSamples()> prepare);
    const AudioClip* Get(std::string_view name) const;
    template <class F>
    void ForEach(F&& f) const {
        for (const auto& [name, clip] : clips_)
            f(*clip);
    }

  private:
    std::unordered_map<std::string, std::unique_ptr<AudioClip>> clips_;
};

/// How loud a voice is in each ear for a pan from -1 (left) through 0 (centre, 1 in both) to 1
/// (right). Constant power, so a sound keeps its loudness as it moves, and its mono sum falls
/// only a little: a pan of 0.35 keeps 97% of it.
struct StereoGains {
    float left = 1, right = 1;
};
StereoGains PanGains(float pan);

/// What the machine's sound device is asked to do.
class AudioBackend {
  public:
    virtual ~AudioBackend() = default;
    /// Starts a voice, panned from -1 (left) to 1 (right); returns its id (never 0).
    virtual int Play(const AudioClip& clip, float volume, float pitch, bool loop,
                     float pan = 0) = 0;
    virtual void SetVolume(int voice, float volume) = 0;
    virtual void SetPitch(int voice, float pitch) = 0;
    virtual void Stop(int voice) = 0;
    virtual bool IsPlaying(int voice) const = 0;
    virtual void SetMasterVolume(float volume) = 0;
    /// Called once a frame with the real frame time.
    virtual void Advance(float) {}
};

/// The game's sound output. The master volume scales everything, at once.
class Audio {
  public:
    /// `backend` may not be nullptr.
    explicit Audio(std::unique_ptr<AudioBackend> backend);
    AudioBackend& backend() { return *backend_; }
    /// Replaces the backend (before any sound plays).
    void SetBackend(std::unique_ptr<AudioBackend> backend);
    float masterVolume() const { return master_; }
    void SetMasterVolume(float volume);
    ClipLibrary clips;

  private:
    std::unique_ptr<AudioBackend> backend_;
    float master_ = 1;
};

/// Plays clips from its object. Play() restarts the source's own voice; PlayOneShot overlaps
/// whatever is already playing.
class AudioSource : public Component {
  public:
    const AudioClip* clip = nullptr;
    float volume = 1;
    float pitch = 1;  // playback speed by resampling, 0..2
    bool loop = false;

    void Play();
    /// `pan` from -1 (left) to 1 (right).
    void PlayOneShot(const AudioClip& clip, float volumeScale = 1, float pan = 0);
    void Stop();
    bool isPlaying() const;
    /// Applies a changed volume or pitch to the voices already playing.
    void Refresh();

    void OnDisable() override { Stop(); }
    void OnDestroy() override { Stop(); }

  private:
    int voice_ = 0;
    std::vector<int> oneShots_;
    // Each one-shot's own volumeScale, so Refresh keeps the mix between them.
    std::vector<float> oneShotScales_;
};

/// Mixes voices in software into a buffer the sound device asks for: resampled pitch, volume
/// and master volume ramps of 5 ms (no clicks), a 5 ms fade on Stop, seamless loops and a soft
/// limiter. Not thread-safe: the backend that owns it locks around every call.
class SoftwareMixer {
  public:
    explicit SoftwareMixer(int outputRate = 44100);
    using Samples = std::shared_ptr<const std::vector<float>>;
    /// Starts a voice of mono 44100 Hz samples, panned from -1 (left) to 1 (right); returns its
    /// id (never 0).
    int Play(Samples samples, float volume, float pitch, bool loop, float pan = 0);
    /// Starts a voice of the clip, whole or streamed, which must be ready. The voice holds the
    /// samples (or its stream) itself, so the clip may go while it plays.
    int Play(const AudioClip& clip, float volume, float pitch, bool loop, float pan = 0);
    void SetVolume(int voice, float volume);
    void SetPitch(int voice, float pitch);
    /// Fades the voice out over 5 ms; it no longer counts as playing.
    void Stop(int voice);
    bool IsPlaying(int voice) const;
    void SetMasterVolume(float volume) { targetMaster_ = volume; }
    /// Writes `frames` frames of `channels` interleaved samples: left and right on the first
    /// two channels, their average on a single channel or on any further ones.
    void Mix(float* out, int frames, int channels);
    /// Voices still sounding, fading ones included.
    int voiceCount() const { return static_cast<int>(voices_.size()); }

  private:
    // The stretch of a streamed piece that a voice is at: the samples from `start` (wrapping at
    // the piece's end) on, read ahead a block at a time.
    struct StreamWindow {
        std::unique_ptr<SampleStream> stream;
        std::size_t length = 0;
        std::size_t start = 0;
        std::vector<float> samples;
        /// The piece's sample `index`; reads on if needed. Asked in playing order.
        float At(std::size_t index);
    };
    struct Voice {
        int id;
        Samples samples;
        std::shared_ptr<StreamWindow> streamed;
        double position;  // in source samples
        double step;      // source samples per output sample
        float gain, targetGain;
        float fade;  // 1 while playing; falls to 0 after Stop
        bool loop, stopping;
        StereoGains ears;
        std::size_t length;
    };
    Voice* FindVoice(int voice);
    int Start(Samples samples, std::shared_ptr<StreamWindow> streamed, std::size_t length,
              float volume, float pitch, bool loop, float pan);
    template <class At>
    void MixVoice(Voice& v, std::size_t length, int frames, At at);
    std::vector<Voice> voices_;
    std::vector<float> left_, right_;
    double rateRatio_;
    float ramp_;  // gain change per output sample
    float master_ = 1, targetMaster_ = 1;
    int next_ = 1;
};

}  // namespace engine
