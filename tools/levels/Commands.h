// The commands of quorvel-levels. Each prints its results in the order of the levels, with progress on standard error,
// and tells whether all went well.
#pragma once

#include <filesystem>
#include <ostream>
#include <vector>

namespace quorvel {

struct LevelsRequest {
    std::filesystem::path checkout;
    std::vector<int> levels;
    int jobs = 1;
    int games = 100;
    int tuningGames = 200;
    int firstSeed = 1;
};

bool checkLevels(const LevelsRequest& request, std::ostream& out);
bool rateLevels(const LevelsRequest& request, std::ostream& out);
bool tuneLevels(const LevelsRequest& request, std::ostream& out);
/// Leaves the levels as they are, and replaces the recorded seeds that no longer win.
bool reseedLevels(const LevelsRequest& request, std::ostream& out);

}  // namespace quorvel
