// The small values that the rules, the turn controller and the board view hand to one another.
//
// Column 0 is the left edge and row 0 the bottom of the map; rows grow upwards.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Ref.h"

namespace quorvel {

class Chain;
class Jewel;
class Swap;
class Tile1;

inline constexpr int kMaxColumns = 9;
inline constexpr int kMaxRows = 200;
/// How many rows of a map are in play at a time.
inline constexpr int kWindowRows = 9;
/// The highest score that a level may set as its target or a star.
inline constexpr int kMostLevelScore = 99999999;
inline constexpr int kShortestRun = 3;
/// A longer run leaves a colour-all piece.
inline constexpr int kLongestBlasterRun = 4;

struct Cell {
    int column = -1;
    int row = -1;

    constexpr Cell operator+(Cell step) const { return {column + step.column, row + step.row}; }
    constexpr Cell operator-(Cell step) const { return {column - step.column, row - step.row}; }
    bool operator==(const Cell&) const = default;
};

inline constexpr Cell kNoCell;
inline constexpr Cell kStepRight{1, 0};
inline constexpr Cell kStepLeft{-1, 0};
inline constexpr Cell kStepUp{0, 1};
inline constexpr Cell kStepDown{0, -1};

/// Pieces go in at `end`, where their fall ends, and come out at `start`, where it starts again.
struct Portal {
    Cell start;
    Cell end;

    bool exists() const { return start != kNoCell; }
    bool operator==(const Portal&) const = default;
};

/// The two cells of a swap machine.
struct SwapPair {
    Cell first;
    Cell second;

    bool operator==(const SwapPair&) const = default;
};

/// One step of the tutorial of an item: drop the item `name` on `cell`.
struct ItemTutorialStep {
    Cell cell;
    std::string name;
    std::string text;
};

/// The booster that the dialog before a level points at. Without a name there is no tutorial.
struct BoosterTutorial {
    std::string name;
    std::string text;
};

using CellList = std::vector<Cell>;
using JewelList = std::vector<engine::RefPtr<Jewel>>;
using TileList = std::vector<engine::RefPtr<Tile1>>;
using ChainList = std::vector<engine::RefPtr<Chain>>;
using SwapList = std::vector<engine::RefPtr<Swap>>;
/// What a pass of falling moved or made: a list per column, each in the order its pieces were placed.
using ColumnLists = std::vector<JewelList>;

/// Appends a record unless it is null or in the list already, and tells whether it did.
template <class T>
bool addOnce(std::vector<engine::RefPtr<T>>& list, const std::type_identity_t<engine::RefPtr<T>>& record) {
    if (!record || std::find(list.begin(), list.end(), record) != list.end()) return false;
    list.push_back(record);
    return true;
}

}  // namespace quorvel
