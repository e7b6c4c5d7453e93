#pragma once
#include <memory>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class World;

/// Where the game is shown: the pixels its letterboxed view covers. The video provides it;
/// without one (headless) the view counts as the design's 1920 x 1080.
class Screen {
  public:
    static constexpr int kDesignWidth = 1920, kDesignHeight = 1080;
    virtual ~Screen() = default;
    virtual int viewWidth() const = 0;
    virtual int viewHeight() const = 0;
};

/// An orthographic camera looking down -z at the world. The view is always the game's 16:9
/// design; `pixelWidth`/`pixelHeight` are the pixels it covers on screen (letterboxed).
class Camera : public Component {
  public:
    /// Half the view's height in world units.
    float orthographicSize = 5;
    Color backgroundColor = Color::FromBytes(22, 27, 46);

    /// The first active camera of `world`, or nullptr.
    static Camera* main(const World& world);

    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const { return 16.0f / 9.0f; }
    /// Half extents of the view in world units.
    Vec2 halfExtents() const { return {orthographicSize * aspect(), orthographicSize}; }

    /// A screen point (pixels from the view's bottom-left, z = depth in front of the camera)
    /// to a world position.
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec3 WorldToScreenPoint(Vec3 world) const;
    /// Window fractions (0..1, origin top-left) to a world position at depth 0.
    Vec3 WindowToWorldPoint(float fx, float fy) const;
    /// Whether a world-space box (centre, half extents) overlaps the view.
    bool Sees(Vec2 centre, Vec2 halfSize) const;

    Camera();
    ~Camera() override;
    /// Starts the view checks that tell sprites they left the view (headless too).
    void Awake() override;

  private:
    class VisibilityCheck;
    std::unique_ptr<VisibilityCheck> visibility_;
};

}  // namespace engine
