// What players see on the game screens, checked on the real scenes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/run/CommandLine.h"
#include "fruitmatch/FruitHolderController.h"
#include "fruitmatch/TargetFruitController.h"
#include "fruitmatch/TouchAndScoreController.h"
#include "paddleball/PlayerController.h"
#include "paddleball/ScorePips.h"
#include "scenes/Kit.h"
#include "scenes/Scenes.h"
#include "shell/AbstractMenu.h"
#include "tests/EngineFixture.h"

namespace {

// The comparisons are strict, so rectangles that only share an edge don't overlap: x 0 with width
// 10 against x 10 gives 10 < 10, which is false.
bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

class GameScreens : public testing_support::EngineTest {
  protected:
    // Paused is static and outlives the engine, so it is cleared both before and after a test; a
    // pause left behind would carry over into the next one.
    GameScreens() {
        shell::AbstractMenu::Paused = false;
        scenes::RegisterAll(engine, engine::Options{});
    }
    ~GameScreens() override { shell::AbstractMenu::Paused = false; }

    void Load(int scene) {
        // The preference is stored before the scene loads, so that start-up code in the scene
        // already finds it.
        engine.prefs.SetInt("helpMenus", 0);
        world().LoadScene(scene);
        Frames(40);
    }
    // The name must belong to an object in the loaded scene that has a RectTransform, as neither
    // lookup is checked.
    engine::Rect Drawn(const std::string& name) {
        return world().Find(name)->GetComponent<engine::RectTransform>()->drawnRect();
    }
};

TEST_F(GameScreens, PaddleBallPipsFillAtEachPointAwayFromThePauseButton) {
    Load(1);
    auto* left = world().Find("LeftPaddle")->GetComponent<paddleball::PlayerController>();
    auto* leftPips = world().Find("LeftPips")->GetComponent<paddleball::ScorePips>();
    auto* rightPips = world().Find("RightPips")->GetComponent<paddleball::ScorePips>();
    ASSERT_EQ(leftPips->pips.size(), 5u);
    EXPECT_EQ(leftPips->filled(), 0);
    left->Goal();
    left->Goal();
    Frames(1);
    EXPECT_EQ(leftPips->filled(), 2);
    EXPECT_EQ(rightPips->filled(), 0);
    // Child 0 of a pip is its hole, active while the pip is unfilled, so five pips less two goals
    // leave three.
    int holes = 0;
    for (const auto* pip : leftPips->pips)
        holes += pip->Child(0)->activeSelf();
    EXPECT_EQ(holes, 3);
    // Each side's pips on its own half; neither they nor the shown score card reach the pause
    // button.
    const engine::Rect pause = Drawn("PauseButton");
    EXPECT_LT(Drawn("LeftPips").x + Drawn("LeftPips").width, 960);
    EXPECT_GT(Drawn("RightPips").x, 960);
    EXPECT_FALSE(Overlap(Drawn("LeftPips"), pause));
    EXPECT_FALSE(Overlap(Drawn("RightPips"), pause));
    // The card needs time to reach its shown position. That position is asserted first, because a
    // card that is still elsewhere could miss the button and prove nothing.
    Frames(60);
    auto* card = world().Find("ScorePanel")->GetComponent<engine::RectTransform>();
    ASSERT_TRUE(engine::Approximately(card->anchoredPosition, engine::Vec2{0, -88}));
    EXPECT_FALSE(Overlap(card->drawnRect(), pause));
}

TEST_F(GameScreens, FruitMatchFlashesShowATickOrACrossOnTheTouchersHalf) {
    Load(4);
    using fruitmatch::TouchAndScoreController;
    auto* left = world().Find("LeftPlayer")->GetComponent<TouchAndScoreController>();
    auto* right = world().Find("RightPlayer")->GetComponent<TouchAndScoreController>();
    ASSERT_NE(left->goodMark, nullptr);
    ASSERT_NE(left->wrongMark, nullptr);
    EXPECT_EQ(left->goodMark->picture, scenes::Pic("icon_check"));
    EXPECT_EQ(left->wrongMark->picture, scenes::Pic("icon_close"));
    EXPECT_LT(left->wrongMark->gameObject().position().x, 0);
    EXPECT_GT(right->wrongMark->gameObject().position().x, 0);
    // The tick's alpha comes first, the cross's second.
    const auto alphas = [](const TouchAndScoreController* player) {
        return std::pair{player->goodMark->color.a, player->wrongMark->color.a};
    };
    EXPECT_EQ(alphas(left), std::pair(0.0f, 0.0f));

    // canTouch is static and so covers both players at once; the last line of the test turns it
    // off again for later tests.
    TouchAndScoreController::canTouch = true;
    // With no fruit showing, nothing can match the target, which makes this touch a wrong one.
    left->fruitHolder->actualFruit = nullptr;
    left->OnTouch();
    Frames(6);
    EXPECT_EQ(alphas(left).first, 0);
    EXPECT_GT(alphas(left).second, 0.5f);
    EXPECT_EQ(alphas(right), std::pair(0.0f, 0.0f));
    // A good touch during the wrong flash shows only the tick from then on.
    left->fruitHolder->actualFruit = left->targetFruit->picture();
    left->OnTouch();
    Frames(1);
    EXPECT_GT(alphas(left).first, 0.5f);
    EXPECT_EQ(alphas(left).second, 0);
    // Long enough for the flash to run out, after which both marks must be fully transparent
    // again.
    Frames(120);
    EXPECT_FALSE(left->colorChanging);
    EXPECT_EQ(alphas(left), std::pair(0.0f, 0.0f));
    TouchAndScoreController::canTouch = false;
}

TEST_F(GameScreens, FruitMatchCountdownKeepsClearOfTheTimer) {
    Load(4);
    const engine::Rect count = Drawn("StartCountDown");
    const engine::Rect timer = Drawn("Timer");
    // The gap runs from the countdown's far edge to the timer's y: a countdown at y 100 with
    // height 200 needs the timer at 320 or beyond.
    EXPECT_GE(timer.y - (count.y + count.height), 20);
}

}  // namespace
