#pragma once
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/UI.h"

namespace shell {

/// The main menu's entry point: fades in when the splash screen is done and starts the theme.
class MainMenu : public engine::Component {
  public:
    engine::Image* blackFadeQuitEnter = nullptr;

    void Start() override;
    void LoadLevel(int buildIdx);

  private:
    engine::Routine SetUpRoutine();
};

}  // namespace shell
