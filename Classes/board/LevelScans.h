// The walks over a level's grids that its rules share. Their order is part of the rules: it decides which piece comes
// first in a chain. For the source files of Level alone.
#pragma once

#include "Classes/board/Level.h"

namespace quorvel {

template <class Test>
JewelList Level::jewelsByRow(int fromRow, int toRow, Test test) const {
    JewelList found;
    for (int row = fromRow; row < toRow; ++row) {
        for (int column = 0; column < numColumns_; ++column) {
            Jewel* jewel = jewelAtCoord(column, row);
            if (jewel && test(*jewel)) found.emplace_back(jewel);
        }
    }
    return found;
}

template <class Test>
JewelList Level::windowJewelsByColumn(Test test) const {
    JewelList found;
    for (int column = 0; column < numColumns_; ++column) {
        for (int row = startNumRows_; row < endNumRows_; ++row) {
            Jewel* jewel = jewelAtCoord(column, row);
            if (jewel && test(*jewel)) found.emplace_back(jewel);
        }
    }
    return found;
}

template <class Test>
int Level::countTiles(int fromRow, int toRow, Test test) const {
    int count = 0;
    for (int row = fromRow; row < toRow; ++row) {
        for (int column = 0; column < numColumns_; ++column) {
            const Tile1* tile = tileAtCoord(column, row);
            if (tile && test(*tile)) ++count;
        }
    }
    return count;
}

}  // namespace quorvel
