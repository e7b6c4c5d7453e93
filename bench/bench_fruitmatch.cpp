// The fruit-match scene headless: the cost of one frame in play (the dearest headless frame:
// both wheels turning, both computer players tapping, the target changing), and a whole match
// between two computer players (the real binary runs the same match with --autoplay both).
#include <benchmark/benchmark.h>

#include <limits>

#include "bench/GameBench.h"
#include "engine/run/CommandLine.h"
#include "engine/run/Engine.h"
#include "fruitmatch/GameCountDown.h"
#include "scenes/Scenes.h"

namespace {

constexpr int kFruitMatchScene = 4;
constexpr int kFrameLimit = 60 * 60 * 5;

void StartMatch(engine::Engine& engine) {
    engine::Options options;
    options.headless = true;
    options.autoplay = "both";
    scenes::RegisterAll(engine, options);
    engine.world.LoadScene(kFruitMatchScene);
}

void BM_FruitMatchFrame(benchmark::State& state) {
    engine::Engine engine(bench::QuietConfig(4));
    engine.prefs.SetInt("helpMenus", 0);
    StartMatch(engine);
    // A game that never runs out of time, so every frame timed is a frame of play.
    for (auto* timer : engine.world.FindAll<fruitmatch::GameCountDown>())
        timer->time = std::numeric_limits<float>::max();
    // Past the count-down and into the play.
    for (int i = 0; i < 600; ++i)
        engine.Frame(1.0f / 60);
    for (auto _ : state)
        engine.Frame(1.0f / 60);
    if (engine.world.time().paused) state.SkipWithError("the game stopped while timed");
    state.counters["objects"] = static_cast<double>(engine.world.objects().size());
    state.counters["routines"] = static_cast<double>(engine.world.routineCount());
}
BENCHMARK(BM_FruitMatchFrame)->Unit(benchmark::kMicrosecond);

void BM_FruitMatchMatch(benchmark::State& state) {
    bench::TimeWholeMatches(state, 4, kFrameLimit,
                            [](engine::Engine& engine) { StartMatch(engine); });
}
BENCHMARK(BM_FruitMatchMatch)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
