// Boards that no designer would draw: every obstacle, piece, machine and mission, mixed by chance.
#pragma once

#include "engine/core/Random.h"
#include "tests/support/BoardText.h"

namespace testing_support {

BoardText randomBoard(engine::Random& random);

}  // namespace testing_support
