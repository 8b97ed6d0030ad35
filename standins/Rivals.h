// The results of the made-up players. They are the same in every run, and lie among a level's own star scores.
#pragma once

#include "engine/core/Value.h"

namespace standins {

/// A row, as Records gives them, for each friend who has got that far and for each stranger.
engine::ValueVector rivalResultsOn(int level);

}  // namespace standins
