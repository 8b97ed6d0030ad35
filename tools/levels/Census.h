// What a level is made of, by name.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {
struct TileMap;
}

namespace quorvel {

class Level;

using Names = std::vector<std::string_view>;

/// The goals that have an icon; the target score is none of them.
Names missionsOf(const Level& level);
/// Its missions, obstacles and machines, and whether it is timed or tall.
Names kindsIn(const Level& level, const engine::TileMap& map);
Names allKinds();

/// Equal for two maps with the same tiles and machines, whatever their goals and the order of their layers.
std::string fingerprintOf(const engine::TileMap& map);

}  // namespace quorvel
