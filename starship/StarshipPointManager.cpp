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
    if (popTxt) {
        popTxt->color.a = 0;
        if (auto* rect = popTxt->GetComponent<engine::RectTransform>())
            popHome_ = rect->anchoredPosition;
    }
}

engine::Routine StarshipPointManager::Pop(engine::Text* text, float seconds, float rise) {
    auto* rect = text->GetComponent<engine::RectTransform>();
    const engine::Vec2 from = popHome_;
    for (float t = 0; t < seconds; t += world().time().deltaTime) {
        const float k = t / seconds;
        text->color.a = 1 - k * k;
        if (rect) rect->anchoredPosition = {from.x, from.y + rise * k};
        co_await engine::NextFrame();
    }
    text->color.a = 0;
    if (rect) rect->anchoredPosition = from;
}

void StarshipPointManager::Changed(int delta) {
    if (pointsTxt) pointsTxt->text = std::to_string(points_);
    if (popTxt) {
        // A new change replaces the one still showing, from its starting place.
        if (pop_) StopRoutine(pop_);
        popTxt->text = (delta > 0 ? "+" : "\u2212") + std::to_string(delta > 0 ? delta : -delta);
        pop_ = StartRoutine(Pop(popTxt, popSeconds, popRise));
    }
    const auto* ship = GetComponent<StarshipController>();
    engine::Engine::Get().trace.Event(
        "points", std::string(shell::SideName(ship ? ship->side() : shell::Side::Right)) + " " +
                      std::to_string(points_));
}

const StarshipPointManager* StarshipPointManager::Other() const {
    const auto* ship = GetComponent<StarshipController>();
    return ship && ship->otherStarship ? ship->otherStarship->GetComponent<StarshipPointManager>()
                                       : nullptr;
}

bool StarshipPointManager::decided() const {
    const StarshipPointManager* other = Other();
    return won_ || (other && other->won_);
}

void StarshipPointManager::AddPoints(int toAdd) {
    // The first ship to the points has won: a kill in the second before the menu must not
    // hand the match to the other one.
    if (decided()) return;
    points_ += toAdd;
    if (toAdd != 0) Changed(toAdd);
    if (points_ < requiredPoints) return;
    won_ = true;
    shell::PlayGameSound(world(), "Win");
    const auto* ship = GetComponent<StarshipController>();
    const shell::Side side = ship ? ship->side() : shell::Side::Right;
    if (!winMenu) return;
    winMenu->SetWinner(shell::SideName(side));
    const StarshipPointManager* other = Other();
    winMenu->StartRoutine(WaitWinScreen(winMenu, winScreenDelay,
                                        side == shell::Side::Left ? this : other,
                                        side == shell::Side::Left ? other : this));
}

void StarshipPointManager::RemovePoints(int toRemove) {
    points_ -= toRemove;
    if (toRemove != 0) Changed(-toRemove);
}

}  // namespace starship
