/*
 * Plays clips through a software mixer that SDL_mixer calls back, via its music hook, whenever the
 * device wants sound. The game's side starts and adjusts voices; the audio thread only runs Fill.
 * They share mixer_, guarded by mutex_, whereas the pending queue, the id map and the sample cache
 * have no lock and must stay on one calling thread. Clips that are not ready wait in the queue
 * until Advance, which has to be called regularly, hands them to the mixer.
 */
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/Trace.h"

namespace engine {

namespace {

// Only a request: the mixer is built with the rate the device reports after opening.
constexpr int kRate = 44100;
#ifdef __EMSCRIPTEN__
// The browser mixes on the main thread between frames; a slow phone crackles with less.
constexpr int kBufferFrames = 2048;
#else
// About 12 ms at 44100 Hz: short enough that a tap's sound feels immediate.
constexpr int kBufferFrames = 512;
#endif

class SdlAudio : public AudioBackend {
  public:
    SdlAudio(int rate, SDL_AudioFormat format, int channels, bool ownsSubsystem)
        : mixer_(rate), format_(format), channels_(channels), ownsSubsystem_(ownsSubsystem) {
        // Room for four buffers, in stereo 512 * 4 * 2 = 4096 floats on the desktop. It has to be
        // sized before the hook is set, since the callback may run at once.
        scratch_.resize(static_cast<std::size_t>(kBufferFrames * 4 * channels_));
        Mix_HookMusic(&SdlAudio::Callback, this);
    }

    ~SdlAudio() override {
        // Unhooked first, so that the audio thread no longer calls into this object while it is
        // torn down.
        Mix_HookMusic(nullptr, nullptr);
        Mix_CloseAudio();
        if (ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    int Play(const AudioClip& clip, float volume, float pitch, bool loop) override {
        // A clip still being made on a worker thread starts once it is ready, so that the
        // main thread never waits for the synthesiser.
        if (!clip.ready()) {
            // Pending ids count down from -1, and the caller keeps using the same id after the
            // voice has started. The queue holds a bare pointer, so the clip must live until it is
            // started or stopped.
            const int id = nextPending_--;
            pending_.push_back({id, &clip, volume, pitch, loop});
            return id;
        }
        // Fetched before locking: a first play copies all the samples, and the audio thread should
        // not wait for that.
        SoftwareMixer::Samples samples = Shared(clip);
        std::lock_guard lock(mutex_);
        return mixer_.Play(std::move(samples), volume, pitch, loop);
    }
    void SetVolume(int voice, float volume) override {
        // A voice still waiting just has its settings changed in the queue; Advance starts it with
        // the latest ones.
        if (Pending* p = FindPending(voice)) {
            p->volume = volume;
            return;
        }
        std::lock_guard lock(mutex_);
        mixer_.SetVolume(Voice(voice), volume);
    }
    void SetPitch(int voice, float pitch) override {
        if (Pending* p = FindPending(voice)) {
            p->pitch = pitch;
            return;
        }
        std::lock_guard lock(mutex_);
        mixer_.SetPitch(Voice(voice), pitch);
    }
    void Stop(int voice) override {
        if (FindPending(voice)) {
            // Dropped from the queue, so the clip never sounds even when it becomes ready later.
            std::erase_if(pending_, [voice](const Pending& p) { return p.id == voice; });
            return;
        }
        std::lock_guard lock(mutex_);
        mixer_.Stop(Voice(voice));
    }
    bool IsPlaying(int voice) const override {
        // A waiting voice counts as playing, so callers do not take a clip still being made for
        // one that has ended.
        if (std::any_of(pending_.begin(), pending_.end(),
                        [voice](const Pending& p) { return p.id == voice; }))
            return true;
        std::lock_guard lock(mutex_);
        return mixer_.IsPlaying(Voice(voice));
    }
    void Advance(float) override {
        for (std::size_t i = 0; i < pending_.size();) {
            // Copied, because the erase below would invalidate a reference into the queue. After
            // an erase the index stays put, as the next entry has moved into its place.
            const Pending p = pending_[i];
            if (!p.clip->ready()) {
                ++i;
                continue;
            }
            pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(i));
            SoftwareMixer::Samples samples = Shared(*p.clip);
            std::lock_guard lock(mutex_);
            // Records which mixer voice the negative id now stands for, so later calls with that
            // id reach it.
            started_[p.id] = mixer_.Play(std::move(samples), p.volume, p.pitch, p.loop);
        }
    }
    void SetMasterVolume(float volume) override {
        std::lock_guard lock(mutex_);
        mixer_.SetMasterVolume(volume);
    }

  private:
    struct Pending {
        int id;
        const AudioClip* clip;
        float volume, pitch;
        bool loop;
    };
    // The pointer is good only until pending_ next grows or shrinks.
    Pending* FindPending(int voice) {
        for (Pending& p : pending_)
            if (p.id == voice) return &p;
        return nullptr;
    }
    // Ids handed out for pending voices are negative; once started they stand for a mixer voice.
    int Voice(int id) const {
        // An id without an entry came straight from the mixer and is passed on unchanged.
        const auto it = started_.find(id);
        return it == started_.end() ? id : it->second;
    }

    /// The audio thread keeps its own reference to the samples, so a clip may be destroyed
    /// while its voice still plays.
    SoftwareMixer::Samples Shared(const AudioClip& clip) {
        const std::vector<float>& samples = clip.samples();
        // Keyed by the clip and the address of its samples, so repeated plays share one copy, and
        // samples that moved or changed length get a new one.
        auto& cached = cache_[{&clip, samples.data()}];
        if (!cached || cached->size() != samples.size())
            cached = std::make_shared<const std::vector<float>>(samples);
        return cached;
    }

    static void SDLCALL Callback(void* self, Uint8* stream, int bytes) {
        static_cast<SdlAudio*>(self)->Fill(stream, bytes);
    }

    void Fill(Uint8* stream, int bytes) {
        const bool isFloat = SDL_AUDIO_ISFLOAT(format_);
        const int sampleBytes = SDL_AUDIO_BITSIZE(format_) / 8;
        // A frame is one sample per channel: 4096 bytes of stereo float make 4096 / (4 * 2) = 512
        // frames, or 1024 samples.
        const int frames = bytes / (sampleBytes * channels_);
        const std::size_t count = static_cast<std::size_t>(frames * channels_);
        // The device may ask for more than it was opened with; growing here is rare.
        if (scratch_.size() < count) scratch_.resize(count);
        {
            // Held for the mixing alone; scratch_ is used only by the callback once the hook is
            // set, so the conversion needs no lock.
            std::lock_guard lock(mutex_);
            mixer_.Mix(scratch_.data(), frames, channels_);
        }
        if (isFloat) {
            SDL_memcpy(stream, scratch_.data(), count * sizeof(float));
            return;
        }
        // MakeSdlAudio admits only 32-bit float and signed 16-bit output, so what is left here is
        // 16-bit. A sample of 0.5 becomes 16383, the fraction being cut off.
        auto* out = reinterpret_cast<std::int16_t*>(stream);
        for (std::size_t i = 0; i < count; ++i)
            out[i] = static_cast<std::int16_t>(scratch_[i] * 32767.0f);
    }

    mutable std::mutex mutex_;
    SoftwareMixer mixer_;
    std::vector<float> scratch_;
    std::map<std::pair<const AudioClip*, const float*>, SoftwareMixer::Samples> cache_;
    std::vector<Pending> pending_;
    std::map<int, int> started_;
    int nextPending_ = -1;
    SDL_AudioFormat format_;
    int channels_;
    bool ownsSubsystem_;
};

}  // namespace

// Returns null when there is no usable device, after logging why and undoing the steps already
// taken. The audio subsystem is shut down only if it was started here, so another user of it is
// not cut off.
std::unique_ptr<AudioBackend> MakeSdlAudio() {
    const bool ownsSubsystem = SDL_WasInit(SDL_INIT_AUDIO) == 0;
    if (ownsSubsystem && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log(std::string("audio: no sound device (") + SDL_GetError() + "); the game runs silently");
        return nullptr;
    }
    if (Mix_OpenAudio(kRate, AUDIO_F32SYS, 2, kBufferFrames) != 0) {
        Log(std::string("audio: no sound device (") + Mix_GetError() + "); the game runs silently");
        if (ownsSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // The device may have settled on other values than those requested, so the real ones are read
    // back and checked before the backend is built on them.
    int rate = kRate, channels = 2;
    Uint16 format = AUDIO_F32SYS;
    Mix_QuerySpec(&rate, &format, &channels);
    const bool supported =
        (SDL_AUDIO_ISFLOAT(format) && SDL_AUDIO_BITSIZE(format) == 32) || format == AUDIO_S16SYS;
    if (!supported || channels < 1) {
        Log("audio: no sound device (unsupported output format); the game runs silently");
        Mix_CloseAudio();
        if (ownsSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    return std::make_unique<SdlAudio>(rate, format, channels, ownsSubsystem);
}

}  // namespace engine
