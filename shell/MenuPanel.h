#pragma once
// Sliding menu panels and the game's pause.
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/UI.h"

namespace shell {

/// A panel that waits off screen, slides in over a darkening fader (pausing the game) and
/// slides out again (resuming it once out, unless another panel of the scene still holds the
/// game paused). Slides move a fixed step per frame, so they run while the game is paused.
class MenuPanel : public engine::Component {
  public:
    engine::Image* blackFadeQuitEnter = nullptr;
    engine::Image* fader = nullptr;
    float moveSpeed = 15;
    engine::GameObject* pauseButton = nullptr;
    engine::Vec2 activePosition{};
    engine::Vec2 inactivePosition{};
    engine::RectTransform* rect = nullptr;
    bool moving = false;

    void Start() override { SetUp(); }
    virtual void SetUp();
    virtual void ActivateMenu();
    void DeactivateMenu();
    /// The only writers of the time's paused flag.
    static void Pause();
    static void Unpause();
    void ToMainMenu();

  protected:
    virtual engine::Routine MoveToActivePosWithFadeIn();
    virtual engine::Routine MoveToNotActivePosWithFadeOut();

  private:
    /// Whether another panel of the scene has paused the game and not yet slid out.
    bool OtherPanelHoldsPause() const;
    // From this panel's ActivateMenu to the end of its slide-out.
    bool holdsPause_ = false;
};

/// The pause panel of a mini-game, with its sound toggle.
class PauseMenu : public MenuPanel {
  public:
    const engine::Picture* soundImgOn = nullptr;
    const engine::Picture* soundImgOff = nullptr;
    engine::Image* soundImg = nullptr;

    void SetUp() override;
    void changeSound();
    /// Opens the panel as the pause button would, while the game runs: a player who looks
    /// away comes back to a paused game. Not while any panel is in or the pause button is hidden.
    /// A focus loss before the panel's set-up (the scene's first frame) is answered by it.
    void OnFocusLost() override;

  private:
    bool focusLostBeforeSetUp_ = false;
};

/// The help panel of a mini-game; its set-up also fades the scene in.
class HelpMenu : public MenuPanel {
  public:
    /// Whether the panel opens at all when the help panels are on (a game seen before in a
    /// series opens without it).
    bool opens = true;
    void SetUp() override;
};

}  // namespace shell
