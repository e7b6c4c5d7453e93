// How long the game waits for its sounds: all of them are rendered when the game starts.
#include <benchmark/benchmark.h>

#include <string>

#include "art/Sounds.h"

namespace {

void MainTheme(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(art::MakeSound("MainTheme"));
}
BENCHMARK(MainTheme)->Unit(benchmark::kMillisecond);

void AllOneShots(benchmark::State& state) {
    for (auto _ : state) {
        for (const std::string& name : art::SoundNames()) {
            if (name != "MainTheme") benchmark::DoNotOptimize(art::MakeSound(name));
        }
    }
}
BENCHMARK(AllOneShots)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
