// The view check keeps what it worked out for a sprite until the sprite turns or changes size;
// what it keeps must always be what working it out afresh gives, on made-up sprites and on
// the real scenes played by the computer.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/draw/Camera.h"
#include "engine/draw/Sprite.h"
#include "engine/run/CommandLine.h"
#include "scenes/Kit.h"
#include "scenes/Scenes.h"
#include "tests/EngineFixture.h"

namespace {

// Compares bytes, which is stricter than == on floats: 0 and -0 count as different. A kept box
// must be the very result of the fresh calculation, not one close to it.
bool SameBits(const engine::WorldBox& a, const engine::WorldBox& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// For failure messages only. std::to_string prints six decimals, so two boxes that SameBits tells
// apart can look alike here.
std::string Describe(const engine::WorldBox& box) {
    return "centre " + std::to_string(box.centre.x) + "," + std::to_string(box.centre.y) +
           " half " + std::to_string(box.half.x) + "," + std::to_string(box.half.y);
}

class ViewCheck : public testing_support::EngineTest {};

// Changes one thing at a time on a three-level chain of objects and compares the bounds after
// each. The changes pile up, since nothing is reset between cases, so later ones also run on a
// scaled, mirrored and turned chain.
TEST_F(ViewCheck, KeptBoundsFollowEveryChangeOfTheSpriteAndItsParents) {
    engine::GameObject& grandparent = world().CreateObject("Grandparent");
    engine::GameObject& parent = world().CreateObject("Parent");
    parent.SetParent(&grandparent);
    engine::GameObject& object = world().CreateObject("Sprite");
    object.SetParent(&parent);
    auto& sprite = object.AddComponent<engine::SpriteRenderer>();
    // An explicit size gives the sprite bounds without any picture. A later case takes it away
    // again.
    sprite.drawSize = engine::Vec2{2, 1};

    struct Case {
        const char* change;
        std::function<void()> apply;
    };
    // Order matters. The lambdas change the objects above through references, each starting from
    // what the one before left: "own mirror" flips only x, so the y scale of 0.5 from "own scale"
    // stays.
    const std::vector<Case> cases = {
        {"nothing", [] {}},
        {"own position",
         [&] {
             object.localPosition = {1, 2, 0};
         }},
        {"own turn", [&] { object.localRotation = engine::Quat::FromAngle2D(0.3f); }},
        {"own scale",
         [&] {
             object.localScale = {3, 0.5f, 1};
         }},
        {"own mirror", [&] { object.localScale.x = -3; }},
        {"drawn size",
         [&] {
             sprite.drawSize = engine::Vec2{0.5f, 4};
         }},
        {"parent turn", [&] { parent.localRotation = engine::Quat::FromAngle2D(1.2f); }},
        {"parent scale",
         [&] {
             parent.localScale = {2, 2, 1};
         }},
        {"grandparent move",
         [&] {
             grandparent.localPosition = {-4, 1, 0};
         }},
        {"grandparent turn", [&] { grandparent.localRotation = engine::Quat::FromAngle2D(-2); }},
        {"turned back",
         [&] {
             // All three levels go back to the default rotation, so the half turn that follows
             // acts on an unturned chain. Scales, mirror and positions stay as they are.
             object.localRotation = {};
             parent.localRotation = {};
             grandparent.localRotation = {};
         }},
        {"half turn", [&] { object.localRotation = engine::Quat::FromAngle2D(3.14159265f); }},
        {"about another axis", [&] { object.SetLocalEulerAngles(0, 180, 0); }},
        {"no drawn size, no picture", [&] { sprite.drawSize.reset(); }},
        {"reparented", [&] { object.SetParent(&grandparent); }},
        {"unparented", [&] { object.SetParent(nullptr); }},
    };
    for (const Case& c : cases) {
        c.apply();
        // Twice: once working it out, once from what was kept.
        for (int pass = 0; pass < 2; ++pass) {
            // Asked before the fresh box, so that nothing the fresh calculation does can help it.
            // A mismatch in pass 0 points to a change that went unnoticed, one in pass 1 alone to
            // a badly kept result.
            const engine::WorldBox kept = engine::SpriteBounds(sprite);
            const engine::WorldBox fresh = engine::FreshSpriteBounds(sprite);
            EXPECT_TRUE(SameBits(kept, fresh)) << c.change << ", pass " << pass << ": "
                                               << Describe(kept) << " against " << Describe(fresh);
        }
    }
}

// The parameter is the index of the scene to load. Scenes are registered in the constructor, ahead
// of the LoadScene in the test body, with the computer on both sides so that sprites move without
// any input.
class ViewCheckOnScenes : public testing_support::EngineTest,
                          public ::testing::WithParamInterface<int> {
  protected:
    ViewCheckOnScenes() {
        engine::Options options;
        options.autoplay = "both";
        scenes::RegisterAll(engine, options);
    }
};

// After each frame's check, each sprite's flag says what the camera sees of the box worked
// out afresh, and the kept box is that box.
TEST_P(ViewCheckOnScenes, EverySpriteSeenAsFreshBoundsSayWhileAMatchIsPlayed) {
    engine.prefs.SetInt("helpMenus", 0);
    world().LoadScene(GetParam());
    int checked = 0, seen = 0, unseen = 0;
    // 1800 frames are thirty seconds of play.
    for (int frame = 0; frame < 1800; ++frame) {
        engine.Frame(1.0f / 60);
        const engine::Camera* camera = engine::Camera::main(world());
        // Without a camera there is no view to hold the flags against. If that were so in every
        // frame, the check on the count at the end would fail.
        if (!camera) continue;
        for (engine::SpriteRenderer* sprite : world().FindAll<engine::SpriteRenderer>()) {
            // Sprites that are inactive or disabled are left out; nothing is asserted about their
            // flags.
            if (!sprite->IsActiveAndEnabled()) continue;
            const engine::WorldBox fresh = engine::FreshSpriteBounds(*sprite);
            const bool sees = camera->Sees(fresh.centre, fresh.half);
            // The flag was set during the frame just run and nothing has moved since, so it must
            // agree exactly with the fresh box. ASSERT ends the test at the first mismatch instead
            // of repeating it for thousands of sprites.
            ASSERT_EQ(sprite->visible, sees)
                << "frame " << frame << ", " << sprite->gameObject().name << ": "
                << Describe(fresh);
            const engine::WorldBox kept = engine::SpriteBounds(*sprite);
            ASSERT_TRUE(SameBits(kept, fresh))
                << "frame " << frame << ", " << sprite->gameObject().name << ": " << Describe(kept)
                << " against " << Describe(fresh);
            ++checked;
            (sees ? seen : unseen) += 1;
        }
    }
    // Guards against passing with nothing compared. Unseen sprites are counted but not required,
    // as a scene may keep everything in view.
    EXPECT_GT(checked, 0);
    EXPECT_GT(seen, 0);
}

// Gives each case a readable ending such as "Starship" in place of a number.
std::string GameName(const ::testing::TestParamInfo<int>& info) {
    static const char* const names[] = {"MainMenu", "PaddleBall", "Starship", "Shootout",
                                        "FruitMatch"};
    // The parameter indexes the array directly, so the names must follow the scene order and cover
    // every value listed below; a sixth value needs a sixth name.
    return names[info.param];
}

INSTANTIATE_TEST_SUITE_P(Games, ViewCheckOnScenes, ::testing::Values(0, 1, 2, 3, 4), GameName);

}  // namespace
