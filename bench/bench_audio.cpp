// Cost of filling one sound-device buffer: 512 stereo frames with 16 voices playing.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/sound/Audio.h"

namespace {

void BM_MixSixteenVoices(benchmark::State& state) {
    engine::SoftwareMixer mixer;
    // A second of a varied signal so the reads are not all one cache line.
    auto samples = std::make_shared<std::vector<float>>(44100);
    for (std::size_t i = 0; i < samples->size(); ++i)
        (*samples)[i] = static_cast<float>(i % 200) / 400.0f - 0.25f;
    const int voices = static_cast<int>(state.range(0));
    // Fractional pitches: the resampler's slow path, as the game's pitched sounds take it.
    for (int v = 0; v < voices; ++v)
        mixer.Play(samples, 0.1f, 0.8f + 0.03f * v, true);
    std::vector<float> out(512 * 2);
    for (auto _ : state) {
        mixer.Mix(out.data(), 512, 2);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * 512);
}
BENCHMARK(BM_MixSixteenVoices)->Arg(1)->Arg(16);

}  // namespace

BENCHMARK_MAIN();
