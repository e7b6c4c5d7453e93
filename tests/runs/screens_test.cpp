// What players see on the game screens, checked on the real scenes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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

struct NotchCase {
    const char* name;
    float aspect;
    engine::SafeInsets insets;
};

void PrintTo(const NotchCase& c, std::ostream* out) {
    *out << c.name;
}

class SafeArea : public GameScreens, public testing::WithParamInterface<NotchCase> {
  protected:
    void TearDown() override {
        engine::SetSafeInsets({});
        engine::UISystem::SetWindowAspect(16.0f / 9);
    }
};

// Every button and text of every screen lies inside the safe area that a notch or rounded
// corners leave, with the view as large as fits there.
TEST_P(SafeArea, KeepsEveryButtonAndTextClearOfTheNotch) {
    const NotchCase c = GetParam();
    engine::UISystem::SetWindowAspect(c.aspect);
    engine::SetSafeInsets(c.insets);
    const float left = c.insets.left, top = c.insets.top, right = 1 - c.insets.right,
                bottom = 1 - c.insets.bottom;
    const engine::WindowBox view = engine::ViewInWindow();
    // As large as fits: it meets the safe area's edges on one axis.
    EXPECT_TRUE(std::fabs(view.width - (right - left)) < 1e-4f ||
                std::fabs(view.height - (bottom - top)) < 1e-4f);
    const engine::Rect canvas = engine::UISystem::CanvasRect();
    for (const Scene scene : {Scene::MainMenu, Scene::PaddleBall, Scene::Starship, Scene::Shootout,
                              Scene::FruitMatch, Scene::Tally, Scene::Champion}) {
        Load(scene);
        int seen = 0;
        for (engine::GameObject* object : engine::UISystem::DrawOrder(world())) {
            const engine::Rect r = object->GetComponent<engine::RectTransform>()->drawnRect();
            const auto* image = object->GetComponent<engine::Image>();
            const auto* text = object->GetComponent<engine::Text>();
            const bool shows = (image && image->enabled() && image->color.a > 0) ||
                               (text && text->enabled() && !text->text.empty());
            // What is parked off the canvas (a panel waiting to slide in) is not shown.
            if (!shows || !Overlap(r, canvas)) continue;
            // A plain colour over the whole canvas is a fade, drawn over the whole screen.
            if (image && !image->picture && r.width >= canvas.width && r.height >= canvas.height)
                continue;
            ++seen;
            // Drawn cut at the view's edges, as a sign coming down from above is.
            const float x0 = std::max(r.x, canvas.x), x1 = std::min(r.x + r.width, canvas.width);
            const float y0 = std::max(r.y, canvas.y), y1 = std::min(r.y + r.height, canvas.height);
            const engine::Vec2 a = engine::UISystem::CanvasToWindow({x0, y1});
            const engine::Vec2 b = engine::UISystem::CanvasToWindow({x1, y0});
            constexpr float kSlack = 1e-4f;
            EXPECT_TRUE(a.x >= left - kSlack && a.y >= top - kSlack && b.x <= right + kSlack &&
                        b.y <= bottom + kSlack)
                << object->name << " in scene " << Index(scene) << " spans " << a.x << ", " << a.y
                << " to " << b.x << ", " << b.y;
        }
        EXPECT_GT(seen, 3) << "scene " << Index(scene);
    }
}

// Insets as fractions of a landscape phone: a notch at one side (the side it is turned to),
// both sides (a layout that stays the same either way), a home bar at the bottom.
INSTANTIATE_TEST_SUITE_P(
    Phones, SafeArea,
    testing::Values(
        NotchCase{"None", 19.5f / 9, {}},
        NotchCase{"NotchAndHomeBar", 844.0f / 390, {47 / 844.0f, 0, 47 / 844.0f, 21 / 390.0f}},
        NotchCase{"NotchOnTheLeft", 844.0f / 390, {47 / 844.0f, 0, 0, 21 / 390.0f}},
        NotchCase{"RoundedCornersOnASixteenByNine", 16.0f / 9, {0.04f, 0.03f, 0.04f, 0.03f}},
        NotchCase{"TabletWithABar", 4.0f / 3, {0, 0.05f, 0, 0.05f}}),
    [](const testing::TestParamInfo<NotchCase>& info) { return std::string(info.param.name); });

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
