#include "starship/StarshipPointManager.h"

#include <string>

#include "engine/run/Engine.h"
#include "shell/AudioManager.h"
#include "shell/WinMenu.h"
#include "starship/StarshipController.h"

namespace starship {

namespace {

// Owned by the win menu, not by the winning ship: a ship's routines end when it dies, and a
// ship may win through a kill made while it is dead, or die within the second.
engine::Routine WaitWinScreen(shell::WinMenu* menu, float seconds, const StarshipPointManager* left,
                              const StarshipPointManager* right) {
    co_await engine::RealSeconds(seconds);
    // Read at the end of the wait, so a kill's halving of the loser shows in the result.
    if (left && right)
        menu->SetResult(std::to_string(left->points()), std::to_string(right->points()));
    menu->ActivateMenu();
}

}  // namespace

void StarshipPointManager::Start() {
    if (pointsTxt) pointsTxt->text = std::to_string(points_);
}

void StarshipPointManager::Changed() {
    if (pointsTxt) pointsTxt->text = std::to_string(points_);
    const auto* ship = GetComponent<StarshipController>();
    engine::Engine::Get().trace.Event(
        "points", std::string(ship ? ship->side() : "right") + " " + std::to_string(points_));
}

void StarshipPointManager::AddPoints(int toAdd) {
    points_ += toAdd;
    if (toAdd != 0) Changed();
    if (points_ < requiredPoints) return;
    shell::PlayOn(shell::AudioManagerForOneGame::am, "Win");
    const auto* ship = GetComponent<StarshipController>();
    const bool left = ship && ship->spawnPos().x < 0;
    if (!winMenu) return;
    winMenu->SetWinner(left ? "left" : "right");
    const StarshipPointManager* other = nullptr;
    if (ship && ship->otherStarship)
        other = ship->otherStarship->GetComponent<StarshipPointManager>();
    winMenu->StartRoutine(
        WaitWinScreen(winMenu, winScreenDelay, left ? this : other, left ? other : this));
}

void StarshipPointManager::RemovePoints(int toRemove) {
    points_ -= toRemove;
    if (toRemove != 0) Changed();
}

}  // namespace starship
