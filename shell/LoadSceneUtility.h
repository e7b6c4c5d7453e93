#pragma once
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/ui/UI.h"

namespace shell {

/// Every change of scene goes through here: fade out while the next scene loads, switch once
/// the screen is covered, fade the new scene in. The master volume follows the fade.
class LoadSceneUtility {
  public:
    static constexpr engine::Color kFadeColor{35 / 255.0f, 31 / 255.0f, 32 / 255.0f, 1};
    static constexpr engine::Color kClearColor{0, 0, 0, 0};

    /// Fades out through `blackFadeQuitEnter` and switches to scene `sceneBuildIdx`.
    /// Refused (false) while a fade already runs on that image.
    static bool LoadLevelAsyncWithFade(engine::Image& blackFadeQuitEnter, int sceneBuildIdx);
    /// Unpauses the game and fades the scene in.
    static void FadeOnLevelLoaded(engine::Image& blackFadeQuitEnter);
    /// Moves the image's colour to `goal` at 2 colour units per second of real time.
    static engine::Routine Fading(engine::Image* blackFadeQuitEnter, engine::Color goal);
    /// Whether a fade or a fade-load runs on this image.
    static bool Busy(const engine::Image& blackFadeQuitEnter);
    /// Whether this image is fading out towards another scene.
    static bool Leaving(const engine::Image& blackFadeQuitEnter);

  private:
    static engine::Routine LoadRoutine(engine::Image* image, int sceneBuildIdx);
    static engine::Routine FadeInRoutine(engine::Image* image);
};

}  // namespace shell
