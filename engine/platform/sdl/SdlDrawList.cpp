#include "engine/platform/sdl/SdlDrawList.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/draw/Camera.h"
#include "engine/draw/Particles.h"
#include "engine/draw/Sprite.h"
#include "engine/platform/sdl/SdlTextures.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/ui/Fonts.h"
#include "engine/ui/UI.h"

namespace engine {

namespace {

SDL_Color ToSdl(Color c) {
    const auto byte = [](float v) {
        return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
    };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

Color Multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

Color Lerp(Color a, Color b, float t) {
    return a + (b - a) * t;
}

}  // namespace

/// Maps world points to pixels of the output for one camera: its view lies at `origin`.
struct WorldToView {
    Vec2 eye, half;
    float width = 0, height = 0;
    SDL_FPoint origin{0, 0};
    SDL_FPoint operator()(Vec2 p) const {
        return {origin.x + (p.x - eye.x) / (2 * half.x) * width + width / 2,
                origin.y + height / 2 - (p.y - eye.y) / (2 * half.y) * height};
    }
    float PixelsPerUnit() const { return height / (2 * half.y); }
};

namespace {

/// Adds a nine-slice: `border` source pixels at each edge keep `drawnBorder` pixels on screen.
void AddNineSlice(Quads& quads, const Placement& at, int textureWidth, int textureHeight,
                  float border, float drawnBorder, SDL_Color color) {
    const float tw = static_cast<float>(textureWidth), th = static_cast<float>(textureHeight);
    const float bx = std::min(drawnBorder, at.width / 2), by = std::min(drawnBorder, at.height / 2);
    const float u[4] = {0, border / tw, 1 - border / tw, 1};
    const float v[4] = {0, border / th, 1 - border / th, 1};
    const float x[4] = {-at.width / 2, -at.width / 2 + bx, at.width / 2 - bx, at.width / 2};
    const float y[4] = {-at.height / 2, -at.height / 2 + by, at.height / 2 - by, at.height / 2};
    const float c = std::cos(at.angle), s = std::sin(at.angle);
    const auto place = [&](float px, float py) {
        if (at.flipX) px = -px;
        if (at.flipY) py = -py;
        // Screen y points down, so a counter-clockwise turn negates the sine term.
        const SDL_FPoint p{at.centre.x + c * px + s * py, at.centre.y - s * px + c * py};
        // Unturned cells become whole-pixel rectangles, so neighbours leave no gap between them.
        if (at.angle == 0) return SDL_FPoint{std::round(p.x), std::round(p.y)};
        return p;
    };
    const bool sliced = border > 0;
    const int cells = sliced ? 3 : 1;
    for (int j = 0; j < cells; ++j) {
        for (int i = 0; i < cells; ++i) {
            const int i0 = sliced ? i : 0, i1 = sliced ? i + 1 : 3;
            const int j0 = sliced ? j : 0, j1 = sliced ? j + 1 : 3;
            if (x[i1] <= x[i0] || y[j1] <= y[j0]) continue;
            const SDL_FPoint corners[4] = {place(x[i0], y[j0]), place(x[i1], y[j0]),
                                           place(x[i1], y[j1]), place(x[i0], y[j1])};
            const SDL_FPoint uv[4] = {
                {u[i0], v[j0]}, {u[i1], v[j0]}, {u[i1], v[j1]}, {u[i0], v[j1]}};
            quads.Add(corners, uv, color);
        }
    }
}

}  // namespace

void Quads::Add(const SDL_FPoint corners[4], const SDL_FPoint uv[4], SDL_Color color) {
    const int base = static_cast<int>(vertices.size());
    for (int i = 0; i < 4; ++i)
        vertices.push_back({corners[i], color, uv[i]});
    for (int i : {0, 1, 2, 0, 2, 3})
        indices.push_back(base + i);
}

void Quads::Draw(SDL_Renderer* renderer, SDL_Texture* texture) const {
    if (indices.empty()) return;
    SDL_RenderGeometry(renderer, texture, vertices.data(), static_cast<int>(vertices.size()),
                       indices.data(), static_cast<int>(indices.size()));
}

void SdlDrawList::DrawFrame(World& world, const Fonts& fonts) {
    if (window_.window()) window_.UpdateView();
    aheadLeft_ = drawnOnce_ ? aheadPerFrame_ : 0;
    drawnOnce_ = true;
    Camera* camera = world.FindFirst<Camera>();
    const SDL_Color background = ToSdl(camera ? camera->backgroundColor : Color{0, 0, 0, 1});
    const std::vector<GameObject*> order = UISystem::DrawOrder(world);
    // Under a plain opaque colour over the whole canvas (a scene's first frame, under its fade)
    // nothing shows: only the labels there are made, so that the frames after find them ready.
    const std::size_t cover = OpaqueCover(order);
    if (camera && cover == 0)
        DrawWorld(world, *camera, background);
    else
        ClearView(background, true);
    DrawInterface(fonts, order, cover);
    if (auto* ui = world.Service<UISystem>())
        if (GameObject* focus = ui->Focus())
            DrawFocusRing(focus->GetComponent<RectTransform>()->drawnRect());
    // SDL maps finger positions into the renderer's viewport as it queues them; with the
    // whole window as viewport they stay window fractions, and the letterbox is undone
    // only once, by the user interface.
    SDL_RenderSetViewport(window_.renderer(), nullptr);
}

// The whole output takes the camera's background colour, the margins beside or around the
// view included: scenery that reaches past the view draws over it.
void SdlDrawList::ClearView(SDL_Color background, bool shows) {
    SDL_RenderSetViewport(window_.renderer(), nullptr);
    SDL_RenderSetClipRect(window_.renderer(), nullptr);
    if (!shows) return;
    SDL_SetRenderDrawColor(window_.renderer(), background.r, background.g, background.b, 255);
    SDL_RenderClear(window_.renderer());
}

void SdlDrawList::DrawWorld(const World& world, const Camera& camera, SDL_Color background) {
    const SDL_Rect& view = window_.view();
    SDL_GetRendererOutputSize(window_.renderer(), &outputWidth_, &outputHeight_);
    drawables_.clear();
    for (const auto& object : world.objects()) {
        if (!object->activeInHierarchy() || object->destroyed()) continue;
        for (const auto& c : object->components()) {
            if (!c->enabled()) continue;
            if (const auto* s = ComponentCast<SpriteRenderer>(c.get())) {
                if (s->picture) drawables_.push_back({s->sortingOrder, s});
            } else if (const auto* l = ComponentCast<LineRenderer>(c.get())) {
                if (l->points.size() >= 2) drawables_.push_back({l->sortingOrder, l});
            } else if (const auto* p = ComponentCast<ParticleSystem>(c.get())) {
                if (!p->particles().empty()) drawables_.push_back({p->settings.sortingOrder, p});
            }
        }
    }
    std::stable_sort(drawables_.begin(), drawables_.end(),
                     [](const Drawable& a, const Drawable& b) { return a.order < b.order; });

    const WorldToView map{camera.gameObject().position().xy(),
                          camera.halfExtents(),
                          static_cast<float>(view.w),
                          static_cast<float>(view.h),
                          {static_cast<float>(view.x), static_cast<float>(view.y)}};
    ClearView(background, !FindHidden(map));
    // Play is cut at the view's edges; only scenery reaches past them.
    bool clipped = false;
    const auto clip = [this, &clipped, &view](bool on) {
        if (on == clipped) return;
        clipped = on;
        SDL_RenderSetClipRect(window_.renderer(), on ? &view : nullptr);
    };
    for (std::size_t i = 0; i < drawables_.size(); ++i) {
        const Drawable& d = drawables_[i];
        if (hidden_[i]) continue;
        if (const auto* s = ComponentCast<SpriteRenderer>(d.component)) {
            clip(s->pastView == PastView::Clip);
            DrawSprite(layouts_[i]);
        } else if (const auto* l = ComponentCast<LineRenderer>(d.component)) {
            clip(true);
            DrawLine(*l, map);
        } else if (const auto* p = ComponentCast<ParticleSystem>(d.component)) {
            clip(true);
            DrawParticles(*p, map);
        }
    }
    clip(false);
}

namespace {

// Moves each edge of `at` that lies on or past the view's edge out past the output's edge, by
// `past` pixels (a nine-slice's border, so that its rounded ends stay out of sight).
void GrowToOutput(Placement& at, const SDL_Rect& view, int width, int height, bool sideways,
                  float past) {
    // Half a pixel: an edge laid exactly on the view's lands there give or take rounding.
    constexpr float kSlack = 0.5f;
    float left = at.centre.x - at.width / 2, right = at.centre.x + at.width / 2;
    float top = at.centre.y - at.height / 2, bottom = at.centre.y + at.height / 2;
    past += 1;
    if (left <= static_cast<float>(view.x) + kSlack) left = std::min(left, -past);
    if (right >= static_cast<float>(view.x + view.w) - kSlack)
        right = std::max(right, static_cast<float>(width) + past);
    if (!sideways) {
        if (top <= static_cast<float>(view.y) + kSlack) top = std::min(top, -past);
        if (bottom >= static_cast<float>(view.y + view.h) - kSlack)
            bottom = std::max(bottom, static_cast<float>(height) + past);
    }
    at.centre = {(left + right) / 2, (top + bottom) / 2};
    at.width = right - left;
    at.height = bottom - top;
}

// The copies of a `size`-pixel tile at `centre` that cover 0..`extent`, as the range first..last
// of their steps from it; a few at most, however small the tile.
std::pair<int, int> TileSteps(float centre, float size, int extent) {
    constexpr int kMost = 8;
    const int first = static_cast<int>(std::floor(-(centre + size / 2) / size)) + 1;
    const int last =
        static_cast<int>(std::ceil((static_cast<float>(extent) - centre + size / 2) / size)) - 1;
    return {std::max(first, -kMost), std::min(last, kMost)};
}

}  // namespace

namespace {

PixelBounds BoxOf(const SDL_Rect& r) {
    return {r.x, r.y, r.x + r.w, r.y + r.h};
}

// Every pixel the placement may touch, a pixel to spare for rounding.
PixelBounds OuterBox(const Placement& at) {
    const float c = std::fabs(std::cos(at.angle)), s = std::fabs(std::sin(at.angle));
    const float halfW = at.angle == 0 ? at.width / 2 : c * at.width / 2 + s * at.height / 2;
    const float halfH = at.angle == 0 ? at.height / 2 : s * at.width / 2 + c * at.height / 2;
    return {static_cast<int>(std::floor(at.centre.x - halfW)) - 1,
            static_cast<int>(std::floor(at.centre.y - halfH)) - 1,
            static_cast<int>(std::ceil(at.centre.x + halfW)) + 1,
            static_cast<int>(std::ceil(at.centre.y + halfH)) + 1};
}

// The pixels an unturned placement surely fills: those whose centres lie half a pixel or more
// inside its edges, whether or not the edges were rounded to whole pixels.
PixelBounds InnerBox(const Placement& at) {
    return {static_cast<int>(std::ceil(at.centre.x - at.width / 2)),
            static_cast<int>(std::ceil(at.centre.y - at.height / 2)),
            static_cast<int>(std::floor(at.centre.x + at.width / 2)),
            static_cast<int>(std::floor(at.centre.y + at.height / 2))};
}

}  // namespace

void SdlDrawList::LaySprite(const SpriteRenderer& sprite, const WorldToView& map,
                            SpriteLayout& out) {
    out.placements.clear();
    // Asked for even when it will not show, so that it is there the frame it does.
    out.texture = textures_.TextureOf(*sprite.picture);
    if (!out.texture) return;
    const GameObject& object = sprite.gameObject();
    const Vec3 scale = object.lossyScale();
    const Vec2 size = sprite.worldSize();
    const float ppu = map.PixelsPerUnit();
    Placement at{map(object.position().xy()),
                 size.x * ppu,
                 size.y * ppu,
                 object.rotation().Angle2D(),
                 sprite.flipX != (scale.x < 0),
                 sprite.flipY != (scale.y < 0)};
    out.color = ToSdl(sprite.color);
    // Blended at no strength, it would leave every pixel as it was.
    if (at.width <= 0 || at.height <= 0 || out.color.a == 0) return;
    out.image = sprite.picture->shape();
    const bool sliced = out.image.sliceBorder > 0 && sprite.drawSize;
    out.border = sliced ? static_cast<float>(out.image.sliceBorder) : 0;
    out.drawnBorder = out.border / std::max(out.image.pixelsPerUnit, 1e-3f) * ppu *
                      std::min(std::fabs(scale.x), std::fabs(scale.y));
    const PastView past = at.angle == 0 ? sprite.pastView : PastView::Clip;
    if (past == PastView::Grow || past == PastView::GrowSideways)
        GrowToOutput(at, window_.view(), outputWidth_, outputHeight_,
                     past == PastView::GrowSideways, out.drawnBorder);
    if (past != PastView::Mirror) {
        out.placements.push_back(at);
        return;
    }
    // Whole-pixel tiles, so that neighbours meet without a seam.
    const auto [firstX, lastX] = TileSteps(at.centre.x, at.width, outputWidth_);
    const auto [firstY, lastY] = TileSteps(at.centre.y, at.height, outputHeight_);
    for (int j = firstY; j <= lastY; ++j) {
        for (int i = firstX; i <= lastX; ++i) {
            const float left = std::round(at.centre.x + (static_cast<float>(i) - 0.5f) * at.width);
            const float right = std::round(at.centre.x + (static_cast<float>(i) + 0.5f) * at.width);
            const float top = std::round(at.centre.y + (static_cast<float>(j) - 0.5f) * at.height);
            const float bottom =
                std::round(at.centre.y + (static_cast<float>(j) + 0.5f) * at.height);
            Placement tile = at;
            tile.centre = {(left + right) / 2, (top + bottom) / 2};
            tile.width = right - left;
            tile.height = bottom - top;
            tile.flipX = at.flipX != (i % 2 != 0);
            tile.flipY = at.flipY != (j % 2 != 0);
            out.placements.push_back(tile);
        }
    }
}

void CoverFinder::Begin(PixelBounds output) {
    output_ = output;
    covers_.clear();
}

bool CoverFinder::Hidden(const std::vector<Placement>& placements, bool opaque, PixelBounds reach) {
    reach = reach.Meet(output_);
    PixelBounds outer, inner;
    for (const Placement& at : placements) {
        outer = outer.Join(OuterBox(at));
        opaque = opaque && at.angle == 0;
        // A mirror's tiles meet edge to edge, so together they fill their bounding box.
        if (opaque) inner = inner.Join(InnerBox(at));
    }
    outer = outer.Meet(reach);
    if (outer.Empty() || std::any_of(covers_.begin(), covers_.end(),
                                     [&](const PixelBounds& c) { return c.Contains(outer); }))
        return true;
    if (opaque && !(inner = inner.Meet(reach)).Empty()) covers_.push_back(inner);
    return false;
}

bool CoverFinder::CoversOutput() const {
    return std::any_of(covers_.begin(), covers_.end(),
                       [&](const PixelBounds& c) { return c.Contains(output_); });
}

bool SdlDrawList::FindHidden(const WorldToView& map) {
    hidden_.assign(drawables_.size(), false);
    layouts_.resize(drawables_.size());
    const PixelBounds output{0, 0, outputWidth_, outputHeight_};
    covers_.Begin(output);
    // From the top down: what an opaque picture drawn later covers whole cannot show.
    for (std::size_t i = drawables_.size(); i-- > 0;) {
        const auto* sprite = ComponentCast<SpriteRenderer>(drawables_[i].component);
        if (!sprite) continue;
        SpriteLayout& layout = layouts_[i];
        LaySprite(*sprite, map, layout);
        hidden_[i] = covers_.Hidden(
            layout.placements, layout.color.a == 255 && textures_.Opaque(layout.texture),
            sprite->pastView == PastView::Clip ? BoxOf(window_.view()) : output);
    }
    return covers_.CoversOutput();
}

void SdlDrawList::DrawSprite(const SpriteLayout& layout) {
    if (layout.placements.empty()) return;
    SDL_Texture* texture = layout.texture;
    const SDL_Color color = layout.color;
    textures_.BlendFor(texture, color.a);
    for (const Placement& p : layout.placements) {
        // Triangles turn a picture much faster than SDL's software rotation does.
        if (layout.border > 0 || p.angle != 0) {
            quads_.Clear();
            AddNineSlice(quads_, p, layout.image.width, layout.image.height, layout.border,
                         layout.drawnBorder, color);
            quads_.Draw(window_.renderer(), texture);
            continue;
        }
        SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
        SDL_SetTextureAlphaMod(texture, color.a);
        const SDL_FRect dst{p.centre.x - p.width / 2, p.centre.y - p.height / 2, p.width, p.height};
        const int flip = (p.flipX ? SDL_FLIP_HORIZONTAL : 0) | (p.flipY ? SDL_FLIP_VERTICAL : 0);
        // SDL turns clockwise in degrees; the world turns counter-clockwise in radians.
        SDL_RenderCopyExF(window_.renderer(), texture, nullptr, &dst, -p.angle / kDegToRad, nullptr,
                          static_cast<SDL_RendererFlip>(flip));
    }
}

void SdlDrawList::DrawLine(const LineRenderer& line, const WorldToView& map) {
    const auto& points = line.points;
    const std::size_t n = points.size();
    float total = 0;
    std::vector<float> along(n, 0);
    for (std::size_t i = 1; i < n; ++i) {
        total += (points[i] - points[i - 1]).Magnitude();
        along[i] = total;
    }
    const float halfWidth = line.width / 2;
    const auto normal = [](Vec2 d) {
        const float m = d.Magnitude();
        return m > 0 ? Vec2{-d.y / m, d.x / m} : Vec2{0, 0};
    };
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    vertices.reserve(n * 2);
    for (std::size_t i = 0; i < n; ++i) {
        const Vec2 before = i > 0 ? normal(points[i] - points[i - 1]) : Vec2{};
        const Vec2 after = i + 1 < n ? normal(points[i + 1] - points[i]) : Vec2{};
        Vec2 miter = before + after;
        float length = miter.Magnitude();
        Vec2 offset{};
        if (length > 1e-6f) {
            miter = miter / length;
            const Vec2 side = i > 0 ? before : after;
            // Joins keep the width across a bend, up to twice it at sharp corners.
            const float cosine = std::max(miter.x * side.x + miter.y * side.y, 0.5f);
            offset = miter * (halfWidth / cosine);
        }
        const float t = total > 0 ? along[i] / total : 0;
        const SDL_Color color = ToSdl(Lerp(line.startColor, line.endColor, t));
        vertices.push_back({map(points[i] + offset), color, {0, 0}});
        vertices.push_back({map(points[i] - offset), color, {0, 0}});
        if (i > 0) {
            const int b = static_cast<int>(i * 2);
            for (int k : {b - 2, b - 1, b, b - 1, b + 1, b})
                indices.push_back(k);
        }
    }
    SDL_RenderGeometry(window_.renderer(), nullptr, vertices.data(),
                       static_cast<int>(vertices.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

void SdlDrawList::DrawParticles(const ParticleSystem& system, const WorldToView& map) {
    const ParticleTemplate& s = system.settings;
    SDL_Texture* texture = s.picture ? textures_.TextureOf(*s.picture) : textures_.Dot();
    if (!texture) return;
    // Each particle fades on its own.
    textures_.BlendFor(texture, 0);
    const float ppu = map.PixelsPerUnit();
    quads_.Clear();
    for (const auto& p : system.particles()) {
        const float t = p.lifetime > 0 ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1;
        const float size = (s.startSize + (s.endSize - s.startSize) * t) * ppu;
        const SDL_FPoint c = map(p.position);
        const float h = size / 2;
        const SDL_FPoint corners[4] = {
            {c.x - h, c.y - h}, {c.x + h, c.y - h}, {c.x + h, c.y + h}, {c.x - h, c.y + h}};
        const SDL_FPoint uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        quads_.Add(corners, uv, ToSdl(Lerp(s.startColor, s.endColor, t)));
    }
    quads_.Draw(window_.renderer(), texture);
}

// A black band round the button inside a white one: whatever the colours under it, one band
// stands out from them and the two stand out from each other, in colour or not.
void SdlDrawList::DrawFocusRing(const Rect& button) {
    const SDL_Rect& view = window_.view();
    const float sx = static_cast<float>(view.w) / Canvas::kReferenceSize.x;
    const float sy = static_cast<float>(view.h) / Canvas::kReferenceSize.y;
    SDL_Renderer* renderer = window_.renderer();
    const auto band = [&](float inner, float outer, Uint8 shade) {
        const float left = (button.x - outer) * sx, right = (button.x + button.width + outer) * sx;
        const float top = static_cast<float>(view.h) - (button.y + button.height + outer) * sy;
        const float bottom = static_cast<float>(view.h) - (button.y - outer) * sy;
        const float thickX = (outer - inner) * sx, thickY = (outer - inner) * sy;
        const SDL_FRect sides[] = {
            {left, top, right - left, thickY},
            {left, bottom - thickY, right - left, thickY},
            {left, top + thickY, thickX, bottom - top - 2 * thickY},
            {right - thickX, top + thickY, thickX, bottom - top - 2 * thickY}};
        SDL_SetRenderDrawColor(renderer, shade, shade, shade, 255);
        SDL_RenderFillRectsF(renderer, sides, 4);
    };
    band(4, 14, 0);
    band(14, 24, 255);
}

namespace {

// A plain image over the whole canvas, which hides everything drawn before it.
bool CoversAll(const GameObject& object, const Rect& drawn) {
    const auto* image = object.GetComponent<Image>();
    if (!image || !image->enabled() || image->picture) return false;
    const Rect canvas = UISystem::CanvasRect();
    return drawn.x <= canvas.x && drawn.y <= canvas.y &&
           drawn.x + drawn.width >= canvas.x + canvas.width &&
           drawn.y + drawn.height >= canvas.y + canvas.height;
}

// An image's colour as drawn: a held button darkens it.
Color ShownColor(const GameObject& object, const Image& image) {
    if (const auto* button = object.GetComponent<Button>(); button && button->held())
        return Multiply(image.color, button->pressedTint);
    return image.color;
}

}  // namespace

std::size_t SdlDrawList::OpaqueCover(const std::vector<GameObject*>& order) {
    for (std::size_t i = order.size(); i-- > 0;) {
        const GameObject& object = *order[i];
        const Rect drawn = object.GetComponent<RectTransform>()->drawnRect();
        if (!CoversAll(object, drawn)) continue;
        if (ToSdl(ShownColor(object, *object.GetComponent<Image>())).a == 255) return i + 1;
    }
    return 0;
}

void SdlDrawList::DrawInterface(const Fonts& fonts, const std::vector<GameObject*>& order,
                                std::size_t hidden) {
    const SDL_Rect& view = window_.view();
    SDL_RenderSetViewport(window_.renderer(), &view);
    const float sx = static_cast<float>(view.w) / Canvas::kReferenceSize.x;
    const float sy = static_cast<float>(view.h) / Canvas::kReferenceSize.y;
    const auto toView = [&](const Rect& r) {
        return SDL_FRect{r.x * sx, static_cast<float>(view.h) - (r.y + r.height) * sy, r.width * sx,
                         r.height * sy};
    };
    textures_.BeginLabels();
    for (std::size_t i = 0; i < order.size(); ++i) {
        GameObject* object = order[i];
        const auto* rt = object->GetComponent<RectTransform>();
        const Rect drawn = rt->drawnRect();
        if (drawn.width <= 0 || drawn.height <= 0) continue;
        // Wholly outside the view (a panel slid away) it would fill no pixel, a pixel to spare
        // for rounding. Its picture is still asked for, so that it is there when it comes in.
        const SDL_FRect box = toView(drawn);
        const bool outside = box.x >= static_cast<float>(view.w) + 1 ||
                             box.y >= static_cast<float>(view.h) + 1 || box.x + box.w <= -1 ||
                             box.y + box.h <= -1;
        if (outside)
            if (const auto* image = object->GetComponent<Image>();
                image && image->enabled() && image->picture) {
                const Picture& picture = *image->picture;
                if ((picture.texture && !picture.outdated()) || MayMakeAhead())
                    textures_.TextureOf(picture);
            }
        if (i + 1 < hidden || outside) {
            // Natively it is laid out as if drawn, and its textures wait until it shows: a menu
            // holds many labels out of sight (panels parked away), and they are quick to make.
            // Where what is made ahead is rationed (a slow phone's browser), it is laid out and
            // made a few a frame from the second frame on, so that neither the first frame nor
            // a panel sliding in has them all to do.
            if (auto* text = object->GetComponent<Text>(); text && text->enabled()) {
                if (aheadPerFrame_ == SIZE_MAX) {
                    text->ForceLayout();
                    textures_.KeepLabel(*text);
                } else if (textures_.HasLabel(*text) || MayMakeAhead()) {
                    const Rect laid = rt->rect();
                    const float scale = laid.height > 0 ? drawn.height / laid.height : 1;
                    PrepareText(fonts, *text, sy * scale);
                }
            }
            continue;
        }
        if (const auto* image = object->GetComponent<Image>(); image && image->enabled()) {
            const Color color = ShownColor(*object, *image);
            // A plain colour over the whole canvas (a fade, a dimmed backdrop) covers the
            // scenery around the view too.
            const bool covers = CoversAll(*object, drawn);
            if (covers && ToSdl(color).a > 0) {
                SDL_RenderSetViewport(window_.renderer(), nullptr);
                const SDL_Color c = ToSdl(color);
                SDL_SetRenderDrawColor(window_.renderer(), c.r, c.g, c.b, c.a);
                SDL_RenderFillRect(window_.renderer(), nullptr);
                SDL_RenderSetViewport(window_.renderer(), &view);
            } else if (!covers) {
                DrawImage(*image, toView(drawn), ToSdl(color), sy);
            }
        }
        if (auto* text = object->GetComponent<Text>(); text && text->enabled()) {
            const Rect laid = rt->rect();
            const float scale = laid.height > 0 ? drawn.height / laid.height : 1;
            DrawText(fonts, *text, toView(drawn), sy * scale);
        }
    }
    // Labels not drawn this frame may be gone; their textures go with them.
    textures_.EndLabels();
}

void SdlDrawList::DrawImage(const Image& image, SDL_FRect dst, SDL_Color color, float viewScale) {
    // Blended at no strength, it would leave every pixel as it was.
    if (!image.picture) {
        if (color.a == 0) return;
        SDL_SetRenderDrawColor(window_.renderer(), color.r, color.g, color.b, color.a);
        SDL_RenderFillRectF(window_.renderer(), &dst);
        return;
    }
    SDL_Texture* texture = textures_.TextureOf(*image.picture);
    if (!texture || color.a == 0) return;
    textures_.BlendFor(texture, color.a);
    const Picture::Shape bitmap = image.picture->shape();
    if (image.preserveAspect) {
        const float aspect = static_cast<float>(bitmap.width) / static_cast<float>(bitmap.height);
        const float w = std::min(dst.w, dst.h * aspect), h = w / aspect;
        dst = {dst.x + (dst.w - w) / 2, dst.y + (dst.h - h) / 2, w, h};
    }
    if (bitmap.sliceBorder > 0) {
        const float border = static_cast<float>(bitmap.sliceBorder);
        const Placement at{{dst.x + dst.w / 2, dst.y + dst.h / 2}, dst.w, dst.h};
        quads_.Clear();
        AddNineSlice(quads_, at, bitmap.width, bitmap.height, border, border * viewScale, color);
        quads_.Draw(window_.renderer(), texture);
        return;
    }
    SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(texture, color.a);
    SDL_RenderCopyF(window_.renderer(), texture, nullptr, &dst);
}

bool SdlDrawList::MayMakeAhead() {
    if (aheadPerFrame_ == SIZE_MAX) return true;
    if (aheadLeft_ == 0) return false;
    --aheadLeft_;
    return true;
}

const LabelTextures* SdlDrawList::PrepareText(const Fonts& fonts, Text& text, float pixelsPerUnit) {
    text.ForceLayout();
    const int pixelSize = static_cast<int>(std::lround(text.fontSize * pixelsPerUnit));
    if (pixelSize <= 0 || text.lines().empty() || !fonts.available()) return nullptr;
    return &textures_.Label(fonts, text, pixelSize);
}

void SdlDrawList::DrawText(const Fonts& fonts, Text& text, SDL_FRect box, float pixelsPerUnit) {
    const LabelTextures* prepared = PrepareText(fonts, text, pixelsPerUnit);
    if (!prepared) return;
    const LabelTextures& label = *prepared;
    const SDL_Color color = ToSdl(text.color);
    if (color.a == 0) return;
    const float lineHeight = fonts.LineHeight(text.fontSize) * pixelsPerUnit;
    const float height = lineHeight * static_cast<float>(label.rendered.size());
    const int align = static_cast<int>(text.alignment);
    const int column = align % 3, row = align / 3;
    float y = row == 0 ? box.y : row == 1 ? box.y + (box.h - height) / 2 : box.y + box.h - height;
    for (const auto& line : label.rendered) {
        if (line.texture) {
            const float w = static_cast<float>(line.width);
            const float x = column == 0   ? box.x
                            : column == 1 ? box.x + (box.w - w) / 2
                                          : box.x + box.w - w;
            // Glyph boxes are as tall as the font's line; centre them on the laid-out line.
            const float h = static_cast<float>(line.height);
            const SDL_FRect dst{std::round(x), std::round(y + (lineHeight - h) / 2), w, h};
            SDL_SetTextureColorMod(line.texture, color.r, color.g, color.b);
            SDL_SetTextureAlphaMod(line.texture, color.a);
            SDL_RenderCopyF(window_.renderer(), line.texture, nullptr, &dst);
        }
        y += lineHeight;
    }
}

}  // namespace engine
