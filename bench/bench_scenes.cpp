// The frames after a scene switch, headless: the worst of the first frames after switching
// from the main menu to each scene, against a median frame of that scene once it runs (the
// computer playing both sides, help panels off). A
// switch must not show as a hitch: the goal is no frame above 4 times the median.
//
//   bench_scenes [scene indices...]     default 0 1 2 3 4
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "bench/GameBench.h"
#include "bench/GrowthTable.h"
#include "engine/run/CommandLine.h"
#include "engine/run/Engine.h"
#include "scenes/Scenes.h"
#include "shell/Scene.h"

namespace {

constexpr int kAfterSwitch = 30, kSettled = 300;

double TimeFrame(engine::Engine& engine) {
    const auto start = std::chrono::steady_clock::now();
    engine.Frame(1.0f / 60);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void SceneSwitch(benchmark::State& state) {
    const int scene = static_cast<int>(state.range(0));
    double worstRatio = 0, worst = 0, median = 0, settledWorst = 0;
    for (auto _ : state) {
        engine::Engine engine(bench::QuietConfig(5));
        engine::Options options;
        options.headless = true;
        options.autoplay = "both";
        // Help panels would pause each game until a player closes them.
        engine.prefs.SetInt("helpMenus", 0);
        scenes::RegisterAll(engine, options);
        engine.world.LoadScene(shell::Index(shell::Scene::MainMenu));
        for (int i = 0; i < 60; ++i)
            engine.Frame(1.0f / 60);
        // The frame that switches builds the scene; the frames after it are the ones timed.
        engine.world.LoadSceneAsync(scene);
        for (int i = 0; i < 10 && engine.world.activeSceneIndex() != scene; ++i)
            engine.Frame(1.0f / 60);
        std::vector<double> after;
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
    }
    state.counters["count"] = scene;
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
        {"SceneSwitch", "", "worst frame after the switch over the median, by scene", 1, false, 0,
         "worst_over_median"},
        {"SceneSwitch", "", "worst frame after the switch in ms, by scene", 1, false, 0,
         "worst_ms"},
        {"SceneSwitch", "", "median frame in ms, by scene", 1, false, 0, "median_ms"},
        {"SceneSwitch", "", "worst frame once settled in ms, by scene", 1, false, 0,
         "settled_worst_ms"},
    });
}
