// Questions about all the cells of a level's map.
#pragma once

#include <functional>

#include "Classes/board/Level.h"

namespace quorvel {

/// Those that are part of the board, row by row from the bottom.
inline CellList cellsOf(const Level& level) {
    CellList cells;
    for (int row = 0; row < level.getmaxNumRow(); ++row) {
        for (int column = 0; column < level.getNumColumns(); ++column) {
            if (level.tileAt({column, row})) cells.push_back({column, row});
        }
    }
    return cells;
}

bool anyTile(const Level& level, auto test) {
    return std::ranges::any_of(cellsOf(level), [&](Cell cell) { return std::invoke(test, *level.tileAt(cell)); });
}

inline bool anyPiece(const Level& level, JewelGroup group) {
    return std::ranges::any_of(level.getAllJewels(), [=](const auto& jewel) { return jewel->is(group); });
}

}  // namespace quorvel
