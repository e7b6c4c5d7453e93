// What players see on the game screens, checked on the real scenes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/run/CommandLine.h"
#include "fruitmatch/FruitHolderController.h"
#include "fruitmatch/GameCountDown.h"
#include "fruitmatch/TargetFruitController.h"
#include "fruitmatch/TouchAndScoreController.h"
#include "paddleball/PlayerController.h"
#include "paddleball/ScorePips.h"
#include "scenes/Kit.h"
#include "scenes/Scenes.h"
#include "shell/CameraShake.h"
#include "shell/MenuPanel.h"
#include "shell/Scene.h"
#include "tests/EngineFixture.h"

namespace {

using shell::Index;
using shell::Scene;

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

class GameScreens : public testing_support::EngineTest {
  protected:
    GameScreens() { scenes::RegisterAll(engine, engine::Options{}); }

    void Load(Scene scene) {
        engine.prefs.SetInt("helpMenus", 0);
        world().LoadScene(Index(scene));
        Frames(40);
    }
    engine::Rect Drawn(const std::string& name) {
        return world().Find(name)->GetComponent<engine::RectTransform>()->drawnRect();
    }
};

TEST_F(GameScreens, PaddleBallPipsFillAtEachPointAwayFromThePauseButton) {
    Load(Scene::PaddleBall);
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
    Frames(60);
    auto* card = world().Find("ScorePanel")->GetComponent<engine::RectTransform>();
    ASSERT_TRUE(engine::Approximately(card->anchoredPosition, engine::Vec2{0, -88}));
    EXPECT_FALSE(Overlap(card->drawnRect(), pause));
}

TEST_F(GameScreens, FruitMatchFlashesShowATickOrACrossOnTheTouchersHalf) {
    Load(Scene::FruitMatch);
    using fruitmatch::TouchAndScoreController;
    auto* left = world().Find("LeftPlayer")->GetComponent<TouchAndScoreController>();
    auto* right = world().Find("RightPlayer")->GetComponent<TouchAndScoreController>();
    ASSERT_NE(left->goodMark, nullptr);
    ASSERT_NE(left->wrongMark, nullptr);
    EXPECT_EQ(left->goodMark->picture, scenes::Pic("icon_check"));
    EXPECT_EQ(left->wrongMark->picture, scenes::Pic("icon_close"));
    EXPECT_LT(left->wrongMark->gameObject().position().x, 0);
    EXPECT_GT(right->wrongMark->gameObject().position().x, 0);
    const auto alphas = [](const TouchAndScoreController* player) {
        return std::pair{player->goodMark->color.a, player->wrongMark->color.a};
    };
    EXPECT_EQ(alphas(left), std::pair(0.0f, 0.0f));

    TouchAndScoreController::AllowTouches(world(), true);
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
    Frames(120);
    EXPECT_FALSE(left->colorChanging);
    EXPECT_EQ(alphas(left), std::pair(0.0f, 0.0f));
    TouchAndScoreController::AllowTouches(world(), false);
}

TEST_F(GameScreens, FruitMatchCountdownKeepsClearOfTheTimer) {
    Load(Scene::FruitMatch);
    const engine::Rect count = Drawn("StartCountDown");
    const engine::Rect timer = Drawn("Timer");
    EXPECT_GE(timer.y - (count.y + count.height), 20);
}

// Sides of the view a layer must reach past.
enum Sides { kLeft = 1, kRight = 2, kTop = 4, kBottom = 8, kAll = 15 };

struct GroundCase {
    Scene scene;
    const char* object;
    int sides;
};

class GroundLayers : public GameScreens, public testing::WithParamInterface<GroundCase> {};

// A shaking camera sees as far past the view as the shake goes: what lies along an edge goes
// on at least that far, so no empty border or layer's end comes into sight.
TEST_P(GroundLayers, ReachPastTheViewAsFarAsTheCameraShakes) {
    const GroundCase c = GetParam();
    Load(c.scene);
    const auto* camera = world().FindFirst<engine::Camera>();
    const auto* shake = shell::CameraShake::OnMainCamera();
    ASSERT_NE(shake, nullptr);
    const float halfHeight = camera->orthographicSize, halfWidth = halfHeight * 16.0f / 9.0f;
    const engine::Vec2 eye = camera->gameObject().position().xy();
    const auto* sprite = world().Find(c.object)->GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(sprite, nullptr);
    const engine::WorldBox box = engine::SpriteBounds(*sprite);
    // How far the layer reaches past each edge of the view.
    const struct {
        int side;
        float past;
    } edges[] = {{kLeft, (eye.x - halfWidth) - (box.centre.x - box.half.x)},
                 {kRight, (box.centre.x + box.half.x) - (eye.x + halfWidth)},
                 {kBottom, (eye.y - halfHeight) - (box.centre.y - box.half.y)},
                 {kTop, (box.centre.y + box.half.y) - (eye.y + halfHeight)}};
    for (const auto& edge : edges)
        if (c.sides & edge.side) {
            EXPECT_GE(edge.past, shake->maxOffset - 1e-4f) << "side " << edge.side;
        }
}

INSTANTIATE_TEST_SUITE_P(
    EveryGame, GroundLayers,
    testing::Values(GroundCase{Scene::PaddleBall, "FieldSurround", kAll},
                    GroundCase{Scene::PaddleBall, "TopWall", kLeft | kRight},
                    GroundCase{Scene::PaddleBall, "BottomWall", kLeft | kRight},
                    GroundCase{Scene::FruitMatch, "LeftFlash", kLeft | kTop | kBottom},
                    GroundCase{Scene::FruitMatch, "RightFlash", kRight | kTop | kBottom},
                    GroundCase{Scene::FruitMatch, "LeftWheel", kTop | kBottom},
                    GroundCase{Scene::FruitMatch, "RightWheel", kTop | kBottom},
                    GroundCase{Scene::Starship, "Space", kAll},
                    GroundCase{Scene::Shootout, "Backdrop", kAll}),
    [](const testing::TestParamInfo<GroundCase>& info) {
        return "Scene" + std::to_string(Index(info.param.scene)) + info.param.object;
    });

TEST_F(GameScreens, FruitMatchTargetShrinksToItsOwnCentre) {
    Load(Scene::FruitMatch);
    auto& target = *world().Find("TargetFruit");
    const engine::Vec2 centre = Drawn("TargetFruit").center();
    target.localScale = {0.3f, 0.3f, 1};
    EXPECT_TRUE(engine::Approximately(Drawn("TargetFruit").center(), centre));
    // And that centre is the card's.
    EXPECT_TRUE(engine::Approximately(Drawn("TargetCard").center(), centre));
}

struct EndingCase {
    const char* lang;
    const char* label;
};

class FruitMatchEnding : public GameScreens, public testing::WithParamInterface<EndingCase> {};

// The board is never bare at the end: under the end label, each final score counts up in its
// side's colour on its own side of the middle until the win menu comes.
TEST_P(FruitMatchEnding, BothScoresCountUpUnderTheEndLabel) {
    using fruitmatch::TouchAndScoreController;
    engine.prefs.SetString("lang", GetParam().lang);
    Load(Scene::FruitMatch);
    auto* left = world().Find("LeftPlayer")->GetComponent<TouchAndScoreController>();
    auto* right = world().Find("RightPlayer")->GetComponent<TouchAndScoreController>();
    left->Points = 6;
    right->Points = -3;
    world().Find("Timer")->GetComponent<fruitmatch::GameCountDown>()->EndTheGame();
    std::vector<int> leftShown, rightShown;
    for (int i = 0; i < 60 * 6 && Events("winner").empty(); ++i) {
        Frames(1);
        for (auto [player, shown] : {std::pair{left, &leftShown}, std::pair{right, &rightShown}})
            if (const std::string& t = player->scoreText->text;
                !t.empty() && player->scoreText->color.a > 0.5f &&
                (shown->empty() || shown->back() != std::stoi(t)))
                shown->push_back(std::stoi(t));
    }
    ASSERT_EQ(Events("winner"), std::vector<std::string>{"winner left"});
    // Counted one by one from 0 to the score, below zero too.
    EXPECT_EQ(leftShown, (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(rightShown, (std::vector<int>{0, -1, -2, -3}));
    EXPECT_TRUE(engine::Approximately(left->scoreText->color, scenes::LeftInk()));
    EXPECT_TRUE(engine::Approximately(right->scoreText->color, scenes::RightInk()));
    EXPECT_EQ(world().Find("EndText")->GetComponent<engine::Text>()->text, GetParam().label);
    const engine::Rect end = Drawn("EndText"), l = Drawn("LeftScore"), r = Drawn("RightScore");
    EXPECT_LE(l.y + l.height, end.y + 1);
    EXPECT_LE(r.y + r.height, end.y + 1);
    EXPECT_LT(l.x + l.width, 960);
    EXPECT_GT(r.x, 960);
}

INSTANTIATE_TEST_SUITE_P(Languages, FruitMatchEnding,
                         testing::Values(EndingCase{"en", "Finished !"},
                                         EndingCase{"fr", "Terminé !"}),
                         [](const testing::TestParamInfo<EndingCase>& info) {
                             return std::string(info.param.lang);
                         });

}  // namespace
