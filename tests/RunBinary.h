#pragma once
// Runs the `halves` executable as a player or a tool outside the repository would.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace testing_support {

struct RunResult {
    int status = -1;
    std::string out, err;
};

inline std::string Slurp(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

/// Runs halves with `args` (already shell-quoted where needed) in a scratch folder.
inline RunResult RunHalves(const std::string& args, const std::filesystem::path& scratch) {
    std::filesystem::create_directories(scratch);
    const auto out = scratch / "stdout", err = scratch / "stderr";
    const std::string command = std::string("cd '") + scratch.string() +
                                "' && SDL_AUDIODRIVER=dummy '" + HALVES_BINARY + "' " + args +
                                " >'" + out.string() + "' 2>'" + err.string() + "' </dev/null";
    const int raw = std::system(command.c_str());
    RunResult result;
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    result.out = Slurp(out);
    result.err = Slurp(err);
    return result;
}

/// One line of a `--trace` output: `<frame> <kind> <details>`.
struct TraceLine {
    long frame = 0;
    std::string kind, details;
};

/// Every line of a `--trace` output, split into its frame, kind and details.
inline std::vector<TraceLine> ReadTrace(const std::string& out) {
    std::vector<TraceLine> read;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        TraceLine t;
        if (!(words >> t.frame >> t.kind)) continue;
        std::getline(words >> std::ws, t.details);
        read.push_back(std::move(t));
    }
    return read;
}

inline std::filesystem::path Scratch(const std::string& name) {
    return std::filesystem::temp_directory_path() /
           ("halves-test-" + std::to_string(::getpid()) + "-" + name);
}

}  // namespace testing_support
