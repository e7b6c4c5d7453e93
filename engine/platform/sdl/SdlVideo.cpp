#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Trace.h"
#include "engine/draw/Camera.h"
#include "engine/draw/Particles.h"
#include "engine/draw/Sprite.h"
#include "engine/platform/posix/Files.h"
#include "engine/platform/sdl/SdlVideo.h"
#include "engine/ui/Fonts.h"
#include "engine/ui/Input.h"
#include "engine/ui/UI.h"

namespace engine {

namespace {

// A stream into memory, so that the whole picture is encoded before any byte reaches the disk
// and a failed write can be told apart.
struct MemoryStream {
    std::string bytes;
    std::size_t at = 0;

    static MemoryStream& Of(SDL_RWops* rw) {
        return *static_cast<MemoryStream*>(rw->hidden.unknown.data1);
    }
    static Sint64 Size(SDL_RWops* rw) { return static_cast<Sint64>(Of(rw).bytes.size()); }
    static Sint64 Seek(SDL_RWops* rw, Sint64 offset, int whence) {
        MemoryStream& m = Of(rw);
        const Sint64 base = whence == RW_SEEK_SET   ? 0
                            : whence == RW_SEEK_CUR ? static_cast<Sint64>(m.at)
                                                    : static_cast<Sint64>(m.bytes.size());
        if (base + offset < 0) return SDL_SetError("seek before the start");
        m.at = static_cast<std::size_t>(base + offset);
        return static_cast<Sint64>(m.at);
    }
    static size_t Read(SDL_RWops*, void*, size_t, size_t) { return 0; }
    static size_t Write(SDL_RWops* rw, const void* data, size_t size, size_t count) {
        MemoryStream& m = Of(rw);
        const std::size_t n = size * count;
        if (m.bytes.size() < m.at + n) m.bytes.resize(m.at + n);
        std::copy_n(static_cast<const char*>(data), n, m.bytes.begin() + static_cast<long>(m.at));
        m.at += n;
        return count;
    }
    static int Close(SDL_RWops* rw) {
        SDL_FreeRW(rw);
        return 0;
    }
};

bool EncodePng(SDL_Surface* surface, std::string& png) {
    MemoryStream stream;
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return false;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->size = MemoryStream::Size;
    rw->seek = MemoryStream::Seek;
    rw->read = MemoryStream::Read;
    rw->write = MemoryStream::Write;
    rw->close = MemoryStream::Close;
    rw->hidden.unknown.data1 = &stream;
    if (IMG_SavePNG_RW(surface, rw, 1) != 0) return false;
    png = std::move(stream.bytes);
    return true;
}

constexpr int kOffscreenWidth = 1920, kOffscreenHeight = 1080;
constexpr float kDesignAspect = 16.0f / 9.0f;
constexpr int kDotSize = 64;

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

/// Maps world points to pixels of the view for one camera.
struct WorldToView {
    Vec2 eye, half;
    float width = 0, height = 0;
    SDL_FPoint operator()(Vec2 p) const {
        return {(p.x - eye.x) / (2 * half.x) * width + width / 2,
                height / 2 - (p.y - eye.y) / (2 * half.y) * height};
    }
    float PixelsPerUnit() const { return height / (2 * half.y); }
};

/// A grid of up to 3 x 3 textured cells (a nine-slice, or one cell for a plain quad), turned
/// about its centre and drawn in one call.
struct Quads {
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;

    void Clear() {
        vertices.clear();
        indices.clear();
    }
    void Add(const SDL_FPoint corners[4], const SDL_FPoint uv[4], SDL_Color color) {
        const int base = static_cast<int>(vertices.size());
        for (int i = 0; i < 4; ++i)
            vertices.push_back({corners[i], color, uv[i]});
        for (int i : {0, 1, 2, 0, 2, 3})
            indices.push_back(base + i);
    }
    void Draw(SDL_Renderer* renderer, SDL_Texture* texture) const {
        if (indices.empty()) return;
        SDL_RenderGeometry(renderer, texture, vertices.data(), static_cast<int>(vertices.size()),
                           indices.data(), static_cast<int>(indices.size()));
    }
};

/// Where a picture goes: a centre and size in pixels, an angle (radians, counter-clockwise on
/// screen) and mirroring.
struct Placement {
    SDL_FPoint centre;
    float width, height;
    float angle = 0;
    bool flipX = false, flipY = false;
};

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

/// A label's lines as textures, rendered white so colour changes need no new rendering.
struct LabelTextures {
    std::vector<std::string> lines;
    int pixelSize = 0;
    bool bold = false;
    struct Line {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
    };
    std::vector<Line> rendered;
    bool used = false;

    void Release() {
        for (auto& line : rendered)
            if (line.texture) SDL_DestroyTexture(line.texture);
        rendered.clear();
    }
};

// Where a window may go on the first display, and the largest 16:9 window there.
struct Placing {
    SDL_Rect usable{0, 0, 1280, 720};
    PixelSize size{1280, 720};
};

Placing PlaceOnDisplay(const VideoOptions& options) {
    Placing p;
    if (SDL_GetDisplayUsableBounds(0, &p.usable) != 0 || p.usable.w <= 0 || p.usable.h <= 0)
        p.usable = {0, 0, 1280, 720};
    p.size = options.width > 0 && options.height > 0 ? PixelSize{options.width, options.height}
                                                     : LargestDesignSize({p.usable.w, p.usable.h});
    return p;
}

// A frame around the window (title bar, borders) is known only once the window exists; the
// picture shrinks so that the whole window, frame included, stays on the usable area.
void FitFrame(SDL_Window* window, const Placing& p, bool sized) {
    int top = 0, left = 0, bottom = 0, right = 0;
    if (SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) != 0) return;
    PixelSize size = p.size;
    if (!sized) size = LargestDesignSize({p.usable.w - left - right, p.usable.h - top - bottom});
    if (size.width <= 0 || size.height <= 0) return;
    SDL_SetWindowSize(window, size.width, size.height);
    SDL_SetWindowPosition(window, p.usable.x + left + (p.usable.w - left - right - size.width) / 2,
                          p.usable.y + top + (p.usable.h - top - bottom - size.height) / 2);
}

class SdlVideo : public VideoBackend {
  public:
    SdlVideo(SDL_Window* window, SDL_Renderer* renderer, SDL_Surface* surface, bool vsync)
        : window_(window), renderer_(renderer), surface_(surface), vsync_(vsync) {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        UpdateView();
    }

    ~SdlVideo() override {
        for (auto& [text, label] : labels_)
            label.Release();
        for (const Picture* picture : textured_) {
            SDL_DestroyTexture(reinterpret_cast<SDL_Texture*>(picture->texture));
            picture->texture = 0;
        }
        if (dot_) SDL_DestroyTexture(dot_);
        SDL_DestroyRenderer(renderer_);
        if (surface_) SDL_FreeSurface(surface_);
        if (window_) {
            SDL_DestroyWindow(window_);
            SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        }
    }
    SdlVideo(const SdlVideo&) = delete;
    SdlVideo& operator=(const SdlVideo&) = delete;

    void Draw(World& world, const Fonts& fonts) override {
        lastWorld_ = &world;
        lastFonts_ = &fonts;
        DrawFrame(world, fonts);
        if (window_) SDL_RenderPresent(renderer_);
    }

    bool SaveScreenshot(const std::string& path) override {
        SDL_Surface* shot = surface_;
        SDL_Surface* readBack = nullptr;
        if (!surface_) {
            // A shown frame is gone from the back buffer, so draw the same state again.
            if (lastWorld_) DrawFrame(*lastWorld_, *lastFonts_);
            int w = 0, h = 0;
            SDL_GetRendererOutputSize(renderer_, &w, &h);
            readBack = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
            if (!readBack || SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32,
                                                  readBack->pixels, readBack->pitch) != 0) {
                Log(std::string("video: cannot read the frame back: ") + SDL_GetError());
                if (readBack) SDL_FreeSurface(readBack);
                return false;
            }
            shot = readBack;
        }
        std::string png, error;
        bool saved = EncodePng(shot, png);
        if (!saved) error = IMG_GetError();
        saved = saved && WriteFileAtomically(path, png, error);
        if (!saved) Log("video: cannot write screenshot '" + path + "': " + error);
        if (readBack) SDL_FreeSurface(readBack);
        return saved;
    }

    bool PumpEvents(Input& input) override {
        SDL_Event event;
        bool open = true;
        const bool wasAttending = attending_;
        while (SDL_PollEvent(&event)) {
            switch (event.type) {
                case SDL_QUIT:
                    open = false;
                    break;
                case SDL_WINDOWEVENT:
                    switch (event.window.event) {
                        case SDL_WINDOWEVENT_CLOSE:
                            open = false;
                            break;
                        case SDL_WINDOWEVENT_SIZE_CHANGED:
                            UpdateView();
                            break;
                        case SDL_WINDOWEVENT_FOCUS_LOST:
                        case SDL_WINDOWEVENT_MINIMIZED:
                        // What SDL sends when a browser tab is hidden.
                        case SDL_WINDOWEVENT_HIDDEN:
                            attending_ = false;
                            break;
                        case SDL_WINDOWEVENT_FOCUS_GAINED:
                        case SDL_WINDOWEVENT_RESTORED:
                        case SDL_WINDOWEVENT_SHOWN:
                            attending_ = true;
                            break;
                        default:
                            break;
                    }
                    break;
                case SDL_APP_WILLENTERBACKGROUND:
                    attending_ = false;
                    break;
                case SDL_APP_DIDENTERFOREGROUND:
                    attending_ = true;
                    break;
                case SDL_FINGERDOWN:
                case SDL_FINGERMOTION:
                case SDL_FINGERUP: {
                    InputEvent in;
                    in.kind = event.type == SDL_FINGERDOWN ? InputEvent::Kind::FingerDown
                              : event.type == SDL_FINGERUP ? InputEvent::Kind::FingerUp
                                                           : InputEvent::Kind::FingerMove;
                    in.finger = static_cast<std::int64_t>(event.tfinger.fingerId);
                    in.x = event.tfinger.x;
                    in.y = event.tfinger.y;
                    input.Push(in);
                    break;
                }
                case SDL_MOUSEBUTTONDOWN:
                case SDL_MOUSEBUTTONUP:
                    if (event.button.which == SDL_TOUCH_MOUSEID ||
                        event.button.button != SDL_BUTTON_LEFT)
                        break;
                    PushMouse(input,
                              event.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Kind::FingerDown
                                                                : InputEvent::Kind::FingerUp,
                              event.button.x, event.button.y);
                    break;
                case SDL_MOUSEMOTION:
                    if (event.motion.which == SDL_TOUCH_MOUSEID ||
                        !(event.motion.state & SDL_BUTTON_LMASK))
                        break;
                    PushMouse(input, InputEvent::Kind::FingerMove, event.motion.x, event.motion.y);
                    break;
                case SDL_KEYDOWN:
                case SDL_KEYUP: {
                    if (event.key.repeat) break;
                    InputEvent in;
                    in.kind = event.type == SDL_KEYDOWN ? InputEvent::Kind::KeyDown
                                                        : InputEvent::Kind::KeyUp;
                    in.name = SDL_GetKeyName(event.key.keysym.sym);
                    input.Push(in);
                    if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11)
                        ToggleFullscreen();
                    break;
                }
                default:
                    break;
            }
        }
        // Judged once all events are in: a window that opening hides and shows again, or focus
        // lost together with minimising, is one answer.
        if (wasAttending && !attending_) input.ReportFocusLost();
        return open;
    }

    void ToggleFullscreen() override {
        if (!window_) return;
        const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
        SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
        // A game started fullscreen has no window size of its own to come back to.
        if (full) FitFrame(window_, windowed, false);
        UpdateView();
    }

    /// Where the window goes when it is not fullscreen.
    Placing windowed;

    void WaitForPictures(bool wait) { waitForPictures_ = wait; }
    int viewWidth() const override { return view_.w; }
    int viewHeight() const override { return view_.h; }
    bool pacesFrames() const override { return vsync_; }

  private:
    void PushMouse(Input& input, InputEvent::Kind kind, int x, int y) {
        int w = 1, h = 1;
        SDL_GetWindowSize(window_, &w, &h);
        InputEvent in;
        in.kind = kind;
        in.finger = -1;
        in.x = static_cast<float>(x) / static_cast<float>(std::max(w, 1));
        in.y = static_cast<float>(y) / static_cast<float>(std::max(h, 1));
        input.Push(in);
    }

    // The centred 16:9 rectangle of the output; the bars around it stay black.
    void UpdateView() {
        int w = kOffscreenWidth, h = kOffscreenHeight;
        SDL_GetRendererOutputSize(renderer_, &w, &h);
        w = std::max(w, 1);
        h = std::max(h, 1);
        int vw = w, vh = static_cast<int>(std::lround(static_cast<float>(w) / kDesignAspect));
        if (vh > h) {
            vh = h;
            vw = static_cast<int>(std::lround(static_cast<float>(h) * kDesignAspect));
        }
        view_ = {(w - vw) / 2, (h - vh) / 2, vw, vh};
        if (window_) {
            int ww = 1, wh = 1;
            SDL_GetWindowSize(window_, &ww, &wh);
            UISystem::SetWindowAspect(static_cast<float>(ww) / static_cast<float>(std::max(wh, 1)));
        }
    }

    SDL_Texture* TextureOf(const Picture& picture) {
        if (picture.texture) return reinterpret_cast<SDL_Texture*>(picture.texture);
        if (!waitForPictures_ && !picture.ready()) return nullptr;
        const Bitmap& image = picture.image();
        if (image.width <= 0 || image.height <= 0) return nullptr;
        SDL_Texture* texture = SDL_CreateTexture(
            renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, image.width, image.height);
        if (!texture) return nullptr;
        SDL_UpdateTexture(texture, nullptr, image.pixels.data(), image.width * 4);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        picture.texture = reinterpret_cast<std::uintptr_t>(texture);
        textured_.push_back(&picture);
        // The texture is the copy that draws; a second one in memory would only take room.
        picture.ReleasePixels();
        return texture;
    }

    // A soft round dot for particles that have no picture.
    SDL_Texture* Dot() {
        if (dot_) return dot_;
        std::vector<Uint8> pixels(kDotSize * kDotSize * 4, 255);
        for (int y = 0; y < kDotSize; ++y) {
            for (int x = 0; x < kDotSize; ++x) {
                const float dx = (static_cast<float>(x) + 0.5f) / kDotSize * 2 - 1;
                const float dy = (static_cast<float>(y) + 0.5f) / kDotSize * 2 - 1;
                const float d = std::sqrt(dx * dx + dy * dy);
                const float a = std::clamp(1 - d, 0.0f, 1.0f);
                pixels[static_cast<std::size_t>((y * kDotSize + x) * 4 + 3)] =
                    static_cast<Uint8>(std::lround(a * a * (3 - 2 * a) * 255));
            }
        }
        dot_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                 kDotSize, kDotSize);
        if (!dot_) return nullptr;
        SDL_UpdateTexture(dot_, nullptr, pixels.data(), kDotSize * 4);
        SDL_SetTextureBlendMode(dot_, SDL_BLENDMODE_BLEND);
        return dot_;
    }

    void DrawFrame(World& world, const Fonts& fonts) {
        if (window_) UpdateView();
        Camera* camera = world.FindFirst<Camera>();
        const SDL_Color background = ToSdl(camera ? camera->backgroundColor : Color{0, 0, 0, 1});
        ClearView(background);

        if (camera) DrawWorld(world, *camera);
        DrawInterface(world, fonts);
        // SDL maps finger positions into the renderer's viewport as it queues them; with the
        // whole window as viewport they stay window fractions, and the letterbox is undone
        // only once, by the user interface.
        SDL_RenderSetViewport(renderer_, nullptr);
    }

    // Every pixel is written once: the view in the background colour, the bars (if the window
    // is not 16:9) in black, all without blending, which would cost a blend per pixel.
    void ClearView(SDL_Color background) {
        SDL_RenderSetViewport(renderer_, nullptr);
        int width = 0, height = 0;
        SDL_GetRendererOutputSize(renderer_, &width, &height);
        const bool letterboxed =
            view_.x != 0 || view_.y != 0 || view_.w != width || view_.h != height;
        SDL_SetRenderDrawColor(renderer_, letterboxed ? 0 : background.r,
                               letterboxed ? 0 : background.g, letterboxed ? 0 : background.b, 255);
        if (letterboxed) {
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
            const SDL_Rect bars[] = {
                {0, 0, view_.x, height},
                {view_.x + view_.w, 0, width - view_.x - view_.w, height},
                {view_.x, 0, view_.w, view_.y},
                {view_.x, view_.y + view_.h, view_.w, height - view_.y - view_.h}};
            for (const SDL_Rect& bar : bars)
                if (bar.w > 0 && bar.h > 0) SDL_RenderFillRect(renderer_, &bar);
            SDL_SetRenderDrawColor(renderer_, background.r, background.g, background.b, 255);
            SDL_RenderFillRect(renderer_, &view_);
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        } else {
            SDL_RenderClear(renderer_);
        }
        SDL_RenderSetViewport(renderer_, &view_);
    }

    // ------------------------------------------------------------ world

    struct Drawable {
        int order;
        const Component* component;
    };

    void DrawWorld(const World& world, const Camera& camera) {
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
                    if (!p->particles().empty())
                        drawables_.push_back({p->settings.sortingOrder, p});
                }
            }
        }
        std::stable_sort(drawables_.begin(), drawables_.end(),
                         [](const Drawable& a, const Drawable& b) { return a.order < b.order; });

        const WorldToView map{camera.gameObject().position().xy(), camera.halfExtents(),
                              static_cast<float>(view_.w), static_cast<float>(view_.h)};
        for (const Drawable& d : drawables_) {
            if (const auto* s = ComponentCast<SpriteRenderer>(d.component)) {
                DrawSprite(*s, map);
            } else if (const auto* l = ComponentCast<LineRenderer>(d.component)) {
                DrawLine(*l, map);
            } else if (const auto* p = ComponentCast<ParticleSystem>(d.component)) {
                DrawParticles(*p, map);
            }
        }
    }

    void DrawSprite(const SpriteRenderer& sprite, const WorldToView& map) {
        SDL_Texture* texture = TextureOf(*sprite.picture);
        if (!texture) return;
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
        if (at.width <= 0 || at.height <= 0) return;
        const SDL_Color color = ToSdl(sprite.color);
        const Picture::Shape image = sprite.picture->shape();
        const bool sliced = image.sliceBorder > 0 && sprite.drawSize;
        // Triangles turn a picture much faster than SDL's software rotation does.
        if (sliced || at.angle != 0) {
            const float border = sliced ? static_cast<float>(image.sliceBorder) : 0;
            const float drawn = border / std::max(image.pixelsPerUnit, 1e-3f) * ppu *
                                std::min(std::fabs(scale.x), std::fabs(scale.y));
            quads_.Clear();
            AddNineSlice(quads_, at, image.width, image.height, border, drawn, color);
            quads_.Draw(renderer_, texture);
            return;
        }
        SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
        SDL_SetTextureAlphaMod(texture, color.a);
        const SDL_FRect dst{at.centre.x - at.width / 2, at.centre.y - at.height / 2, at.width,
                            at.height};
        const int flip = (at.flipX ? SDL_FLIP_HORIZONTAL : 0) | (at.flipY ? SDL_FLIP_VERTICAL : 0);
        // SDL turns clockwise in degrees; the world turns counter-clockwise in radians.
        SDL_RenderCopyExF(renderer_, texture, nullptr, &dst, -at.angle / kDegToRad, nullptr,
                          static_cast<SDL_RendererFlip>(flip));
    }

    void DrawLine(const LineRenderer& line, const WorldToView& map) {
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
        SDL_RenderGeometry(renderer_, nullptr, vertices.data(), static_cast<int>(vertices.size()),
                           indices.data(), static_cast<int>(indices.size()));
    }

    void DrawParticles(const ParticleSystem& system, const WorldToView& map) {
        const ParticleTemplate& s = system.settings;
        SDL_Texture* texture = s.picture ? TextureOf(*s.picture) : Dot();
        if (!texture) return;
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
        quads_.Draw(renderer_, texture);
    }

    // ------------------------------------------------------------ user interface

    void DrawInterface(const World& world, const Fonts& fonts) {
        const float sx = static_cast<float>(view_.w) / Canvas::kReferenceSize.x;
        const float sy = static_cast<float>(view_.h) / Canvas::kReferenceSize.y;
        const auto toView = [&](const Rect& r) {
            return SDL_FRect{r.x * sx, static_cast<float>(view_.h) - (r.y + r.height) * sy,
                             r.width * sx, r.height * sy};
        };
        for (auto& [text, label] : labels_)
            label.used = false;
        for (GameObject* object : UISystem::DrawOrder(world)) {
            const auto* rt = object->GetComponent<RectTransform>();
            const Rect drawn = rt->drawnRect();
            if (drawn.width <= 0 || drawn.height <= 0) continue;
            if (const auto* image = object->GetComponent<Image>(); image && image->enabled()) {
                Color color = image->color;
                if (const auto* button = object->GetComponent<Button>(); button && button->held())
                    color = Multiply(color, button->pressedTint);
                DrawImage(*image, toView(drawn), ToSdl(color), sy);
            }
            if (auto* text = object->GetComponent<Text>(); text && text->enabled()) {
                const Rect laid = rt->rect();
                const float scale = laid.height > 0 ? drawn.height / laid.height : 1;
                DrawText(fonts, *text, toView(drawn), sy * scale);
            }
        }
        // Labels not drawn this frame may be gone; their textures go with them.
        for (auto it = labels_.begin(); it != labels_.end();) {
            if (it->second.used) {
                ++it;
            } else {
                it->second.Release();
                it = labels_.erase(it);
            }
        }
    }

    void DrawImage(const Image& image, SDL_FRect dst, SDL_Color color, float viewScale) {
        if (!image.picture) {
            SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
            SDL_RenderFillRectF(renderer_, &dst);
            return;
        }
        SDL_Texture* texture = TextureOf(*image.picture);
        if (!texture) return;
        const Picture::Shape bitmap = image.picture->shape();
        if (image.preserveAspect) {
            const float aspect =
                static_cast<float>(bitmap.width) / static_cast<float>(bitmap.height);
            const float w = std::min(dst.w, dst.h * aspect), h = w / aspect;
            dst = {dst.x + (dst.w - w) / 2, dst.y + (dst.h - h) / 2, w, h};
        }
        if (bitmap.sliceBorder > 0) {
            const float border = static_cast<float>(bitmap.sliceBorder);
            const Placement at{{dst.x + dst.w / 2, dst.y + dst.h / 2}, dst.w, dst.h};
            quads_.Clear();
            AddNineSlice(quads_, at, bitmap.width, bitmap.height, border, border * viewScale,
                         color);
            quads_.Draw(renderer_, texture);
            return;
        }
        SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
        SDL_SetTextureAlphaMod(texture, color.a);
        SDL_RenderCopyF(renderer_, texture, nullptr, &dst);
    }

    void DrawText(const Fonts& fonts, Text& text, SDL_FRect box, float pixelsPerUnit) {
        text.ForceLayout();
        const int pixelSize = static_cast<int>(std::lround(text.fontSize * pixelsPerUnit));
        if (pixelSize <= 0 || text.lines().empty() || !fonts.available()) return;
        LabelTextures& label = labels_[&text];
        label.used = true;
        if (label.lines != text.lines() || label.pixelSize != pixelSize ||
            label.bold != text.bold) {
            label.Release();
            label.lines = text.lines();
            label.pixelSize = pixelSize;
            label.bold = text.bold;
            Render(fonts, label);
        }
        const SDL_Color color = ToSdl(text.color);
        const float lineHeight = fonts.LineHeight(text.fontSize) * pixelsPerUnit;
        const float height = lineHeight * static_cast<float>(label.rendered.size());
        const int align = static_cast<int>(text.alignment);
        const int column = align % 3, row = align / 3;
        float y = row == 0   ? box.y
                  : row == 1 ? box.y + (box.h - height) / 2
                             : box.y + box.h - height;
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
                SDL_RenderCopyF(renderer_, line.texture, nullptr, &dst);
            }
            y += lineHeight;
        }
    }

    void Render(const Fonts& fonts, LabelTextures& label) {
        for (const auto& line : label.lines) {
            LabelTextures::Line out;
            // Looked up for each line: the font stays valid only until the next lookup.
            auto* font = static_cast<TTF_Font*>(fonts.Font(label.pixelSize, label.bold));
            if (font && !line.empty()) {
                SDL_Surface* surface =
                    TTF_RenderUTF8_Blended(font, line.c_str(), {255, 255, 255, 255});
                if (surface) {
                    out.texture = SDL_CreateTextureFromSurface(renderer_, surface);
                    out.width = surface->w;
                    out.height = surface->h;
                    SDL_FreeSurface(surface);
                    if (out.texture) SDL_SetTextureBlendMode(out.texture, SDL_BLENDMODE_BLEND);
                }
            }
            label.rendered.push_back(out);
        }
    }

    SDL_Window* window_;
    SDL_Renderer* renderer_;
    SDL_Surface* surface_;  // the offscreen frame, or nullptr with a window
    bool vsync_;
    // Whether the player can see the window and it has focus, as of the last events.
    bool attending_ = true;
    SDL_Rect view_{0, 0, kOffscreenWidth, kOffscreenHeight};
    World* lastWorld_ = nullptr;
    const Fonts* lastFonts_ = nullptr;
    bool waitForPictures_ = true;
    std::vector<const Picture*> textured_;
    SDL_Texture* dot_ = nullptr;
    std::unordered_map<const Text*, LabelTextures> labels_;
    std::vector<Drawable> drawables_;
    Quads quads_;
};

std::unique_ptr<VideoBackend> MakeOffscreen() {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kOffscreenWidth, kOffscreenHeight, 32,
                                                          SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        std::cerr << "halves: cannot make an offscreen frame: " << SDL_GetError() << "\n";
        return nullptr;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        std::cerr << "halves: cannot draw offscreen: " << SDL_GetError() << "\n";
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return std::make_unique<SdlVideo>(nullptr, renderer, surface, false);
}

void CannotOpen() {
    std::cerr << "halves: cannot open a window: " << SDL_GetError() << "; try --headless\n";
}

std::unique_ptr<VideoBackend> MakeWindow(const VideoOptions& options) {
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        CannotOpen();
        return nullptr;
    }
    // With no display SDL falls back to an invisible window; only a user who asks for one gets it.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if ((driver == "offscreen" || driver == "dummy") && !SDL_getenv("SDL_VIDEODRIVER")) {
        SDL_SetError("there is no display");
        CannotOpen();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    const Placing placing = PlaceOnDisplay(options);
    SDL_Rect at{placing.usable.x + (placing.usable.w - placing.size.width) / 2,
                placing.usable.y + (placing.usable.h - placing.size.height) / 2, placing.size.width,
                placing.size.height};
    // Hidden until it has its final size and place. Fullscreen opens at the display's own size
    // (where no window manager would resize it, that is the size it keeps).
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN;
#ifdef __EMSCRIPTEN__
    // The page sizes the canvas; one canvas pixel per screen pixel keeps phones sharp.
    flags |= SDL_WINDOW_ALLOW_HIGHDPI;
#endif
    SDL_Rect display;
    if (options.fullscreen && SDL_GetDisplayBounds(0, &display) == 0) {
        at = display;
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    SDL_Window* window = SDL_CreateWindow("Halves", at.x, at.y, at.w, at.h, flags);
    if (!window) {
        CannotOpen();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    if (!(flags & SDL_WINDOW_FULLSCREEN_DESKTOP))
        FitFrame(window, placing, options.width > 0 && options.height > 0);
    SDL_ShowWindow(window);
    bool vsync = true;
    SDL_Renderer* renderer =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) {
        vsync = false;
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer) {
        CannotOpen();
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) == 0)
        vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    auto video = std::make_unique<SdlVideo>(window, renderer, nullptr, vsync);
    video->windowed = placing;
    video->WaitForPictures(options.waitForPictures);
    return video;
}

}  // namespace

PixelSize LargestDesignSize(PixelSize available) {
    const int width = std::max(available.width, 0), height = std::max(available.height, 0);
    // Whole pixels that fit: 16:9 rounded down, never up past the edge.
    const int byHeight = static_cast<int>(static_cast<long long>(height) * 16 / 9);
    const int w = std::min(width, byHeight);
    return {w, static_cast<int>(static_cast<long long>(w) * 9 / 16)};
}

std::unique_ptr<VideoBackend> MakeSdlVideo(const VideoOptions& options) {
    return options.window ? MakeWindow(options) : MakeOffscreen();
}

bool ReadPng(const std::string& path, Bitmap& out) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return false;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return false;
    out = MakeBitmap(rgba->w, rgba->h);
    const auto* source = static_cast<const std::uint8_t*>(rgba->pixels);
    for (int y = 0; y < rgba->h; ++y)
        std::copy_n(source + y * rgba->pitch, rgba->w * 4,
                    out.pixels.begin() + static_cast<std::ptrdiff_t>(y) * rgba->w * 4);
    SDL_FreeSurface(rgba);
    return true;
}

}  // namespace engine
