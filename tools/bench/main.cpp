/*
 * Runs the registered benchmarks, or makes a single journey when given exactly kJourneyOption and
 * one argument. Errors travel as exceptions to main, which prints them and exits with failure.
 */
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <iostream>
#include <stdexcept>

#include "tools/bench/Figures.h"
#include "tools/bench/TargetReporter.h"

using namespace quorvel;

namespace {

void printHelp() {
    std::cout << "Measures frames, the opening of screens, the launch and memory, and shows each beside its target.\n"
                 "A missed target is no failure: the figures mean something only on an idle machine.\n\n";
    benchmark::PrintDefaultHelp();
}

void measure(int argc, char** argv) {
    // Set before the options are read, so that a time unit given on the command line wins.
    benchmark::SetDefaultTimeUnit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv, printHelp);
    // Initialize removes the options it knows from argv, so whatever is left is unknown.
    if (argc > 1) throw std::runtime_error(std::string("no such option: ") + argv[1]);
    registerFrameFigures();
    registerProcessFigures();

    TargetReporter table;
    benchmark::BenchmarkReporter* chosen = benchmark::CreateDefaultDisplayReporter();
    // Only the console format gives way to our table; JSON or CSV, when chosen, is kept.
    const bool plain = dynamic_cast<benchmark::ConsoleReporter*>(chosen) != nullptr;
    if (benchmark::RunSpecifiedBenchmarks(plain ? &table : chosen) == 0)
        throw std::runtime_error("nothing was measured");
}

}  // namespace

int main(int argc, char** argv) {
    try {
        argc == 3 && argv[1] == kJourneyOption ? makeJourney(argv[2]) : measure(argc, argv);
    } catch (const std::exception& failure) {
        std::cerr << "quorvel-bench: " << failure.what() << '\n';
        return EXIT_FAILURE;
    }
}
