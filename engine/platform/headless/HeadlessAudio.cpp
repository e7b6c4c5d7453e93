/*
 * Simulates voices by counting down their playing time, with no sound output. Play logs the
 * request and starts a voice, Advance ages the voices and drops finished ones, and the other calls
 * find a voice by id, doing nothing if it has ended.
 */
#include "engine/platform/headless/HeadlessAudio.h"

#include <algorithm>

namespace engine {

namespace {

// Pitch 0 would hold a voice forever; a floor keeps the headless clock finite.
constexpr float kMinimumPitch = 0.01f;

float PlaybackSeconds(const AudioClip& clip, float pitch) {
    return clip.length() / std::max(pitch, kMinimumPitch);
}

}  // namespace

int HeadlessAudio::Play(const AudioClip& clip, float volume, float pitch, bool loop, float pan) {
    plays_.push_back({clip.name(), volume, pitch, loop, master_, pan});
    const int id = next_++;
    voices_.push_back({id, loop ? -1.0f : PlaybackSeconds(clip, pitch), volume, pitch, loop});
    return id;
}

void HeadlessAudio::SetVolume(int voice, float volume) {
    for (auto& v : voices_)
        if (v.id == voice) v.volume = volume;
}

// With 2 seconds left at pitch 1, switching to pitch 2 leaves 1 second. Looping voices are
// skipped, as they have no remaining time to rescale.
void HeadlessAudio::SetPitch(int voice, float pitch) {
    for (auto& v : voices_) {
        if (v.id != voice || v.loop) continue;
        // What is left of the clip plays at the new speed.
        v.remaining *= std::max(v.pitch, kMinimumPitch) / std::max(pitch, kMinimumPitch);
        v.pitch = pitch;
    }
}

void HeadlessAudio::Stop(int voice) {
    std::erase_if(voices_, [voice](const Voice& v) { return v.id == voice; });
}

bool HeadlessAudio::IsPlaying(int voice) const {
    return std::any_of(voices_.begin(), voices_.end(),
                       [voice](const Voice& v) { return v.id == voice; });
}

void HeadlessAudio::Advance(float seconds) {
    for (auto& v : voices_)
        if (!v.loop) v.remaining -= seconds;
    // Looping voices hold -1 as remaining time, so without the loop test they would be erased at
    // once.
    std::erase_if(voices_, [](const Voice& v) { return !v.loop && v.remaining <= 0; });
}

float HeadlessAudio::voiceVolume(int voice) const {
    for (const auto& v : voices_)
        if (v.id == voice) return v.volume;
    return 0;
}

}  // namespace engine
