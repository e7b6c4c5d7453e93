#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/ui/Fonts.h"
#include "engine/ui/UI.h"
#include "tests/EngineFixture.h"

namespace {

using engine::Button;
using engine::Canvas;
using engine::GameObject;
using engine::InputEvent;
using engine::Rect;
using engine::RectTransform;
using engine::Text;
using engine::UISystem;
using engine::Vec2;

struct Layout {
    Vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
};

void Apply(RectTransform& rt, const Layout& l) {
    rt.anchorMin = l.anchorMin;
    rt.anchorMax = l.anchorMax;
    rt.pivot = l.pivot;
    rt.anchoredPosition = l.position;
    rt.sizeDelta = l.sizeDelta;
}

void ExpectRect(const Rect& actual, const Rect& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3) << what;
    EXPECT_NEAR(actual.width, expected.width, 1e-3) << what;
    EXPECT_NEAR(actual.height, expected.height, 1e-3) << what;
}

class UiTest : public testing_support::EngineTest {
  protected:
    GameObject& MakeCanvas(int sortOrder = 0) {
        auto& object = world().CreateObject("Canvas");
        object.AddComponent<Canvas>().sortOrder = sortOrder;
        object.AddComponent<RectTransform>().Fill();
        return object;
    }
    RectTransform& MakeRect(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 position,
                            Vec2 size) {
        auto& object = world().CreateObject(name, &parent);
        return object.AddComponent<RectTransform>().At(anchor, position, size);
    }
};

// ---------------------------------------------------------------- layout

TEST_F(UiTest, AnchorsAndPivotsPlaceRectangles) {
    struct Case {
        const char* name;
        std::optional<Layout> parent;
        Layout child;
        Rect expected;
    };
    const Case cases[] = {
        {"stretch", {}, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, {0, 0, 1920, 1080}},
        {"stretch with margins",
         {},
         {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-100, -50}},
         {50, 25, 1820, 1030}},
        {"bottom-left corner",
         {},
         {{0, 0}, {0, 0}, {0, 0}, {20, 30}, {200, 100}},
         {20, 30, 200, 100}},
        {"top-right corner",
         {},
         {{1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50}},
         {1810, 1020, 100, 50}},
        {"centred with offset",
         {},
         {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, -50}, {300, 200}},
         {910, 390, 300, 200}},
        {"pivot away from the anchor",
         {},
         {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1}, {0, 0}, {100, 100}},
         {960, 440, 100, 100}},
        {"bottom strip", {}, {{0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {-40, 120}}, {20, 10, 1880, 120}},
        {"right half of a nested panel",
         Layout{{0, 0}, {0, 0}, {0, 0}, {100, 100}, {400, 200}},
         {{0.5f, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}},
         {310, 110, 180, 180}},
    };
    for (const Case& c : cases) {
        GameObject& canvas = MakeCanvas();
        GameObject* parent = &canvas;
        if (c.parent) {
            parent = &world().CreateObject("Panel", &canvas);
            Apply(parent->AddComponent<RectTransform>(), *c.parent);
        }
        auto& rt = world().CreateObject("Child", parent).AddComponent<RectTransform>();
        Apply(rt, c.child);
        ExpectRect(rt.rect(), c.expected, c.name);
        ExpectRect(rt.drawnRect(), c.expected, c.name);
        world().DestroyAll();
    }
}

TEST_F(UiTest, ScalesShrinkDrawnRectanglesAboutEachPivot) {
    GameObject& canvas = MakeCanvas();
    RectTransform& panel = MakeRect(canvas, "Panel", {0.5f, 0.5f}, {0, 0}, {800, 400});
    panel.gameObject().localScale = {0.5f, 0.5f, 1};
    RectTransform& corner = MakeRect(panel.gameObject(), "Corner", {1, 1}, {0, 0}, {100, 100});
    corner.gameObject().localScale = {2, 2, 1};

    ExpectRect(panel.rect(), {560, 340, 800, 400}, "panel layout");
    ExpectRect(panel.drawnRect(), {760, 440, 400, 200}, "panel drawn");
    ExpectRect(corner.rect(), {1260, 640, 100, 100}, "corner layout");
    // Doubled about its own top-right pivot, then halved towards the panel's centre.
    ExpectRect(corner.drawnRect(), {1060, 540, 100, 100}, "corner drawn");
}

TEST(WindowMapping, LetterboxKeepsTheCanvasCentred) {
    EXPECT_NEAR(UISystem::CanvasToWindow({0, 1080}).x, 0, 1e-6);
    EXPECT_NEAR(UISystem::CanvasToWindow({0, 1080}).y, 0, 1e-6);
    // A window twice as wide as tall shows bars left and right.
    UISystem::SetWindowAspect(2);
    const Vec2 topLeft = UISystem::CanvasToWindow({0, 1080});
    EXPECT_NEAR(topLeft.x, (1 - (16.0f / 9) / 2) / 2, 1e-6);
    EXPECT_NEAR(topLeft.y, 0, 1e-6);
    const Vec2 back = UISystem::WindowToCanvas(UISystem::CanvasToWindow({300, 700}));
    EXPECT_NEAR(back.x, 300, 1e-3);
    EXPECT_NEAR(back.y, 700, 1e-3);
    // A tall window shows bars above and below.
    UISystem::SetWindowAspect(1);
    EXPECT_NEAR(UISystem::CanvasToWindow({960, 0}).y, 0.5f + (9.0f / 16) / 2, 1e-6);
    UISystem::SetWindowAspect(16.0f / 9);
}

// ---------------------------------------------------------------- text

class TextTest : public UiTest {
  protected:
    Text& MakeText(Vec2 box, std::string content, bool autoSize = true) {
        if (!canvas_) canvas_ = &MakeCanvas();
        RectTransform& rt = MakeRect(*canvas_, "Label", {0.5f, 0.5f}, {0, 0}, box);
        Text& text = rt.gameObject().AddComponent<Text>();
        text.text = std::move(content);
        text.autoSize = autoSize;
        text.fontSizeMin = 10;
        text.fontSizeMax = 400;
        text.ForceLayout();
        return text;
    }
    /// Whether the text's lines at its font size fit its box.
    bool Fits(const Text& text) {
        const Vec2 box = text.GetComponent<RectTransform>()->size();
        const float lines = static_cast<float>(text.lines().size());
        if (lines * engine.fonts.LineHeight(text.fontSize) > box.y + 0.01f) return false;
        for (const auto& line : text.lines())
            if (engine.fonts.LineWidth(line, text.fontSize, text.bold) > box.x + 0.01f)
                return false;
        return true;
    }
    GameObject* canvas_ = nullptr;
};

TEST_F(TextTest, AutoSizeFindsTheLargestSizeThatFits) {
    ASSERT_TRUE(engine.fonts.available()) << "the game's faces are installed with the build tools";
    struct Case {
        const char* text;
        Vec2 box;
    };
    const Case cases[] = {
        {"PLAY", {600, 150}},
        {"PLAY AGAIN TOMORROW", {600, 150}},
        {"THE LEFT PLAYER WINS THE ROUND AND THE MATCH", {500, 300}},
        {"ONE\nTWO\nTHREE", {800, 300}},
    };
    for (const Case& c : cases) {
        Text& text = MakeText(c.box, c.text);
        EXPECT_TRUE(Fits(text)) << c.text << " at " << text.fontSize;
        // One size up no longer fits.
        Text& bigger = MakeText(c.box, c.text, false);
        bigger.fontSize = text.fontSize + 1;
        bigger.ForceLayout();
        EXPECT_FALSE(Fits(bigger)) << c.text << " at " << bigger.fontSize;
    }
    EXPECT_GT(MakeText({600, 150}, "PLAY").fontSize,
              MakeText({600, 150}, "PLAY AGAIN TOMORROW").fontSize);
}

TEST_F(TextTest, ATwiceWiderBoxAllowsAboutTwiceTheSizeForOneLine) {
    const float narrow = MakeText({300, 1000}, "START").fontSize;
    const float wide = MakeText({600, 1000}, "START").fontSize;
    EXPECT_NEAR(wide / narrow, 2.0f, 0.05f);
}

TEST_F(TextTest, LineBreaks) {
    Text& explicitBreaks = MakeText({1800, 900}, "ONE\nTWO\n\nTHREE", false);
    EXPECT_EQ(explicitBreaks.lines(), (std::vector<std::string>{"ONE", "TWO", "", "THREE"}));
    EXPECT_EQ(explicitBreaks.fontSize, 48);

    // A word longer than the box keeps to itself on one line, unsplit.
    Text& longWord = MakeText({100, 900}, "A SUPERCALIFRAGILISTIC B", false);
    EXPECT_EQ(longWord.lines(), (std::vector<std::string>{"A", "SUPERCALIFRAGILISTIC", "B"}));
    Text& nothingFits = MakeText({100, 900}, "SUPERCALIFRAGILISTIC");
    EXPECT_EQ(nothingFits.fontSize, 10);
    EXPECT_EQ(nothingFits.lines().size(), 1u);

    // Greedy wrapping: every line fits, and no line could take the next line's first word.
    Text& wrapped = MakeText({400, 900}, "the quick brown fox jumps over the lazy dog", false);
    ASSERT_GT(wrapped.lines().size(), 1u);
    EXPECT_TRUE(Fits(wrapped));
    for (std::size_t i = 0; i + 1 < wrapped.lines().size(); ++i) {
        const std::string& next = wrapped.lines()[i + 1];
        const std::string joined = wrapped.lines()[i] + " " + next.substr(0, next.find(' '));
        EXPECT_GT(engine.fonts.LineWidth(joined, 48, true), 400) << joined;
    }

    Text& unwrapped = MakeText({100, 900}, "no wrapping here", false);
    unwrapped.wrap = false;
    unwrapped.ForceLayout();
    EXPECT_EQ(unwrapped.lines().size(), 1u);
}

TEST_F(TextTest, VersionChangesWithWhatIsDrawn) {
    Text& text = MakeText({600, 200}, "SCORE", false);
    const auto original = text.version();
    EXPECT_EQ(text.version(), original);
    const std::function<void(Text&)> changes[] = {
        [](Text& t) { t.text = "SCORE!"; },
        [](Text& t) { t.fontSize = 50; },
        [](Text& t) {
            t.color = engine::Color{1, 0, 0, 1};
        },
        [](Text& t) { t.alignment = engine::TextAlign::Left; },
    };
    for (const auto& change : changes) {
        Text& changed = MakeText({600, 200}, "SCORE", false);
        change(changed);
        EXPECT_NE(changed.version(), original);
    }
}

TEST_F(UiTest, FontsWithoutTheirFilesEstimateWidthsAndDrawNothing) {
    engine::SdlFonts fonts(
        engine::FontFiles{"/nonexistent/fonts/regular.ttf", "/nonexistent/fonts/bold.otf"});
    EXPECT_FALSE(fonts.available());
    // Five code points, six bytes.
    EXPECT_FLOAT_EQ(fonts.LineWidth("h\xc3\xa9llo", 10, true), 0.58f * 10 * 5);
    EXPECT_EQ(fonts.Font(32, true), nullptr);
    EXPECT_GT(fonts.LineHeight(10), 10);
    EXPECT_EQ(Events("log").size(), 1u);
}

// Faces are shared between sizes: a text must come out the same whatever was drawn before it.
TEST_F(UiTest, TextLooksTheSameWhateverSizesWereDrawnBefore) {
    const auto draw = [](const engine::SdlFonts& fonts, int size, bool bold) {
        auto* font = static_cast<TTF_Font*>(fonts.Font(size, bold));
        std::vector<unsigned char> pixels;
        if (!font) return pixels;
        SDL_Surface* s =
            TTF_RenderUTF8_Blended(font, "Halves 42 \xc3\xa9t\xc3\xa9", {255, 255, 255, 255});
        if (!s) return pixels;
        for (int y = 0; y < s->h; ++y) {
            const auto* row = static_cast<const unsigned char*>(s->pixels) + y * s->pitch;
            pixels.insert(pixels.end(), row, row + s->w * 4);
        }
        pixels.push_back(static_cast<unsigned char>(s->w));
        SDL_FreeSurface(s);
        return pixels;
    };
    for (const bool bold : {false, true}) {
        SCOPED_TRACE(bold ? "bold" : "regular");
        const engine::SdlFonts shared;
        if (!shared.available()) GTEST_SKIP() << "no font files";
        for (const int before : {23, 61, 40, 17})
            (void)draw(shared, before, bold);
        for (const int size : {40, 61}) {
            const engine::SdlFonts fresh;
            const std::vector<unsigned char> alone = draw(fresh, size, bold);
            ASSERT_FALSE(alone.empty());
            EXPECT_EQ(draw(shared, size, bold), alone) << size;
        }
    }
}

// Widths are kept once measured: a text must measure the same whatever was measured before it,
// in either face, however many texts came before.
TEST_F(UiTest, TextMeasuresTheSameWhateverWasMeasuredBefore) {
    const engine::SdlFonts shared;
    if (!shared.available()) GTEST_SKIP() << "no font files";
    struct Case {
        const char* text;
        bool bold;
    };
    const Case cases[] = {
        {"Halves", false},
        {"Halves", true},
        {"Halves 42", false},
        {"Hal", true},
        {"\xc3\xa9t\xc3\xa9", false},
        {"Halves", false},
        {"", true},
    };
    const auto expected = [](const Case& c) {
        const engine::SdlFonts fresh;
        return fresh.LineWidth(c.text, 30, c.bold);
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(shared.LineWidth(c.text, 30, c.bold), expected(c))
            << c.text << (c.bold ? " bold" : "");
    // A clock's worth of texts, each new, and the first ones again after them.
    for (int i = 0; i < 5000; ++i)
        (void)shared.LineWidth(std::to_string(i), 12, i % 2 == 0);
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(shared.LineWidth(c.text, 45, c.bold), expected(c) * 1.5f)
            << c.text << (c.bold ? " bold" : "") << " after many";
}

// ---------------------------------------------------------------- buttons

struct Counts {
    int press = 0, release = 0, click = 0;
    bool operator==(const Counts&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Counts& c) {
    return out << "press " << c.press << " release " << c.release << " click " << c.click;
}

class ButtonTest : public UiTest {
  protected:
    ButtonTest() : canvas(MakeCanvas()) {}

    Button& MakeButton(const std::string& name, Vec2 position, Counts& counts,
                       Vec2 size = {200, 200}) {
        RectTransform& rt = MakeRect(canvas, name, {0.5f, 0.5f}, position, size);
        rt.gameObject().AddComponent<engine::Image>();
        Button& button = rt.gameObject().AddComponent<Button>();
        button.onPress = [&counts] { ++counts.press; };
        button.onRelease = [&counts] { ++counts.release; };
        button.onClick = [&counts] { ++counts.click; };
        return button;
    }
    /// A finger event at a canvas point, delivered at the next frame.
    void Finger(InputEvent::Kind kind, std::int64_t finger, Vec2 canvasPoint = {}) {
        InputEvent event;
        event.kind = kind;
        event.finger = finger;
        const Vec2 window = UISystem::CanvasToWindow(canvasPoint);
        event.x = window.x;
        event.y = window.y;
        engine.input.Push(event);
        Frames(1);
    }
    void Down(std::int64_t finger, Vec2 p) { Finger(InputEvent::Kind::FingerDown, finger, p); }
    void Move(std::int64_t finger, Vec2 p) { Finger(InputEvent::Kind::FingerMove, finger, p); }
    void Up(std::int64_t finger) { Finger(InputEvent::Kind::FingerUp, finger); }
    void Named(InputEvent::Kind kind, const std::string& name) {
        InputEvent event;
        event.kind = kind;
        event.name = name;
        engine.input.Push(event);
        Frames(1);
    }

    GameObject& canvas;
    // Canvas points of the two buttons most tests use: one on each half.
    static constexpr Vec2 kLeft{960 - 500, 540}, kRight{960 + 500, 540};
};

TEST_F(ButtonTest, TwoFingersPressTwoButtonsAndReleaseInEitherOrder) {
    for (const bool leftLiftsFirst : {true, false}) {
        Counts left, right;
        Button& a = MakeButton("Left", {-500, 0}, left);
        Button& b = MakeButton("Right", {500, 0}, right);
        Down(1, kLeft);
        Down(2, kRight);
        EXPECT_EQ(left, (Counts{1, 0, 0}));
        EXPECT_EQ(right, (Counts{1, 0, 0}));
        EXPECT_TRUE(a.held() && b.held());
        Up(leftLiftsFirst ? 1 : 2);
        EXPECT_EQ(leftLiftsFirst ? left : right, (Counts{1, 1, 1}));
        EXPECT_EQ(leftLiftsFirst ? right : left, (Counts{1, 0, 0}));
        EXPECT_NE(a.held(), b.held());
        Up(leftLiftsFirst ? 2 : 1);
        EXPECT_EQ(left, (Counts{1, 1, 1}));
        EXPECT_EQ(right, (Counts{1, 1, 1}));
        EXPECT_FALSE(a.held() || b.held());
        world().Destroy(a.gameObject());
        world().Destroy(b.gameObject());
        Frames(1);
    }
}

TEST_F(ButtonTest, TwoFingersOnOneButtonPressItOnceAndReleaseWithTheLast) {
    Counts counts;
    Button& button = MakeButton("Half", {0, 0}, counts, {1920, 1080});
    Down(1, {300, 300});
    Down(2, {1500, 800});
    EXPECT_EQ(counts, (Counts{1, 0, 0}));
    Up(2);
    EXPECT_EQ(counts, (Counts{1, 0, 0}));
    EXPECT_TRUE(button.held());
    Up(1);
    EXPECT_EQ(counts, (Counts{1, 1, 1}));
    EXPECT_FALSE(button.held());
}

TEST_F(ButtonTest, LiftingOutsideReleasesWithoutClickAndSlidingPressesNothingElse) {
    Counts left, right;
    MakeButton("Left", {-500, 0}, left);
    MakeButton("Right", {500, 0}, right);
    Down(1, kLeft);
    Move(1, kRight);
    Up(1);
    EXPECT_EQ(left, (Counts{1, 1, 0}));
    EXPECT_EQ(right, (Counts{}));
}

TEST_F(ButtonTest, WhatLiesOnTopTakesTheTouch) {
    Counts counts;
    Button& button = MakeButton("Play", {0, 0}, counts);
    // The button's own label passes touches on to it.
    RectTransform& label = MakeRect(button.gameObject(), "Label", {0.5f, 0.5f}, {0, 0}, {100, 50});
    label.gameObject().AddComponent<engine::Image>();
    Down(1, {960, 540});
    Up(1);
    EXPECT_EQ(counts, (Counts{1, 1, 1}));

    // A fade image on a canvas above swallows it.
    GameObject& fadeCanvas = MakeCanvas(100);
    auto& fade = world().CreateObject("Fade", &fadeCanvas);
    fade.AddComponent<RectTransform>().Fill();
    auto& fadeImage = fade.AddComponent<engine::Image>();
    Down(2, {960, 540});
    Up(2);
    EXPECT_EQ(counts, (Counts{1, 1, 1}));
    fadeImage.raycastTarget = false;
    Down(3, {960, 540});
    Up(3);
    EXPECT_EQ(counts, (Counts{2, 2, 2}));

    // Later siblings lie on top of earlier ones.
    Counts under;
    MakeButton("Over", {0, 0}, under);
    Down(4, {960, 540});
    Up(4);
    EXPECT_EQ(under, (Counts{1, 1, 1}));
    EXPECT_EQ(counts, (Counts{2, 2, 2}));
}

TEST_F(ButtonTest, AButtonScaledToNothingCannotBeTouched) {
    Counts counts;
    Button& button = MakeButton("Gone", {0, 0}, counts);
    button.gameObject().localScale = {0, 0, 1};
    Down(1, {960, 540});
    Up(1);
    EXPECT_EQ(counts, (Counts{}));
}

TEST_F(ButtonTest, ScriptsPressReleaseAndClickByName) {
    Counts counts;
    MakeButton("Play", {0, 0}, counts);
    Named(InputEvent::Kind::Press, "Play");
    EXPECT_EQ(counts, (Counts{1, 0, 0}));
    Named(InputEvent::Kind::Release, "Play");
    EXPECT_EQ(counts, (Counts{1, 1, 1}));

    // A click's finger lifts at the start of the following frame.
    Named(InputEvent::Kind::Click, "Play");
    EXPECT_EQ(counts, (Counts{2, 1, 1}));
    Frames(1);
    EXPECT_EQ(counts, (Counts{2, 2, 2}));
    Frames(1);
    EXPECT_EQ(counts, (Counts{2, 2, 2}));

    Named(InputEvent::Kind::Click, "Nowhere");
    EXPECT_EQ(Events("log"),
              (std::vector<std::string>{"log input: no active object named 'Nowhere'"}));
}

TEST_F(ButtonTest, ScriptsReachOnlyButtonsAFingerCouldTouch) {
    struct Case {
        const char* name;
        Vec2 position;  // from the canvas centre
        bool covered;   // a fade image lies on top
        int clicks;
    };
    const Case cases[] = {
        {"on screen", {0, 0}, false, 1},
        {"off screen to the right, like a panel waiting to slide in", {1920, 0}, false, 0},
        {"off screen below", {0, -1100}, false, 0},
        {"half on screen, its centre off", {1000, 0}, false, 0},
        {"under a fade", {0, 0}, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine.trace.Clear();
        Counts counts;
        Button& button = MakeButton("Replay", c.position, counts);
        GameObject* fadeCanvas = nullptr;
        if (c.covered) {
            fadeCanvas = &MakeCanvas(100);
            auto& fade = world().CreateObject("Fade", fadeCanvas);
            fade.AddComponent<RectTransform>().Fill();
            fade.AddComponent<engine::Image>();
        }
        Named(InputEvent::Kind::Click, "Replay");
        Named(InputEvent::Kind::Press, "Replay");
        Named(InputEvent::Kind::Release, "Replay");
        EXPECT_EQ(counts.click, 2 * c.clicks);
        EXPECT_EQ(counts.press, 2 * c.clicks);
        const std::vector<std::string> ignored = {
            "log input: 'Replay' is not within reach; click ignored",
            "log input: 'Replay' is not within reach; press ignored"};
        EXPECT_EQ(Events("log"), c.clicks ? std::vector<std::string>{} : ignored);
        world().Destroy(button.gameObject());
        if (fadeCanvas) world().Destroy(*fadeCanvas);
        Frames(1);
    }
}

TEST_F(ButtonTest, FingersOnTheBarsPressTheHalfTheyAreOn) {
    struct Case {
        const char* name;
        float aspect;  // of the window; the picture is 16:9
        Vec2 window;   // the finger, in window fractions
        bool halves;   // the two halves reach over the bars
        bool panel;    // a panel covers the picture
        const char* clicked;
    };
    const float phone = 915.0f / 412, tablet = 4.0f / 3;
    const Case cases[] = {
        {"left bar of a phone", phone, {0.02f, 0.5f}, true, false, "Left"},
        {"right bar of a phone", phone, {0.98f, 0.5f}, true, false, "Right"},
        {"beside a menu button in the corner", phone, {0.02f, 0.03f}, true, false, "Left"},
        {"above the pause button, left of the middle", tablet, {0.49f, 0.02f}, true, false, "Left"},
        {"below the picture, right", tablet, {0.75f, 0.98f}, true, false, "Right"},
        {"only menu buttons", phone, {0.02f, 0.03f}, false, false, ""},
        {"under a panel", phone, {0.02f, 0.5f}, true, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UISystem::SetWindowAspect(c.aspect);
        std::string clicked;
        std::vector<GameObject*> made;
        auto add = [&](const std::string& name, Vec2 anchorMin, Vec2 anchorMax, bool reaches) {
            auto& object = world().CreateObject(name, &canvas);
            auto& rt = object.AddComponent<RectTransform>();
            rt.anchorMin = anchorMin;
            rt.anchorMax = anchorMax;
            rt.sizeDelta = anchorMin.x == anchorMax.x ? Vec2{132, 132} : Vec2{};
            rt.pivot = anchorMin;
            object.AddComponent<engine::Image>();
            Button& button = object.AddComponent<Button>();
            button.reachesOverBars = reaches;
            button.onClick = [&clicked, name] { clicked += name; };
            made.push_back(&object);
        };
        if (c.halves) {
            add("Left", {0, 0}, {0.5f, 1}, true);
            add("Right", {0.5f, 0}, {1, 1}, true);
        }
        add("Pause", {0.5f, 1}, {0.5f, 1}, false);
        add("Corner", {0, 1}, {0, 1}, false);
        if (c.panel) {
            GameObject& panel = MakeCanvas(100);
            auto& card = world().CreateObject("Card", &panel);
            card.AddComponent<RectTransform>().Fill();
            card.AddComponent<engine::Image>();
            made.push_back(&panel);
        }
        InputEvent event;
        event.finger = 7;
        event.x = c.window.x;
        event.y = c.window.y;
        engine.input.Push(event);
        Frames(1);
        event.kind = InputEvent::Kind::FingerUp;
        engine.input.Push(event);
        Frames(1);
        EXPECT_EQ(clicked, c.clicked);
        for (GameObject* object : made)
            world().Destroy(*object);
        Frames(1);
    }
    UISystem::SetWindowAspect(16.0f / 9);
}

TEST_F(ButtonTest, KeysPressBoundButtonsOnceWhateverTheRepeat) {
    Counts first, second, locked;
    MakeButton("Jump", {-500, 0}, first).keys = {"Space"};
    MakeButton("AlsoJump", {500, 0}, second).keys = {"A", "Space"};
    Button& off = MakeButton("Locked", {0, 300}, locked);
    off.keys = {"Space"};
    off.interactable = false;
    Named(InputEvent::Kind::KeyDown, "Space");
    Named(InputEvent::Kind::KeyDown, "Space");
    EXPECT_EQ(first, (Counts{1, 0, 0}));
    EXPECT_EQ(second, (Counts{1, 0, 0}));
    Named(InputEvent::Kind::KeyUp, "Space");
    EXPECT_EQ(first, (Counts{1, 1, 1}));
    EXPECT_EQ(second, (Counts{1, 1, 1}));
    EXPECT_EQ(locked, (Counts{}));
    Named(InputEvent::Kind::KeyUp, "Space");
    EXPECT_EQ(first, (Counts{1, 1, 1}));
}

TEST_F(ButtonTest, ButtonsThatGoAwayWhileHeldAreForgotten) {
    Counts destroyed, hidden;
    Button& doomed = MakeButton("Doomed", {-500, 0}, destroyed);
    Button& hide = MakeButton("Hidden", {500, 0}, hidden);
    Down(1, kRight);
    Down(2, kLeft);
    EXPECT_EQ(engine.ui.selected(), &doomed.gameObject());
    world().Destroy(doomed.gameObject());
    hide.gameObject().SetActive(false);
    Frames(1);
    EXPECT_EQ(engine.ui.selected(), nullptr);
    Up(1);
    Up(2);
    EXPECT_EQ(destroyed, (Counts{1, 0, 0}));
    EXPECT_EQ(hidden, (Counts{1, 0, 0}));
    hide.gameObject().SetActive(true);
    EXPECT_FALSE(hide.held());
    Down(3, kRight);
    EXPECT_EQ(hidden, (Counts{2, 0, 0}));
}

TEST_F(ButtonTest, SelectedIsTheButtonLastPressed) {
    Counts left, right;
    Button& a = MakeButton("Left", {-500, 0}, left);
    Button& b = MakeButton("Right", {500, 0}, right);
    EXPECT_EQ(engine.ui.selected(), nullptr);
    Down(1, kRight);
    Down(2, kLeft);
    EXPECT_EQ(engine.ui.selected(), &a.gameObject());
    Up(2);
    Down(2, kRight);
    EXPECT_EQ(engine.ui.selected(), &b.gameObject());
}

}  // namespace
