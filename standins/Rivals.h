// The results of the made-up players. They are the same in every run, and lie among a level's own star scores.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Value.h"

namespace standins {

/// Where the levels' files are looked for. They are taken before any thread serves, from Files: the game sets its
/// search paths as it launches, while anyone may already be asking for a leaderboard.
using LevelFolders = std::vector<std::string>;

/// A row, as Records gives them, for each friend who has got that far and for each stranger.
engine::ValueVector rivalResultsOn(int level, const LevelFolders& folders);

}  // namespace standins
