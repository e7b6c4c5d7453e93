// Pads on the real scenes as players see them: a ring round the focused button of the menus
// that stands out from what lies around it, gone once a finger touches the screen, and the
// help panel's pad buttons beside the fingers of the sides pads play.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/sdl/SdlVideo.h"
#include "engine/run/CommandLine.h"
#include "scenes/Scenes.h"
#include "shell/Scene.h"
#include "tests/EngineFixture.h"
#include "tests/RunBinary.h"

namespace {

using engine::Vec2;
using Kind = engine::InputEvent::Kind;

// Undoes the sRGB curve, turning a channel of 0 to 255 into linear light of 0 to 1, with the
// curve's straight piece near black. A channel of 128 gives about 0.22, not a half.
double Linear(std::uint8_t channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

struct Pixel {
    std::uint8_t r, g, b;
    // Relative luminance: the weights add up to 1, so black gives 0 and white 1.
    double Luminance() const {
        return 0.2126 * Linear(r) + 0.7152 * Linear(g) + 0.0722 * Linear(b);
    }
};

// The contrast ratio of the WCAG guidelines, the same whichever colour comes first. The 0.05 keeps
// black from dividing by zero: white on black gives 1.05 / 0.05 = 21, and equal colours give 1.
double Ratio(Pixel a, Pixel b) {
    const double la = a.Luminance(), lb = b.Luminance();
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The offscreen frame is the canvas itself, one pixel a unit, y down.
Pixel At(const engine::Bitmap& shot, Vec2 canvas) {
    // Canvas y grows upwards and rows grow downwards, hence 1080 - y. The clamp matters at the
    // edges: y = 0 gives row 1080, which becomes 1079 in a frame of 1080 rows.
    const int x = std::clamp(static_cast<int>(canvas.x), 0, shot.width - 1);
    const int y = std::clamp(static_cast<int>(1080 - canvas.y), 0, shot.height - 1);
    const std::uint8_t* p = &shot.pixels[(static_cast<std::size_t>(y) * shot.width + x) * 4];
    return {p[0], p[1], p[2]};
}

class PadFocusScreen : public testing_support::EngineTest {
  protected:
    // Leaves each test on the main menu with a pad connected. No button is pressed yet; the first
    // press of a test brings up the focus.
    void SetUp() override {
        scenes::RegisterAll(engine, engine::Options{});
        world().LoadScene(shell::Index(shell::Scene::MainMenu));
        Frames(40);
        Pad(Kind::PadAdded, "");
    }
    void Pad(Kind kind, const std::string& button) {
        engine::InputEvent event;
        event.kind = kind;
        // For pad events this field holds the pad's id; a fixed one makes all presses come from
        // the same pad.
        event.finger = 8;
        event.name = button;
        engine.input.Push(event);
        Frames(1);
    }
    void Tap(const std::string& button) {
        Pad(Kind::PadButtonDown, button);
        Pad(Kind::PadButtonUp, button);
    }
    // Gives the engine an offscreen video for a single frame, since the picture needs a frame
    // drawn with it, then takes it away again. The frame also moves the game on by one. The
    // picture goes through a PNG file in a scratch folder that is removed afterwards.
    engine::Bitmap Shot() {
        engine::VideoOptions offscreen;
        offscreen.window = false;
        engine.video = engine::MakeSdlVideo(offscreen);
        EXPECT_TRUE(engine.video);
        Frames(1);
        const auto path = testing_support::Scratch("pad-focus") / "shot.png";
        std::filesystem::create_directories(path.parent_path());
        EXPECT_TRUE(engine.video->SaveScreenshot(path.string()));
        engine.video.reset();
        engine::Bitmap shot;
        EXPECT_TRUE(engine::ReadPng(path.string(), shot));
        std::filesystem::remove_all(path.parent_path());
        return shot;
    }
    // Whether a band of the ring round `button` stands out 3 : 1 from what lies just outside
    // it, at the middle of each side.
    void ExpectRingRound(const std::string& button) {
        engine::GameObject* focus = engine.ui.Focus();
        ASSERT_NE(focus, nullptr);
        ASSERT_EQ(focus->name, button);
        const engine::Rect r = focus->GetComponent<engine::RectTransform>()->drawnRect();
        const engine::Bitmap shot = Shot();
        const Vec2 centre = r.center();
        struct Side {
            const char* name;
            Vec2 edge, outward;
        };
        const Side sides[] = {{"left", {r.x, centre.y}, {-1, 0}},
                              {"right", {r.x + r.width, centre.y}, {1, 0}},
                              {"top", {centre.x, r.y + r.height}, {0, 1}},
                              {"bottom", {centre.x, r.y}, {0, -1}}};
        for (const Side& side : sides) {
            // A point d units outside the middle of a side. For a left edge at x = 500, the
            // samples below lie at 491 and 481 on the ring's two bands and at 466 beyond it.
            const auto along = [&](float d) { return side.edge + side.outward * d; };
            const Pixel inner = At(shot, along(9)), outer = At(shot, along(19));
            const Pixel around = At(shot, along(34));
            // The two bands must contrast with each other, and at least one of them with the
            // surroundings, so the ring can be seen on light and dark backgrounds alike.
            EXPECT_GE(Ratio(inner, outer), 3) << button << " " << side.name;
            EXPECT_GE(std::max(Ratio(inner, around), Ratio(outer, around)), 3)
                << button << " " << side.name;
        }
    }
};

TEST_F(PadFocusScreen, TheRingStandsOutRoundEachFocusedButtonOfTheMenus) {
    // The first press only shows the focus, on the first tile; each later one moves it.
    Tap("dpright");
    ExpectRingRound("PaddleBallButton");
    const char* tiles[] = {"StarshipButton", "PartyButton", "ShootOutButton", "FruitMatchButton"};
    for (const char* tile : tiles) {
        Tap("dpright");
        ExpectRingRound(tile);
    }
    Tap("dpdown");
    ExpectRingRound("CreditsButton");
    // The settings panel: a light card under the ring.
    Tap("dpleft");
    ExpectRingRound("SettingsButton");
    Tap("a");
    // Gives the settings panel time to open and take the focus before the picture is taken.
    Frames(70);
    ExpectRingRound("MusicOptionButton");
    Tap("dpdown");
    ExpectRingRound("SoundOptionButton");
}

TEST_F(PadFocusScreen, AFingerOnTheScreenTakesTheRingAway) {
    Tap("dpright");
    const engine::Bitmap before = Shot();
    // A touch near the edge of the screen, down and up within one frame, must be enough to clear
    // the focus.
    engine.input.Push({Kind::FingerDown, 1, 0.5f, 0.02f, ""});
    engine.input.Push({Kind::FingerUp, 1, 0.5f, 0.02f, ""});
    Frames(1);
    EXPECT_EQ(engine.ui.Focus(), nullptr);
    const engine::Bitmap after = Shot();
    const engine::Rect r =
        world().Find("PaddleBallButton")->GetComponent<engine::RectTransform>()->drawnRect();
    // The same distance as the outer band in ExpectRingRound. The point is read in both pictures,
    // so a strong contrast between them means the ring's colour has left it.
    const Vec2 ring{r.x - 19, r.center().y};
    EXPECT_GE(Ratio(At(before, ring), At(after, ring)), 3) << "the ring was there, then gone";
}

}  // namespace

namespace {

class PadHelp : public testing_support::EngineTest {};

// The help panel shows a pad's button beside the finger of each side a pad plays, from the
// moment the pad comes to the moment it goes.
TEST_F(PadHelp, ShowsAPadsButtonBesideTheFingerOfEachSideAPadPlays) {
    struct Step {
        Kind kind;
        std::int64_t pad;
        bool left, right;  // hints shown after it
    };
    // The first pad takes the left side and the second the right. When pad 5 goes, pad 6 keeps the
    // right side and does not move over to the left.
    const Step steps[] = {{Kind::PadAdded, 5, true, false},
                          {Kind::PadAdded, 6, true, true},
                          {Kind::PadRemoved, 5, false, true},
                          {Kind::PadRemoved, 6, false, false}};
    scenes::RegisterAll(engine, engine::Options{});
    world().LoadScene(shell::Index(shell::Scene::Starship));
    Frames(2);
    // Looks at the hint's first child, because the hint object can be in the scene while nothing
    // of it is shown. A hint that is not found counts as not shown.
    const auto shown = [this](const char* hint) {
        engine::GameObject* object = world().Find(hint);
        return object && object->Child(0)->activeInHierarchy();
    };
    EXPECT_FALSE(shown("LeftPadHint"));
    EXPECT_FALSE(shown("RightPadHint"));
    for (const Step& step : steps) {
        engine::InputEvent event;
        event.kind = step.kind;
        event.finger = step.pad;
        engine.input.Push(event);
        Frames(1);
        EXPECT_EQ(shown("LeftPadHint"), step.left) << "pad " << step.pad;
        EXPECT_EQ(shown("RightPadHint"), step.right) << "pad " << step.pad;
    }
}

TEST_F(PadHelp, ShowsNoPadOnTheSideTheComputerPlays) {
    engine.prefs.SetInt("opponent", 2);
    scenes::RegisterAll(engine, engine::Options{});
    world().LoadScene(shell::Index(shell::Scene::Starship));
    Frames(2);
    // No pad is connected here, yet the left hint exists, ready for one. On the computer's side
    // the hint must be absent, not just hidden.
    EXPECT_NE(world().Find("LeftPadHint"), nullptr);
    EXPECT_EQ(world().Find("RightPadHint"), nullptr);
}

}  // namespace
