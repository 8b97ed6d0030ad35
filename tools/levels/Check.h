// What is wrong with a level, each thing in a line that its designer can act on.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "tools/levels/LevelFile.h"

namespace quorvel {

class Player;

using Findings = std::vector<std::string>;

/// Reads the level, and then plays it: its tutorials on several deals, and its missions with no limit to speak of.
Findings checkLevel(const LevelFile& file, Player& player);

/// For each level whose board another one has too, that other level.
std::map<int, int> findTwins(const std::vector<LevelFile>& files);

}  // namespace quorvel
