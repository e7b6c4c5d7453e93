#pragma once
// Small components that dress the menus: a title group with one font size, and a background
// that drifts through random colours.
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/draw/Camera.h"
#include "engine/draw/Sprite.h"
#include "engine/ui/UI.h"

namespace shell {

/// Gives a group of titles one font size: `titleGoodSize` is fitted to its box and the others
/// take the size it got.
class TitleFontSize : public engine::Component {
  public:
    engine::Text* titleGoodSize = nullptr;
    std::vector<engine::Text*> titlesBadSize;

    void Awake() override { NormalizeFonts(); }
    /// Fits `titleGoodSize` to its present text and gives every title that size. Leaves
    /// automatic sizing off on `titleGoodSize`.
    void NormalizeFonts();
};

/// Drifts the camera's background colour towards random targets on game time, so it halts
/// while paused; `backgroundSR` follows it, 0.2 lighter.
class RandomBackgroundColor : public engine::Component {
  public:
    engine::SpriteRenderer* backgroundSR = nullptr;
    engine::Camera* maincam = nullptr;
    engine::Color randomColor{};

    void Start() override;
    void Update() override;
};

/// A background picture over the whole view of `camera`, drifting through random colours.
void AddDriftingBackground(engine::World& world, engine::Camera& camera);

}  // namespace shell
