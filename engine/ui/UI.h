#pragma once
// The user interface: rectangles anchored in their parents, images, text labels and buttons,
// laid out on a 1920 x 1080 design canvas that the video backend scales to the window.
// Canvas units: origin at the bottom-left, y up.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/draw/Letterbox.h"
#include "engine/draw/Pictures.h"
#include "engine/ui/Input.h"

namespace engine {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;  // bottom-left corner and size
    Vec2 center() const { return {x + width / 2, y + height / 2}; }
    bool Contains(Vec2 p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
};

/// The root of a user interface. Its rectangle is the whole design canvas.
class Canvas : public Component {
  public:
    static constexpr Vec2 kReferenceSize = kDesignSize;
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
    Vec2 size() const {
        const Rect r = rect();
        return {r.width, r.height};
    }

    /// Stretches to fill the parent (anchors 0..1, no size delta).
    RectTransform& Fill();
    /// Anchored at one point of the parent with a fixed size; the pivot is that same point, so
    /// At({0, 0}, {20, 20}, size) puts the bottom-left corner 20 units in from the parent's.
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

enum class TextAlign {
    TopLeft,
    Top,
    TopRight,
    Left,
    Center,
    Right,
    BottomLeft,
    Bottom,
    BottomRight
};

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
    float laidOutMin_ = -1, laidOutMax_ = -1;
    int laidOutFlags_ = -1;
};

/// Acts on touches, the mouse and keys. A finger that goes down on it presses it; lifting that
/// finger releases it, and clicks it if the finger is still over it.
class Button : public Component {
  public:
    std::function<void()> onPress, onRelease, onClick;
    bool interactable = true;
    /// False: fingers and the mouse pass it by; presses by name (input scripts, computer
    /// players) and keys still reach it.
    bool answersFingers = true;
    /// True: fingers on the bars beside, above or below the letterboxed picture press it where
    /// it lies at the picture's nearest edge (a player's half reaches to the screen's edge).
    /// Other buttons there let such a finger through; panels and fades still keep it.
    bool reachesOverBars = false;
    /// Keys (SDL names, "A", "Left Shift", "Escape") that press and release it like a finger.
    std::vector<std::string> keys;
    /// The seat whose pad holds it with any face button or trigger, as a finger would, while
    /// the game runs and nothing covers it. Such a button is never the pads' menu focus.
    std::optional<PadSeat> pad;
    /// Tint of the Image on the same object while held: the renderer multiplies the Image's colour
    /// by it while held() is true (the Image's own colour is never changed).
    Color pressedTint = Color{0.85f, 0.85f, 0.85f, 1};
    bool held() const { return holders_ > 0; }

  private:
    friend class UISystem;
    int holders_ = 0;
};

/// Delivers input to buttons: every finger on its own, so two players can hold, press and
/// release at the same moment. The mouse is one more finger.
///
/// Gamepads: while the game runs and a button held by a pad's seat is in reach (see
/// Button::pad), a pad's face buttons and triggers hold it. Otherwise the pads work the menus:
/// the direction pad moves a focus between the buttons in reach, `a` presses the focused one
/// and `b` the buttons of Escape. `start` always presses the buttons of Escape. The focus shows
/// from the first pad button a menu gets; a finger or the mouse hides it.
///
/// Fingers on buttons that are destroyed or deactivated are forgotten without callbacks. The
/// system watches its world (see Watch) for that, so it must outlive that world; input that
/// arrives before it watches one goes nowhere.
class UISystem : public InputSink, private WorldSystem {
  public:
    void HandleInput(const InputEvent& event) override;
    /// The user-interface object currently selected: the button last pressed.
    GameObject* selected() const { return selected_; }
    void Forget(GameObject& object);
    /// The button the pads' focus is on; nullptr while it is hidden or nothing takes it. A
    /// focus whose button is no longer in reach moves to the button nearest the top-left corner.
    GameObject* Focus();
    /// Moves the focus to the nearest button in `direction` (canvas units, y up); it stays
    /// where it is when none lies that way.
    void MoveFocus(Vec2 direction);
    /// Window fractions (origin top-left) of a point in canvas units.
    static Vec2 CanvasToWindow(Vec2 canvas);
    static Vec2 WindowToCanvas(Vec2 window);
    /// The window's aspect, set by the video backend (letterboxing maps the canvas into it).
    static void SetWindowAspect(float widthOverHeight);
    /// The whole design canvas.
    static Rect CanvasRect() { return {0, 0, kCanvasSize.x, kCanvasSize.y}; }
    /// Every active user-interface object in drawing order: canvases by sortOrder (ties in
    /// creation order), then depth-first, children after their parent, later siblings on top.
    /// A canvas inside another canvas draws as part of the outer one.
    static std::vector<GameObject*> DrawOrder(const World& world);
    /// The topmost object at a canvas point that takes touches (a raycast Image or a Button).
    static GameObject* TopmostAt(const World& world, Vec2 canvasPoint);
    /// Follows `world`, so that fingers on objects it destroys or deactivates are dropped.
    /// The UISystem must outlive the world.
    void Watch(World& world);

  private:
    static constexpr Vec2 kCanvasSize = Canvas::kReferenceSize;
    void ObjectDestroyed(GameObject& object) override;
    void ObjectActivityChanged(GameObject& object) override;
    /// `device`: a real finger or the mouse, not a press by name or a key.
    void Down(std::int64_t finger, Vec2 canvasPoint, bool device = false);
    void Up(std::int64_t finger);
    std::int64_t NameFinger(const std::string& name);
    std::int64_t NewFinger() { return nextFinger_++; }
    void DropFingersOn(GameObject& object);
    /// Holds every button in reach that `binds` takes, each with a finger of its own.
    std::vector<std::int64_t> HoldBound(const std::function<bool(const Button&)>& binds);
    void PadDown(std::int64_t pad, const std::string& button);
    void PadUp(std::int64_t pad, const std::string& button);
    /// Whether the game runs with a pad's button in reach, so that pads play rather than
    /// work the menus.
    bool PadsPlay() const;
    std::vector<GameObject*> FocusCandidates() const;
    void Hold(std::int64_t finger, GameObject& object, Button& button, Vec2 canvasPoint);
    /// Runs `callback` and tells whether `object` outlived it (a scene load may free it).
    bool RunAndSurvives(GameObject& object, const std::function<void()>& callback);

    GameObject* selected_ = nullptr;
    // finger id -> the button it holds
    std::vector<std::pair<std::int64_t, GameObject*>> fingers_;
    // finger id -> its last point in canvas units
    std::map<std::int64_t, Vec2> positions_;
    // Scripted names and keys get finger ids of their own, far from device ids.
    std::map<std::string, std::int64_t> nameFingers_;
    std::map<std::string, std::vector<std::int64_t>> keyFingers_;
    // (pad, pad button) -> the fingers its press holds; a pad's playing buttons share "play".
    std::map<std::pair<std::int64_t, std::string>, std::vector<std::int64_t>> padFingers_;
    // pad -> its face buttons and triggers held down while playing
    std::map<std::int64_t, std::set<std::string>> padPlaying_;
    GameObject* focus_ = nullptr;
    bool focusShown_ = false;
    std::int64_t nextFinger_ = INT64_MIN / 2;
    World* watched_ = nullptr;
    // Objects whose callbacks are running; destroyed ones become nullptr.
    std::vector<GameObject*> watching_;
};

}  // namespace engine
