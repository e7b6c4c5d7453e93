#pragma once
// Prints, after Google Benchmark's own lines, a table of each figure by count with its floor
// beside it and the ratio between them, so a figure that grows with the scene shows at once.
//
// Each benchmark sets the counter "count" (objects, sprites...); a row pairs a subject with
// the floor it is measured against (empty: no floor). Figures are wall time per iteration,
// divided by the count for rows that say so.
//
// Debian builds libbenchmark without NDEBUG, so its console banner warns "Library was built
// as DEBUG": that concerns only the library's own checks between timed loops, not the code
// timed, which the release build compiles optimised. The banner is replaced by that note.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace bench {

struct Row {
    std::string subject;  // benchmark function name
    std::string floor;    // the bare loop it is compared with, or empty
    std::string unit;     // "ns/object", "ms/frame"...
    double scale = 1e9;   // seconds to the unit
    bool perItem = true;  // divide by the count
    double goal = 0;      // the ratio aimed for, or 0
    std::string counter;  // a counter to show instead of the time
};

class GrowthTable : public benchmark::ConsoleReporter {
  public:
    explicit GrowthTable(std::vector<Row> rows) : rows_(std::move(rows)) {}

    bool ReportContext(const Context& context) override {
        name_field_width_ = context.name_field_width;
        printed_header_ = false;
        prev_counters_.clear();
        const auto& cpu = benchmark::CPUInfo::Get();
        std::fprintf(stderr, "%d CPUs at %.0f MHz", cpu.num_cpus, cpu.cycles_per_second / 1e6);
        if (!cpu.load_avg.empty()) std::fprintf(stderr, ", load average %.2f", cpu.load_avg[0]);
        std::fprintf(stderr,
                     "\n(libbenchmark is Debian's, built without NDEBUG: its checks between "
                     "timed loops only; the timed code is an optimised build)\n");
        return true;
    }

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.run_type == Run::RT_Aggregate && !median) continue;
            const auto count = run.counters.find("count");
            if (count == run.counters.end()) continue;
            const double seconds =
                run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            Figure& f = figures_[run.run_name.function_name][static_cast<long>(count->second)];
            if (median || !f.fromMedian) {
                f.seconds = seconds;
                f.fromMedian = median;
                for (const auto& [name, value] : run.counters)
                    f.counters[name] = value;
            }
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        std::FILE* out = stdout;
        for (const Row& row : rows_) {
            const auto subject = figures_.find(row.subject);
            if (subject == figures_.end()) continue;
            std::fprintf(out, "\n%s (%s)", row.subject.c_str(), row.unit.c_str());
            if (!row.counter.empty()) std::fprintf(out, " [%s]", row.counter.c_str());
            if (!row.floor.empty()) std::fprintf(out, " against %s", row.floor.c_str());
            if (row.goal > 0) std::fprintf(out, ", goal %.2fx", row.goal);
            std::fprintf(out, "\n%10s %14s", "count", "figure");
            if (!row.floor.empty()) std::fprintf(out, " %14s %8s", "floor", "ratio");
            std::fprintf(out, "\n");
            const auto floor = figures_.find(row.floor);
            for (const auto& [count, figure] : subject->second) {
                const double value = Value(row, figure, count);
                std::fprintf(out, "%10ld %14.3f", count, value);
                if (floor != figures_.end()) {
                    const auto at = floor->second.find(count);
                    if (at != floor->second.end()) {
                        const double base = Value(row, at->second, count);
                        std::fprintf(out, " %14.3f %7.2fx", base, base > 0 ? value / base : 0.0);
                        if (row.goal > 0)
                            std::fprintf(out, "  %s", value <= base * row.goal ? "met" : "NOT met");
                    }
                }
                std::fprintf(out, "\n");
            }
        }
        std::fflush(out);
    }

  private:
    struct Figure {
        double seconds = 0;
        bool fromMedian = false;
        std::map<std::string, double> counters;
    };
    static double Value(const Row& row, const Figure& figure, long count) {
        if (row.counter.empty()) return Scaled(row, figure.seconds, count);
        const auto it = figure.counters.find(row.counter);
        return it == figure.counters.end() ? 0 : it->second;
    }
    static double Scaled(const Row& row, double seconds, long count) {
        return seconds * row.scale / (row.perItem && count > 0 ? static_cast<double>(count) : 1.0);
    }
    std::vector<Row> rows_;
    std::map<std::string, std::map<long, Figure>> figures_;
};

/// The counts given on the command line (after Google Benchmark's own flags), or `defaults`.
inline std::vector<long> Counts(int argc, char** argv, std::vector<long> defaults) {
    std::vector<long> counts;
    for (int i = 1; i < argc; ++i) {
        char* end = nullptr;
        const long n = std::strtol(argv[i], &end, 10);
        if (end && *end == '\0' && n >= 0) {
            counts.push_back(n);
        } else {
            std::fprintf(stderr, "%s: '%s' is not a count; give whole numbers\n", argv[0], argv[i]);
            std::exit(2);
        }
    }
    return counts.empty() ? defaults : counts;
}

/// Runs every registered benchmark and prints the table of `rows`.
inline int RunWithTable(std::vector<Row> rows) {
    GrowthTable table(std::move(rows));
    benchmark::RunSpecifiedBenchmarks(&table);
    benchmark::Shutdown();
    return 0;
}

}  // namespace bench
