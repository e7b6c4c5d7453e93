#pragma once
// The user interface: rectangles anchored in their parents, images, text labels and buttons,
// laid out on a 1920 x 1080 design canvas that the video backend scales to the window.
// Canvas units: origin at the bottom-left, y up.
#include <functional>
#include <string>
#include <vector>

#include "engine/Input.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Pictures.h"

namespace engine {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;  // bottom-left corner and size
    Vec2 center() const { return {x + width / 2, y + height / 2}; }
    bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
};

/// The root of a user interface. Its rectangle is the whole design canvas.
class Canvas : public Component {
public:
    static constexpr Vec2 kReferenceSize{1920, 1080};
    /// Higher draws later (on top) and takes touches first.
    int sortOrder = 0;
};

/// Where a user-interface object sits: anchors are fractions of the parent's rectangle;
/// the pivot is a fraction of this rectangle; anchoredPosition is the pivot's offset from the
/// anchor reference point; sizeDelta is added to the anchors' span.
class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{};
    Vec2 sizeDelta{100, 100};

    /// The laid-out rectangle in canvas units, before the object's scale.
    Rect rect() const;
    /// The drawn rectangle: rect() scaled about the pivot by the objects' scales.
    Rect drawnRect() const;
    Vec2 size() const { const Rect r = rect(); return {r.width, r.height}; }

    /// Stretches to fill the parent (anchors 0..1, no size delta).
    RectTransform& Fill();
    /// Anchored at one point of the parent with a fixed size.
    RectTransform& At(Vec2 anchor, Vec2 position, Vec2 size);
};

class Image : public Component {
public:
    const Picture* picture = nullptr;  // nullptr: a plain rectangle of `color`
    Color color{};
    /// Takes touches (and keeps them from what lies under it).
    bool raycastTarget = true;
    bool preserveAspect = false;
};

enum class TextAlign { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

/// A text label filling its RectTransform.
class Text : public Component {
public:
    std::string text;
    Color color = Color::FromBytes(35, 31, 32);
    float fontSize = 48;
    TextAlign alignment = TextAlign::Center;
    /// Largest size in [fontSizeMin, fontSizeMax] that fits the box, applied by layout.
    bool autoSize = false;
    float fontSizeMin = 12, fontSizeMax = 160;
    bool wrap = true;
    bool bold = true;
    /// Lays the text out now; with autoSize, fontSize becomes the fitted size.
    void ForceLayout();
    /// The laid-out lines (after ForceLayout or drawing).
    const std::vector<std::string>& lines() const { return lines_; }
    /// Bumped at every change that needs the text drawn again.
    std::uint64_t version() const;

private:
    std::vector<std::string> lines_;
    std::string laidOutText_;
    float laidOutSize_ = -1;
    Vec2 laidOutBox_{};
};

/// Acts on touches, the mouse and keys. A finger that goes down on it presses it; lifting that
/// finger releases it, and clicks it if the finger is still over it.
class Button : public Component {
public:
    std::function<void()> onPress, onRelease, onClick;
    bool interactable = true;
    /// Keys (SDL names, "A", "Left Shift", "Escape") that press and release it like a finger.
    std::vector<std::string> keys;
    /// Tint of the Image on the same object while held.
    Color pressedTint = Color{0.85f, 0.85f, 0.85f, 1};
    bool held() const { return holders_ > 0; }

private:
    friend class UISystem;
    int holders_ = 0;
};

/// Delivers input to buttons: every finger on its own, so two players can hold, press and
/// release at the same moment. The mouse is one more finger.
class UISystem : public InputSink {
public:
    void HandleInput(const InputEvent& event) override;
    /// The user-interface object currently selected: the button last pressed.
    GameObject* selected() const { return selected_; }
    void Forget(GameObject& object);
    /// Window fractions (origin top-left) of a point in canvas units.
    static Vec2 CanvasToWindow(Vec2 canvas);
    static Vec2 WindowToCanvas(Vec2 window);
    /// The window's aspect, set by the video backend (letterboxing maps the canvas into it).
    static void SetWindowAspect(float widthOverHeight);

private:
    GameObject* selected_ = nullptr;
    // finger id -> the button it holds
    std::vector<std::pair<std::int64_t, GameObject*>> fingers_;
};

}  // namespace engine
