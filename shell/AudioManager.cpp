#include "shell/AudioManager.h"

#include "engine/run/Engine.h"
#include "shell/PlayerOptions.h"

namespace shell {

AudioManager* AudioManagerForOneGame::am = nullptr;
AudioManager* AudioManagerMenu::am = nullptr;

void AudioManager::Awake() {
    if (dontDestroyOnLoad) gameObject().DontDestroyOnLoad();
    for (Sound& s : sounds) {
        s.source = &gameObject().AddComponent<engine::AudioSource>();
        s.source->volume = s.volume;
        s.source->pitch = s.pitch;
        s.source->clip = s.clip;
        s.name = s.clip ? s.clip->name() : std::string();
    }
}

Sound* AudioManager::Find(std::string_view name) {
    for (Sound& s : sounds)
        if (s.name == name) return &s;
    return nullptr;
}

void AudioManager::PlaySound(std::string_view name) {
    PlaySound(name, 0.0f);
}

void AudioManager::PlaySound(std::string_view name, Side side) {
    PlaySound(name, side == Side::Left ? -kSidePan : kSidePan);
}

void AudioManager::PlaySound(std::string_view name, float pan) {
    auto& engine = engine::Engine::Get();
    if (!OptionOn("sound")) return;
    Sound* s = Find(name);
    if (!s) {
        engine::Log("AudioManager : sound '" + std::string(name) + "' not found !");
        return;
    }
    if (s->clip) s->source->PlayOneShot(*s->clip, 1, pan);
    engine.trace.Event("sound", traceName + " " + s->name);
}

void AudioManager::PlayMainTheme() {
    auto& engine = engine::Engine::Get();
    Sound* s = Find("MainTheme");
    if (!s) {
        engine::Log("AudioManager : sound 'MainTheme' not found !");
        return;
    }
    if (!OptionOn("music")) s->source->volume = 0;
    s->source->loop = true;
    s->source->Play();
    engine.trace.Event("sound", traceName + " MainTheme");
}

void AudioManagerForOneGame::Awake() {
    am = GetComponent<AudioManager>();
}

void AudioManagerForOneGame::OnDestroy() {
    if (am == GetComponent<AudioManager>()) am = nullptr;
}

void AudioManagerMenu::Awake() {
    if (am && am != GetComponent<AudioManager>()) {
        world().Destroy(gameObject());
        return;
    }
    am = GetComponent<AudioManager>();
}

void AudioManagerMenu::OnDestroy() {
    if (am == GetComponent<AudioManager>()) am = nullptr;
}

void PlayOn(AudioManager* player, std::string_view name) {
    if (player) player->PlaySound(name);
}

void PlayOnSide(AudioManager* player, std::string_view name, Side side) {
    if (player) player->PlaySound(name, side);
}

}  // namespace shell
