#pragma once
#include "engine/core/Object.h"
#include "engine/ui/UI.h"

namespace shell {
class WinMenu;
}

namespace starship {

/// A ship's points and their label. The first ship to reach `requiredPoints` wins: "Win"
/// plays, the win menu is told the side, and one second of real time later it slides in.
class StarshipPointManager : public engine::Component {
  public:
    /// The points a ship needs to win a match.
    static constexpr int kWinningPoints = 15;
    int requiredPoints = kWinningPoints;
    shell::WinMenu* winMenu = nullptr;
    engine::Text* pointsTxt = nullptr;
    /// Shows each change ("+1", "−4") beside the count for `popSeconds` of game time, rising
    /// `popRise` canvas units as it fades.
    engine::Text* popTxt = nullptr;
    float popSeconds = 0.9f;
    float popRise = 40;
    /// Real seconds between the win and the menu.
    float winScreenDelay = 1;

    int points() const { return points_; }
    /// Before the match: the ship starts with `points` (a head start), shown from the first
    /// frame; no change is announced and no win is checked.
    void StartWith(int points) { points_ = points; }
    /// One of the two ships has reached the points: from then on no points change.
    bool decided() const;
    /// Adds, shows and checks for the win; nothing once the match is decided.
    void AddPoints(int toAdd);
    /// Subtracts and shows; no check.
    void RemovePoints(int toRemove);

    void Start() override;

  private:
    void Changed(int delta);
    engine::Routine Pop(engine::Text* text, float seconds, float rise);
    const StarshipPointManager* Other() const;
    int points_ = 0;
    bool won_ = false;
    engine::RoutineHandle pop_;
    engine::Vec2 popHome_;
};

}  // namespace starship
