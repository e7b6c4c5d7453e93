#include "scenes/FruitMatchScene.h"

#include <string>
#include <vector>

#include "engine/physics/Physics.h"
#include "fruitmatch/FruitAutoPlayer.h"
#include "fruitmatch/FruitHolderController.h"
#include "fruitmatch/FruitsRotation.h"
#include "fruitmatch/GameCountDown.h"
#include "fruitmatch/SharedTargetPictures.h"
#include "fruitmatch/StartCountDown.h"
#include "fruitmatch/TargetFruitController.h"
#include "fruitmatch/TouchAndScoreController.h"
#include "scenes/Kit.h"

namespace scenes {

using engine::Color;
using engine::Vec2;
using engine::Vec3;

namespace {

const std::vector<std::string> kFruitNames = {
    "fruit_apple",      "fruit_banana", "fruit_cherries",  "fruit_grapes", "fruit_strawberry",
    "fruit_watermelon", "fruit_pear",   "fruit_pineapple", "fruit_lemon",  "fruit_orange"};

// Nine slots 1.5 apart from 6 down to -6: the fruit that lands at -7.5 passes -6.5 and comes
// back at 6, one slot above 4.5, so the loop closes and one slot sits at y = 0.
constexpr int kSlots = 9;
constexpr float kSlotDistance = 1.5f;
constexpr float kTopSlot = 6;
// Middle of each half of a view 5 units high at 16:9.
constexpr float kWheelX = 4.44f;
constexpr float kHalfViewWidth = 5 * 16.0f / 9.0f;
// Dark enough to stand out on the flash and on the cream background.
const Color kGoodMarkColor = Color::FromBytes(21, 94, 48);
const Color kWrongMarkColor = Color::FromBytes(153, 27, 27);

std::vector<const engine::Picture*> FruitPictures() {
    std::vector<const engine::Picture*> pictures;
    for (const auto& name : kFruitNames)
        pictures.push_back(Pic(name));
    return pictures;
}

struct Half {
    fruitmatch::FruitsRotation* wheel = nullptr;
    fruitmatch::FruitHolderController* holder = nullptr;
    fruitmatch::TouchAndScoreController* player = nullptr;
};

Half MakeHalf(engine::World& world, GameShell& shell, shell::Side side) {
    const bool left = side == shell::Side::Left;
    const float x = left ? -kWheelX : kWheelX;
    const Color color = left ? LeftColor() : RightColor();
    Half half;

    // A shaking camera (a wrong touch shakes it while the half flashes) must not show the
    // flash's outer edges nor the wheel's ends: both reach past the view that far.
    const float beyond = shell.shake->maxOffset;
    auto& playerObject = world.CreateObject(left ? "LeftPlayer" : "RightPlayer");
    playerObject.localPosition = {x, 0, 0};
    // Its inner edge stays on the middle line; the other three reach past the view.
    auto& flashObject = world.CreateObject(left ? "LeftFlash" : "RightFlash", &playerObject);
    const float flashWidth = kHalfViewWidth + beyond;
    const float flashX = flashWidth / 2 - kWheelX;
    flashObject.localPosition = {left ? -flashX : flashX, 0, 0};
    auto& flash = flashObject.AddComponent<engine::SpriteRenderer>();
    flash.picture = Pic("white");
    flash.drawSize = Vec2{flashWidth, 10 + 2 * beyond};
    flash.color = fruitmatch::TouchAndScoreController::kClearColor;
    flash.sortingOrder = -10;
    flash.pastView = engine::PastView::Grow;

    auto& wheelObject = world.CreateObject(left ? "LeftWheel" : "RightWheel");
    wheelObject.localPosition = {x, 0, 0};
    auto& strip = wheelObject.AddComponent<engine::SpriteRenderer>();
    strip.picture = Pic("panel");
    strip.drawSize = Vec2{2.1f, 10.4f + 2 * beyond};
    strip.color = Color{1, 1, 1, 0.85f};
    strip.sortingOrder = -5;
    strip.pastView = engine::PastView::Grow;
    auto& wheel = wheelObject.AddComponent<fruitmatch::FruitsRotation>();
    wheel.fruitsSprites = FruitPictures();
    wheel.distance = kSlotDistance;
    wheel.moveSpeed = 3;
    wheel.baseSpeed = 1.2f;
    wheel.disappearSpeed = 2;
    for (int i = 0; i < kSlots; ++i) {
        auto& fruit = world.CreateObject("Fruit" + std::to_string(i), &wheelObject);
        fruit.localPosition = {0, kTopSlot - kSlotDistance * static_cast<float>(i), 0};
        fruit.localScale = {0.58f, 0.58f, 1};
        fruit.AddComponent<engine::SpriteRenderer>();
        AddBody(fruit, {.constraints = engine::kFreezeRotation});
        fruit.AddComponent<engine::CircleCollider2D>().radius = 0.6f;
    }
    half.wheel = &wheel;

    auto& holderObject = world.CreateObject(left ? "LeftHolder" : "RightHolder");
    holderObject.localPosition = {x, 0, 0};
    auto& frame = holderObject.AddComponent<engine::SpriteRenderer>();
    frame.picture = Pic("holder");
    frame.drawSize = Vec2{1.85f, 1.85f};
    frame.color = color;
    frame.sortingOrder = 5;
    auto& area = holderObject.AddComponent<engine::BoxCollider2D>();
    area.size = {1, 0.9f};
    area.isTrigger = true;
    half.holder = &holderObject.AddComponent<fruitmatch::FruitHolderController>();

    auto& player = playerObject.AddComponent<fruitmatch::TouchAndScoreController>();
    player.colorAnswer = &flash;
    // Beside the frame, on the outer side of the wheel.
    for (const bool good : {true, false}) {
        auto& markObject = world.CreateObject(good ? "GoodMark" : "WrongMark", &playerObject);
        markObject.localPosition = {left ? -2.4f : 2.4f, 0, 0};
        auto& mark = markObject.AddComponent<engine::SpriteRenderer>();
        mark.picture = Pic(good ? "icon_check" : "icon_close");
        mark.drawSize = Vec2{1.7f, 1.7f};
        mark.color = good ? kGoodMarkColor : kWrongMarkColor;
        mark.color.a = 0;
        mark.sortingOrder = 6;
        (good ? player.goodMark : player.wrongMark) = &mark;
    }
    player.colorAnswerSpeed = 4;
    player.scoreFadeSpeed = 2;
    player.cameraShake = shell.shake;
    player.fruitHolder = half.holder;
    player.winMenu = shell.winMenu;
    // Under the end label, each in its own half between the wheels, where its player looks.
    auto& score = MakeRect(world, *shell.hud, left ? "LeftScore" : "RightScore", {0.5f, 0.5f},
                           {left ? -190.0f : 190.0f, -385}, {300, 170});
    // Both labels fade in from the same clear colour at the same pace, so both players' final
    // scores, and their calls to the win menu, come in the same frame.
    player.scoreColor = left ? LeftInk() : RightInk();
    player.scoreText = &AddText(score, "", "", 130, Color{0, 0, 0, 0});
    half.player = &player;

    auto& touch = MakeTouchArea(world, shell, side);
    touch.onPress = [&player] { player.OnTouch(); };
    return half;
}

}  // namespace

void BuildFruitMatchScene(engine::World& world) {
    GameShellPlan plan;
    plan.sounds = {"goodChoice", "badChoice", "panneauChange", "panneauGo", "End", "DisplayScore"};
    const std::string rule =
        "Tap your half when your fruit matches the top one. A wrong tap costs a point.";
    const std::string ruleFR =
        "Touchez votre moitié quand votre fruit est le même qu'en haut. Une erreur coûte un point.";
    plan.help = {"FRUIT MATCH", "LE BON FRUIT", rule, ruleFR, rule, ruleFR, "help_fruitmatch"};
    const std::string seconds = std::to_string(fruitmatch::GameCountDown::kMatchSeconds);
    plan.goal = seconds + " seconds: the best score wins.";
    plan.goalFR = seconds + " s : le meilleur score gagne.";
    plan.background = Color::FromBytes(255, 243, 214);
    plan.lead = LeadFromSettings(world, 2, "point", "point", "points", "points");
    GameShell shell = BuildGameShell(world, plan);

    Half left = MakeHalf(world, shell, shell::Side::Left);
    Half right = MakeHalf(world, shell, shell::Side::Right);
    left.player->otherTouchAndScoreController = right.player;
    right.player->otherTouchAndScoreController = left.player;
    if (plan.lead.amount > 0) {
        const bool onLeft = plan.lead.side == shell::Side::Left;
        fruitmatch::TouchAndScoreController& leader = *(onLeft ? left.player : right.player);
        leader.Points = plan.lead.amount;
        // The scores stay hidden until the end; only the lead is told, where its final score
        // will come.
        auto& badge = MakeRect(world, *shell.hud, "HeadStartBadge", {0.5f, 0.5f},
                               {onLeft ? -190.0f : 190.0f, -385}, {340, 90});
        AddImage(badge, "pill", onLeft ? LeftInk() : RightInk()).raycastTarget = false;
        auto& words = MakeFill(world, badge.gameObject(), "Label");
        words.sizeDelta = {-36, -10};
        const std::string amount = " +" + std::to_string(plan.lead.amount);
        AddText(words, "Head start" + amount, "Coup de pouce" + amount, 46, {1, 1, 1, 1}, true);
        leader.headStartBadge = &badge.gameObject();
    }

    // Under the pause button, top centre.
    auto& card = MakeRect(world, *shell.hud, "TargetCard", {0.5f, 1}, {0, -180}, {290, 290});
    AddImage(card, "panel", {1, 1, 1, 1}).raycastTarget = false;
    auto& targetRect = MakeRect(world, *shell.hud, "TargetFruit", {0.5f, 1}, {0, -325}, {260, 260});
    // It shrinks to its own centre and grows back from it.
    targetRect.pivot = {0.5f, 0.5f};
    auto& targetImage = AddImage(targetRect, "fruit_apple", {1, 1, 1, 1});
    targetImage.raycastTarget = false;
    targetImage.preserveAspect = true;
    auto& target = targetRect.gameObject().AddComponent<fruitmatch::TargetFruitController>();
    target.fruitSprites = FruitPictures();
    target.speed = 4;
    auto& endRect = MakeRect(world, *shell.hud, "EndText", {0.5f, 0.5f}, {0, -220}, {700, 140});
    target.endTextHolder = &AddText(endRect, "", "", 80, InkColor());
    left.player->targetFruit = &target;
    right.player->targetFruit = &target;

    auto& shared = targetRect.gameObject().AddComponent<fruitmatch::SharedTargetPictures>();
    shared.r1 = left.wheel;
    shared.r2 = right.wheel;
    shared.targetFruitController = &target;

    auto& timerRect = MakeRect(world, *shell.hud, "Timer", {0.5f, 1}, {0, -490}, {360, 110});
    AddText(timerRect, "", "", 80, InkColor());
    auto& timer = timerRect.gameObject().AddComponent<fruitmatch::GameCountDown>();
    timer.time = fruitmatch::GameCountDown::kMatchSeconds;
    timer.targetFruitController = &target;
    timer.r1 = left.wheel;
    timer.r2 = right.wheel;
    timer.tc1 = left.player;
    timer.tc2 = right.player;

    // Below the timer with room between them; a deep amber that stands out on the cream.
    auto& countRect =
        MakeRect(world, *shell.hud, "StartCountDown", {0.5f, 0.5f}, {0, -240}, {600, 260});
    AddText(countRect, "", "", 200, Color::FromBytes(146, 64, 14));
    auto& count = countRect.gameObject().AddComponent<fruitmatch::StartCountDown>();
    count.targetFruitController = &target;
    count.gameCountDown = &timer;
    count.r1 = left.wheel;
    count.r2 = right.wheel;

    for (const Half* side : {&left, &right}) {
        auto* player = SeatComputer<fruitmatch::FruitAutoPlayer>(
            world, shell, side == &left ? shell::Side::Left : shell::Side::Right);
        if (!player) continue;
        player->wheel = side->wheel;
        player->holder = &side->holder->gameObject();
        player->target = &targetImage;
    }
}

}  // namespace scenes
