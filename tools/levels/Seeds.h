// For each level, a seed with which the bot wins it: the proof that the tests replay.
#pragma once

#include <filesystem>
#include <map>

namespace quorvel {

/// By level number.
using Seeds = std::map<int, int>;

Seeds readSeeds(const std::filesystem::path& checkout);
/// Replaces the seeds of these levels, and keeps the others.
bool recordSeeds(const std::filesystem::path& checkout, Seeds seeds);

}  // namespace quorvel
