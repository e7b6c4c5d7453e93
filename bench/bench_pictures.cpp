// Making pictures: the menu's first frame's pictures, and every picture, at the sizes a screen
// has them made at (a 915 x 412 phone at a pixel ratio of 2.25 draws a 2059 x 927 canvas; a
// 1080p window; and full size, as headless runs make them). Each iteration makes each picture
// once from nothing, as the first frame does. No floor: the figure is compared with the same
// benchmark on an earlier build.
//
//   bench_pictures [benchmark flags]
//   bench_pictures --dump FILE   writes a hash of every picture at full size and at each
//                                sixteenth of it, to compare two builds byte for byte
//                                (the goal at full size only)
//   bench_pictures --each SCREEN  prints how long each menu picture takes at SCREEN (phone,
//                                1080p or full), the least of 20 makings
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "art/Pictures.h"
#include "bench/GameBench.h"
#include "engine/draw/Pictures.h"
#include "engine/run/Engine.h"
#include "scenes/Scenes.h"
#include "shell/Scene.h"

namespace {

struct Screen {
    const char* name;
    float scale;  // screen pixels per design pixel; 0: no window, pictures at full size
};

// The design is 1920 x 1080; a letterboxed view is as tall as the canvas.
const Screen kScreens[] = {
    {"phone", 927.0f / 1080.0f},
    {"1080p", 1.0f},
    {"full", 0.0f},
};

std::vector<std::string> MenuPictures() {
    engine::Engine engine(bench::QuietConfig(1));
    scenes::RegisterAll(engine, engine::Options{});
    return engine.scenePictures.at(shell::Index(shell::Scene::MainMenu));
}

void MakeEach(benchmark::State& state, const std::vector<std::string>& names) {
    const Screen& screen = kScreens[state.range(0)];
    engine::SetPictureScreenScale(screen.scale);
    std::size_t pixels = 0;
    for (auto _ : state) {
        pixels = 0;
        for (const std::string& name : names) {
            const engine::Picture picture(
                name, [&name] { return art::MakePicture(name); }, art::PictureDrawnAt(name));
            pixels += picture.image().pixels.size() / 4;
        }
    }
    engine::SetPictureScreenScale(0);
    state.SetLabel(screen.name);
    state.counters["pictures"] = static_cast<double>(names.size());
    state.counters["Mpx"] = static_cast<double>(pixels) / 1e6;
}

void BM_MenuPictures(benchmark::State& state) {
    static const std::vector<std::string> names = MenuPictures();
    MakeEach(state, names);
}

void BM_AllPictures(benchmark::State& state) {
    MakeEach(state, art::PictureNames());
}

BENCHMARK(BM_MenuPictures)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AllPictures)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

std::uint64_t Fnv(const std::vector<std::uint8_t>& bytes) {
    std::uint64_t h = 1469598103934665603ull;
    for (std::uint8_t b : bytes)
        h = (h ^ b) * 1099511628211ull;
    return h;
}

int Dump(const char* path) {
    std::FILE* out = std::fopen(path, "w");
    if (!out) return 1;
    for (const std::string& name : art::PictureNames()) {
        // The goal's own code reads its pixels 64 to a row, so it is made only at full size.
        const int smallest = name == "goal" ? 16 : 1;
        for (int sixteenths = 16; sixteenths >= smallest; --sixteenths) {
            const float scale = static_cast<float>(sixteenths) / 16;
            const engine::Bitmap image =
                engine::MakeScaled(scale, [&name] { return art::MakePicture(name); });
            std::fprintf(out, "%s %d/16 %dx%d %.6g %d %016llx\n", name.c_str(), sixteenths,
                         image.width, image.height, static_cast<double>(image.pixelsPerUnit),
                         image.sliceBorder, static_cast<unsigned long long>(Fnv(image.pixels)));
        }
    }
    return std::fclose(out) == 0 ? 0 : 1;
}

int Each(const char* screenName) {
    for (const Screen& screen : kScreens) {
        if (std::strcmp(screen.name, screenName) != 0) continue;
        engine::SetPictureScreenScale(screen.scale);
        for (const std::string& name : MenuPictures()) {
            double least = 1e9;
            for (int i = 0; i < 20; ++i) {
                const auto start = std::chrono::steady_clock::now();
                const engine::Picture picture(
                    name, [&name] { return art::MakePicture(name); }, art::PictureDrawnAt(name));
                benchmark::DoNotOptimize(picture.image().pixels.data());
                least = std::min(least, std::chrono::duration<double, std::milli>(
                                            std::chrono::steady_clock::now() - start)
                                            .count());
            }
            std::printf("%-20s %7.3f ms\n", name.c_str(), least);
        }
        return 0;
    }
    std::fprintf(stderr, "bench_pictures: no screen '%s' (phone, 1080p or full)\n", screenName);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--dump") == 0) return Dump(argv[2]);
    if (argc == 3 && std::strcmp(argv[1], "--each") == 0) return Each(argv[2]);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
