#pragma once
// What the game benchmarks share: a quiet engine, and a match played until it names a winner.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "engine/run/Engine.h"

namespace bench {

inline engine::EngineConfig QuietConfig(std::uint64_t seed) {
    engine::EngineConfig config;
    config.seed = seed;
    config.logToStderr = false;
    return config;
}

/// Plays frames of 1/60 s until a `winner` line is traced, at most `frameLimit`; returns how
/// many were played (`frameLimit` when no winner came). The trace must be recording.
inline int FramesToWinner(engine::Engine& engine, int frameLimit) {
    std::size_t seen = 0;
    for (int frame = 0; frame < frameLimit; ++frame) {
        engine.Frame(1.0f / 60);
        const auto& lines = engine.trace.lines();
        for (; seen < lines.size(); ++seen)
            if (lines[seen].find(" winner ") != std::string::npos) return frame + 1;
    }
    return frameLimit;
}

/// Times whole matches: each iteration makes an engine seeded `seed`, lets `start` set the
/// match up and plays it to its winner; the frames of the last match are reported.
template <class Start>
void TimeWholeMatches(benchmark::State& state, std::uint64_t seed, int frameLimit,
                      const Start& start) {
    long frames = 0;
    for (auto _ : state) {
        engine::Engine engine(QuietConfig(seed));
        engine.trace.SetRecording(true);
        start(engine);
        const int frame = FramesToWinner(engine, frameLimit);
        if (frame == frameLimit) state.SkipWithError("no winner");
        frames = frame;
    }
    state.counters["frames"] = static_cast<double>(frames);
}

}  // namespace bench
