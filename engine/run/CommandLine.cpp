/*
 * Turns the program's arguments into Options, and an input script file into a list of events in
 * frame order. The parser walks the flags once, storing each value as it is accepted, and checks
 * rules between flags only after the last one. It prints nothing itself: it hands back an error
 * text, which the outer function prints and turns into an exit status. Number parsing is strict
 * throughout, so a value with anything left over after its digits is refused.
 */
#include "engine/run/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <iostream>
#include <limits>

#include "engine/platform/posix/Files.h"

#ifndef HALVES_VERSION
// A build may define its own version string; without one, --version prints "halves dev".
#define HALVES_VERSION "dev"
#endif

namespace engine {

namespace {

// Whole numbers of at least 0 and at most `most`, between separators: "1280x720", "40,0,40,21".
bool ToNumbers(const std::string& text, char separator, std::size_t count, int most,
               std::vector<int>& out) {
    // Splits the text into exactly `count` parts. On false, `out` may hold the parts read so far.
    out.clear();
    std::size_t from = 0;
    for (std::size_t i = 0; i < count; ++i) {
        // The last part runs to the end of the text, so a separator too many lands inside it and
        // fails the number check: "1x2x3" with a count of 2 gives "1" and "2x3".
        const std::size_t end = i + 1 < count ? text.find(separator, from) : text.size();
        if (end == std::string::npos) return false;
        const std::string part = text.substr(from, end - from);
        int n = 0;
        // from_chars takes no leading space or plus sign but does read a minus, hence the check
        // for n < 0. A number too large for int comes back as an error in ec.
        const auto [last, ec] = std::from_chars(part.data(), part.data() + part.size(), n);
        if (part.empty() || ec != std::errc() || last != part.data() + part.size() || n < 0 ||
            n > most)
            return false;
        out.push_back(n);
        from = end + 1;
    }
    return true;
}

// True only when the whole text is one number that fits T. On false `out` may still have changed
// ("12x" stores 12), so callers use it only after true. For an unsigned T a minus sign is refused
// as well.
template <class T>
bool ToNumber(const std::string& text, T& out) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

// Written by hand beside the parser: a new flag or a changed default has to be entered here too.
std::string UsageText() {
    return "usage: halves [options]\n"
           "  --headless            run without window or sound device, fixed frame time\n"
           "  --fps N               frames per second of a headless run (default 60)\n"
           "  --frames N            stop after N frames with exit status 0\n"
           "  --seed N              seed of the random numbers (default: from the clock)\n"
           "  --prefs FILE          preferences file (default $XDG_CONFIG_HOME/halves/prefs)\n"
           "  --scene K             start in scene K (0 main menu, 1 paddle-ball, 2 starship,\n"
           "                        3 shoot-out, 4 fruit-match, 9 engine demo)\n"
           "  --party N             start a series at once: first to N wins (2, 3),\n"
           "                        or 4 for each game once\n"
           "  --trace               print one line per game event to standard output\n"
           "  --input FILE          play a script of input events\n"
           "  --autoplay SIDE       the computer plays SIDE: left, right or both\n"
           "  --fullscreen          start fullscreen (F11 toggles)\n"
           "  --size WxH            window size in pixels (and a headless frame's)\n"
           "  --safe-area L,T,R,B   pixels a notch takes at each edge; the view stays clear\n"
           "  --reduced-motion      no camera shake unless the preferences ask for it\n"
           "  --screenshot FILE     save frame --at-frame N as a PNG and exit\n"
           "  --at-frame N          the frame that --screenshot saves (default 1)\n"
           "  --help                print this help\n"
           "  --version             print the version\n";
}

// Fills `options` in place, so after false they hold the flags accepted before the error. A flag
// given twice keeps its last value.
bool ParseCommandLine(const std::vector<std::string>& args, Options& options, std::string& error) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        // Takes the next argument whatever it looks like and moves `i` past it, so the loop does
        // not read it as a flag: "--prefs --trace" names a file "--trace".
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = flag + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        // Reads into a local of the option's own type and assigns only on success, so a refused
        // value leaves the option as it was.
        auto number = [&](auto& out, auto min) {
            std::string text;
            if (!value(text)) return false;
            std::remove_reference_t<decltype(out)> n{};
            const bool read = ToNumber(text, n);
            // Digits alone that do not fit are a number, only too large for the flag.
            if (!read && !text.empty() &&
                text.find_first_not_of("0123456789") == std::string::npos) {
                // For a 64-bit seed, 18446744073709551616 ends here, with 18446744073709551615
                // named as the most; "-5" holds more than digits and gets the message below
                // instead.
                error = flag + " takes a whole number of at most " +
                        std::to_string(std::numeric_limits<decltype(n)>::max()) + ", got '" + text +
                        "'";
                return false;
            }
            if (!read || n < min) {
                error = flag + " needs a whole number of at least " + std::to_string(min) +
                        ", got '" + text + "'";
                return false;
            }
            out = n;
            return true;
        };
        std::string text;
        if (flag == "--headless") {
            options.headless = true;
        } else if (flag == "--fps") {
            if (!number(options.fps, 1)) return false;
        } else if (flag == "--frames") {
            // Read into a plain integer first, then stored, which marks the option as given:
            // --frames 0 is a limit of zero frames, not the same as no limit.
            std::uint64_t n = 0;
            if (!number(n, std::uint64_t{0})) return false;
            options.frames = n;
        } else if (flag == "--seed") {
            std::uint64_t n = 0;
            if (!number(n, std::uint64_t{0})) return false;
            options.seed = n;
        } else if (flag == "--prefs") {
            if (!value(text)) return false;
            // An empty name would quietly keep every change in memory only.
            if (text.empty()) {
                error = "--prefs needs a file name";
                return false;
            }
            options.prefsFile = text;
        } else if (flag == "--scene") {
            if (!number(options.scene, 0)) return false;
            // Tells an explicit "--scene 0" from the default, for the check against --party after
            // the loop.
            options.sceneGiven = true;
        } else if (flag == "--party") {
            int n = 0;
            if (!value(text)) return false;
            // Calls ToNumber directly so that words, numbers out of range and numbers too large
            // all get the one message with the three choices.
            if (!ToNumber(text, n) || n < 2 || n > 4) {
                error = "--party takes 2, 3 or 4, got '" + text + "'";
                return false;
            }
            options.party = n;
        } else if (flag == "--trace") {
            options.trace = true;
        } else if (flag == "--input") {
            if (!value(text)) return false;
            options.inputFile = text;
        } else if (flag == "--autoplay") {
            if (!value(text)) return false;
            if (text != "left" && text != "right" && text != "both") {
                error = "--autoplay takes left, right or both, got '" + text + "'";
                return false;
            }
            options.autoplay = text;
        } else if (flag == "--fullscreen") {
            options.fullscreen = true;
        } else if (flag == "--size") {
            if (!value(text)) return false;
            std::vector<int> size;
            constexpr int kLargest = 16384;
            // ToNumbers lets 0 through, so it is refused here; in VideoOptions a size of 0 means
            // that none was asked for.
            if (!ToNumbers(text, 'x', 2, kLargest, size) || size[0] == 0 || size[1] == 0) {
                error = "--size takes WIDTHxHEIGHT in pixels, each 1 to " +
                        std::to_string(kLargest) + ", got '" + text + "'";
                return false;
            }
            options.width = size[0];
            options.height = size[1];
        } else if (flag == "--safe-area") {
            if (!value(text)) return false;
            std::vector<int> edges;
            constexpr int kLargest = 16384;
            // 0 is welcome here, for an edge that loses nothing: "0,40,0,0" keeps only the top
            // clear.
            if (!ToNumbers(text, ',', 4, kLargest, edges)) {
                error = "--safe-area takes LEFT,TOP,RIGHT,BOTTOM in pixels, got '" + text + "'";
                return false;
            }
            options.safeLeft = edges[0];
            options.safeTop = edges[1];
            options.safeRight = edges[2];
            options.safeBottom = edges[3];
        } else if (flag == "--reduced-motion") {
            options.reducedMotion = true;
        } else if (flag == "--screenshot") {
            if (!value(text)) return false;
            options.screenshotFile = text;
        } else if (flag == "--at-frame") {
            std::uint64_t n = 0;
            if (!number(n, std::uint64_t{0})) return false;
            options.screenshotFrame = n;
        } else if (flag == "--help" || flag == "-h") {
            // Parsing goes on after --help and --version, so a bad flag behind them still ends in
            // an error.
            options.help = true;
        } else if (flag == "--version") {
            options.version = true;
        } else {
            // Words that are not flags end here too, as the program takes no plain arguments.
            error = "unknown option '" + flag + "'";
            return false;
        }
    }
    // These checks wait until every argument is read, so the order of the flags makes no
    // difference.
    if (options.party && options.sceneGiven) {
        error = "--party chooses its own games; leave out --scene";
        return false;
    }
    if (options.screenshotFrame && !options.screenshotFile) {
        error = "--at-frame goes with --screenshot";
        return false;
    }
    // A run that stops before the screenshot's frame would end without saving it.
    if (options.screenshotFile && options.frames &&
        options.screenshotFrame.value_or(1) >= *options.frames) {
        // Frames count from 0, so --frames 5 ends with frame 4: --at-frame 4 passes and 5 is
        // refused. With the default frame of 1, --screenshot needs --frames 2 or more.
        error = "--at-frame must come before the last of --frames";
        return false;
    }
    return true;
}

// Returns an exit status when the program should end, 2 for a refused command line and 0 after
// help or version, or nullopt to carry on. Errors go to standard error, requested text to standard
// output. argv[0] is skipped, so argc must be at least 1.
std::optional<int> ReadCommandLine(int argc, char** argv, Options& options) {
    std::string error;
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (!ParseCommandLine(args, options, error)) {
        std::cerr << "halves: " << error << "\n" << UsageText();
        return 2;
    }
    // Help comes first: given together with --version, only the usage is printed.
    if (options.help) {
        std::cout << UsageText();
        return 0;
    }
    if (options.version) {
        std::cout << "halves " << HALVES_VERSION << "\n";
        return 0;
    }
    return std::nullopt;
}

// Reads, parses, then sorts, and prints the reason itself when reading or parsing fails. The
// events are in frame order only after true.
bool ReadInputScript(const std::string& file, std::vector<ScriptedInput>& script) {
    // 16 MiB, the size limit handed to the file reader.
    constexpr std::size_t kMaxScriptSize = 16 * 1024 * 1024;
    std::string text, error;
    if (!ReadRegularFile(file, kMaxScriptSize, text, error)) {
        std::cerr << "halves: cannot read input script '" << file << "' (" << error << ")\n";
        return false;
    }
    if (!ParseInputScript(text, script, error)) {
        std::cerr << "halves: input script '" << file << "', " << error << "\n";
        return false;
    }
    // Lines may come in any order; events of one frame keep theirs.
    std::stable_sort(script.begin(), script.end(),
                     [](const auto& a, const auto& b) { return a.frame < b.frame; });
    return true;
}

}  // namespace engine
