#pragma once
// Shell pieces that game tests build around the objects they test.
#include "engine/core/World.h"
#include "engine/ui/UI.h"
#include "shell/WinMenu.h"

namespace testing_support {

/// A win menu on a canvas of its own, as a mini-game scene holds one.
inline shell::WinMenu& MakeWinMenu(engine::World& world) {
    shell::WinMenu* made = nullptr;
    world.Build([&] {
        auto& canvas = world.CreateObject("canvas");
        canvas.AddComponent<engine::Canvas>();
        canvas.AddComponent<engine::RectTransform>().Fill();
        auto& panel = world.CreateObject("win", &canvas);
        panel.AddComponent<engine::RectTransform>().sizeDelta = {800, 600};
        made = &panel.AddComponent<shell::WinMenu>();
    });
    return *made;
}

}  // namespace testing_support
