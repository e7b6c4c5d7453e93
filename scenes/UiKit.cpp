/*
 * Supplies the colours, pictures and interface parts from which scenes assemble their screens.
 * Colours are converted from the shared palette, and pictures are looked up by name in the running
 * engine. Layout comes first: a canvas or rectangle is created, then images and text are attached
 * to that rectangle's object. MakeButton chains these steps, and the returned references let
 * callers adjust a part afterwards.
 */
#include "scenes/UiKit.h"

#include <algorithm>

#include "art/Palette.h"
#include "engine/run/Engine.h"
#include "shell/TextToLanguage.h"

namespace scenes {

using engine::Color;
using engine::Vec2;

std::string NumberWord(int number, bool french) {
    static constexpr const char* kWords[][2] = {
        {"zero", "zéro"},   {"one", "un"},    {"two", "deux"}, {"three", "trois"},
        {"four", "quatre"}, {"five", "cinq"}, {"six", "six"},  {"seven", "sept"},
        {"eight", "huit"},  {"nine", "neuf"}, {"ten", "dix"}};
    // The range check also guards the table index: 7 in French gives "sept", while 11 or -1 comes
    // back as digits.
    if (number < 0 || number > 10) return std::to_string(number);
    return kWords[number][french ? 1 : 0];
}

namespace {
Color FromPalette(art::Rgb8 c) {
    return Color::FromBytes(c.r, c.g, c.b);
}
}  // namespace

Color LeftColor() {
    return FromPalette(art::kLeftBlue);
}
Color RightColor() {
    return FromPalette(art::kRightRed);
}
Color InkColor() {
    return FromPalette(art::kInk);
}
Color LeftInk() {
    return FromPalette(art::kLeftBlueDark);
}
Color RightInk() {
    return FromPalette(art::kRightRedDark);
}
Color PanelColor() {
    return FromPalette(art::kPanel);
}
Color AccentColor() {
    return FromPalette(art::kAccent);
}
Color GoColor() {
    return FromPalette(art::kGo);
}
Color BackColor() {
    return FromPalette(art::kBack);
}
Color LeftButtonColor() {
    // The added alpha makes up for what the 0.8 factor takes from an opaque colour: 0.8 + 0.2 = 1.
    return LeftColor() * 0.8f + Color{0, 0, 0, 0.2f};
}
Color RightButtonColor() {
    return RightColor() * 0.8f + Color{0, 0, 0, 0.2f};
}

const engine::Picture* Pic(const std::string& name) {
    return engine::Engine::Get().pictures.Get(name);
}

engine::GameObject& MakeCanvas(engine::World& world, std::string name, int sortOrder) {
    auto& object = world.CreateObject(std::move(name));
    object.AddComponent<engine::Canvas>().sortOrder = sortOrder;
    object.AddComponent<engine::RectTransform>().Fill();
    return object;
}

engine::RectTransform& MakeRect(engine::World& world, engine::GameObject& parent, std::string name,
                                Vec2 anchor, Vec2 position, Vec2 size) {
    auto& object = world.CreateObject(std::move(name), &parent);
    auto& rect = object.AddComponent<engine::RectTransform>();
    // Anchor and pivot share one point, so the position is the gap between matching corners:
    // anchor {1, 1} with position {-24, -20} sets the top right corner 24 in and 20 down. Changing
    // the pivot later moves the rectangle.
    rect.anchorMin = rect.anchorMax = rect.pivot = anchor;
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    return rect;
}

engine::RectTransform& MakeFill(engine::World& world, engine::GameObject& parent,
                                std::string name) {
    auto& object = world.CreateObject(std::move(name), &parent);
    return object.AddComponent<engine::RectTransform>().Fill();
}

engine::Image& AddImage(engine::RectTransform& rect, const std::string& picture, Color color) {
    auto& image = rect.gameObject().AddComponent<engine::Image>();
    // An empty name skips the lookup and leaves the image without a picture.
    image.picture = picture.empty() ? nullptr : Pic(picture);
    image.color = color;
    return image;
}

engine::Text& AddText(engine::RectTransform& rect, const std::string& english,
                      const std::string& french, float fontSize, Color color, bool autoSize) {
    auto& text = rect.gameObject().AddComponent<engine::Text>();
    text.text = english;
    text.fontSize = fontSize;
    // The maximum equals the requested size, so automatic sizing can shrink a long text but not
    // enlarge it.
    text.fontSizeMax = fontSize;
    text.color = color;
    text.autoSize = autoSize;
    // Without French text no language component is added, so text set by code, such as a score, is
    // left alone.
    if (!french.empty()) rect.gameObject().AddComponent<shell::TextToLanguage>().textFR = french;
    return text;
}

engine::Button& MakeButton(engine::World& world, engine::GameObject& parent, std::string name,
                           Vec2 anchor, Vec2 position, Vec2 size, Color color,
                           const std::string& icon, const std::string& english,
                           const std::string& french) {
    auto& rect = MakeRect(world, parent, std::move(name), anchor, position, size);
    AddImage(rect, "button", color);
    auto& button = rect.gameObject().AddComponent<engine::Button>();
    const bool labelled = !english.empty();
    if (!icon.empty()) {
        const float side = std::min(size.x, size.y) * 0.62f;
        const Vec2 where = labelled ? Vec2{-size.x / 2 + side * 0.55f + 18, 4} : Vec2{0, 4};
        auto& iconRect =
            MakeRect(world, rect.gameObject(), "Icon", {0.5f, 0.5f}, where, {side, side});
        // The icon must not take the touches meant for the button beneath it.
        AddImage(iconRect, icon, {1, 1, 1, 1}).raycastTarget = false;
    }
    if (labelled) {
        // Width kept for the icon: a 300 by 100 button has a 62 unit icon and reserves 75 + 12 =
        // 87, leaving the label 300 - 87 - 44 = 169 wide.
        const float left = icon.empty() ? 24 : std::min(size.x, size.y) * 0.75f + 12;
        auto& labelRect = MakeFill(world, rect.gameObject(), "Label");
        labelRect.anchorMin = {0, 0};
        labelRect.anchorMax = {1, 1};
        // Room on both ends, so that no label touches its button's edge in either language.
        labelRect.sizeDelta = {-left - 44, -20};
        // Half the reserved width shifts the label right, clear of the icon.
        labelRect.anchoredPosition = {left / 2, 4};
        AddText(labelRect, english, french, size.y * 0.42f, {1, 1, 1, 1}, true);
    }
    return button;
}

}  // namespace scenes
