#pragma once
#include "engine/core/Object.h"
#include "engine/ui/UI.h"

namespace shell {
class WinMenu;
}

namespace starship {

/// A ship's points and their label. Reaching `requiredPoints` wins: "Win" plays, the win
/// menu is told the side, and one second of real time later it slides in.
class StarshipPointManager : public engine::Component {
  public:
    int requiredPoints = 15;
    shell::WinMenu* winMenu = nullptr;
    engine::Text* pointsTxt = nullptr;
    /// Real seconds between the win and the menu.
    float winScreenDelay = 1;

    int points() const { return points_; }
    /// Adds, shows and checks for the win (also when the ship has already won).
    void AddPoints(int toAdd);
    /// Subtracts and shows; no check.
    void RemovePoints(int toRemove);

    void Start() override;

  private:
    void Changed();
    int points_ = 0;
};

}  // namespace starship
