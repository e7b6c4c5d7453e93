#pragma once
// A sound backend that plays nothing and records every request: headless runs and tests.
#include <string>
#include <vector>

#include "engine/sound/Audio.h"

namespace engine {

struct PlayRecord {
    std::string clip;
    float volume = 1, pitch = 1;
    bool loop = false;
    float masterVolume = 1;  // at the moment of the play
    float pan = 0;
};

/// A backend that plays nothing: it keeps voices alive for their length in real time and
/// records every play.
class HeadlessAudio : public AudioBackend {
  public:
    int Play(const AudioClip& clip, float volume, float pitch, bool loop, float pan = 0) override;
    void SetVolume(int voice, float volume) override;
    void SetPitch(int voice, float pitch) override;
    void Stop(int voice) override;
    bool IsPlaying(int voice) const override;
    void SetMasterVolume(float volume) override { master_ = volume; }
    void Advance(float seconds) override;

    const std::vector<PlayRecord>& plays() const { return plays_; }
    float voiceVolume(int voice) const;

  private:
    struct Voice {
        int id;
        float remaining;  // seconds; <0 loops forever
        float volume;
        float pitch;
        bool loop;
    };
    std::vector<Voice> voices_;
    std::vector<PlayRecord> plays_;
    float master_ = 1;
    int next_ = 1;
};

}  // namespace engine
