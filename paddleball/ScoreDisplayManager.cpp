/*
 * Slides the score panel in, updates both texts and slides it back, as one routine run per goal;
 * the texts change only while the panel is on display.
 */
#include "paddleball/ScoreDisplayManager.h"

#include <string>

#include "engine/run/Engine.h"
#include "paddleball/PlayerController.h"
#include "shell/AudioManager.h"

namespace paddleball {

void ScoreDisplayManager::Start() {
    rect = GetComponent<engine::RectTransform>();
}

engine::Routine ScoreDisplayManager::DisplayAndUpdateScore() {
    // A goal may come before this panel's first frame.
    if (!rect) rect = GetComponent<engine::RectTransform>();
    if (!rect) co_return;
    // The resting place is read at the start of each run, so a run must begin with the panel at
    // rest to bring it back there.
    const engine::Vec2 initPos = rect->anchoredPosition;
    const engine::Vec2 displayPos = kDisplayPos;
    auto& time = engine::Engine::Get().time;
    while (rect->anchoredPosition != displayPos) {
        rect->anchoredPosition =
            engine::MoveTowards(rect->anchoredPosition, displayPos, speed * time.deltaTime);
        co_await engine::NextFrame();
    }
    co_await engine::Seconds(1);
    shell::PlayGameSound(world(), "updatePoint");
    // Points are read now, not when the goal was scored; a missing text or player leaves that side
    // unchanged.
    if (rightPlayerScoreTxt && rightPlayer)
        rightPlayerScoreTxt->text = std::to_string(rightPlayer->points);
    if (leftPlayerScoreTxt && leftPlayer)
        leftPlayerScoreTxt->text = std::to_string(leftPlayer->points);
    co_await engine::Seconds(1);
    while (rect->anchoredPosition != initPos) {
        rect->anchoredPosition =
            engine::MoveTowards(rect->anchoredPosition, initPos, speed * time.deltaTime);
        co_await engine::NextFrame();
    }
}

}  // namespace paddleball
