#include "engine/ui/UI.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Trace.h"
#include "engine/draw/Letterbox.h"
#include "engine/ui/UIReach.h"

namespace engine {

namespace {

const RectTransform* ParentRectTransform(const GameObject& object) {
    return object.parent() ? object.parent()->GetComponent<RectTransform>() : nullptr;
}

Vec2 PivotPoint(const Rect& r, Vec2 pivot) {
    return {r.x + r.width * pivot.x, r.y + r.height * pivot.y};
}

bool IsTouchTarget(const GameObject& object) {
    if (object.GetComponent<Button>()) return true;
    const Image* image = object.GetComponent<Image>();
    return image && image->enabled() && image->raycastTarget;
}

bool Touches(const Rect& r, Vec2 p) {
    // A rectangle scaled to nothing takes no touches, even on its edge.
    return r.width > 0 && r.height > 0 && r.Contains(p);
}

// A point on the bars around the picture, moved onto the picture's nearest edge.
Vec2 OntoCanvas(Vec2 p) {
    return {std::clamp(p.x, 0.0f, Canvas::kReferenceSize.x),
            std::clamp(p.y, 0.0f, Canvas::kReferenceSize.y)};
}

// A rectangle laid out in its parent's rectangle `p`.
Rect LayOut(const RectTransform& t, const Rect& p) {
    const Vec2 span{p.width * (t.anchorMax.x - t.anchorMin.x),
                    p.height * (t.anchorMax.y - t.anchorMin.y)};
    const Vec2 size = span + t.sizeDelta;
    const Vec2 reference{
        p.x + p.width * (t.anchorMin.x + (t.anchorMax.x - t.anchorMin.x) * t.pivot.x),
        p.y + p.height * (t.anchorMin.y + (t.anchorMax.y - t.anchorMin.y) * t.pivot.y)};
    const Vec2 pivotPoint = reference + t.anchoredPosition;
    return {pivotPoint.x - size.x * t.pivot.x, pivotPoint.y - size.y * t.pivot.y, size.x, size.y};
}

// The rectangle scaled about each level's pivot, `rectOf` giving each level's own rectangle.
template <class RectOf>
Rect Scaled(const RectTransform& t, const Rect& own, RectOf&& rectOf) {
    Vec2 low{own.x, own.y};
    Vec2 high{own.x + own.width, own.y + own.height};
    // Each level scales everything under it about its own pivot, as nested transforms do.
    for (const GameObject* o = &t.gameObject(); o; o = o->parent()) {
        const RectTransform* level = o->GetComponent<RectTransform>();
        if (!level) break;
        const Vec2 pivotPoint = PivotPoint(level == &t ? own : rectOf(*level), level->pivot);
        const Vec3 scale = o->localScale;
        low = {pivotPoint.x + (low.x - pivotPoint.x) * scale.x,
               pivotPoint.y + (low.y - pivotPoint.y) * scale.y};
        high = {pivotPoint.x + (high.x - pivotPoint.x) * scale.x,
                pivotPoint.y + (high.y - pivotPoint.y) * scale.y};
    }
    const float x0 = std::min(low.x, high.x), y0 = std::min(low.y, high.y);
    return {x0, y0, std::max(low.x, high.x) - x0, std::max(low.y, high.y) - y0};
}

// Rectangles of one moment, each worked out once: the buttons of a panel share their parents'.
class RectMemo {
  public:
    Rect Of(const RectTransform& t) {
        for (const auto& [known, r] : known_)
            if (known == &t) return r;
        const RectTransform* parentRect = ParentRectTransform(t.gameObject());
        Rect r = UISystem::CanvasRect();
        // A root canvas always covers the whole design canvas, whatever its own fields say.
        if (parentRect || !t.gameObject().GetComponent<Canvas>())
            r = LayOut(t, parentRect ? Of(*parentRect) : UISystem::CanvasRect());
        known_.emplace_back(&t, r);
        return r;
    }
    Rect Drawn(const RectTransform& t) {
        return Scaled(t, Of(t), [this](const RectTransform& level) { return Of(level); });
    }

  private:
    std::vector<std::pair<const RectTransform*, Rect>> known_;
};

// Root canvases in drawing order: by sortOrder, ties in the order the world lists them.
std::vector<GameObject*> RootCanvases(const World& world) {
    std::vector<GameObject*> roots;
    world.ForEach<Canvas>([&roots](Canvas& canvas) {
        GameObject* object = &canvas.gameObject();
        bool nested = false;
        for (const GameObject* up = object->parent(); up && !nested; up = up->parent())
            nested = up->GetComponent<Canvas>() != nullptr;
        if (!nested && std::find(roots.begin(), roots.end(), object) == roots.end())
            roots.push_back(object);
    });
    std::stable_sort(roots.begin(), roots.end(), [](const GameObject* a, const GameObject* b) {
        return a->GetComponent<Canvas>()->sortOrder < b->GetComponent<Canvas>()->sortOrder;
    });
    return roots;
}

// Visits `object` and what it holds in the reverse of UISystem::DrawOrder (the topmost first)
// and calls `f` with each one that takes touches at `point`, until `f` returns true.
template <class F>
bool TouchTargetsUnder(GameObject& object, Vec2 point, RectMemo& rects, F& f) {
    if (!object.activeInHierarchy() || object.destroyed()) return false;
    const auto& children = object.children();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (TouchTargetsUnder(**it, point, rects, f)) return true;
    const RectTransform* rect = object.GetComponent<RectTransform>();
    return rect && IsTouchTarget(object) && Touches(rects.Drawn(*rect), point) && f(object);
}

// Calls `f` with each touch target at `point`, topmost first, until it returns true. The walk
// stops at the first answer, and each rectangle is worked out once.
template <class F>
void ForEachTouchTargetAt(const World& world, Vec2 point, F&& f) {
    RectMemo rects;
    const std::vector<GameObject*> roots = RootCanvases(world);
    for (auto it = roots.rbegin(); it != roots.rend(); ++it)
        if (TouchTargetsUnder(**it, point, rects, f)) return;
}

// Thumbs rest on the bars, so a player's half takes them there; a menu button at the edge
// does not, and lets them through to the half under it.
GameObject* ReachingOverBarsAt(const World& world, Vec2 edgePoint) {
    GameObject* reaching = nullptr;
    ForEachTouchTargetAt(world, edgePoint, [&reaching](GameObject& hit) {
        GameObject* owner = &hit;
        while (owner && !owner->GetComponent<Button>())
            owner = owner->parent();
        if (!owner) return true;
        if (!owner->GetComponent<Button>()->reachesOverBars) return false;
        reaching = owner;
        return true;
    });
    return reaching;
}

}  // namespace

// ---------------------------------------------------------------- layout

Rect RectTransform::rect() const {
    const GameObject& self = gameObject();
    const RectTransform* parentRect = ParentRectTransform(self);
    // A root canvas always covers the whole design canvas, whatever its own fields say.
    if (!parentRect && self.GetComponent<Canvas>()) return UISystem::CanvasRect();
    return LayOut(*this, parentRect ? parentRect->rect() : UISystem::CanvasRect());
}

Rect RectTransform::drawnRect() const {
    return Scaled(*this, rect(), [](const RectTransform& level) { return level.rect(); });
}

RectTransform& RectTransform::Fill() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    anchoredPosition = {0, 0};
    sizeDelta = {0, 0};
    return *this;
}

RectTransform& RectTransform::At(Vec2 anchor, Vec2 position, Vec2 size) {
    anchorMin = anchorMax = pivot = anchor;
    anchoredPosition = position;
    sizeDelta = size;
    return *this;
}

// ---------------------------------------------------------------- finding what is touched

std::vector<GameObject*> UISystem::DrawOrder(const World& world) {
    const std::vector<GameObject*> roots = RootCanvases(world);
    std::vector<GameObject*> order;
    std::vector<GameObject*> stack;
    for (GameObject* root : roots) {
        stack.push_back(root);
        while (!stack.empty()) {
            GameObject* object = stack.back();
            stack.pop_back();
            if (!object->activeInHierarchy() || object->destroyed()) continue;
            if (object->GetComponent<RectTransform>()) order.push_back(object);
            const auto& children = object->children();
            for (auto it = children.rbegin(); it != children.rend(); ++it)
                stack.push_back(*it);
        }
    }
    return order;
}

GameObject* UISystem::TopmostAt(const World& world, Vec2 canvasPoint) {
    GameObject* topmost = nullptr;
    ForEachTouchTargetAt(world, canvasPoint, [&topmost](GameObject& hit) {
        topmost = &hit;
        return true;
    });
    return topmost;
}

// ---------------------------------------------------------------- window mapping

// The canvas is the letterboxed design view itself.
Vec2 UISystem::CanvasToWindow(Vec2 canvas) {
    return DesignToWindow(canvas);
}

Vec2 UISystem::WindowToCanvas(Vec2 window) {
    return WindowToDesign(window);
}

void UISystem::SetWindowAspect(float widthOverHeight) {
    engine::SetWindowAspect(widthOverHeight);
}

// ---------------------------------------------------------------- input

void UISystem::Watch(World& world) {
    if (watched_ == &world) return;
    watched_ = &world;
    world.AddSystem(this);
}

std::int64_t UISystem::NameFinger(const std::string& name) {
    auto it = nameFingers_.find(name);
    if (it == nameFingers_.end()) it = nameFingers_.emplace(name, NewFinger()).first;
    return it->second;
}

bool UISystem::RunAndSurvives(GameObject& object, const std::function<void()>& callback) {
    watching_.push_back(&object);
    const std::size_t slot = watching_.size() - 1;
    // A copy, because the callback may replace the button's own function while it runs.
    const std::function<void()> run = callback;
    if (run) run();
    const bool alive = watching_[slot] != nullptr && !object.destroyed();
    watching_.pop_back();
    return alive;
}

void UISystem::Hold(std::int64_t finger, GameObject& object, Button& button, Vec2 canvasPoint) {
    fingers_.emplace_back(finger, &object);
    positions_[finger] = canvasPoint;
    selected_ = &object;
    if (++button.holders_ == 1) RunAndSurvives(object, button.onPress);
}

void UISystem::Down(std::int64_t finger, Vec2 canvasPoint, bool device) {
    if (device) {
        focusShown_ = false;
        focus_ = nullptr;
    }
    const bool holding = std::any_of(fingers_.begin(), fingers_.end(),
                                     [&](const auto& f) { return f.first == finger; });
    if (holding || !watched_) return;
    GameObject* owner = !device || Touches(CanvasRect(), canvasPoint)
                            ? TopmostAt(*watched_, canvasPoint)
                            : ReachingOverBarsAt(*watched_, OntoCanvas(canvasPoint));
    // A button's own label or icon passes the touch to the button.
    while (owner && !owner->GetComponent<Button>())
        owner = owner->parent();
    if (!owner) return;
    Button& button = *owner->GetComponent<Button>();
    if (!button.interactable || !button.IsActiveAndEnabled()) return;
    if (device && !button.answersFingers) return;
    Hold(finger, *owner, button, canvasPoint);
}

void UISystem::Up(std::int64_t finger) {
    const auto held = std::find_if(fingers_.begin(), fingers_.end(),
                                   [&](const auto& f) { return f.first == finger; });
    const auto position = positions_.find(finger);
    // Key fingers have no point: lifting a key always clicks.
    const bool pointed = position != positions_.end();
    const Vec2 point = pointed ? position->second : Vec2{};
    if (pointed) positions_.erase(position);
    if (held == fingers_.end()) return;
    GameObject& object = *held->second;
    fingers_.erase(held);
    if (object.destroyed()) return;
    Button* button = object.GetComponent<Button>();
    if (!button || --button->holders_ > 0) return;
    button->holders_ = 0;
    const RectTransform* rt = object.GetComponent<RectTransform>();
    const bool inside =
        !pointed ||
        (rt && Touches(rt->drawnRect(), button->reachesOverBars ? OntoCanvas(point) : point));
    const std::function<void()> click = button->onClick;
    if (RunAndSurvives(object, button->onRelease) && inside) RunAndSurvives(object, click);
}

// Keys reach only buttons a player can see: a panel waiting off screen keeps its buttons
// active, and Escape must not press both the pause button and the hidden panel's resume.
bool OnScreen(const Button& button) {
    const auto* rect = button.GetComponent<RectTransform>();
    if (!rect) return true;
    const Rect r = rect->drawnRect();
    const Rect canvas = UISystem::CanvasRect();
    return r.width > 0 && r.height > 0 && r.x < canvas.x + canvas.width &&
           r.x + r.width > canvas.x && r.y < canvas.y + canvas.height && r.y + r.height > canvas.y;
}

// Whatever keeps a touch on the button's centre from it (a fade image, a panel's card) keeps
// its keys from it too.
bool Uncovered(const World& world, GameObject& object) {
    const auto* rect = object.GetComponent<RectTransform>();
    if (!rect) return true;
    GameObject* top = UISystem::TopmostAt(world, rect->drawnRect().center());
    while (top && !top->GetComponent<Button>())
        top = top->parent();
    return top == &object;
}

void UISystem::HandleInput(const InputEvent& event) {
    if (!watched_) return;
    World& world = *watched_;
    using Kind = InputEvent::Kind;
    switch (event.kind) {
        case Kind::FingerDown:
            Down(event.finger, WindowToCanvas({event.x, event.y}), true);
            break;
        case Kind::FingerMove: {
            const auto it = positions_.find(event.finger);
            if (it != positions_.end()) it->second = WindowToCanvas({event.x, event.y});
            break;
        }
        case Kind::FingerUp:
            Up(event.finger);
            break;
        case Kind::Press:
        case Kind::Click: {
            GameObject* object = world.Find(event.name);
            const RectTransform* rt = object ? object->GetComponent<RectTransform>() : nullptr;
            if (!rt) {
                Log("input: no active object named '" + event.name + "'");
                break;
            }
            // A script's finger reaches what a player's could: nothing off screen, nothing
            // under a panel or a fade.
            const Vec2 centre = rt->drawnRect().center();
            GameObject* reached =
                Touches(CanvasRect(), centre) ? TopmostAt(world, centre) : nullptr;
            while (reached && reached != object)
                reached = reached->parent();
            if (!reached) {
                Log("input: '" + event.name + "' is not within reach; " +
                    (event.kind == Kind::Click ? "click" : "press") + " ignored");
                break;
            }
            const Vec2 window = CanvasToWindow(centre);
            Down(NameFinger(event.name), WindowToCanvas(window));
            if (event.kind == Kind::Click) {
                // Dispatch has swapped its queue out, so this lands in the next frame.
                InputEvent release;
                release.kind = Kind::Release;
                release.name = event.name;
                if (Input* input = world.Service<Input>()) input->Push(std::move(release));
            }
            break;
        }
        case Kind::Release: {
            const std::int64_t finger = NameFinger(event.name);
            const bool holding = std::any_of(fingers_.begin(), fingers_.end(),
                                             [&](const auto& f) { return f.first == finger; });
            if (!holding && !world.Find(event.name))
                Log("input: no active object named '" + event.name + "'");
            Up(finger);
            break;
        }
        case Kind::KeyDown: {
            // Key repeat sends more downs; the key is already pressing its buttons.
            if (keyFingers_.contains(event.name)) break;
            keyFingers_[event.name];
            std::vector<std::int64_t> fingers = HoldBound([&](const Button& button) {
                return std::find(button.keys.begin(), button.keys.end(), event.name) !=
                       button.keys.end();
            });
            if (const auto it = keyFingers_.find(event.name); it != keyFingers_.end())
                it->second = std::move(fingers);
            break;
        }
        case Kind::PadButtonDown:
            PadDown(event.finger, event.name);
            break;
        case Kind::PadButtonUp:
            PadUp(event.finger, event.name);
            break;
        case Kind::PadRemoved: {
            // A pad pulled out mid-press lets go of everything it held.
            std::vector<std::string> held;
            for (const auto& [key, fingers] : padFingers_)
                if (key.first == event.finger) held.push_back(key.second);
            padPlaying_.erase(event.finger);
            for (const std::string& button : held) {
                const auto it = padFingers_.find({event.finger, button});
                if (it == padFingers_.end()) continue;
                const std::vector<std::int64_t> fingers = std::move(it->second);
                padFingers_.erase(it);
                for (std::int64_t finger : fingers)
                    Up(finger);
            }
            break;
        }
        case Kind::PadAdded:
            break;
        case Kind::FocusLost:
            break;
        case Kind::KeyUp: {
            const auto it = keyFingers_.find(event.name);
            if (it == keyFingers_.end()) break;
            const std::vector<std::int64_t> fingers = std::move(it->second);
            keyFingers_.erase(it);
            for (std::int64_t finger : fingers)
                Up(finger);
            break;
        }
    }
}

std::vector<std::int64_t> UISystem::HoldBound(const std::function<bool(const Button&)>& binds) {
    World& world = *watched_;
    std::vector<std::int64_t> fingers;
    std::vector<GameObject*> bound;
    for (Button* button : world.FindAll<Button>())
        if (button->interactable && button->IsActiveAndEnabled() && binds(*button) &&
            OnScreen(*button) && Uncovered(world, button->gameObject()))
            bound.push_back(&button->gameObject());
    // Pressing one button may destroy the next, so the rest are watched meanwhile.
    const std::size_t first = watching_.size();
    watching_.insert(watching_.end(), bound.begin(), bound.end());
    for (std::size_t i = 0; i < bound.size(); ++i) {
        GameObject* object = watching_[first + i];
        if (!object || object->destroyed()) continue;
        const std::int64_t finger = NewFinger();
        fingers.push_back(finger);
        Hold(finger, *object, *object->GetComponent<Button>(), {});
        positions_.erase(finger);
    }
    watching_.resize(first);
    return fingers;
}

// ---------------------------------------------------------------- forgetting

void UISystem::DropFingersOn(GameObject& object) {
    const auto before = fingers_.size();
    std::erase_if(fingers_, [&](const auto& f) {
        if (f.second != &object) return false;
        positions_.erase(f.first);
        return true;
    });
    if (fingers_.size() != before)
        if (Button* button = object.GetComponent<Button>()) button->holders_ = 0;
}

void UISystem::Forget(GameObject& object) {
    DropFingersOn(object);
    if (selected_ == &object) selected_ = nullptr;
    if (focus_ == &object) focus_ = nullptr;
    for (GameObject*& watched : watching_)
        if (watched == &object) watched = nullptr;
}

void UISystem::ObjectDestroyed(GameObject& object) {
    Forget(object);
}

void UISystem::ObjectActivityChanged(GameObject& object) {
    if (!object.activeInHierarchy()) DropFingersOn(object);
}

}  // namespace engine
