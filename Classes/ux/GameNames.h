// The names that the all-players leaderboard gives to players who have none: entry (user id mod 200).
#pragma once

#include <array>
#include <string_view>

namespace quorvel {

extern const std::array<std::string_view, 200> game_name;

}  // namespace quorvel
