#pragma once
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/draw/Pictures.h"

namespace engine {

struct WorldBox;
class SpriteRenderer;
WorldBox SpriteBounds(const SpriteRenderer& sprite);

/// How a sprite meets a screen that shows more than the view (a window wider or taller than
/// 16:9, or the margins a notch leaves): play stays inside the view, scenery reaches past it.
enum class PastView {
    /// Drawn inside the view only.
    Clip,
    /// Each edge on or past the view's edge goes out to the screen's edge: for plain colours and
    /// nine-sliced pictures, whose borders keep their size.
    Grow,
    /// The same, for the left and right edges only.
    GrowSideways,
    /// Mirrored copies of the picture fill the screen around it, so its edges meet seamlessly.
    Mirror,
};

/// Draws a picture in the world at its object's transform.
class SpriteRenderer : public Component {
  public:
    const Picture* picture = nullptr;
    Color color{};
    bool flipX = false, flipY = false;
    /// Higher draws later (on top); equal orders draw in creation order.
    int sortingOrder = 0;
    /// When set, the sprite is drawn at this world size (before the object's scale), as a
    /// nine-slice for sliced pictures; otherwise at the picture's own world size.
    std::optional<Vec2> drawSize;
    PastView pastView = PastView::Clip;

    /// Drawn size in world units, with the object's scale.
    Vec2 worldSize() const;
    /// Whether the camera saw it at the last check (for OnBecameInvisible).
    bool visible = false;

  private:
    friend WorldBox SpriteBounds(const SpriteRenderer& sprite);
    /// The same box worked out afresh, without what SpriteBounds keeps from earlier calls.
    WorldBox FreshSpriteBounds(const SpriteRenderer& sprite);
    // The rotated half extents for the last rotation and size seen, compared bit for bit: most
    // sprites keep both from frame to frame, and the view check then needs no trigonometry.
    struct BoundsKey {
        Quat rotation;
        Vec2 size;
    };
    mutable BoundsKey boundsKey_{{0, 0, 0, 0}, {-1, -1}};
    mutable Vec2 boundsHalf_{};
    mutable bool boundsKnown_ = false;
};

/// The world-space box (centre, half extents) a sprite covers, its rotation included.
struct WorldBox {
    Vec2 centre, half;
};
WorldBox SpriteBounds(const SpriteRenderer& sprite);
/// The same box worked out afresh, without what SpriteBounds keeps from earlier calls.
WorldBox FreshSpriteBounds(const SpriteRenderer& sprite);

/// A line through a list of world points.
class LineRenderer : public Component {
  public:
    std::vector<Vec2> points;
    float width = 0.1f;
    Color startColor{}, endColor{};
    int sortingOrder = 0;
};

}  // namespace engine
