// Fitting a level to the difficulty curve.
//
// The bot plays no differently for having more moves, so one game with a generous limit tells for every limit whether
// that seed wins. A level with missions gets the limit at which the curve's share of seeds do; a level without keeps
// its limit and gets such a target. Real games then confirm that, and their scores place the stars.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "tools/levels/LevelFile.h"

namespace quorvel {

class Player;

/// The limits that are pleasant to play, in moves or in seconds.
struct LimitScale {
    const char* property;
    const char* unit;
    int least;
    int most;
    int step;
    /// Given on top in the opening levels, whose player is newer than the bot.
    int spare;
};

inline constexpr LimitScale kMoveLimits{
    .property = "move", .unit = "moves", .least = 12, .most = 45, .step = 1, .spare = 3};
inline constexpr LimitScale kTimeLimits{
    .property = "time", .unit = "seconds", .least = 45, .most = 150, .step = 5, .spare = 10};

struct Tuning {
    /// The line for the designer. It says so when the goals must change.
    std::string report;
    /// None when the level could not be tuned, and was left as it was.
    std::optional<int> winningSeed;
};

/// Rewrites the limit, the target and the stars in `file`, from so many games and up to as many that confirm them.
Tuning tuneLevel(LevelFile& file, Player& player, int games);
/// Tries `first`, and then the seeds after it.
std::optional<int> findWinningSeed(const LevelFile& file, Player& player, int first);
/// With a limit beyond any that is pleasant, and a target that is no obstacle.
LevelFile withGenerousLimit(LevelFile file, const Level& level);

/// The limit, humane or not, within which the share of games that met their goals is nearest to `aim`. A game that
/// never met them needed 0.
int limitFor(const std::vector<int>& needed, double aim, const LimitScale& scale);
/// Round scores that rise from the target: most wins earn two stars, and about a quarter earn three.
std::array<int, 3> starsFor(int target, const std::vector<int>& winningScores);
/// The value that `share` of the values, of which there are some, lie below.
int quantile(std::vector<int> values, double share);

}  // namespace quorvel
