// Start to the first frame shown, and peak memory, of the game in a window, against the
// floor: a bare SDL program that opens a window of the same size on SDL's GL renderer (the
// renderer the game asks for, with the same flags), draws one frame and quits (this program
// run with --bare-gl-window). Both run as fresh processes, timed from the spawn to the moment
// the first frame is handed to the screen (halves_first_frame, loaded into each with
// LD_PRELOAD, notes it), not to the process's exit. The game runs with a sound device (SDL's
// dummy driver, which opens and mixes like a real one) and once more with no sound at all.
// Peak memory is the game's over 120 frames of the main menu against the bare window's.
//
// Height 720 is the game's 1280 x 720 window; 1080 is fullscreen, so it needs a 1080p display:
//   xvfb-run -s "-screen 0 1920x1080x24" build/release/bench_startup
//
//   bench_startup [720|1080...]     default 720 1080
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "bench/GrowthTable.h"

extern char** environ;

namespace {

std::filesystem::path self;

// The floor: a window, the GL renderer, one cleared and presented frame.
int BareGlWindow(bool fullscreen) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    Uint32 flags = SDL_WINDOW_RESIZABLE;
    SDL_Rect at{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720};
    // Made at the display's size, as the game makes its fullscreen window: made 1280 x 720, it
    // showed its one frame before it grew, so it was a 720p floor.
    if (fullscreen && SDL_GetDisplayBounds(0, &at) == 0) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* window = SDL_CreateWindow("bare", at.x, at.y, at.w, at.h, flags);
    if (!window) return 1;
    SDL_Renderer* renderer =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) return 1;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
    }
    SDL_SetRenderDrawColor(renderer, 22, 27, 46, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

// In a folder of its own, as the game's own preferences are: the game looks through the
// file's folder for what an interrupted write left, and the shared temporary folder may hold
// thousands of other programs' files.
std::filesystem::path PrefsFolder() {
    return std::filesystem::temp_directory_path() /
           ("halves-bench-prefs-" + std::to_string(getpid()));
}

std::filesystem::path FirstFrameFile() {
    return std::filesystem::temp_directory_path() /
           ("halves-bench-first-frame-" + std::to_string(getpid()));
}

// When the program under test first presented a frame, on the steady clock, or nothing.
std::optional<std::chrono::steady_clock::time_point> FirstFrameShown() {
    std::FILE* file = std::fopen(FirstFrameFile().c_str(), "r");
    if (!file) return std::nullopt;
    long long nanoseconds = 0;
    const bool read = std::fscanf(file, "%lld", &nanoseconds) == 1;
    std::fclose(file);
    std::filesystem::remove(FirstFrameFile());
    if (!read) return std::nullopt;
    return std::chrono::steady_clock::time_point(std::chrono::nanoseconds(nanoseconds));
}

struct Outcome {
    double seconds = 0;
    double peakMegabytes = 0;
    bool ok = false;
};

Outcome Run(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv) {
    std::vector<char*> argv;
    for (const auto& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        env.emplace_back(*e);
    env.insert(env.end(), extraEnv.begin(), extraEnv.end());
    env.push_back("LD_PRELOAD=" + (self.parent_path() / "libhalves_first_frame.so").string());
    env.push_back("HALVES_FIRST_FRAME_FILE=" + FirstFrameFile().string());
    std::filesystem::remove(FirstFrameFile());
    std::vector<char*> envp;
    for (auto& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The game's own messages (no sound device, ALSA's complaints) are not the benchmark's.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    Outcome outcome;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) {
        posix_spawn_file_actions_destroy(&actions);
        return outcome;
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    const auto shown = FirstFrameShown();
    if (shown) outcome.seconds = std::chrono::duration<double>(*shown - start).count();
    outcome.peakMegabytes = static_cast<double>(usage.ru_maxrss) / 1024.0;
    outcome.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0 && shown;
    posix_spawn_file_actions_destroy(&actions);
    return outcome;
}

void TimeProcess(benchmark::State& state, const std::vector<std::string>& args,
                 const std::vector<std::string>& env) {
    double peak = 0;
    for (auto _ : state) {
        const Outcome o = Run(args, env);
        if (!o.ok) {
            state.SkipWithError("the program failed or showed no frame (is there a display?)");
            return;
        }
        state.SetIterationTime(o.seconds);
        peak = std::max(peak, o.peakMegabytes);
    }
    state.counters["count"] = static_cast<double>(state.range(0));
    state.counters["peak_MB"] = peak;
}

// The main menu for `frames` frames: its first frame is the one timed, the rest are for the
// memory it comes to hold.
std::vector<std::string> GameArgs(long height, int frames) {
    std::filesystem::create_directories(PrefsFolder());
    const std::string prefs = (PrefsFolder() / "prefs").string();
    std::vector<std::string> args{(self.parent_path() / "halves").string(), "--frames",
                                  std::to_string(frames), "--prefs", prefs};
    // Without a size the window takes the largest 16:9 that fits the display, which under a
    // 1920 x 1080 display is not the floor's 1280 x 720.
    if (height >= 1080) {
        args.push_back("--fullscreen");
    } else {
        args.push_back("--size");
        args.push_back("1280x720");
    }
    return args;
}

void StartToFirstFrame(benchmark::State& state) {
    TimeProcess(state, GameArgs(state.range(0), 120), {"SDL_AUDIODRIVER=dummy"});
}

// No sound device to open at all.
void StartToFirstFrameNoSound(benchmark::State& state) {
    TimeProcess(state, GameArgs(state.range(0), 1), {"SDL_AUDIODRIVER=none"});
}

void BareGlWindowFirstFrame(benchmark::State& state) {
    const long height = state.range(0);
    TimeProcess(state,
                {self.string(), "--bare-gl-window", height >= 1080 ? "fullscreen" : "window"}, {});
}

}  // namespace

int main(int argc, char** argv) {
    self = std::filesystem::canonical("/proc/self/exe");
    if (argc == 3 && std::strcmp(argv[1], "--bare-gl-window") == 0)
        return BareGlWindow(std::strcmp(argv[2], "fullscreen") == 0);
    // The machine's load drifts over the minutes a run takes: the figures and their floor take
    // turns, a few starts at a time, rather than each timing all its starts in one stretch.
    // A flag given on the command line still decides.
    std::vector<char*> args(argv, argv + argc);
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, interleave);
    argc = static_cast<int>(args.size());
    args.push_back(nullptr);
    argv = args.data();
    benchmark::Initialize(&argc, argv);
    for (long height : bench::Counts(argc, argv, {720, 1080})) {
        using Bench = void (*)(benchmark::State&);
        const std::pair<const char*, Bench> runs[] = {
            {"StartToFirstFrame", StartToFirstFrame},
            {"StartToFirstFrameNoSound", StartToFirstFrameNoSound},
            {"BareGlWindowFirstFrame", BareGlWindowFirstFrame}};
        for (const auto& [name, run] : runs)
            benchmark::RegisterBenchmark(name, run)
                ->Arg(height)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond)
                ->Iterations(3)
                ->Repetitions(7)
                ->ReportAggregatesOnly(true);
    }
    const int status = bench::RunWithTable({
        {"StartToFirstFrame", "BareGlWindowFirstFrame", "ms, by window height", 1e3, false, 1.3,
         ""},
        {"StartToFirstFrameNoSound", "BareGlWindowFirstFrame", "ms, by window height", 1e3, false,
         1.3, ""},
        {"StartToFirstFrame", "BareGlWindowFirstFrame", "peak MB, by window height", 1, false, 0,
         "peak_MB"},
    });
    std::error_code ignored;
    std::filesystem::remove_all(PrefsFolder(), ignored);
    return status;
}
