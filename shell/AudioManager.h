#pragma once
// Sound players: every sound of the game is played by name through one of two players.
#include <string>
#include <string_view>
#include <vector>

#include "engine/sound/Audio.h"
#include "engine/core/Object.h"
#include "shell/Side.h"

namespace shell {

/// How far a side's sounds lean towards it (-1..1 is hard left..hard right): each player hears
/// their own, and a mono speaker still plays every sound at nearly its full loudness.
inline constexpr float kSidePan = 0.35f;

/// A named sound of a sound player. `name` is replaced by the clip's name when the player is
/// created, so callers play clips by their own names.
struct Sound {
    engine::AudioSource* source = nullptr;
    const engine::AudioClip* clip = nullptr;
    std::string name;
    float volume = 1;    // 0..1
    float pitch = 0.3f;  // 0..2
};

/// A sound player: a list of named sounds, each with its own audio source.
class AudioManager : public engine::Component {
  public:
    bool dontDestroyOnLoad = false;
    std::vector<Sound> sounds;
    /// "menu" or "game": how the trace names this player.
    std::string traceName = "game";

    /// Plays the named sound once, overlapping, if the preference "sound" is 1.
    void PlaySound(std::string_view name);
    /// The same, leaning towards one side: `pan` from -1 (left) to 1 (right).
    void PlaySound(std::string_view name, float pan);
    /// The same, leaning towards the player whose sound it is.
    void PlaySound(std::string_view name, Side side);
    /// Starts "MainTheme" looping from the start; silent while the preference "music" is 0.
    void PlayMainTheme();
    /// The first sound with this name, or nullptr.
    Sound* Find(std::string_view name);

    void Awake() override;
};

/// Marks the scene's game sound player.
class AudioManagerForOneGame : public engine::Component {};

/// Marks the menu sound player, which survives every scene change; later copies remove
/// themselves.
class AudioManagerMenu : public engine::Component {
  public:
    void Awake() override;
};

/// The game sound player of the scene loaded last, or nullptr.
AudioManager* GameSounds(engine::World& world);
/// The menu sound player, or nullptr.
AudioManager* MenuSounds(engine::World& world);

/// Plays on a player that may be missing (a scene under test without one) without crashing.
void PlayOn(AudioManager* player, std::string_view name);
/// The same for a sound that belongs to one player.
void PlayOnSide(AudioManager* player, std::string_view name, Side side);
/// Plays on the scene's game sound player, or on the menu sound player, if there is one.
void PlayGameSound(engine::World& world, std::string_view name);
void PlayGameSound(engine::World& world, std::string_view name, Side side);
void PlayMenuSound(engine::World& world, std::string_view name);

}  // namespace shell
