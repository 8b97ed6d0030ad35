// Mutation that keeps JSON and XML well-formed more often than not. An input that takes the game through its screens is
// slow, so few are tried, and those should not all end at the first syntax error.
#pragma once

#include <string>

#include "engine/core/Random.h"

namespace quorvel::fuzz {

/// Replaces, repeats or drops one or a few of the numbers, quoted texts, objects or lines.
std::string mutate(std::string input, engine::Random& random);

}  // namespace quorvel::fuzz
