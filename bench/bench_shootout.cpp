// The shoot-out scene headless: the cost of one frame in the middle of a round reset with
// everything on screen moving, and a whole match between two computer players (the real binary
// plays the same match with --autoplay both), and what a finger on that screen finds.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/GameBench.h"
#include "engine/run/CommandLine.h"
#include "engine/run/Engine.h"
#include "engine/ui/UI.h"
#include "scenes/Scenes.h"
#include "shell/MenuPanel.h"
#include "shell/Scene.h"
#include "shootout/AnimationController.h"
#include "shootout/BulletController.h"
#include "shootout/CloudSpawner.h"
#include "shootout/HPManager.h"
#include "shootout/Resetter.h"
#include "shootout/ShootController.h"
#include "shootout/WindSpawner.h"

namespace {

constexpr int kShootoutScene = shell::Index(shell::Scene::Shootout);
constexpr int kFrameLimit = 30000;
// Frames measured before the situation is set up again: gusts last 1.4 s, the reset 6 s.
constexpr int kFramesPerSituation = 60;

void Register(engine::Engine& engine, const std::string& autoplay) {
    engine::Options options;
    options.headless = true;
    options.autoplay = autoplay;
    scenes::RegisterAll(engine, options);
}

// A fresh scene in the middle of a round reset: one character hurt, the other celebrating, 7
// clouds, 3 gusts and 4 slow bullets in the air.
void SetUpResetSituation(engine::Engine& engine) {
    engine.world.LoadScene(kShootoutScene);
    for (int i = 0; i < 2; ++i)
        engine.Frame(1.0f / 60);
    auto& world = engine.world;
    auto* clouds = world.FindFirst<shootout::CloudSpawner>();
    clouds->minNbClouds = 7;
    clouds->maxNbClouds = 8;
    clouds->Reset();
    auto* wind = world.FindFirst<shootout::WindSpawner>();
    for (float x : {-4.0f, 0.0f, 4.0f})
        world.Instantiate(wind->wind, {x, 2, -1});
    const auto guns = world.FindAll<shootout::ShootController>();
    for (int i = 0; i < 4; ++i) {
        auto* gun = guns[static_cast<std::size_t>(i % 2)];
        auto& bullet = world.Instantiate(gun->bulletTemplate, {0, 0, 0});
        auto* controller = bullet.GetComponent<shootout::BulletController>();
        // Slow, so that they stay in view while the frames are measured.
        controller->magnitude = 3;
        controller->SetPositionAndDirection(gun->player, false, gun->shoot_particle);
    }
    const auto hitPoints = world.FindAll<shootout::HPManager>();
    shootout::HPManager* hurt = hitPoints.back();
    hurt->GetComponent<shootout::AnimationController>()->PlayHurtAnimation();
    hurt->otherPlayerAnim->PlayRoundVictoryAnimation();
    hurt->StartRoutine(hurt->resetter->Reset());
}

// Whether the situation holds what the benchmark says it measures.
bool SituationIsComplete(const engine::Engine& engine) {
    const auto& world = engine.world;
    int gusts = 0;
    for (const auto& object : world.objects())
        gusts += object->name == "Gust" && !object->destroyed();
    const auto* resetter = world.FindFirst<shootout::Resetter>();
    return world.FindAll<shootout::BulletController>().size() == 4 && gusts == 3 &&
           world.FindFirst<shootout::CloudSpawner>()->clouds.size() == 7 && resetter &&
           resetter->running;
}

void BM_ShootoutResetFrame(benchmark::State& state) {
    engine::Engine engine(bench::QuietConfig(4));
    engine.prefs.SetInt("helpMenus", 0);
    Register(engine, "");
    SetUpResetSituation(engine);
    engine.Frame(1.0f / 60);
    if (!SituationIsComplete(engine)) state.SkipWithError("the reset situation is incomplete");
    int frames = 0;
    for (auto _ : state) {
        engine.Frame(1.0f / 60);
        if (++frames == kFramesPerSituation) {
            state.PauseTiming();
            SetUpResetSituation(engine);
            frames = 0;
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_ShootoutResetFrame)->Unit(benchmark::kMicrosecond);

// What a finger finds: the topmost object that takes touches at each point of a grid over
// the screen of a round in play, the pause button and both players' halves among them.
void BM_ShootoutTouchLookup(benchmark::State& state) {
    engine::Engine engine(bench::QuietConfig(4));
    engine.prefs.SetInt("helpMenus", 0);
    Register(engine, "both");
    engine.world.LoadScene(kShootoutScene);
    for (int i = 0; i < 120; ++i)
        engine.Frame(1.0f / 60);
    const engine::Vec2 size = engine::Canvas::kReferenceSize;
    std::vector<engine::Vec2> points;
    for (int i = 0; i < 16; ++i)
        for (int j = 0; j < 9; ++j)
            points.push_back({size.x * (static_cast<float>(i) + 0.5f) / 16,
                              size.y * (static_cast<float>(j) + 0.5f) / 9});
    long found = 0;
    for (auto _ : state)
        for (const engine::Vec2 point : points)
            found += engine::UISystem::TopmostAt(engine.world, point) != nullptr;
    benchmark::DoNotOptimize(found);
    state.SetItemsProcessed(state.iterations() * static_cast<long>(points.size()));
    state.counters["uiObjects"] =
        static_cast<double>(engine::UISystem::DrawOrder(engine.world).size());
}
BENCHMARK(BM_ShootoutTouchLookup)->Unit(benchmark::kMicrosecond);

void BM_ShootoutMatch(benchmark::State& state) {
    bench::TimeWholeMatches(state, 1, kFrameLimit, [](engine::Engine& engine) {
        Register(engine, "both");
        engine.world.LoadScene(kShootoutScene);
    });
}
BENCHMARK(BM_ShootoutMatch)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
