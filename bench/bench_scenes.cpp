// The frames of a scene switch, drawn offscreen through SDL as a window draws them: the main
// menu's button starts the fade, the next scene's pictures are made and uploaded as the game
// does it (PicturesAhead, the video not waiting for pictures), then the frame that builds the
// scene and the frames after it; against a median frame of that scene once it runs (the
// computer playing both sides, help panels off). On a machine without a GPU a drawn frame alone
// takes more than 16.7 ms, so the switch is judged by what it adds over an ordinary frame: its
// worst frame within 1.25 times the median, and the switch frame's extra work (the build, the
// pictures, the first draw of new labels) under 16.7 ms.
//
//   SDL_VIDEODRIVER=offscreen bench_scenes [scene indices...]     default 0 1 2 3 4
// Under Xvfb with HALVES_BENCH_WINDOW=1 it draws in a window through the GL renderer, vsync off.
// HALVES_BENCH_SCRATCH=1 times the older way: each scene's pictures learned by a scratch build
// on the main thread as the fade begins, and uploaded when first drawn.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <vector>

#include "bench/GameBench.h"
#include "bench/GrowthTable.h"
#include "engine/platform/sdl/SdlVideo.h"
#include "engine/run/CommandLine.h"
#include "engine/run/Engine.h"
#include "engine/run/Prewarm.h"
#include "engine/run/Runner.h"
#include "scenes/Scenes.h"
#include "shell/MainMenu.h"
#include "shell/Scene.h"

namespace {

constexpr int kAfterSwitch = 30, kSettled = 120, kRuns = 5;

using Clock = std::chrono::steady_clock;

double Since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Times the drawing apart from the rest of the frame, and counts pictures left out.
class TimedVideo : public engine::VideoBackend {
  public:
    explicit TimedVideo(std::unique_ptr<engine::VideoBackend> inner) : inner_(std::move(inner)) {}
    void Draw(engine::World& world, const engine::Fonts& fonts) override {
        const auto start = Clock::now();
        inner_->Draw(world, fonts);
        lastDraw = Since(start);
    }
    bool SaveScreenshot(const std::string& path) override { return inner_->SaveScreenshot(path); }
    int viewWidth() const override { return inner_->viewWidth(); }
    int viewHeight() const override { return inner_->viewHeight(); }
    void Expect(const std::vector<const engine::Picture*>& pictures) override {
        if (!scratch) inner_->Expect(pictures);
    }
    std::vector<const engine::Picture*> TakeLeftOut() override {
        std::vector<const engine::Picture*> out = inner_->TakeLeftOut();
        leftOut += static_cast<int>(out.size());
        return out;
    }
    double lastDraw = 0;
    int leftOut = 0;
    bool scratch = false;

  private:
    std::unique_ptr<engine::VideoBackend> inner_;
};

struct Run {
    double worst = 0, median = 0, settledWorst = 0;
    double switchFrame = 0, switchBuild = 0, switchDraw = 0, fadeWorst = 0, afterWorst = 0;
    int leftOut = 0;
};

double Median(std::vector<double> values) {
    std::nth_element(values.begin(), values.begin() + static_cast<long>(values.size() / 2),
                     values.end());
    return values[values.size() / 2];
}

Run SwitchOnce(int scene) {
    engine::Engine engine(bench::QuietConfig(5));
    engine::Options options;
    options.autoplay = "both";
    // Help panels would pause each game until a player closes them.
    engine.prefs.SetInt("helpMenus", 0);
    const engine::GameSetup setup = [](engine::Engine& e, const engine::Options& o) {
        scenes::RegisterAll(e, o);
    };
    setup(engine, options);
    const bool scratch = std::getenv("HALVES_BENCH_SCRATCH") != nullptr;
    if (scratch) engine.scenePictures.clear();
    const int menu = shell::Index(shell::Scene::MainMenu);
    engine.world.LoadScene(menu);
    engine::Prewarmer menuPictures(engine::Prewarmer::Shown(engine.world));
    menuPictures.Finish();
    engine::VideoOptions video;
    video.window = std::getenv("HALVES_BENCH_WINDOW") != nullptr;
    video.width = 1920;
    video.height = 1080;
    video.waitForPictures = false;
    auto timed = std::make_unique<TimedVideo>(engine::MakeSdlVideo(video));
    TimedVideo& drawing = *timed;
    drawing.scratch = scratch;
    engine.video = std::move(timed);
    engine::PicturesAhead ahead(setup, options, menu);
    const auto frame = [&] {
        const auto start = Clock::now();
        engine.Frame(1.0f / 60);
        ahead.AfterFrame(engine);
        return Since(start);
    };
    frame();
    const engine::Prewarmer sounds(engine.audio.clips);
    for (int i = 0; i < 60; ++i)
        frame();
    ahead.Finish();

    // The button's press, the fade, the frame that builds the scene and the frames after it.
    Run run;
    engine.world.FindFirst<shell::MainMenu>()->LoadLevel(static_cast<shell::Scene>(scene));
    std::vector<double> all;
    for (int i = 0; i < 200; ++i) {
        const int before = drawing.leftOut;
        const bool switching = engine.world.loadingSceneIndex() >= 0;
        const double took = frame();
        all.push_back(took);
        if (switching && engine.world.loadingSceneIndex() < 0) {
            run.switchFrame = took;
            run.switchDraw = drawing.lastDraw;
            run.switchBuild = took - drawing.lastDraw;
            run.leftOut = drawing.leftOut - before;
            break;
        }
        run.fadeWorst = std::max(run.fadeWorst, took);
    }
    for (int i = 0; i < kAfterSwitch; ++i) {
        const int before = drawing.leftOut;
        const double took = frame();
        run.leftOut += drawing.leftOut - before;
        run.afterWorst = std::max(run.afterWorst, took);
        all.push_back(took);
    }
    std::vector<double> settled;
    for (int i = 0; i < kSettled; ++i)
        settled.push_back(frame());
    run.settledWorst = *std::max_element(settled.begin(), settled.end());
    run.median = Median(settled);
    run.worst = *std::max_element(all.begin(), all.end());
    return run;
}

std::map<int, std::vector<Run>> runs;

void SceneSwitch(benchmark::State& state) {
    const int scene = static_cast<int>(state.range(0));
    for (auto _ : state) {
        const Run run = SwitchOnce(scene);
        state.SetIterationTime(run.worst);
        runs[scene].push_back(run);
    }
    std::vector<double> ratio, extra;
    for (const Run& r : runs[scene]) {
        ratio.push_back(r.worst / r.median);
        extra.push_back(r.switchFrame - r.median);
    }
    state.counters["count"] = scene;
    state.counters["worst_over_median"] = Median(ratio);
    state.counters["switch_extra_ms"] = Median(extra) * 1e3;
}

// Medians of the runs, with their spread, each figure beside the scene's median frame.
void PrintSwitchTable() {
    const auto column = [](const std::vector<Run>& rs, double Run::*field, double scale) {
        std::vector<double> v;
        for (const Run& r : rs)
            v.push_back(r.*field * scale);
        std::sort(v.begin(), v.end());
        return v;
    };
    std::printf(
        "\nScene switch, ms (median of %d runs [lowest-highest]); goal: worst frame <= "
        "1.25x the median frame, switch frame's extra work < 16.7 ms\n",
        kRuns);
    std::printf("%5s %21s %21s %21s %21s %21s %21s %21s %8s %6s\n", "scene", "median frame",
                "fade worst", "switch frame", "  of it: update", "  of it: draw", "after worst",
                "switch extra", "worst/med", "leftout");
    for (const auto& [scene, rs] : runs) {
        const auto cell = [&](const std::vector<double>& v) {
            static char text[64];
            std::snprintf(text, sizeof text, "%7.1f [%5.1f-%5.1f]", v[v.size() / 2], v.front(),
                          v.back());
            return std::string(text);
        };
        std::vector<double> extra, ratio;
        int leftOut = 0;
        for (const Run& r : rs) {
            extra.push_back((r.switchFrame - r.median) * 1e3);
            ratio.push_back(r.worst / r.median);
            leftOut = std::max(leftOut, r.leftOut);
        }
        std::sort(extra.begin(), extra.end());
        std::sort(ratio.begin(), ratio.end());
        std::printf("%5d %21s %21s %21s %21s %21s %21s %21s %7.2fx %6d\n", scene,
                    cell(column(rs, &Run::median, 1e3)).c_str(),
                    cell(column(rs, &Run::fadeWorst, 1e3)).c_str(),
                    cell(column(rs, &Run::switchFrame, 1e3)).c_str(),
                    cell(column(rs, &Run::switchBuild, 1e3)).c_str(),
                    cell(column(rs, &Run::switchDraw, 1e3)).c_str(),
                    cell(column(rs, &Run::afterWorst, 1e3)).c_str(), cell(extra).c_str(),
                    ratio[ratio.size() / 2], leftOut);
    }
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    // A window's frame is timed as drawn, not as paced by the display.
    setenv("SDL_RENDER_VSYNC", "0", 0);
    benchmark::Initialize(&argc, argv);
    for (long scene : bench::Counts(argc, argv, {0, 1, 2, 3, 4}))
        benchmark::RegisterBenchmark("SceneSwitch", SceneSwitch)
            ->Arg(scene)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(kRuns);
    const int status = bench::RunWithTable({
        {"SceneSwitch", "", "worst frame of the switch over the median, by scene", 1, false, 0,
         "worst_over_median"},
        {"SceneSwitch", "", "the switch frame's extra ms over the median (goal < 16.7), by scene",
         1, false, 0, "switch_extra_ms"},
    });
    PrintSwitchTable();
    return status;
}
