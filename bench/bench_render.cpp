// One drawn frame of a busy scene (n sprites, 40 labels, 10 particle effects spraying, 2
// lines) at 1920 x 1080 offscreen, against a bare loop that draws the same quads straight
// through SDL's software renderer, the renderer the engine draws through offscreen: the floor
// the engine's own work sits on. The particles move between timed frames (the world steps
// outside the timing), and both sides draw the particles alive at that moment, each at its size
// and colour of the moment; both draw each label as the engine lays it out, line by line.
//
//   bench_render [sprite counts...]     default 300 1000 3000 10000
#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "art/Pictures.h"
#include "bench/GameBench.h"
#include "bench/GrowthTable.h"
#include "engine/draw/Camera.h"
#include "engine/draw/Particles.h"
#include "engine/draw/Sprite.h"
#include "engine/run/Engine.h"
#include "engine/ui/UI.h"

namespace {

using engine::Color;
using engine::Vec2;

constexpr int kLabels = 40, kEffects = 10, kLines = 2;
// The bare loop places everything with this scale around the screen centre (960, 540), so world x
// = 2 lands at pixel 1176. If the camera's view or the 1920 x 1080 surface changes, this must
// change with it, or the two sides draw different sizes.
constexpr float kPixelsPerUnit = 108;  // 1080 pixels over 10 world units
const char* const kPictures[] = {"ball", "circle", "fruit_apple", "fruit_pear", "paddle", "glow"};

// Both sides of the comparison build their own copy from the same count and settings. The vectors
// borrow components that live in the engine's world, and the engine is declared first, so it is
// destroyed after them.
struct BusyScene {
    engine::Engine engine{bench::QuietConfig(7)};
    std::vector<engine::SpriteRenderer*> sprites;
    std::vector<engine::Text*> labels;
    std::vector<engine::ParticleSystem*> effects;
    std::vector<engine::LineRenderer*> lines;

    explicit BusyScene(int spriteCount) {
        // The lambda copies the pointer to the name, which points at a string literal, so it stays
        // valid after the loop has moved on.
        for (const char* name : kPictures)
            engine.pictures.Add(name, [name] { return art::MakePicture(name); });
        auto& world = engine.world;
        auto& camera = world.CreateObject("Main Camera");
        camera.localPosition = {0, 0, -10};
        camera.AddComponent<engine::Camera>();
        // A grid over the whole view, however many there are.
        const int columns = std::max(20, static_cast<int>(std::ceil(std::sqrt(spriteCount * 1.8))));
        // Rounded up, so that a part-filled last row still counts. 300 sprites give sqrt(540) =
        // 23.2, so 24 columns and 323 / 24 = 13 rows; 10000 give 135 columns and 75 rows. The
        // minimum of 20 columns decides only for small counts.
        const int rows = (spriteCount + columns - 1) / columns;
        for (int i = 0; i < spriteCount; ++i) {
            auto& object = world.CreateObject("Sprite");
            // Positions start at the lower left and step by a full cell, so the last column stops
            // one cell short of +8: with 24 columns, at 7.33.
            object.localPosition = {
                -8.0f + static_cast<float>(i % columns) * 16.0f / static_cast<float>(columns),
                -4.5f + static_cast<float>(i / columns) * 9.0f / static_cast<float>(rows), 0};
            object.localScale = {0.3f, 0.3f, 1};
            // 7 and 360 share no factor, so only every 360th sprite comes back to angle 0 and
            // nearly all of them are drawn turned.
            object.SetLocalEulerAngles(0, 0, static_cast<float>(i * 7 % 360));
            auto& sprite = object.AddComponent<engine::SpriteRenderer>();
            // Pictures go round in turn, so neighbours in creation order use different textures.
            sprite.picture = engine.pictures.Get(kPictures[i % std::size(kPictures)]);
            // The bare loop's alpha of 230 is this 0.9 of 255, rounded; change both together.
            sprite.color = {1, 1, 1, 0.9f};
            sprites.push_back(&sprite);
        }
        auto& canvas = world.CreateObject("Canvas");
        canvas.AddComponent<engine::Canvas>();
        for (int i = 0; i < kLabels; ++i) {
            auto& object = world.CreateObject("Label", &canvas);
            // Eight labels a row, 230 apart, in five rows 200 apart: label 39 is in column 7 of
            // row 4, at (1650, 840).
            object.AddComponent<engine::RectTransform>().At(
                {0, 0},
                {40 + static_cast<float>(i % 8) * 230, 40 + static_cast<float>(i / 8) * 200},
                {220, 80});
            auto& text = object.AddComponent<engine::Text>();
            // The number differs from label to label (0, 13, up to 507), so no two labels can
            // share one rendered text.
            text.text = "Score " + std::to_string(i * 13);
            text.fontSize = 40;
            labels.push_back(&text);
        }
        for (int i = 0; i < kEffects; ++i) {
            auto& object = world.CreateObject("Effect");
            // The ten effects stand 1.5 units apart from x = -7 to x = 6.5.
            object.localPosition = {-7 + static_cast<float>(i) * 1.5f, 0, 0};
            auto& effect = object.AddComponent<engine::ParticleSystem>();
            effect.settings.count = 30;
            effect.settings.burst = false;
            effect.settings.loop = true;
            effect.settings.duration = 0.6f;
            effect.settings.spreadDegrees = 180;
            // Set after the component has woken, so it is started by hand.
            effect.Play();
            effects.push_back(&effect);
        }
        for (int i = 0; i < kLines; ++i) {
            auto& line = world.CreateObject("Line").AddComponent<engine::LineRenderer>();
            // 41 points make 40 segments of 0.4 units each, a sine curve about y = -1 for the
            // first line and y = 1 for the second.
            for (int k = 0; k <= 40; ++k) {
                const float x = -8 + 16.0f * static_cast<float>(k) / 40;
                line.points.push_back({x, static_cast<float>(i) * 2 - 1 + std::sin(x)});
            }
            line.width = 0.12f;
            line.startColor = {0.2f, 0.5f, 1, 1};
            line.endColor = {1, 0.3f, 0.3f, 1};
            lines.push_back(&line);
        }
        // The video is set before the frames below, because it is drawing that brings the textures
        // into being. Those 60 frames are one second of play, longer than an effect's 0.6 second
        // duration.
        engine::VideoOptions offscreen;
        offscreen.window = false;
        engine.video = engine::MakeSdlVideo(offscreen);
        // Particles fill up and every texture exists before timing starts.
        for (int i = 0; i < 60; ++i)
            engine.Frame(1.0f / 60);
    }

    /// Moves the world (and its particles) on one frame without drawing it.
    void Step() { engine.world.Frame(1.0f / 60); }

    // Adds up the particles alive now, so the answer changes with each step of the world.
    std::size_t particleCount() const {
        std::size_t n = 0;
        for (const auto* effect : effects)
            n += effect->particles().size();
        return n;
    }
};

// Times the drawing call alone. The timer is stopped while the world steps, and the particle total
// is gathered there too, so neither counts in the figure.
void EngineDraw(benchmark::State& state) {
    BusyScene scene(static_cast<int>(state.range(0)));
    double particles = 0;
    for (auto _ : state) {
        state.PauseTiming();
        scene.Step();
        particles += static_cast<double>(scene.particleCount());
        state.ResumeTiming();
        scene.engine.video->Draw(scene.engine.world, scene.engine.fonts);
    }
    state.counters["count"] = static_cast<double>(state.range(0));
    // The sum over all iterations is divided by their number, giving the mean of particles alive
    // per drawn frame.
    state.counters["particles"] = benchmark::Counter(particles, benchmark::Counter::kAvgIterations);
}

// Here the world's step is inside the timing. The particle counter is the number alive at the end
// of the run, not a mean, since counting in the loop would be timed as well.
void EngineFrame(benchmark::State& state) {
    BusyScene scene(static_cast<int>(state.range(0)));
    for (auto _ : state)
        scene.engine.Frame(1.0f / 60);
    state.counters["count"] = static_cast<double>(state.range(0));
    state.counters["particles"] = static_cast<double>(scene.particleCount());
}

/// The same quads, straight into SDL's software renderer: one texture each picture, each
/// label rendered once, the particles alive at each frame.
class BareSoftwareRendererLoop {
  public:
    // Sprites, labels and lines stay still in this scene, so their textures, boxes and vertices
    // are worked out once here, outside the timing. Only the particles are rebuilt by Draw.
    explicit BareSoftwareRendererLoop(BusyScene& scene) : scene_(scene) {
        // The renderer draws into this surface's memory, so the surface has to outlive it.
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, 1920, 1080, 32, SDL_PIXELFORMAT_RGBA32);
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        for (const auto* sprite : scene.sprites) {
            const engine::GameObject& object = sprite->gameObject();
            const Vec2 size = sprite->worldSize() * kPixelsPerUnit;
            const Vec2 at = object.position().xy() * kPixelsPerUnit;
            // World y points up and SDL's points down, so y is subtracted from 540, and half the
            // size is taken off to get from centre to top left corner. A sprite at (-8, -4.5) has
            // its centre at (96, 1026). The angle changes sign for the same reason.
            quads_.push_back({Texture(*sprite->picture),
                              {960 + at.x - size.x / 2, 540 - at.y - size.y / 2, size.x, size.y},
                              -object.rotation().Angle2D() / engine::kDegToRad});
        }
        // Each label as the engine lays it out (two lines here), a texture a line, the lines
        // centred in the label's box.
        auto* font = static_cast<TTF_Font*>(scene.engine.fonts.Font(40, true));
        const float lineHeight = scene.engine.fonts.LineHeight(40);
        for (auto* label : scene.labels) {
            // With no font the labels are left out and the rest is still drawn.
            if (!font) break;
            // Layout has to run before lines() and the drawn box are read below.
            label->ForceLayout();
            const engine::Rect r = label->GetComponent<engine::RectTransform>()->drawnRect();
            // The box is measured from the bottom of the screen, so its top edge is 1080 - y -
            // height. Half the spare height is then added. For a box at y = 40 and 80 high, two
            // lines of 50 would start at 960 - 10 = 950, overhanging equally above and below.
            float y = 1080 - r.y - r.height +
                      (r.height - lineHeight * static_cast<float>(label->lines().size())) / 2;
            for (const std::string& line : label->lines()) {
                // The text colour is rendered into the pixels, so drawing needs no tint for it.
                SDL_Surface* text = TTF_RenderUTF8_Blended(font, line.c_str(), {35, 31, 32, 255});
                SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, text);
                owned_.push_back(texture);
                const float w = static_cast<float>(text->w), h = static_cast<float>(text->h);
                quads_.push_back(
                    {texture, {r.x + (r.width - w) / 2, y + (lineHeight - h) / 2, w, h}, 0});
                SDL_FreeSurface(text);
                y += lineHeight;
            }
        }
        // Goes through the same cache as the sprites, so a glow already uploaded for them is used
        // again.
        dot_ = Texture(*scene.engine.pictures.Get("glow"));
        for (const auto* line : scene.lines) {
            for (std::size_t k = 0; k < line->points.size(); ++k) {
                const Vec2 p = line->points[k] * kPixelsPerUnit;
                // Each point gives two vertices, 6 pixels above and 6 below it, for a band 12
                // pixels high.
                lineVertices_.push_back({{960 + p.x, 540 - p.y - 6}, {255, 255, 255, 255}, {}});
                lineVertices_.push_back({{960 + p.x, 540 - p.y + 6}, {255, 255, 255, 255}, {}});
            }
        }
        for (int k = 0; k + 3 < static_cast<int>(lineVertices_.size()); k += 2)
            for (int i : {k, k + 1, k + 2, k + 1, k + 3, k + 2})
                lineIndices_.push_back(i);
    }
    // Textures belong to the renderer and must go before it; the surface it draws into goes last.
    // owned_ holds each texture once, even when many quads share it, so none is destroyed twice.
    ~BareSoftwareRendererLoop() {
        for (SDL_Texture* t : owned_)
            SDL_DestroyTexture(t);
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
    }
    // A copy would hold the same raw SDL handles and destroy them a second time.
    BareSoftwareRendererLoop(const BareSoftwareRendererLoop&) = delete;
    BareSoftwareRendererLoop& operator=(const BareSoftwareRendererLoop&) = delete;

    // Draws the scene as it stands, so the caller steps the world first. The order is background,
    // sprites, labels, particles, lines, each over the one before.
    void Draw() {
        // Each particle alive now, at its size and colour of the moment, all in one batch.
        particleVertices_.clear();
        // Indices point into the vertex list, so both are emptied together. Clearing keeps their
        // memory, which spares later frames most allocations.
        particleIndices_.clear();
        for (const auto* effect : scene_.effects) {
            const engine::ParticleTemplate& s = effect->settings;
            for (const auto& p : effect->particles()) {
                // The share of its life a particle has used: age 0.15 of 0.6 gives 0.25. A
                // lifetime of zero counts as finished, which avoids dividing by zero.
                const float t = p.lifetime > 0 ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1;
                // Half the side in pixels, as the corners are set out from the centre. A size
                // going from 0.4 to 0 is 0.3 at t = 0.25, so h is 16.2.
                const float h = (s.startSize + (s.endSize - s.startSize) * t) * kPixelsPerUnit / 2;
                const engine::Color c = s.startColor + (s.endColor - s.startColor) * t;
                // Clamped before the cast, because a blended colour outside 0 to 1 would not fit a
                // byte. 0.5 becomes 127.5 and rounds to 128.
                const auto byte = [](float v) {
                    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
                };
                const SDL_Color color{byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
                const float x = 960 + p.position.x * kPixelsPerUnit;
                const float y = 540 - p.position.y * kPixelsPerUnit;
                // Where this particle's four corners begin in the shared list: the third particle
                // starts at 8 and uses 8, 9, 10 and 8, 10, 11.
                const int first = static_cast<int>(particleVertices_.size());
                particleVertices_.push_back({{x - h, y - h}, color, {0, 0}});
                particleVertices_.push_back({{x + h, y - h}, color, {1, 0}});
                particleVertices_.push_back({{x + h, y + h}, color, {1, 1}});
                particleVertices_.push_back({{x - h, y + h}, color, {0, 1}});
                for (int i : {0, 1, 2, 0, 2, 3})
                    particleIndices_.push_back(first + i);
            }
        }
        SDL_SetRenderDrawColor(renderer_, 22, 27, 46, 255);
        SDL_RenderClear(renderer_);
        for (const Quad& q : quads_) {
            // Label lines are stored with exactly 0 degrees, so they come this way, as a plain
            // copy is enough for a box that isn't turned.
            if (q.degrees == 0) {
                SDL_SetTextureColorMod(q.texture, 255, 255, 255);
                SDL_SetTextureAlphaMod(q.texture, 230);
                SDL_RenderCopyF(renderer_, q.texture, nullptr, &q.dst);
                continue;
            }
            // Turned quads as two triangles, SDL's fastest way to turn a picture in software.
            const float c = static_cast<float>(std::cos(q.degrees * engine::kDegToRad));
            const float s = static_cast<float>(std::sin(q.degrees * engine::kDegToRad));
            // The picture turns about its own centre, so corners are taken relative to it,
            // rotated, then moved back. With y pointing down, a positive angle turns clockwise: at
            // 90 degrees the top left corner moves to the top right.
            const float cx = q.dst.x + q.dst.w / 2, cy = q.dst.y + q.dst.h / 2;
            const float hw = q.dst.w / 2, hh = q.dst.h / 2;
            const float corner[4][2] = {{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}};
            // In the same order as the corners above, so that each corner keeps its own part of
            // the picture. The tint is given in the vertices because SDL's geometry call ignores
            // the texture's colour and alpha settings.
            const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
            SDL_Vertex v[4];
            for (int i = 0; i < 4; ++i)
                v[i] = {{cx + c * corner[i][0] - s * corner[i][1],
                         cy + s * corner[i][0] + c * corner[i][1]},
                        {255, 255, 255, 230},
                        {uv[i][0], uv[i][1]}};
            const int indices[6] = {0, 1, 2, 0, 2, 3};
            SDL_RenderGeometry(renderer_, q.texture, v, 4, indices, 6);
        }
        // All particles share one texture, so a single call draws them however many there are.
        SDL_RenderGeometry(renderer_, dot_, particleVertices_.data(),
                           static_cast<int>(particleVertices_.size()), particleIndices_.data(),
                           static_cast<int>(particleIndices_.size()));
        // With no texture, the vertex colours alone fill the triangles.
        SDL_RenderGeometry(renderer_, nullptr, lineVertices_.data(),
                           static_cast<int>(lineVertices_.size()), lineIndices_.data(),
                           static_cast<int>(lineIndices_.size()));
    }
    // Four vertices make one particle. The particle part is that of the last Draw, and the lines
    // are not counted.
    std::size_t quads() const { return quads_.size() + particleVertices_.size() / 4; }

  private:
    // dst is the box before turning, in screen pixels from the top left; degrees are clockwise on
    // screen.
    struct Quad {
        SDL_Texture* texture;
        SDL_FRect dst;
        double degrees;
    };
    // Gives one texture per picture, uploading it at first use. Pictures are told apart by
    // address, so they must stay in place while this object lives. A linear search will do for the
    // handful used here.
    SDL_Texture* Texture(const engine::Picture& picture) {
        for (auto& [p, t] : pictures_)
            if (p == &picture) return t;
        const engine::Bitmap& b = picture.image();
        SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32,
                                           SDL_TEXTUREACCESS_STATIC, b.width, b.height);
        // The last argument is the length of a row in bytes, four to a pixel.
        SDL_UpdateTexture(t, nullptr, b.pixels.data(), b.width * 4);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        pictures_.emplace_back(&picture, t);
        owned_.push_back(t);
        return t;
    }
    // Read afresh in every Draw for its particles, so the scene must outlive this object.
    BusyScene& scene_;
    SDL_Texture* dot_ = nullptr;
    SDL_Surface* surface_;
    SDL_Renderer* renderer_;
    std::vector<std::pair<const engine::Picture*, SDL_Texture*>> pictures_;
    std::vector<SDL_Texture*> owned_;
    std::vector<Quad> quads_;
    std::vector<SDL_Vertex> lineVertices_;
    std::vector<SDL_Vertex> particleVertices_;
    std::vector<int> particleIndices_;
    std::vector<int> lineIndices_;
};

void BareSoftwareRendererDraw(benchmark::State& state) {
    BusyScene scene(static_cast<int>(state.range(0)));
    // Built after the scene, and so destroyed before it. By now the scene has run its warm-up
    // frames, and the uploads done here fall outside the timing.
    BareSoftwareRendererLoop bare(scene);
    double particles = 0;
    for (auto _ : state) {
        state.PauseTiming();
        scene.Step();
        particles += static_cast<double>(scene.particleCount());
        state.ResumeTiming();
        bare.Draw();
    }
    state.counters["count"] = static_cast<double>(state.range(0));
    state.counters["particles"] = benchmark::Counter(particles, benchmark::Counter::kAvgIterations);
    // Taken from the last frame drawn, while the particles counter above is a mean, so the two
    // need not agree exactly.
    state.counters["quads"] = static_cast<double>(bare.quads());
}

}  // namespace

// Initialize takes the benchmark library's own flags out of argv first, which leaves the sprite
// counts for Counts to read.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    for (long n : bench::Counts(argc, argv, {300, 1000, 3000, 10000})) {
        // Registered while running, not with the BENCHMARK macro, because the counts are known
        // only once the command line has been read.
        benchmark::RegisterBenchmark("EngineDraw", EngineDraw)
            ->Arg(n)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BareSoftwareRendererDraw", BareSoftwareRendererDraw)
            ->Arg(n)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("EngineFrame", EngineFrame)
            ->Arg(n)
            ->Unit(benchmark::kMillisecond);
    }
    // Both rows are set against the same bare drawing. In the second the engine's figure also
    // holds the world's step, which the bare side leaves untimed, so that row is not like for
    // like.
    return bench::RunWithTable({
        {"EngineDraw", "BareSoftwareRendererDraw", "ms/frame", 1e3, false, 1.05, ""},
        {"EngineFrame", "BareSoftwareRendererDraw", "ms/frame, world step and draw", 1e3, false, 0,
         ""},
    });
}
