#pragma once
// One frame drawn with SDL: the whole output cleared to the background, the world's sprites,
// lines and particles in their sorting order (play inside the view, scenery past it), then the
// user interface in its drawing order, inside the view, and the pads' focus over it.
#include <SDL.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/draw/Pictures.h"

namespace engine {

class Camera;
class Component;
class Fonts;
class GameObject;
struct LabelTextures;
class Image;
struct Rect;
class LineRenderer;
class ParticleSystem;
class SdlTextures;
class SdlWindow;
class SpriteRenderer;
class Text;
class World;
struct WorldToView;

/// A grid of up to 3 x 3 textured cells (a nine-slice, or one cell for a plain quad), turned
/// about its centre and drawn in one call.
struct Quads {
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;

    void Clear() {
        vertices.clear();
        indices.clear();
    }
    void Add(const SDL_FPoint corners[4], const SDL_FPoint uv[4], SDL_Color color);
    void Draw(SDL_Renderer* renderer, SDL_Texture* texture) const;
};

/// Where a picture goes: a centre and size in pixels, an angle (radians, counter-clockwise on
/// screen) and mirroring.
struct Placement {
    SDL_FPoint centre;
    float width, height;
    float angle = 0;
    bool flipX = false, flipY = false;
};

/// Whole pixels of the output: [x0, x1) across, [y0, y1) down.
struct PixelBounds {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    bool Empty() const { return x1 <= x0 || y1 <= y0; }
    bool Contains(const PixelBounds& b) const {
        return x0 <= b.x0 && y0 <= b.y0 && b.x1 <= x1 && b.y1 <= y1;
    }
    PixelBounds Meet(const PixelBounds& b) const {
        return {std::max(x0, b.x0), std::max(y0, b.y0), std::min(x1, b.x1), std::min(y1, b.y1)};
    }
    PixelBounds Join(const PixelBounds& b) const {
        if (Empty()) return b;
        if (b.Empty()) return *this;
        return {std::min(x0, b.x0), std::min(y0, b.y0), std::max(x1, b.x1), std::max(y1, b.y1)};
    }
};

/// How one sprite is drawn this frame: its texture and tint, and where its picture goes (one
/// placement, or the tiles of a mirrored one; none when nothing would show).
struct SpriteLayout {
    SDL_Texture* texture = nullptr;
    SDL_Color color{};
    Picture::Shape image;
    float border = 0, drawnBorder = 0;
    std::vector<Placement> placements;
};

/// Finds, from the top drawing down, those that opaque pictures drawn after them cover whole, so
/// that they need not be drawn.
class CoverFinder {
  public:
    void Begin(PixelBounds output);
    /// Takes the next drawing down: its picture's placements, whether they paint every pixel
    /// they fill opaque, and where it can draw (the view when it is clipped to it). True when
    /// nothing of it would show.
    bool Hidden(const std::vector<Placement>& placements, bool opaque, PixelBounds reach);
    /// Whether the opaque drawings taken so far cover the whole output.
    bool CoversOutput() const;

  private:
    PixelBounds output_;
    std::vector<PixelBounds> covers_;
};

class SdlDrawList {
  public:
    SdlDrawList(SdlWindow& window, SdlTextures& textures) : window_(window), textures_(textures) {}
    void DrawFrame(World& world, const Fonts& fonts);
    /// At most `perFrame` labels and pictures out of view are made ahead each frame, none in
    /// the first (SIZE_MAX: all of them, the first frame too).
    void LimitMadeAhead(std::size_t perFrame) { aheadPerFrame_ = perFrame; }

  private:
    struct Drawable {
        int order;
        const Component* component;
    };

    /// Sets the whole output as viewport, unclipped, and clears it to `background` when some of
    /// the background `shows`.
    void ClearView(SDL_Color background, bool shows);
    void DrawWorld(const World& world, const Camera& camera, SDL_Color background);
    void LaySprite(const SpriteRenderer& sprite, const WorldToView& map, SpriteLayout& out);
    /// Lays out every sprite into `layouts_` and marks in `hidden_` the drawables that opaque
    /// pictures above them cover whole; true when they cover the whole output.
    bool FindHidden(const WorldToView& map);
    void DrawSprite(const SpriteLayout& layout);
    void DrawLine(const LineRenderer& line, const WorldToView& map);
    void DrawParticles(const ParticleSystem& system, const WorldToView& map);
    /// One past the last plain opaque image over the whole canvas in `order`, or 0: what comes
    /// before it cannot show.
    static std::size_t OpaqueCover(const std::vector<GameObject*>& order);
    /// The user interface in `order`; the first `hidden` objects are only laid out.
    void DrawInterface(const Fonts& fonts, const std::vector<GameObject*>& order,
                       std::size_t hidden);
    /// The pads' focus, round the button's drawn rectangle (canvas units).
    void DrawFocusRing(const Rect& button);
    void DrawImage(const Image& image, SDL_FRect dst, SDL_Color color, float viewScale);
    void DrawText(const Fonts& fonts, Text& text, SDL_FRect box, float pixelsPerUnit);
    /// The label's textures, made or remade as its lines need; nullptr when nothing shows.
    const LabelTextures* PrepareText(const Fonts& fonts, Text& text, float pixelsPerUnit);
    /// Whether one more label or picture out of view may be made ahead this frame (counted).
    bool MayMakeAhead();

    SdlWindow& window_;
    SdlTextures& textures_;
    std::vector<Drawable> drawables_;
    std::vector<bool> hidden_;
    CoverFinder covers_;
    // Indexed as `drawables_`; kept between frames so that their placements keep their room.
    std::vector<SpriteLayout> layouts_;
    int outputWidth_ = 0, outputHeight_ = 0;
    Quads quads_;
    std::size_t aheadPerFrame_ = SIZE_MAX;
    std::size_t aheadLeft_ = 0;
    bool drawnOnce_ = false;
};

}  // namespace engine
