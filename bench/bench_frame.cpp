// One frame of 1,000 active objects, each with a component that updates and one routine that
// waits one frame. Also counts heap allocations per frame in steady state.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Sprite.h"

namespace {

std::atomic<long> allocations{0};

class Ticker : public engine::Component {
  public:
    int updates = 0, ticks = 0;
    void Start() override { StartRoutine(Tick()); }
    void Update() override { ++updates; }

  private:
    engine::Routine Tick() {
        while (true) {
            ++ticks;
            co_await engine::NextFrame();
        }
    }
};

void BM_FrameOf1000Objects(benchmark::State& state) {
    engine::EngineConfig config;
    config.logToStderr = false;
    engine::Engine engine(config);
    for (int i = 0; i < 1000; ++i)
        engine.world.CreateObject("o").AddComponent<Ticker>();
    for (int i = 0; i < 10; ++i)
        engine.Frame(1.0f / 60);
    const long before = allocations.load();
    long frames = 0;
    for (auto _ : state) {
        engine.Frame(1.0f / 60);
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations.load() - before) / static_cast<double>(frames);
    state.counters["ns_per_object"] =
        benchmark::Counter(static_cast<double>(frames) * 1000,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameOf1000Objects);

// The same with a camera and a sprite on every object, so that the per-frame view check runs.
void BM_FrameOf1000SpritesInView(benchmark::State& state) {
    engine::EngineConfig config;
    config.logToStderr = false;
    engine::Engine engine(config);
    engine.world.CreateObject("camera").AddComponent<engine::Camera>();
    for (int i = 0; i < 1000; ++i) {
        auto& object = engine.world.CreateObject("o");
        object.AddComponent<Ticker>();
        object.AddComponent<engine::SpriteRenderer>().drawSize = engine::Vec2{0.5f, 0.5f};
    }
    for (int i = 0; i < 10; ++i)
        engine.Frame(1.0f / 60);
    const long before = allocations.load();
    long frames = 0;
    for (auto _ : state) {
        engine.Frame(1.0f / 60);
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations.load() - before) / static_cast<double>(frames);
}
BENCHMARK(BM_FrameOf1000SpritesInView);

}  // namespace

// Counting allocations means replacing the global allocator; g++ flags malloc/free inside it.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

BENCHMARK_MAIN();
