// What a player sees of the board, and what they can foresee of a swap: its runs, the specials that those make and the
// blasts that they set off. What falls in afterwards is chance, and no part of it.
#pragma once

#include <array>
#include <bitset>
#include <vector>

#include "Classes/board/Level.h"

namespace quorvel {

class BoardSketch {
public:
    static constexpr int kNoPiece = -1;
    static constexpr int kCellCount = kMaxColumns * kWindowRows;

    struct Piece {
        int type = kNoPiece;
        JewelGroup group = JewelGroup::Normal;
        int fuse = 0;

        bool exists() const { return type != kNoPiece; }
        bool hasColour() const { return isColour(type); }
        bool isSpecial() const { return isSpecialGroup(group); }
    };
    struct Special {
        Cell cell;
        JewelGroup group;
    };
    using Cells = std::bitset<kCellCount>;
    struct Outcome {
        Combination combination = Combination::None;
        Cells reached;  ///< The pieces that go, or whose cages open.
        Cells struck;   ///< Where a block or land loses strength, if there is any.
        std::vector<Special> made;
    };

    /// Of the level's window. Cells keep the map's rows.
    explicit BoardSketch(const Level& level);

    const CellList& cells() const { return cells_; }
    bool shows(Cell cell) const { return level_->isInWindow(cell); }
    const Piece& pieceAt(Cell cell) const { return pieces_[indexOf(cell)]; }
    /// Null for a gap in the board, and outside the window.
    const Tile1* tileAt(Cell cell) const { return shows(cell) ? level_->tileAt(cell) : nullptr; }
    bool isCaged(Cell cell) const { return tileAt(cell) && tileAt(cell)->isCage(); }
    int indexOf(Cell cell) const { return (cell.row - level_->getStartNumRows()) * kMaxColumns + cell.column; }

    /// Exchanges two pieces in the sketch; a second call undoes the first.
    void exchange(Cell a, Cell b) { std::swap(pieces_[indexOf(a)], pieces_[indexOf(b)]); }
    /// What follows once the touched piece has been exchanged from one cell to the other.
    Outcome foresee(Cell from, Cell to) const;

private:
    CellList runThrough(Cell cell, Cell step) const;
    void match(Cell cell, Outcome& outcome) const;
    void combine(Cell from, Cell to, Outcome& outcome) const;
    void reach(Cell cell, int colour, Outcome& outcome) const;
    void fire(Cell origin, JewelGroup group, int colour, Outcome& outcome) const;

    const Level* level_;
    CellList cells_;
    std::array<Piece, kCellCount> pieces_;
};

}  // namespace quorvel
