// Whether new pieces reach every cell, by the game's own rules of falling.
#pragma once

#include "Classes/board/BoardTypes.h"

namespace quorvel {

class Level;

/// The cells that stay empty when the window is cleared of its pieces and of all that can be broken; on a tall map, at
/// each stop on the way down. It leaves the level in ruins.
CellList findDryCells(Level& level);

}  // namespace quorvel
