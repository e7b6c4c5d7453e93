#pragma once
// One frame drawn with SDL: the whole output cleared to the background, the world's sprites,
// lines and particles in their sorting order (play inside the view, scenery past it), then the
// user interface in its drawing order, inside the view, and the pads' focus over it.
#include <SDL.h>

#include <vector>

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

class SdlDrawList {
  public:
    SdlDrawList(SdlWindow& window, SdlTextures& textures) : window_(window), textures_(textures) {}
    void DrawFrame(World& world, const Fonts& fonts);

  private:
    struct Drawable {
        int order;
        const Component* component;
    };

    void ClearView(SDL_Color background);
    void DrawWorld(const World& world, const Camera& camera);
    void DrawSprite(const SpriteRenderer& sprite, const WorldToView& map);
    void DrawLine(const LineRenderer& line, const WorldToView& map);
    void DrawParticles(const ParticleSystem& system, const WorldToView& map);
    /// One past the last plain opaque image over the whole canvas in `order`, or 0: what comes
    /// before it cannot show.
    static std::size_t OpaqueCover(const std::vector<GameObject*>& order);
    /// The user interface in `order`; of the first `hidden` objects only the labels are made.
    void DrawInterface(const Fonts& fonts, const std::vector<GameObject*>& order,
                       std::size_t hidden);
    /// The pads' focus, round the button's drawn rectangle (canvas units).
    void DrawFocusRing(const Rect& button);
    void DrawImage(const Image& image, SDL_FRect dst, SDL_Color color, float viewScale);
    void DrawText(const Fonts& fonts, Text& text, SDL_FRect box, float pixelsPerUnit);
    /// The label's textures, made or remade as its lines need; nullptr when nothing shows.
    const LabelTextures* PrepareText(const Fonts& fonts, Text& text, float pixelsPerUnit);

    SdlWindow& window_;
    SdlTextures& textures_;
    std::vector<Drawable> drawables_;
    Quads quads_;
};

}  // namespace engine
