/*
 * Collects one run for each benchmark name while the usual table is printed, and at the end sets
 * those figures against a fixed table of limits. The library calls ReportRuns as results come in
 * and Finalize after the last, so runs_ is complete by then. A row is skipped when its figure or
 * its base was not run, as happens under a filter.
 */
#include "tools/bench/TargetReporter.h"

#include <array>

#include "engine/core/Text.h"
#include "tools/bench/Figures.h"

namespace quorvel {
namespace {

constexpr char kFloor[] = "frame/floor";

/// A time is divided by that of its `base`; a counter has its base's taken off.
struct Target {
    const char* figure;
    const char* counter = nullptr;
    const char* base = nullptr;
    double most;
    const char* unit;
};

constexpr std::array kTargets = std::to_array<Target>({
    {.figure = "frame/board", .base = kFloor, .most = 2.5, .unit = "x"},
    {.figure = "frame/map", .base = kFloor, .most = 2.5, .unit = "x"},
    {.figure = "frame/cascade", .base = kFloor, .most = 3.5, .unit = "x"},
    {.figure = "frame/cascade", .counter = kDrawCalls, .most = 40, .unit = "draw calls"},
    {.figure = "update/cascade", .base = kFloor, .most = 0.1, .unit = "x"},
    {.figure = "open/level", .base = kFloor, .most = 30, .unit = "x"},
    {.figure = "open/map", .base = kFloor, .most = 50, .unit = "x"},
    {.figure = "launch/game", .base = "launch/bare", .most = 1.5, .unit = "x"},
    {.figure = "memory/tour", .counter = kMemory, .base = "memory/bare", .most = 100, .unit = "MiB above"},
    {.figure = "memory/levels", .counter = kMemoryGrowth, .most = 5, .unit = "% more after 200 levels than after 20"},
});

}  // namespace

void TargetReporter::ReportRuns(const std::vector<Run>& runs) {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        // Aggregates arrive after the single repetitions, so the median replaces whichever
        // repetition was stored last.
        const bool counts = run.run_type == Run::RT_Iteration || run.aggregate_name == "median";
        if (counts) runs_[run.run_name.function_name] = run;
    }
}

void TargetReporter::Finalize() {
    std::ostream& out = GetOutputStream();
    out << engine::format("\n%-16s %8s %8s\n", "Figure", "Measured", "At most");
    for (const Target& target : kTargets) {
        if (!runs_.contains(target.figure) || (target.base && !runs_.contains(target.base))) continue;
        const auto valueOf = [&](const char* figure) {
            const Run& run = runs_.at(figure);
            return target.counter ? run.counters.at(target.counter).value : run.GetAdjustedRealTime();
        };
        double value = valueOf(target.figure);
        // For example, 5 ms over a floor of 2 ms gives 2.5, while 180 MiB above a base of 90 gives
        // 90. Both times must share a unit, since GetAdjustedRealTime returns each in its own
        // run's unit.
        if (target.base) value = target.counter ? value - valueOf(target.base) : value / valueOf(target.base);
        // The unrounded value decides: 2.504 is printed as 2.50 and still misses 2.5.
        out << engine::format("%-16s %8.2f %8g  %-6s  %s %s\n", target.figure, value, target.most,
                              value <= target.most ? "met" : "MISSED", target.unit, target.base ? target.base : "");
    }
}

}  // namespace quorvel
