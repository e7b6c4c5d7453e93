#pragma once
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/UI.h"
#include "shell/Scene.h"

namespace shell {

/// The main menu's entry point: fades in and starts the theme.
class MainMenu : public engine::Component {
  public:
    engine::Image* blackFadeQuitEnter = nullptr;

    void Start() override;
    void LoadLevel(Scene scene);
};

}  // namespace shell
