// The engine's cost per object as scenes grow: frames of n active objects, each with a
// component that updates and one routine that waits one frame, against a bare loop doing
// the same (a virtual update and a coroutine resume per object, nothing else); and the cost
// of destroying n objects that each hold a routine, through the frame that frees the routines'
// states, against deleting as many bare objects with their coroutines. Also counts heap
// allocations per frame.
//
// g++ sees that BareTicker is the only kind of bare object in this file and calls its Update
// directly, inlined, so the floor's update pays no virtual call; the engine's frame calls
// each run of components of one class directly too.
//
//   bench_frame [counts...]     default 1000 10000 100000 (objects)
#include <benchmark/benchmark.h>

#include <atomic>
#include <coroutine>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "bench/GameBench.h"
#include "bench/GrowthTable.h"
#include "engine/draw/Camera.h"
#include "engine/draw/Sprite.h"
#include "engine/run/Engine.h"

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

void TimeFrames(benchmark::State& state, engine::Engine& engine, long objects) {
    for (int i = 0; i < 10; ++i)
        engine.Frame(1.0f / 60);
    const long before = allocations.load();
    long frames = 0;
    for (auto _ : state) {
        engine.Frame(1.0f / 60);
        ++frames;
    }
    state.counters["count"] = static_cast<double>(objects);
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations.load() - before) / static_cast<double>(frames);
    state.counters["ns_per_object"] =
        benchmark::Counter(static_cast<double>(frames) * static_cast<double>(objects),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void EngineFrame(benchmark::State& state) {
    const long n = state.range(0);
    engine::Engine engine(bench::QuietConfig(0));
    for (long i = 0; i < n; ++i)
        engine.world.CreateObject("o").AddComponent<Ticker>();
    TimeFrames(state, engine, n);
}

// The same with a camera and a sprite on every object, so that the per-frame view check runs.
void EngineFrameSpritesInView(benchmark::State& state) {
    const long n = state.range(0);
    engine::Engine engine(bench::QuietConfig(0));
    engine.world.CreateObject("camera").AddComponent<engine::Camera>();
    for (long i = 0; i < n; ++i) {
        auto& object = engine.world.CreateObject("o");
        object.AddComponent<Ticker>();
        object.AddComponent<engine::SpriteRenderer>().drawSize = engine::Vec2{0.5f, 0.5f};
    }
    TimeFrames(state, engine, n);
}

// ---------------------------------------------------------------- the bare loop

// The least a frame of such objects can cost: a virtual update on each object and the resume
// of one coroutine per object that waits a frame, each object and frame on the heap.
struct BareTask {
    struct promise_type {
        BareTask get_return_object() {
            return {std::coroutine_handle<promise_type>::from_promise(*this)};
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    std::coroutine_handle<promise_type> handle;
};

class BareObject {
  public:
    virtual ~BareObject() {
        if (task_) task_.destroy();
    }
    virtual void Update() = 0;
    void Resume() {
        if (!task_.done()) task_.resume();
    }

  protected:
    std::coroutine_handle<BareTask::promise_type> task_;
};

class BareTicker final : public BareObject {
  public:
    int updates = 0, ticks = 0;
    BareTicker() { task_ = Tick(this).handle; }
    void Update() override { ++updates; }

  private:
    static BareTask Tick(BareTicker* self) {
        while (true) {
            ++self->ticks;
            co_await std::suspend_always{};
        }
    }
};

void BareUpdateAndResumeLoop(benchmark::State& state) {
    const long n = state.range(0);
    std::vector<std::unique_ptr<BareObject>> objects;
    for (long i = 0; i < n; ++i)
        objects.push_back(std::make_unique<BareTicker>());
    std::vector<BareObject*> resumable;
    for (auto& o : objects)
        resumable.push_back(o.get());
    long frames = 0;
    for (auto _ : state) {
        for (auto& o : objects)
            o->Update();
        for (BareObject* o : resumable)
            o->Resume();
        benchmark::ClobberMemory();
        ++frames;
    }
    state.counters["count"] = static_cast<double>(n);
    state.counters["ns_per_object"] =
        benchmark::Counter(static_cast<double>(frames) * static_cast<double>(n),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// ---------------------------------------------------------------- destruction

// Destroying every one of n objects that each hold a routine, through to the end of the frame
// that frees them.
void DestroyObjectsWithRoutines(benchmark::State& state) {
    const long n = state.range(0);
    for (auto _ : state) {
        state.PauseTiming();
        auto engine = std::make_unique<engine::Engine>(bench::QuietConfig(0));
        std::vector<engine::GameObject*> objects;
        for (long i = 0; i < n; ++i)
            objects.push_back(&engine->world.CreateObject("o"));
        for (auto* o : objects)
            o->AddComponent<Ticker>();
        engine->Frame(1.0f / 60);
        state.ResumeTiming();
        for (auto* o : objects)
            engine->world.Destroy(*o);
        // The objects go at the end of this frame; their routines' states at the next.
        engine->Frame(1.0f / 60);
        engine->Frame(1.0f / 60);
        state.PauseTiming();
        engine.reset();
        state.ResumeTiming();
    }
    state.counters["count"] = static_cast<double>(n);
}

// The floor: deleting n objects that each own a suspended coroutine.
void BareDestroyObjectsWithTasks(benchmark::State& state) {
    const long n = state.range(0);
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<std::unique_ptr<BareObject>> objects;
        for (long i = 0; i < n; ++i)
            objects.push_back(std::make_unique<BareTicker>());
        for (auto& o : objects)
            o->Resume();
        state.ResumeTiming();
        objects.clear();
        benchmark::ClobberMemory();
    }
    state.counters["count"] = static_cast<double>(n);
}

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
#pragma GCC diagnostic pop

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    const std::vector<long> counts = bench::Counts(argc, argv, {1000, 10000, 100000});
    for (long n : counts) {
        benchmark::RegisterBenchmark("EngineFrame", EngineFrame)->Arg(n);
        benchmark::RegisterBenchmark("BareUpdateAndResumeLoop", BareUpdateAndResumeLoop)->Arg(n);
        benchmark::RegisterBenchmark("EngineFrameSpritesInView", EngineFrameSpritesInView)->Arg(n);
    }
    // Destruction was quadratic; 30,000 is the size its goal names.
    std::vector<long> destroyed = counts;
    if (argc <= 1) destroyed = {1000, 10000, 30000};
    for (long n : destroyed)
        benchmark::RegisterBenchmark("DestroyObjectsWithRoutines", DestroyObjectsWithRoutines)
            ->Arg(n)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(5);
    for (long n : destroyed)
        benchmark::RegisterBenchmark("BareDestroyObjectsWithTasks", BareDestroyObjectsWithTasks)
            ->Arg(n)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(5);
    return bench::RunWithTable({
        {"EngineFrame", "BareUpdateAndResumeLoop", "ns/object per frame", 1e9, true, 2.0, ""},
        {"EngineFrameSpritesInView", "BareUpdateAndResumeLoop", "ns/object per frame", 1e9, true, 0,
         ""},
        {"DestroyObjectsWithRoutines", "BareDestroyObjectsWithTasks", "ms for all", 1e3, false, 0,
         ""},
        {"DestroyObjectsWithRoutines", "BareDestroyObjectsWithTasks", "ns/object", 1e9, true, 0,
         ""},
    });
}
