/*
 * Fits a level's goals to the share of games that the bot should win. Tuner plays games to see
 * what the level demands, picks a move or time limit if it has missions and a target score if not,
 * then plays fresh games under those goals to set the stars and find a winning seed. It works on
 * its own copy of the file, which tuneLevel hands back only after a win. The free functions at the
 * end hold the arithmetic.
 */
#include "tools/levels/Tune.h"

#include <cmath>

#include "Classes/board/Level.h"
#include "engine/core/Text.h"
#include "tools/levels/Census.h"
#include "tools/levels/Curve.h"
#include "tools/levels/Player.h"

using namespace engine;

namespace quorvel {
namespace {

/// Far from the seeds that `rate` begins with, so that it judges by games that the tuning never saw.
constexpr int kFirstSeed = 100000;
constexpr int kTriesForAWin = 100;
constexpr double kWinsBelowTwoStars = 0.25;
constexpr double kWinsBelowThreeStars = 0.72;
/// Beside missions the target is a formality: this much of the least score with which they were met.
constexpr double kFormalTarget = 0.5;
/// What the spare moves are to an opening level with missions, this is to one without.
constexpr double kOpeningTarget = 0.8;
/// How far a share may lie from its aim before the goals are to blame.
constexpr double kTolerance = 0.08;
constexpr int kScoreStep = 100;

const LimitScale& scaleOf(const Level& level) {
    return level.getMaximunTime() > 0 ? kTimeLimits : kMoveLimits;
}

// Integer arithmetic, a third above the most that a level may get: 50 gives 66.
int generousLimit(const LimitScale& scale) {
    return scale.most * 4 / 3;
}

// Rounds down to a whole step, but never below one: 1270 gives 1200, and 40 gives 100.
int roundScore(double score) {
    return std::max(static_cast<int>(score) / kScoreStep, 1) * kScoreStep;
}

// A 0 stands for goals never met, so it counts as a game but not as a success: of 10, 0, 14 and
// 20, half are within 15.
double shareWithin(const std::vector<int>& needed, int limit) {
    return static_cast<double>(std::ranges::count_if(needed, [=](int n) { return n > 0 && n <= limit; })) /
           static_cast<double>(needed.size());
}

int percent(double share) {
    return static_cast<int>(std::lround(100 * share));
}

class Tuner {
public:
    Tuner(const LevelFile& file, const Level& level, Player& player, int games)
        : file_(file),
          level_(level),
          player_(player),
          games_(games),
          aim_(aimedWinShare(file.number())),
          scale_(scaleOf(level)) {}

    // Trouble in the fitting stops its games early, and the loop here is then skipped. The goals
    // set by that time stay in file_, which is dropped because the result has no seed.
    Tuning tune() {
        missionsOf(level_).empty() ? fitTarget() : fitLimit();
        // Goes in before the games below, so that the stars and the seed come from games under the
        // final goals.
        file_.set(scale_.property, limit_).set("target", target_);

        std::vector<int> winningScores;
        int winningSeed = 0;
        // Ends after games_ games, or as soon as just over half that number are won: with 200, at
        // the 101st win.
        int played = 0;
        // A hard level needs more games for as many wins.
        for (; trouble_.empty() && played < games_ && std::ssize(winningScores) < games_ / 2 + 1; ++played) {
            const GameRecord game = play(file_, Player::Until::End);
            if (!game.won) continue;
            winningScores.push_back(game.score);
            winningSeed = seed_;
        }
        if (!trouble_.empty()) return {"CANNOT BE PLAYED: " + trouble_};
        if (winningScores.empty()) return {"never won" + advice_};

        const auto [one, two, three] = starsFor(target_, winningScores);
        file_.set("star1", one).set("star2", two).set("star3", three);
        return {format("%d %s, stars %d/%d/%d, aim %d%%, then won %zu of %d%s", limit_, scale_.unit, one, two, three,
                       percent(aim_), winningScores.size(), played, advice_.c_str()),
                winningSeed};
    }

    const LevelFile& file() const { return file_; }

private:
    GameRecord play(const LevelFile& file, Player::Until until) {
        // The seed moves on with every game and is never reset, so the games that confirm the
        // goals are not those that chose them.
        GameRecord game = player_.play(file, ++seed_, until);
        if (!game.trouble.empty()) trouble_ = game.trouble;
        return game;
    }

    bool isOpening() const { return file_.number() <= kOpeningLevels; }

    // One set of long games answers for every limit, since each records how many moves or seconds
    // it needed.
    void fitLimit() {
        const LevelFile generous = withGenerousLimit(file_, level_);
        std::vector<int> needed;
        std::vector<int> scores;
        while (trouble_.empty() && std::ssize(needed) < games_) {
            const GameRecord game = play(generous, Player::Until::GoalsMet);
            needed.push_back(game.needed);
            if (game.needed > 0) scores.push_back(game.scoreAtGoal);
        }

        const int wanted = limitFor(needed, aim_, scale_);
        // An opening level gets its spare on top before the clamp, so the limit never leaves the
        // range of the scale.
        limit_ = std::clamp(wanted + (isOpening() ? scale_.spare : 0), scale_.least, scale_.most);
        // From the lowest score at which the goals were met: 2300 gives 1150, rounded to 1100. If
        // they were never met, it is the smallest step.
        target_ = roundScore(scores.empty() ? 0 : kFormalTarget * quantile(scores, 0));

        const double share = shareWithin(needed, limit_);
        // Measured again at the final limit, which the spare or the clamp may have moved from the
        // wanted one.
        if (share < aim_ - kTolerance) {
            advice_ = format(": TOO HARD, %d%% met the goals within %d and %d%% within %d", percent(share), limit_,
                             percent(shareWithin(needed, generousLimit(scale_))), generousLimit(scale_));
        } else if (share > aim_ + kTolerance && wanted < limit_) {
            advice_ = format(": TOO EASY, %d %s would do", wanted, scale_.unit);
        }
    }

    void fitTarget() {
        limit_ = std::max(level_.getMaximunMove(), static_cast<int>(level_.getMaximunTime()));
        LevelFile unwinnable = file_;
        unwinnable.set("target", kMostLevelScore);
        std::vector<int> scores;
        while (trouble_.empty() && std::ssize(scores) < games_) {
            scores.push_back(play(unwinnable, Player::Until::End).score);
        }
        // With an aim of 0.75 and 200 scores this takes index 50, which 150 games reach or pass:
        // 75%. An opening level then needs only 80% of that score.
        target_ = roundScore(quantile(scores, 1 - aim_) * (isOpening() ? kOpeningTarget : 1));
    }

    LevelFile file_;
    const Level& level_;
    Player& player_;
    int games_;
    double aim_;
    const LimitScale& scale_;

    int seed_ = kFirstSeed;
    int limit_ = 0;
    int target_ = 0;
    std::string advice_;
    std::string trouble_;
};

}  // namespace

Tuning tuneLevel(LevelFile& file, Player& player, int games) {
    std::string error;
    const RefPtr<Level> level = file.load(error);
    if (!level) return {"CANNOT BE PLAYED: " + error};

    Tuner tuner(file, *level, player, games);
    Tuning tuning = tuner.tune();
    // Without a winning seed the caller's file stays as it was.
    if (tuning.winningSeed) file = tuner.file();
    return tuning;
}

std::optional<int> findWinningSeed(const LevelFile& file, Player& player, int first) {
    // Tries `first` itself and the 99 seeds after it.
    for (int seed = first; seed < first + kTriesForAWin; ++seed) {
        if (player.play(file, seed).won) return seed;
    }
    return std::nullopt;
}

// Takes the file by value, so the caller's goals are untouched. A target of 1 leaves the missions
// as the only real goal.
LevelFile withGenerousLimit(LevelFile file, const Level& level) {
    const LimitScale& scale = scaleOf(level);
    return file.set(scale.property, generousLimit(scale)).set("target", 1);
}

// The strict comparison keeps the lowest of equally good limits: for needs of 10, 12, 14 and 16,
// an aim of 0.5 and a step of 1, both 12 and 13 fit exactly and 12 is chosen.
int limitFor(const std::vector<int>& needed, double aim, const LimitScale& scale) {
    const auto miss = [&](int limit) { return std::abs(shareWithin(needed, limit) - aim); };
    int best = scale.step;
    for (int limit = best; limit <= generousLimit(scale); limit += scale.step) {
        if (miss(limit) < miss(best)) best = limit;
    }
    return best;
}

std::array<int, 3> starsFor(int target, const std::vector<int>& winningScores) {
    // At least four steps above the target, so that a quarter of the distance is a full step and
    // rounding down cannot bring two stars back to one. With a target of 1000 and a quantile of
    // 1250, three is 1400 and two lies between 1100 and 1300.
    const int three = std::max(roundScore(quantile(winningScores, kWinsBelowThreeStars)), target + 4 * kScoreStep);
    // The stars must not lie on one another on the score bar.
    const int gap = (three - target) / 4;
    const int two = roundScore(std::clamp(quantile(winningScores, kWinsBelowTwoStars), target + gap, three - gap));
    return {target, two, three};
}

// Sorts its own copy and takes one of the values, never a mean: a share of 0.5 of four gives the
// third smallest, and a share of 1 is held to the last. The list must not be empty.
int quantile(std::vector<int> values, double share) {
    std::ranges::sort(values);
    return values[std::min(static_cast<std::size_t>(share * static_cast<double>(values.size())), values.size() - 1)];
}

}  // namespace quorvel
