// The starship scene headless: the cost of one busy frame (both ships flying with full trails,
// two missiles, four power-ups and two stars, 60 background stars), and a whole match between
// two computer players (the real binary runs the same match with --autoplay both).
#include <benchmark/benchmark.h>

#include <string>

#include "bench/GameBench.h"
#include "engine/physics/Physics.h"
#include "engine/run/CommandLine.h"
#include "engine/run/Engine.h"
#include "scenes/Scenes.h"
#include "shell/Scene.h"
#include "starship/MissileBehavior.h"
#include "starship/MissilePowerUp.h"
#include "starship/PowerUpsSpawner.h"
#include "starship/StarRandomGeneration.h"
#include "starship/StarshipController.h"
#include "starship/StarshipPointManager.h"

namespace {

constexpr int kStarshipScene = shell::Index(shell::Scene::Starship);
constexpr int kFrameLimit = 60 * 60 * 5;

void Load(engine::Engine& engine, const char* autoplay) {
    engine::Options options;
    options.headless = true;
    options.autoplay = autoplay;
    scenes::RegisterAll(engine, options);
    engine.world.LoadScene(kStarshipScene);
}

void BM_StarshipFrame(benchmark::State& state) {
    engine::Engine engine(bench::QuietConfig(4));
    engine.prefs.SetInt("helpMenus", 0);
    Load(engine, "");
    auto* field = engine.world.FindFirst<starship::StarRandomGeneration>();
    field->minNbStars = 60;
    field->maxNbStars = 61;
    auto* spawner = engine.world.FindFirst<starship::PowerUpsSpawner>();
    spawner->maxPowerUpsOnField = 4;
    spawner->minDelayPowerUp = spawner->maxDelayPowerUp = 0;
    spawner->minDelayStarSpawn = spawner->maxDelayStarSpawn = 0;
    const auto ships = engine.world.FindAll<starship::StarshipController>();
    // The ships pick up what lies in their lanes for as long as the benchmark runs: only
    // harmless boosts, and no win.
    const engine::ObjectTemplate missilePowerUp = spawner->powerUps[2];
    spawner->powerUps = {spawner->powerUps[0]};
    for (auto* points : engine.world.FindAll<starship::StarshipPointManager>())
        points->requiredPoints = 1 << 30;
    engine.Frame(1.0f / 60);

    // Each ship launches a missile, which then stays where it starts, off the ships' lanes.
    engine::GameObject& host = engine.world.Instantiate(missilePowerUp, {0, 0, 100});
    auto* launcher = host.GetComponent<starship::MissilePowerUp>();
    for (auto* ship : ships) {
        ship->rotateSpeed = 0;
        ship->gameObject().SetRotation(
            engine::Quat::FromAngle2D(ship->spawnPos().x < 0 ? 0 : 3.14159265f));
        ship->gameObject().SetPosition({0, ship->spawnPos().x < 0 ? 3.0f : -3.0f, 0});
        launcher->ActivatePowerUp(*ship);
    }
    float x = -4;
    for (auto* missile : engine.world.FindAll<starship::MissileBehavior>()) {
        missile->speed = 0;
        missile->lifetime = 1e9f;
        missile->gameObject().SetPosition({x, 0, 0});
        x += 8;
    }
    auto fly = [&ships] {
        for (auto* ship : ships)
            if (ship->body) ship->body->SetVelocity(ship->forward() * 8);
    };
    for (int i = 0; i < 60; ++i) {
        fly();
        engine.Frame(1.0f / 60);
    }
    for (auto _ : state) {
        fly();
        engine.Frame(1.0f / 60);
    }
    state.counters["stars"] = static_cast<double>(field->gameObject().childCount());
    state.counters["powerUps"] = static_cast<double>(spawner->powerUpsHolder->childCount());
    state.counters["missiles"] =
        static_cast<double>(engine.world.FindAll<starship::MissileBehavior>().size());
}
BENCHMARK(BM_StarshipFrame)->Unit(benchmark::kMicrosecond);

void BM_StarshipMatch(benchmark::State& state) {
    bench::TimeWholeMatches(state, 2, kFrameLimit,
                            [](engine::Engine& engine) { Load(engine, "both"); });
}
BENCHMARK(BM_StarshipMatch)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
