// A level on the table: the rules are called in the order of a turn, and blank sprites stand in for the board view.
#pragma once

#include <gmock/gmock.h>

#include <ostream>

#include "Classes/board/Level.h"
#include "tests/support/BoardText.h"
#include "tests/support/FaultWatch.h"

namespace quorvel {

using testing_support::board;
using testing_support::BoardText;
using Rows = std::vector<std::string>;

class Table {
public:
    /// Filled where the drawing leaves it open, but not dealt anew for want of a legal swap.
    explicit Table(const BoardText& text);
    ~Table();

    Level& level() const { return *level_; }
    Level* operator->() const { return level_.get(); }

    /// Moves the piece at `from` onto `to`, and clears what that makes.
    ChainList swap(Cell from, Cell to);
    /// Removes and scores the chains, and leaves the specials that they earn. Nothing falls.
    ChainList clear(const ChainList& found);
    /// Lets pieces fall until none does, and returns them. Fails the test when that takes too long.
    JewelList settle();
    /// Gives a picture to every piece and obstacle, and takes those of broken obstacles down.
    void draw();
    int score() const { return score_; }

    /// Whether the board reads as drawn. `?` stands for any one piece.
    testing::AssertionResult shows(const Rows& expected) const;

private:
    engine::RefPtr<Level> level_;
    engine::RefPtr<engine::Sprite> picture_;
    int score_ = 0;
};

/// A fresh store and a fixed seed, and no fault may be logged.
class BoardTest : public testing::Test {
protected:
    BoardTest();
    ~BoardTest() override;

    testing_support::FaultWatch faults;
};

std::vector<ChainType> typesOf(const ChainList& chains);
CellList cellsOf(const JewelList& jewels);

inline void PrintTo(Cell cell, std::ostream* out) {
    *out << '(' << cell.column << ", " << cell.row << ')';
}

}  // namespace quorvel
