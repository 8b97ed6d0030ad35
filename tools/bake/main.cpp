/*
 * Reads the command line into the settings, bakes once and reports. The names of baked sources go
 * to standard output on request, faults go to standard error in any case, and a single fault is
 * enough for a failing exit status.
 */
#include <CLI/CLI.hpp>
#include <iostream>

#include "tools/bake/Bake.h"

int main(int argc, char** argv) {
    bakery::Settings settings{.version = QUORVEL_BAKE_VERSION};
    bool verbose = false;

    CLI::App app("Bakes Quorvel's pictures, fonts and sounds into the folder that the game reads.", "quorvel-bake");
    app.add_option("--project", settings.project, "The folder that holds Resources/ and art/")
        ->required()
        ->check(CLI::ExistingDirectory);
    app.add_option("--out", settings.out, "The folder to bake into")->required();
    app.add_option("--typeface", settings.typeface, "Lemonada Bold")->capture_default_str();
    app.add_option("--sound-font", settings.soundFont, "The instruments")->capture_default_str();
    app.add_flag("--verbose", verbose, "Name each source that is baked");
    app.failure_message([](const CLI::App*, const CLI::Error& error) { return error.what() + std::string("\n"); });
    // Returns from main if the arguments do not parse or only help was asked for, so nothing is
    // baked then.
    CLI11_PARSE(app, argc, argv);

    const bakery::Report report = bakery::bake(settings);
    if (verbose) {
        for (const auto& source : report.baked) std::cout << source << '\n';
    }
    for (const auto& fault : report.faults) std::cerr << fault << '\n';
    return report.faults.empty() ? EXIT_SUCCESS : EXIT_FAILURE;
}
