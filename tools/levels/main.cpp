/*
 * Turns the command line into one `LevelsRequest` and hands it to the chosen command. The
 * subcommands bind their options to fields of that same request, so parsing fills it in place. The
 * level list is then completed, sorted and freed of repeats before the command runs, and the
 * command's success becomes the exit status.
 */
#include <CLI/CLI.hpp>
#include <cstdlib>
#include <iostream>
#include <numeric>
#include <thread>

#include "Classes/ux/Constants.h"
#include "launcher/CommandLine.h"
#include "tools/levels/Commands.h"
#include "tools/levels/LevelFile.h"

using namespace quorvel;

namespace {

constexpr int kMost = 1000000;

// The options keep references into `request`, which must outlive the parsing. The returned command
// belongs to `app`.
CLI::App& addCommand(CLI::App& app, const char* name, const char* purpose, LevelsRequest& request) {
    CLI::App& command = *app.add_subcommand(name, purpose);
    command.add_option("levels", request.levels, "The numbers of the levels (default all)")
        ->check(CLI::Range(1, kLevelCount));
    command.add_option("--jobs", request.jobs, "Levels at a time (default one for each core)")
        ->check(CLI::Range(1, kLevelCount));
    command.add_option("--checkout", request.checkout, "Whose Resources/Levels to read (default this program's own)")
        ->check(CLI::ExistingDirectory);
    return command;
}

void addGames(CLI::App& command, int& games) {
    command.add_option("--games", games, "Games for each level")->capture_default_str()->check(CLI::Range(1, kMost));
}

}  // namespace

int main(int argc, char** argv) {
    // `hardware_concurrency` may return 0 when the number of cores is unknown; at least one job is
    // needed.
    LevelsRequest request{.checkout = ownCheckout(), .jobs = std::max<int>(std::thread::hardware_concurrency(), 1)};
    CLI::App app("Checks, rates and tunes Quorvel's levels, by having the bot play them.", "quorvel-levels");
    app.require_subcommand(1);

    const CLI::App& check = addCommand(app, "check", "Name what is wrong with levels", request);
    CLI::App& rate = addCommand(app, "rate", "Print as CSV how often the bot wins", request);
    addGames(rate, request.games);
    rate.add_option("--seed", request.firstSeed, "The seed of the first game")
        ->capture_default_str()
        ->check(CLI::Range(0, kMost));
    CLI::App& tune = addCommand(app, "tune", "Rewrite limits, targets and stars toward the difficulty curve", request);
    addGames(tune, request.tuningGames);
    addCommand(app, "reseed", "Replace the recorded seeds that no longer win, after a change to the game", request);
    if (const std::optional<int> status = parseCommandLine(app, argc, argv)) return *status;

    std::vector<int>& levels = request.levels;
    if (levels.empty()) {
        levels.resize(kLevelCount);
        std::iota(levels.begin(), levels.end(), 1);
    }
    std::ranges::sort(levels);
    // `unique` drops only neighbouring repeats, hence the sort before it: 7 3 7 becomes 3 7 7, and
    // then 3 7.
    levels.erase(std::unique(levels.begin(), levels.end()), levels.end());

    // A subcommand converts to true once it was parsed. Exactly one is required, so `reseed` is
    // what remains when the other three are false.
    const auto run = check ? checkLevels : rate ? rateLevels : tune ? tuneLevels : reseedLevels;
    return run(request, std::cout) ? EXIT_SUCCESS : EXIT_FAILURE;
}
