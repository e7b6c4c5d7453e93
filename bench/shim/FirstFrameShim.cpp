// Loaded into a program under test with LD_PRELOAD: the first time it presents a frame, writes
// the moment the frame was handed to the screen (CLOCK_MONOTONIC, in nanoseconds) to the file
// named by HALVES_FIRST_FRAME_FILE. bench_startup times start-up to that moment, not to exit.
#include <SDL.h>
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

bool told = false;

void Tell() {
    if (told) return;
    told = true;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const char* path = std::getenv("HALVES_FIRST_FRAME_FILE");
    if (!path) return;
    if (std::FILE* file = std::fopen(path, "w")) {
        std::fprintf(file, "%lld\n",
                     static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
        std::fclose(file);
    }
}

}  // namespace

extern "C" void SDL_RenderPresent(SDL_Renderer* renderer) {
    using Present = void (*)(SDL_Renderer*);
    static const auto real = reinterpret_cast<Present>(dlsym(RTLD_NEXT, "SDL_RenderPresent"));
    real(renderer);
    Tell();
}
