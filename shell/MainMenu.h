#pragma once
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/UI.h"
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
