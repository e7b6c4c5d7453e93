#include "engine/draw/Camera.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/draw/Letterbox.h"
#include "engine/draw/Sprite.h"

namespace engine {

namespace {
// Whether a box overlaps the view of a camera at `eye` with half extents `view`.
bool Overlaps(Vec3 eye, Vec2 view, Vec2 centre, Vec2 halfSize) {
    return std::fabs(centre.x - eye.x) <= view.x + halfSize.x &&
           std::fabs(centre.y - eye.y) <= view.y + halfSize.y;
}

const Screen* ScreenOf(const Camera& camera) {
    return camera.world().Service<Screen>();
}
}  // namespace

// Lives as long as its camera; only the main camera's check runs, so several cameras never
// report a sprite twice.
class Camera::VisibilityCheck : public WorldSystem {
  public:
    VisibilityCheck(Camera& camera, World& world) : camera_(camera), world_(world) {
        world_.AddSystem(this);
    }
    ~VisibilityCheck() override { world_.RemoveSystem(this); }
    VisibilityCheck(const VisibilityCheck&) = delete;
    VisibilityCheck& operator=(const VisibilityCheck&) = delete;

    void LateFrame() override {
        if (world_.FindFirst<Camera>() != &camera_) return;
        // Where the camera looks, read again after any handler, which may move it.
        Vec3 eye = camera_.gameObject().position();
        Vec2 view = camera_.halfExtents();
        world_.ForEach<SpriteRenderer>([this, &eye, &view](SpriteRenderer& sprite) {
            if (!sprite.IsActiveAndEnabled()) return;
            const WorldBox box = SpriteBounds(sprite);
            const bool sees = Overlaps(eye, view, box.centre, box.half);
            const bool left = sprite.visible && !sees;
            sprite.visible = sees;
            if (!left) return;
            GameObject& object = sprite.gameObject();
            // A handler may add components to the object, so walk by index.
            for (std::size_t i = 0; i < object.components().size(); ++i) {
                Component& c = *object.components()[i];
                if (c.IsActiveAndEnabled()) c.OnBecameInvisible();
            }
            eye = camera_.gameObject().position();
            view = camera_.halfExtents();
        });
    }

  private:
    Camera& camera_;
    World& world_;
};

Camera::Camera() = default;
Camera::~Camera() = default;

void Camera::Awake() {
    if (!visibility_) visibility_ = std::make_unique<VisibilityCheck>(*this, world());
}

Camera* Camera::main(const World& world) {
    return world.FindFirst<Camera>();
}

int Camera::pixelWidth() const {
    const Screen* screen = ScreenOf(*this);
    return screen ? screen->viewWidth() : Screen::kDesignWidth;
}

int Camera::pixelHeight() const {
    const Screen* screen = ScreenOf(*this);
    return screen ? screen->viewHeight() : Screen::kDesignHeight;
}

// Screen depth is measured from the camera, so the world z is the camera's z plus it.
Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    const Vec3 eye = gameObject().position();
    const Vec2 half = halfExtents();
    const float u = screen.x / static_cast<float>(pixelWidth());
    const float v = screen.y / static_cast<float>(pixelHeight());
    return {eye.x + (u * 2 - 1) * half.x, eye.y + (v * 2 - 1) * half.y, eye.z + screen.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    const Vec3 eye = gameObject().position();
    const Vec2 half = halfExtents();
    const float u = ((world.x - eye.x) / half.x + 1) / 2;
    const float v = ((world.y - eye.y) / half.y + 1) / 2;
    return {u * static_cast<float>(pixelWidth()), v * static_cast<float>(pixelHeight()),
            world.z - eye.z};
}

Vec3 Camera::WindowToWorldPoint(float fx, float fy) const {
    // The canvas covers exactly the letterboxed view, so its units are view fractions.
    const Vec2 canvas = WindowToDesign({fx, fy});
    const Vec3 screen{canvas.x / kDesignSize.x * static_cast<float>(pixelWidth()),
                      canvas.y / kDesignSize.y * static_cast<float>(pixelHeight()), 0};
    Vec3 world = ScreenToWorldPoint(screen);
    world.z = 0;
    return world;
}

bool Camera::Sees(Vec2 centre, Vec2 halfSize) const {
    return Overlaps(gameObject().position(), halfExtents(), centre, halfSize);
}

}  // namespace engine
