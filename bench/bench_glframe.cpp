// A frame of each real scene (the computer playing both sides, help panels off) in a 1920 x 1080
// window through SDL's GL renderer, against the floor scene at the same size: 300 sprites and 40
// labels drawn the shortest way through the same renderer (a texture each picture, each label
// rendered once, one copy call each), in a window of its own. Each figure is the median frame
// (p50) of one window's frames; the figures are medians of 5 windows, the scenes' and floors'
// windows taken in random turns, so that a shared machine's load weighs on both alike. Vsync is
// off on both sides. The CPU time of each frame over all threads (Mesa's llvmpipe draws on
// several) is the figure that a loaded machine disturbs least.
//
//   xvfb-run -a -s "-screen 0 1920x1080x24" bench_glframe [scene indices...]   default 0-6
//
// HALVES_BENCH_SHOTS=FOLDER saves every 30th frame of each scene there as
// s{scene}-{width}x{height}-f{frame}.png (the same frames every run, to compare what the player
// sees before and after a change to drawing); HALVES_BENCH_SIZE=WxH sets another window size.
#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "art/Pictures.h"
#include "bench/GameBench.h"
#include "bench/GrowthTable.h"
#include "engine/platform/sdl/SdlClock.h"
#include "engine/platform/sdl/SdlVideo.h"
#include "engine/run/CommandLine.h"
#include "engine/run/Engine.h"
#include "engine/run/Prewarm.h"
#include "scenes/Scenes.h"

namespace {

constexpr int kWarmUp = 120, kTimed = 240;
constexpr int kShotEvery = 30;
int windowWidth = 1920, windowHeight = 1080;
constexpr int kSprites = 300, kLabels = 40;
const char* const kPictures[] = {"ball", "circle", "fruit_apple", "fruit_pear", "paddle", "glow"};

using Clock = std::chrono::steady_clock;

double Median(std::vector<double> values) {
    std::nth_element(values.begin(), values.begin() + static_cast<long>(values.size() / 2),
                     values.end());
    return values[values.size() / 2];
}

void SceneFrame(benchmark::State& state) {
    const int scene = static_cast<int>(state.range(0));
    for (auto _ : state) {
        engine::Engine engine(bench::QuietConfig(11));
        engine.prefs.SetInt("helpMenus", 0);
        engine::Options options;
        options.autoplay = "both";
        scenes::RegisterAll(engine, options);
        engine.world.LoadScene(scene);
        engine::VideoOptions video;
        video.width = windowWidth;
        video.height = windowHeight;
        if (!engine.OpenDisplay(video)) {
            state.SkipWithError("no window (run under a display, e.g. xvfb-run)");
            return;
        }
        {
            // Every picture made before timing: this times drawing, not making.
            engine::Prewarmer pictures(engine.pictures, engine.audio.clips);
            pictures.Finish();
        }
        std::vector<double> frames, work;
        for (int i = 0; i < kWarmUp + kTimed; ++i) {
            const auto start = Clock::now();
            const std::clock_t cpu = std::clock();
            engine.Frame(1.0f / 60);
            const double took = std::chrono::duration<double>(Clock::now() - start).count();
            if (i >= kWarmUp) frames.push_back(took);
            if (i >= kWarmUp) work.push_back(static_cast<double>(std::clock() - cpu));
            const char* shots = std::getenv("HALVES_BENCH_SHOTS");
            if (shots && (i + 1) % kShotEvery == 0)
                engine.video->SaveScreenshot(std::string(shots) + "/s" + std::to_string(scene) +
                                             "-" + std::to_string(windowWidth) + "x" +
                                             std::to_string(windowHeight) + "-f" +
                                             std::to_string(i) + ".png");
        }
        state.SetIterationTime(Median(frames));
        state.counters["cpu_ms"] = Median(work) * 1e3 / CLOCKS_PER_SEC;
        state.counters["count"] = scene;
        state.counters["view_w"] = engine.video->viewWidth();
        state.counters["view_h"] = engine.video->viewHeight();
    }
}

// The floor: the fewest SDL calls that put 300 turned sprites and 40 labels on the screen.
void FloorFrame(benchmark::State& state) {
    for (auto _ : state) {
        engine::Engine engine(bench::QuietConfig(11));
        for (const char* name : kPictures)
            engine.pictures.Add(name, [name] { return art::MakePicture(name); });
        SDL_InitSubSystem(SDL_INIT_VIDEO);
        SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED,
                                              SDL_WINDOWPOS_CENTERED, windowWidth, windowHeight, 0);
        SDL_Renderer* renderer =
            window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
        if (!renderer) {
            state.SkipWithError("no GL window (run under a display, e.g. xvfb-run)");
            return;
        }
        std::vector<SDL_Texture*> textures;
        for (const char* name : kPictures) {
            const engine::Bitmap& b = engine.pictures.Get(name)->image();
            SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32,
                                               SDL_TEXTUREACCESS_STATIC, b.width, b.height);
            SDL_UpdateTexture(t, nullptr, b.pixels.data(), b.width * 4);
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
            textures.push_back(t);
        }
        struct Label {
            SDL_Texture* texture;
            SDL_FRect at;
        };
        std::vector<Label> labels;
        auto* font = static_cast<TTF_Font*>(engine.fonts.Font(40, true));
        for (int i = 0; i < kLabels && font; ++i) {
            const std::string text = "Score " + std::to_string(i * 13);
            SDL_Surface* s = TTF_RenderUTF8_Blended(font, text.c_str(), {255, 255, 255, 255});
            labels.push_back(
                {SDL_CreateTextureFromSurface(renderer, s),
                 {40 + static_cast<float>(i % 8) * 230, 60 + static_cast<float>(i / 8) * 200,
                  static_cast<float>(s->w), static_cast<float>(s->h)}});
            SDL_FreeSurface(s);
        }
        const int columns = 24, rows = (kSprites + columns - 1) / columns;
        std::vector<double> frames, work;
        for (int frame = 0; frame < kWarmUp + kTimed; ++frame) {
            const auto start = Clock::now();
            const std::clock_t cpu = std::clock();
            SDL_SetRenderDrawColor(renderer, 22, 27, 46, 255);
            SDL_RenderClear(renderer);
            for (int i = 0; i < kSprites; ++i) {
                const SDL_FRect at{static_cast<float>(i % columns) * windowWidth / columns,
                                   static_cast<float>(i / columns) * windowHeight / rows, 64, 64};
                SDL_Texture* t = textures[static_cast<std::size_t>(i) % textures.size()];
                SDL_SetTextureAlphaMod(t, 230);
                SDL_RenderCopyExF(renderer, t, nullptr, &at, (i * 7 + frame) % 360, nullptr,
                                  SDL_FLIP_NONE);
            }
            for (const Label& label : labels) {
                SDL_SetTextureColorMod(label.texture, 35, 31, 32);
                SDL_RenderCopyF(renderer, label.texture, nullptr, &label.at);
            }
            SDL_RenderPresent(renderer);
            const double took = std::chrono::duration<double>(Clock::now() - start).count();
            if (frame >= kWarmUp) frames.push_back(took);
            if (frame >= kWarmUp) work.push_back(static_cast<double>(std::clock() - cpu));
        }
        for (SDL_Texture* t : textures)
            SDL_DestroyTexture(t);
        for (const Label& label : labels)
            SDL_DestroyTexture(label.texture);
        SDL_DestroyRenderer(renderer);
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        state.SetIterationTime(Median(frames));
        state.counters["cpu_ms"] = Median(work) * 1e3 / CLOCKS_PER_SEC;
        state.counters["count"] = static_cast<double>(state.range(0));
    }
}

}  // namespace

int main(int argc, char** argv) {
    // A frame is timed as drawn, not as paced by the display.
    setenv("SDL_RENDER_VSYNC", "0", 1);
    engine::SdlShutdown sdlShutdown;
    // Scenes and floors taken turn about, so that a change in the machine's load weighs on both.
    std::vector<char*> args(argv, argv + argc);
    static char interleave[] = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, interleave);
    argc = static_cast<int>(args.size());
    argv = args.data();
    benchmark::Initialize(&argc, argv);
    if (const char* size = std::getenv("HALVES_BENCH_SIZE"))
        std::sscanf(size, "%dx%d", &windowWidth, &windowHeight);
    const int repetitions = std::getenv("HALVES_BENCH_SHOTS") ? 1 : 5;
    const auto add = [repetitions](const char* name, void (*run)(benchmark::State&), long scene) {
        benchmark::RegisterBenchmark(name, run)
            ->Arg(scene)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1)
            ->Repetitions(repetitions);
    };
    for (long scene : bench::Counts(argc, argv, {0, 1, 2, 3, 4, 5, 6})) {
        add("GlSceneFrame", SceneFrame, scene);
        add("GlFloorFrame", FloorFrame, scene);
    }
    return bench::RunWithTable({
        {"GlSceneFrame", "GlFloorFrame", "p50 ms/frame at 1920 x 1080, by scene", 1e3, false, 1.2,
         ""},
        {"GlSceneFrame", "GlFloorFrame",
         "p50 CPU ms/frame, every thread (the GL driver's included), by scene", 1, false, 1.2,
         "cpu_ms"},
    });
}
