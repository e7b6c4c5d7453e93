/*
 * Polls the player's points every frame and touches the pips only on a change, hiding the holes of
 * those won and restoring the rest.
 */
#include "paddleball/ScorePips.h"

#include "paddleball/PlayerController.h"

namespace paddleball {

void ScorePips::Show() {
    const int points = player ? player->points : 0;
    if (points == shown_) return;
    shown_ = points;
    for (std::size_t i = 0; i < pips.size(); ++i)
        if (engine::GameObject* hole = pips[i]->Child(0))
            hole->SetActive(static_cast<int>(i) >= points);
    if (shown_ > static_cast<int>(pips.size())) shown_ = static_cast<int>(pips.size());
}

}  // namespace paddleball
