/*
 * Plays sounds by name through two players, one found by its menu marker and one by its game
 * marker. Awake gives each sound its own audio source and renames it after its clip, so it must
 * run before a lookup by name can succeed. The free functions find the marked player and pass the
 * request on, doing nothing when there is none.
 */
#include "shell/AudioManager.h"

#include "engine/run/Engine.h"
#include "shell/PlayerOptions.h"

namespace shell {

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
    // The left side gets -0.35 and the right side 0.35.
    PlaySound(name, side == Side::Left ? -kSidePan : kSidePan);
}

void AudioManager::PlaySound(std::string_view name, float pan) {
    auto& engine = engine::Engine::Get();
    // The preference is checked before the lookup, so an unknown name is logged only while sounds
    // are on.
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
    // With music off the theme still starts, at volume 0, so the source runs and the trace records
    // it either way.
    if (!OptionOn("music")) s->source->volume = 0;
    s->source->loop = true;
    s->source->Play();
    engine.trace.Event("sound", traceName + " MainTheme");
}

void AudioManagerMenu::Awake() {
    // The first menu player made is the one that stays.
    if (world().FindFirst<AudioManagerMenu>() != this) world().Destroy(gameObject());
}

// Each marker visited overwrites the one before, so the last one wins. The AudioManager is looked
// up on the marker's own object, so the two must sit together.
AudioManager* GameSounds(engine::World& world) {
    AudioManagerForOneGame* last = nullptr;
    world.ForEach<AudioManagerForOneGame>([&last](AudioManagerForOneGame& m) { last = &m; });
    return last ? last->GetComponent<AudioManager>() : nullptr;
}

AudioManager* MenuSounds(engine::World& world) {
    AudioManagerMenu* first = world.FindFirst<AudioManagerMenu>();
    return first ? first->GetComponent<AudioManager>() : nullptr;
}

void PlayOn(AudioManager* player, std::string_view name) {
    if (player) player->PlaySound(name);
}

void PlayOnSide(AudioManager* player, std::string_view name, Side side) {
    if (player) player->PlaySound(name, side);
}

void PlayGameSound(engine::World& world, std::string_view name) {
    PlayOn(GameSounds(world), name);
}

void PlayGameSound(engine::World& world, std::string_view name, Side side) {
    PlayOnSide(GameSounds(world), name, side);
}

void PlayMenuSound(engine::World& world, std::string_view name) {
    PlayOn(MenuSounds(world), name);
}

}  // namespace shell
