/*
 * Predicts what a swap clears, working on a copy of the board's pieces. They must already be
 * exchanged when foresee is called; it then either looks for runs through both cells or plays out
 * a combination. Both ways lead to reach and fire, which call each other for chain reactions and
 * gather their results in one Outcome.
 */
#include "tools/drive/BoardSketch.h"

#include <cstdlib>

namespace quorvel {
namespace {

bool isInBlast(JewelGroup group, Cell offset) {
    switch (group) {
        case JewelGroup::Column: return offset.column == 0;
        case JewelGroup::Row: return offset.row == 0;
        case JewelGroup::Around: return std::abs(offset.column) <= 1 && std::abs(offset.row) <= 1;
        default: return false;
    }
}

// The sizes count the cell itself and are 0 without a run. Length is tested first, so a crossing
// with one overlong arm gives All, not Around. A run across makes a blaster for the column, one
// upwards for the row.
JewelGroup specialOf(std::size_t across, std::size_t upwards) {
    if (std::max(across, upwards) > kLongestBlasterRun) return JewelGroup::All;
    if (across > 0 && upwards > 0) return JewelGroup::Around;
    if (across == kLongestBlasterRun) return JewelGroup::Column;
    return upwards == kLongestBlasterRun ? JewelGroup::Row : JewelGroup::Normal;
}

}  // namespace

BoardSketch::BoardSketch(const Level& level) : level_(&level) {
    for (int row = level.getStartNumRows(); row < level.getEndNumRows(); ++row) {
        for (int column = 0; column < level.getNumColumns(); ++column) {
            const Cell cell{column, row};
            if (!level.tileAt(cell)) continue;
            cells_.push_back(cell);
            if (const Jewel* jewel = level.jewelAt(cell)) {
                pieces_[indexOf(cell)] = {jewel->getJewelType(), jewel->getJewelGroup(), jewel->getLevelBomb()};
            }
        }
    }
}

BoardSketch::Outcome BoardSketch::foresee(Cell from, Cell to) const {
    Outcome outcome{.combination = combinationOf(pieceAt(from).group, pieceAt(to).group)};
    if (outcome.combination == Combination::None) {
        match(from, outcome);
        match(to, outcome);
    } else {
        combine(from, to, outcome);
    }
    return outcome;
}

CellList BoardSketch::runThrough(Cell cell, Cell step) const {
    const auto continues = [&](Cell next) {
        // shows must come first, as pieceAt would index outside the array for a cell beyond the
        // window.
        return shows(next) && pieceAt(next).type == pieceAt(cell).type && pieceAt(next).group != JewelGroup::All;
    };
    // With equal pieces in columns 2, 3 and 4, starting at 3 collects 3, 4, 2.
    CellList run{cell};
    for (Cell next = cell + step; continues(next); next = next + step) run.push_back(next);
    for (Cell next = cell - step; continues(next); next = next - step) run.push_back(next);
    return run.size() >= kShortestRun ? run : CellList{};
}

void BoardSketch::match(Cell cell, Outcome& outcome) const {
    if (!pieceAt(cell).hasColour()) return;
    CellList run = runThrough(cell, kStepRight);
    const CellList upwards = runThrough(cell, kStepUp);
    if (const JewelGroup special = specialOf(run.size(), upwards.size()); special != JewelGroup::Normal) {
        outcome.made.push_back({cell, special});
    }

    // Where two runs cross, the cell is now listed twice, which changes nothing: reach ignores the
    // second visit.
    run.insert(run.end(), upwards.begin(), upwards.end());
    for (const Cell member : run) {
        reach(member, pieceAt(cell).type, outcome);
        if (isCaged(member)) continue;
        for (const Cell step : {kStepRight, kStepLeft, kStepUp, kStepDown}) {
            const Cell beside = member + step;
            if (!shows(beside)) continue;
            outcome.struck.set(indexOf(beside));
            if (pieceAt(beside).type == kBrickType) outcome.reached.set(indexOf(beside));
        }
    }
}

void BoardSketch::combine(Cell from, Cell to, Outcome& outcome) const {
    const Piece& other = pieceAt(pieceAt(to).group == JewelGroup::All ? from : to);
    // Marked first, so that reach passes over the two swapped pieces and does not set off their
    // own blasts as well.
    outcome.reached.set(indexOf(from)).set(indexOf(to));

    for (const Cell cell : cells_) {
        const Piece& piece = pieceAt(cell);
        if (outcome.combination == Combination::AllAll) {
            if (piece.hasColour() && piece.group == JewelGroup::Normal) reach(cell, piece.type, outcome);
        } else if (outcome.combination == Combination::AllOther) {
            if (piece.type != other.type) continue;
            reach(cell, other.type, outcome);
            // Each uncaged piece of the colour acts as a copy of the other special: with a Row
            // blaster, each clears its own row.
            if (other.isSpecial() && !isCaged(cell)) fire(cell, other.group, other.type, outcome);
        } else {
            const int width = outcome.combination == Combination::AroundOther ? 1 : 0;
            // A cell is left out only if it is too far in both directions. With `to` at column 4,
            // row 5, width 0 keeps that column and row; width 1 keeps columns 3 to 5 and rows 4 to
            // 6.
            if (std::abs(cell.column - to.column) > width && std::abs(cell.row - to.row) > width) continue;
            outcome.struck.set(indexOf(cell));
            reach(cell, other.type, outcome);
        }
    }
}

// `colour` is that of whatever reaches the cell: a colour-all piece takes it on.
void BoardSketch::reach(Cell cell, int colour, Outcome& outcome) const {
    const Piece& piece = pieceAt(cell);
    if (!piece.exists() || piece.group == JewelGroup::Collect || outcome.reached[indexOf(cell)]) return;
    // Marked before firing: two Row blasters in one row would otherwise set each other off without
    // end.
    outcome.reached.set(indexOf(cell));
    if (piece.isSpecial() && !isCaged(cell)) fire(cell, piece.group, piece.hasColour() ? piece.type : colour, outcome);
}

void BoardSketch::fire(Cell origin, JewelGroup group, int colour, Outcome& outcome) const {
    for (const Cell cell : cells_) {
        if (isInBlast(group, cell - origin)) {
            outcome.struck.set(indexOf(cell));
            reach(cell, colour, outcome);
        } else if (group == JewelGroup::All && pieceAt(cell).type == colour) {
            reach(cell, colour, outcome);
        }
    }
}

}  // namespace quorvel
