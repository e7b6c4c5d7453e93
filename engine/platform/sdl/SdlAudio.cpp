#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <future>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Trace.h"
#include "engine/platform/headless/HeadlessAudio.h"
#include "engine/platform/sdl/SdlAudio.h"

namespace engine {

namespace {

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
    ~SdlAudio() override {
        if (device_) SDL_CloseAudioDevice(device_);
    }

    // Opens the default device, which then asks for samples; tells why not when it cannot.
    std::string Open() {
        SDL_AudioSpec wanted{};
        wanted.freq = kRate;
        wanted.format = AUDIO_F32SYS;
        wanted.channels = 2;
        wanted.samples = kBufferFrames;
        wanted.callback = &SdlAudio::Callback;
        wanted.userdata = this;
        SDL_AudioSpec got{};
        device_ =
            SDL_OpenAudioDevice(nullptr, 0, &wanted, &got,
                                SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
        if (!device_) return SDL_GetError();
        if (got.channels < 1) return "unsupported output format";
        mixer_ = SoftwareMixer(got.freq);
        format_ = got.format;
        channels_ = got.channels;
        scratch_.resize(static_cast<std::size_t>(kBufferFrames * 4 * channels_));
        SDL_PauseAudioDevice(device_, 0);
        return {};
    }

    int Play(const AudioClip& clip, float volume, float pitch, bool loop, float pan = 0) override {
        // A clip still being made on a worker thread starts once it is ready, so that the
        // main thread never waits for the synthesiser. A sound effect that nobody has begun is
        // made here, or it would never play; it takes a few milliseconds. A streamed piece
        // takes far longer to prepare, and is always made ahead (the browser makes it between
        // frames), so it waits rather than hold up the frame that plays it.
        if (!clip.ready() && !clip.begun() && !clip.streamed()) (void)clip.sampleCount();
        if (!clip.ready()) {
            const int id = nextPending_--;
            pending_.push_back({id, &clip, volume, pitch, loop, pan});
            return id;
        }
        std::lock_guard lock(mutex_);
        return mixer_.Play(clip, volume, pitch, loop, pan);
    }
    void SetVolume(int voice, float volume) override {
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
            std::erase_if(pending_, [voice](const Pending& p) { return p.id == voice; });
            return;
        }
        std::lock_guard lock(mutex_);
        mixer_.Stop(Voice(voice));
    }
    bool IsPlaying(int voice) const override {
        if (std::any_of(pending_.begin(), pending_.end(),
                        [voice](const Pending& p) { return p.id == voice; }))
            return true;
        std::lock_guard lock(mutex_);
        return mixer_.IsPlaying(Voice(voice));
    }
    void Advance(float) override {
        for (std::size_t i = 0; i < pending_.size();) {
            const Pending p = pending_[i];
            if (!p.clip->ready()) {
                ++i;
                continue;
            }
            pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(i));
            std::lock_guard lock(mutex_);
            started_[p.id] = mixer_.Play(*p.clip, p.volume, p.pitch, p.loop, p.pan);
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
        float pan;
    };
    Pending* FindPending(int voice) {
        for (Pending& p : pending_)
            if (p.id == voice) return &p;
        return nullptr;
    }
    // Ids handed out for pending voices are negative; once started they stand for a mixer voice.
    int Voice(int id) const {
        const auto it = started_.find(id);
        return it == started_.end() ? id : it->second;
    }

    static void SDLCALL Callback(void* self, Uint8* stream, int bytes) {
        static_cast<SdlAudio*>(self)->Fill(stream, bytes);
    }

    void Fill(Uint8* stream, int bytes) {
        const bool isFloat = SDL_AUDIO_ISFLOAT(format_);
        const int sampleBytes = SDL_AUDIO_BITSIZE(format_) / 8;
        const int frames = bytes / (sampleBytes * channels_);
        const std::size_t count = static_cast<std::size_t>(frames * channels_);
        // The device may ask for more than it was opened with; growing here is rare.
        if (scratch_.size() < count) scratch_.resize(count);
        {
            std::lock_guard lock(mutex_);
            mixer_.Mix(scratch_.data(), frames, channels_);
        }
        if (isFloat) {
            SDL_memcpy(stream, scratch_.data(), count * sizeof(float));
            return;
        }
        auto* out = reinterpret_cast<std::int16_t*>(stream);
        for (std::size_t i = 0; i < count; ++i)
            out[i] = static_cast<std::int16_t>(scratch_[i] * 32767.0f);
    }

    SDL_AudioDeviceID device_ = 0;
    mutable std::mutex mutex_;
    SoftwareMixer mixer_;
    std::vector<float> scratch_;
    std::vector<Pending> pending_;
    std::map<int, int> started_;
    int nextPending_ = -1;
    SDL_AudioFormat format_ = AUDIO_F32SYS;
    int channels_ = 2;
};

struct OpenResult {
    std::unique_ptr<AudioBackend> device;
    std::string error;  // why there is none
};

std::string NoDevice(const std::string& why) {
    return "audio: no sound device (" + why + "); the game runs silently";
}

// Runs on its own thread, so it says why it failed instead of logging. SDL's audio is already
// set up: this only opens the device.
OpenResult OpenDevice() {
    auto device = std::make_unique<SdlAudio>();
    if (const std::string why = device->Open(); !why.empty()) return {nullptr, NoDevice(why)};
    return {std::move(device), {}};
}

// Opens the sound device on a thread of its own, once the first frame has been drawn, so that
// a slow or missing device never holds back the first frame. Sounds played meanwhile start on
// the device once it is open (a few frames late, from their start); without a device the game
// runs silently.
class OpeningAudio : public AudioBackend {
  public:
#ifdef __EMSCRIPTEN__
    // The page already shows its own loading picture, and it reports the audio's state from the
    // first frame on: the device opens at once.
    OpeningAudio() {
        Begin();
    }
#else
    OpeningAudio() = default;
#endif
    // Waits for an open still under way: SDL must not shut down beneath it.
    ~OpeningAudio() override {
        if (opening_.valid()) opening_.wait();
        device_.reset();
        if (ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    OpeningAudio(const OpeningAudio&) = delete;
    OpeningAudio& operator=(const OpeningAudio&) = delete;

    int Play(const AudioClip& clip, float volume, float pitch, bool loop, float pan) override {
        const int id = next_++;
        if (device_) {
            voices_[id] = device_->Play(clip, volume, pitch, loop, pan);
        } else {
            early_.push_back({id, &clip, volume, pitch, loop, pan});
        }
        return id;
    }
    void SetVolume(int voice, float volume) override {
        if (Early* e = FindEarly(voice)) e->volume = volume;
        if (const int v = DeviceVoice(voice)) device_->SetVolume(v, volume);
    }
    void SetPitch(int voice, float pitch) override {
        if (Early* e = FindEarly(voice)) e->pitch = pitch;
        if (const int v = DeviceVoice(voice)) device_->SetPitch(v, pitch);
    }
    void Stop(int voice) override {
        std::erase_if(early_, [voice](const Early& e) { return e.id == voice; });
        if (const int v = DeviceVoice(voice)) device_->Stop(v);
        voices_.erase(voice);
    }
    bool IsPlaying(int voice) const override {
        if (std::any_of(early_.begin(), early_.end(),
                        [voice](const Early& e) { return e.id == voice; }))
            return true;
        const int v = DeviceVoice(voice);
        return v && device_->IsPlaying(v);
    }
    void SetMasterVolume(float volume) override {
        master_ = volume;
        if (device_) device_->SetMasterVolume(volume);
    }
    void Advance(float seconds) override {
        // The first frame advances the sound before it is drawn; the device opens at the next.
        if (!begun_ && advances_++ > 0) Begin();
        if (!device_ && opening_.valid() &&
            opening_.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
            Opened(opening_.get());
        if (!device_) return;
        device_->Advance(seconds);
        // Voices that have ended are forgotten, so the map holds only the few that play.
        std::erase_if(voices_,
                      [this](const auto& entry) { return !device_->IsPlaying(entry.second); });
    }

  private:
    void Begin() {
        begun_ = true;
        // SDL's set-up is not thread-safe, so SDL's audio is set up here, on the main thread
        // that sets up the rest of SDL; the thread only opens the device.
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            Opened({nullptr, NoDevice(SDL_GetError())});
            return;
        }
        ownsSubsystem_ = true;
#ifdef __EMSCRIPTEN__
        // The browser build has no threads; its page already shows, so the device opens at once.
        Opened(OpenDevice());
#else
        opening_ = std::async(std::launch::async, [] {
            OpenResult opened = OpenDevice();
            // SDL keeps per-thread state (its error text) for threads it did not start.
            SDL_TLSCleanup();
            return opened;
        });
#endif
    }

    struct Early {
        int id;
        const AudioClip* clip;
        float volume, pitch;
        bool loop;
        float pan;
    };
    void Opened(OpenResult opened) {
        if (!opened.error.empty()) Log(opened.error);
        device_ = opened.device ? std::move(opened.device) : std::make_unique<HeadlessAudio>();
        device_->SetMasterVolume(master_);
        for (const Early& e : early_)
            voices_[e.id] = device_->Play(*e.clip, e.volume, e.pitch, e.loop, e.pan);
        early_.clear();
    }
    Early* FindEarly(int voice) {
        for (Early& e : early_)
            if (e.id == voice) return &e;
        return nullptr;
    }
    int DeviceVoice(int voice) const {
        if (!device_) return 0;
        const auto it = voices_.find(voice);
        return it == voices_.end() ? 0 : it->second;
    }

    std::future<OpenResult> opening_;
    std::unique_ptr<AudioBackend> device_;
    std::vector<Early> early_;
    std::map<int, int> voices_;  // our voice id -> the device's
    float master_ = 1;
    int next_ = 1;
    bool ownsSubsystem_ = false;
    bool begun_ = false;
    int advances_ = 0;
};

}  // namespace

std::unique_ptr<AudioBackend> MakeSdlAudio() {
    return std::make_unique<OpeningAudio>();
}

}  // namespace engine
