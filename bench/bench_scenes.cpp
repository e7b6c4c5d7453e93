// The frames of a scene switch, drawn offscreen through SDL with every picture made as the
// game makes it in a window (the first scene's ahead, the next scene's while the one before
// fades out, learned from a scratch build): the frame that builds the scene and the frames
// after it, against a median frame of that scene once it runs (the computer playing both
// sides, help panels off). A switch must not show as a hitch: the switch frame within a 60 Hz
// frame (16.7 ms), and no frame above 4 times the median.
//
//   SDL_VIDEODRIVER=offscreen bench_scenes [scene indices...]     default 0 1 2 3 4
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <vector>

#include "bench/GameBench.h"
#include "bench/GrowthTable.h"
#include "engine/platform/sdl/SdlVideo.h"
#include "engine/run/CommandLine.h"
#include "engine/run/Engine.h"
#include "engine/run/Prewarm.h"
#include "engine/run/Runner.h"
#include "scenes/Scenes.h"
#include "shell/Scene.h"

namespace {

constexpr int kAfterSwitch = 30, kSettled = 120;

double TimeFrame(engine::Engine& engine) {
    const auto start = std::chrono::steady_clock::now();
    engine.Frame(1.0f / 60);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void SceneSwitch(benchmark::State& state) {
    const int scene = static_cast<int>(state.range(0));
    double worstRatio = 0, worst = 0, median = 0, settledWorst = 0, switchFrame = 0;
    for (auto _ : state) {
        engine::Engine engine(bench::QuietConfig(5));
        engine::Options options;
        options.autoplay = "both";
        // Help panels would pause each game until a player closes them.
        engine.prefs.SetInt("helpMenus", 0);
        const engine::GameSetup setup = [](engine::Engine& e, const engine::Options& o) {
            scenes::RegisterAll(e, o);
        };
        setup(engine, options);
        const int menu = shell::Index(shell::Scene::MainMenu);
        engine.world.LoadScene(menu);
        std::optional<engine::Prewarmer> menuPictures(engine::Prewarmer::Shown(engine.world));
        engine::VideoOptions offscreen;
        offscreen.window = false;
        engine.video = engine::MakeSdlVideo(offscreen);
        engine.Frame(1.0f / 60);
        const engine::Prewarmer sounds(engine.audio.clips);
        for (int i = 0; i < 60; ++i)
            engine.Frame(1.0f / 60);
        // The request, the fade, the frame that builds the scene and the frames after it, all
        // timed; the next scene's pictures are made meanwhile as the game makes them.
        std::vector<double> after;
        std::optional<engine::Prewarmer> nextScene;
        const auto load = engine.world.LoadSceneAsync(scene);
        double switching = 0;
        for (int i = 0; i < 10 && !load->isDone; ++i) {
            const auto start = std::chrono::steady_clock::now();
            if (!nextScene)
                nextScene.emplace(engine::Prewarmer::UsedBy(engine, setup, options, scene));
            engine.Frame(1.0f / 60);
            switching =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            after.push_back(switching);
        }
        for (int i = 0; i < kAfterSwitch; ++i)
            after.push_back(TimeFrame(engine));
        std::vector<double> settled;
        for (int i = 0; i < kSettled; ++i)
            settled.push_back(TimeFrame(engine));
        const double s = *std::max_element(settled.begin(), settled.end());
        std::nth_element(settled.begin(), settled.begin() + kSettled / 2, settled.end());
        const double m = settled[kSettled / 2];
        const double w = *std::max_element(after.begin(), after.end());
        state.SetIterationTime(w);
        if (w / m > worstRatio) {
            worstRatio = w / m;
            worst = w;
            median = m;
            settledWorst = s;
        }
        switchFrame = std::max(switchFrame, switching);
    }
    state.counters["count"] = scene;
    state.counters["switch_frame_ms"] = switchFrame * 1e3;
    state.counters["worst_ms"] = worst * 1e3;
    state.counters["median_ms"] = median * 1e3;
    state.counters["settled_worst_ms"] = settledWorst * 1e3;
    state.counters["worst_over_median"] = worstRatio;
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    for (long scene : bench::Counts(argc, argv, {0, 1, 2, 3, 4}))
        benchmark::RegisterBenchmark("SceneSwitch", SceneSwitch)
            ->Arg(scene)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(5);
    return bench::RunWithTable({
        {"SceneSwitch", "", "worst frame of the switch over the median, by scene", 1, false, 0,
         "worst_over_median"},
        {"SceneSwitch", "", "the frame that builds the scene in ms (goal 16.7), by scene", 1, false,
         0, "switch_frame_ms"},
        {"SceneSwitch", "", "worst frame of the switch in ms, by scene", 1, false, 0, "worst_ms"},
        {"SceneSwitch", "", "median frame in ms, by scene", 1, false, 0, "median_ms"},
        {"SceneSwitch", "", "worst frame once settled in ms, by scene", 1, false, 0,
         "settled_worst_ms"},
    });
}
