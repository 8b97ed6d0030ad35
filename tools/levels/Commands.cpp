/*
 * Runs each command over many levels by one pattern. judgeAll hands every level to a worker, which
 * reads the file, makes a Player and asks the command's own judge for a Verdict; the verdicts come
 * back as text into a map ordered by level. Once all are in, print writes their lines and turns
 * them into the command's result. Tuning and reseeding also record the winning seeds, in one go
 * after the workers are done.
 */
#include "tools/levels/Commands.h"

#include <unistd.h>

#include <iostream>
#include <sstream>

#include "Classes/board/Level.h"
#include "Classes/ux/Constants.h"
#include "engine/core/Text.h"
#include "tools/levels/Check.h"
#include "tools/levels/Player.h"
#include "tools/levels/Seeds.h"
#include "tools/levels/Tune.h"
#include "tools/levels/Workers.h"

using namespace engine;

namespace quorvel {
namespace {

/// What a worker has to say of its level.
struct Verdict {
    bool good = false;
    std::string lines;
    // Stays 0 for the commands that look for no seed.
    int winningSeed = 0;
};

using Verdicts = std::map<int, Verdict>;

std::string lineOn(int level, const std::string& words) {
    return format("level %d: %s\n", level, words.c_str());
}

// On a terminal each count overwrites the one before, and the last ends the line. Elsewhere only
// every 25th and the last are written: for 60 levels, 25, 50 and 60.
void showProgress(std::size_t done, std::size_t all) {
    constexpr std::size_t kLevelsPerLine = 25;
    const bool overwrites = isatty(STDERR_FILENO) && done < all;
    if (overwrites || done == all || done % kLevelsPerLine == 0) {
        std::cerr << done << " of " << all << " levels" << (overwrites ? '\r' : '\n');
    }
}

Verdicts judgeAll(const LevelsRequest& request, const std::function<Verdict(LevelFile&, Player&)>& judge) {
    const auto work = [&](int level) {
        Player player;
        LevelFile file = LevelFile::read(request.checkout, level);
        const Verdict verdict = judge(file, player);
        // The first line carries the flag and the seed, the rest is the report: "1 42", then
        // "level 7: ...". The callback below must read them in this order.
        return format("%d %d\n", verdict.good, verdict.winningSeed) + verdict.lines;
    };

    Verdicts verdicts;
    runInWorkers(request.levels, request.jobs, work, [&](int level, const std::optional<std::string>& result) {
        Verdict& verdict = verdicts[level];
        // Without a result `good` keeps its false, so a crash fails the whole command.
        if (result) std::istringstream(*result) >> verdict.good >> verdict.winningSeed;
        verdict.lines = result ? result->substr(result->find('\n') + 1) : lineOn(level, "the game crashed");
        showProgress(verdicts.size(), request.levels.size());
    });
    return verdicts;
}

bool print(const Verdicts& verdicts, std::ostream& good, std::ostream& bad) {
    for (const auto& [level, verdict] : verdicts) (verdict.good ? good : bad) << verdict.lines;
    return std::ranges::all_of(verdicts, [](const auto& entry) { return entry.second.good; });
}

bool printAndRecordSeeds(const LevelsRequest& request, const Verdicts& verdicts, std::ostream& out) {
    Seeds seeds;
    for (const auto& [level, verdict] : verdicts) {
        // A failed level is left out, and recordSeeds then keeps the seed that it had.
        if (verdict.good) seeds[level] = verdict.winningSeed;
    }
    const bool recorded = recordSeeds(request.checkout, seeds);
    if (!recorded) std::cerr << "quorvel-levels: the winning seeds cannot be written\n";
    // print stands first, so that the lines come out even when the seeds could not be written.
    return print(verdicts, out, out) && recorded;
}

// Plays consecutive seeds: 100 games from seed 1 use 1 to 100. Trouble in any of them replaces the
// row by a failure, whatever the earlier games gave.
Verdict rate(const LevelFile& file, Player& player, const LevelsRequest& request) {
    std::string error;
    const RefPtr<Level> level = file.load(error);
    if (!level) return {false, lineOn(file.number(), error)};

    int wins = 0;
    int threeStarWins = 0;
    std::vector<int> scores;
    for (int i = 0; i < request.games; ++i) {
        const GameRecord game = player.play(file, request.firstSeed + i);
        if (!game.trouble.empty()) return {false, lineOn(file.number(), game.trouble)};
        wins += game.won;
        threeStarWins += game.won && game.score >= level->getStar3();
        scores.push_back(game.score);
    }
    return {true, format("%d,%d,%d,%d,%d\n", file.number(), request.games, wins, threeStarWins, quantile(scores, 0.5))};
}

}  // namespace

bool checkLevels(const LevelsRequest& request, std::ostream& out) {
    std::vector<LevelFile> files;
    // Every level is read, not just the requested ones, because a twin may lie outside the
    // request.
    for (int level = 1; level <= kLevelCount; ++level) files.push_back(LevelFile::read(request.checkout, level));
    const std::map<int, int> twins = findTwins(files);

    const auto check = [&](const LevelFile& file, Player& player) {
        Findings findings = checkLevel(file, player);
        if (const auto twin = twins.find(file.number()); twin != twins.end()) {
            findings.push_back(format("it has the same board as level %d", twin->second));
        }
        Verdict verdict{findings.empty()};
        for (const std::string& finding : findings) verdict.lines += lineOn(file.number(), finding);
        return verdict;
    };
    return print(judgeAll(request, check), out, out);
}

bool rateLevels(const LevelsRequest& request, std::ostream& out) {
    const Verdicts verdicts =
        judgeAll(request, [&](LevelFile& file, Player& player) { return rate(file, player, request); });
    out << "level,games,wins,three_star_wins,median_score\n";
    // Failures go to standard error, so that `out` holds nothing but the table.
    return print(verdicts, out, std::cerr);
}

bool tuneLevels(const LevelsRequest& request, std::ostream& out) {
    const auto tune = [&](LevelFile& file, Player& player) -> Verdict {
        const Tuning tuning = tuneLevel(file, player, request.tuningGames);
        if (!tuning.winningSeed) return {false, lineOn(file.number(), tuning.report)};
        // Saving comes before the good verdict, so a seed is recorded only for a file that was
        // written with the goals it wins.
        if (!file.save()) return {false, lineOn(file.number(), "its file cannot be written")};
        return {true, lineOn(file.number(), tuning.report), *tuning.winningSeed};
    };
    return printAndRecordSeeds(request, judgeAll(request, tune), out);
}

bool reseedLevels(const LevelsRequest& request, std::ostream& out) {
    Seeds recorded = readSeeds(request.checkout);
    const auto reseed = [&](const LevelFile& file, Player& player) -> Verdict {
        // The recorded seed is tried first, so one that still wins is kept. For a level with no
        // record, operator[] supplies 0 and the search starts there.
        const std::optional<int> seed = findWinningSeed(file, player, recorded[file.number()]);
        return seed ? Verdict{true, "", *seed} : Verdict{false, lineOn(file.number(), "never won")};
    };
    return printAndRecordSeeds(request, judgeAll(request, reseed), out);
}

}  // namespace quorvel
