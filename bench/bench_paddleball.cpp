// The paddle-ball scene headless: the cost of one frame in play, and a whole match between
// two computer players (the real binary runs the same match with --autoplay both).
#include <benchmark/benchmark.h>

#include <string>

#include "bench/GameBench.h"
#include "engine/run/CommandLine.h"
#include "engine/run/Engine.h"
#include "scenes/Scenes.h"
#include "shell/MenuPanel.h"
#include "shell/Scene.h"

namespace {

constexpr int kPaddleBallScene = shell::Index(shell::Scene::PaddleBall);
constexpr int kFrameLimit = 30000;

void StartMatch(engine::Engine& engine) {
    engine::Options options;
    options.headless = true;
    options.autoplay = "both";
    scenes::RegisterAll(engine, options);
    engine.world.LoadScene(kPaddleBallScene);
}

void BM_PaddleBallFrame(benchmark::State& state) {
    engine::Engine engine(bench::QuietConfig(4));
    StartMatch(engine);
    // Past the help panel and into the first rallies.
    for (int i = 0; i < 600; ++i)
        engine.Frame(1.0f / 60);
    long replays = 0;
    for (auto _ : state) {
        engine.Frame(1.0f / 60);
        // A finished match is replayed from the start so that every frame is a frame of play;
        // the reload and the frames up to the rallies are not the frame timed.
        if (engine.time.paused) {
            state.PauseTiming();
            engine.world.LoadScene(kPaddleBallScene);
            for (int i = 0; i < 600; ++i)
                engine.Frame(1.0f / 60);
            ++replays;
            state.ResumeTiming();
        }
    }
    state.counters["replays"] = static_cast<double>(replays);
}
BENCHMARK(BM_PaddleBallFrame)->Unit(benchmark::kMicrosecond);

void BM_PaddleBallMatch(benchmark::State& state) {
    bench::TimeWholeMatches(state, 4, kFrameLimit,
                            [](engine::Engine& engine) { StartMatch(engine); });
}
BENCHMARK(BM_PaddleBallMatch)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
