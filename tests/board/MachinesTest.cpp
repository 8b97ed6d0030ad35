// The machines, and the window on a tall map.
#include <set>

#include "Classes/state/SaveLoadData.h"
#include "Table.h"

namespace quorvel {
namespace {

using testing::ElementsAre;
using Machines = BoardTest;
using Scrolling = BoardTest;

TEST_F(Machines, SwapMachinesActInOrderAndSkipEmptyCells) {
    // Each machine works on the result of the one before: 1 2 3 becomes 2 1 3, then 2 3 1. The
    // third meets the cell emptied below and does nothing, so two swaps report four pieces. The
    // cage belongs to its cell and stays in column 1.
    Table table(board("1 2c 3 B2").swapMachine({0, 0}, {1, 0}).swapMachine({1, 0}, {2, 0}).swapMachine({2, 0}, {3, 0}));
    table.clear({Chain::create(ChainType::Consumed, {table->jewelAtCoord(3, 0)})});
    EXPECT_EQ(table->performSwapPairs().size(), 4U);
    EXPECT_TRUE(table.shows({"2 3c 1 _"}));
}

TEST_F(Machines, ColourMachinesChangeOnlyColoursInPlayAndKeepTheGroup) {
    BoardText text = board("2| @ 8 6").with("numJewelType", 4);
    for (int column = 0; column < 4; ++column) text.colourMachine({column, 0});
    Table table(text);
    std::set<std::string> seen;
    for (int turn = 0; turn < 50; ++turn) {
        // With four kinds in play, the 6 is out of range and is left alone like the @ and the
        // ingredient 8. Fifty random turns are plenty to see all four colours, and the "|" must
        // survive each of them.
        EXPECT_THAT(cellsOf(table->performJewelChangeType()), ElementsAre(Cell{0, 0}));
        seen.insert(testing_support::drawBoard(table.level()).front());
    }
    EXPECT_THAT(seen, ElementsAre("1| @ 8 6", "2| @ 8 6", "3| @ 8 6", "4| @ 8 6"));
}

TEST_F(Machines, APathMovesPiecesAndHolesOneCellOnAndRoundAgain) {
    // The 3 at the end of the path goes round to its first cell and the hole moves to the last.
    // Holes are not reported, so three pieces come back, in path order.
    Table table(board("1 2 _ 3").path({{0, 0}, {1, 0}, {2, 0}, {3, 0}}));
    const JewelList moved = table->perforMoveJewelForllowPathGroup();
    EXPECT_TRUE(table.shows({"3 1 2 _"}));
    EXPECT_THAT(cellsOf(moved), ElementsAre(Cell{1, 0}, Cell{2, 0}, Cell{0, 0}));
    EXPECT_EQ(moved.back()->getPreviousCell(), (Cell{3, 0}));
}

TEST_F(Machines, APieceCarriedUnderABlockIsSafeFromChocolateAndReshuffles) {
    Table table(board("1| B2 C").path({{0, 0}, {1, 0}}));
    // The reference keeps the piece alive, so the pointer comparison after the shuffle is a true
    // test of identity.
    const engine::RefPtr<Jewel> rider = table->perforMoveJewelForllowPathGroup().at(0);
    EXPECT_FALSE(table->createSocolo());
    table->shuffle(true);
    EXPECT_EQ(table->jewelAt({1, 0}), rider.get());
}

/// One column of 20 rows, of which 11 to 19 are the window.
BoardText shaft(const std::map<int, std::string>& cells) {
    // Text rows run from the top down, so row 12 is at index 7.
    Rows rows(20, ".");
    for (const auto& [row, cell] : cells) rows[19 - row] = cell;
    return BoardText(rows);
}

TEST_F(Scrolling, TheWindowFollowsTheHighestGoal) {
    struct Case {
        const char* name;
        BoardText text;
        int startRow;
        int counted;
        int piecesToCheck;
    };
    // Where the window moves, its bottom goes two rows below the goal, 11 to 9 and 6 to 4, but not
    // under row 0. A wall is a goal only when the level asks for walls to be cleared, so the last
    // case scrolls to the bottom.
    const Case cases[] = {
        {"a goal above the bottom row holds it", shaft({{12, "W1"}}).with("isClearAllWall", 1), 11, 0, 0},
        {"a goal in a bottom row without pieces", shaft({{11, "C"}}).with("isClearAllBlock", 1), 9, 2, 0},
        {"a goal below", shaft({{15, "B1"}, {6, "L1"}}).with("scrollMapFollowLand", 1), 4, 2, 1},
        {"a goal near the bottom", shaft({{1, "W1"}}).with("isClearAllWall", 1), 0, 1, 1},
        {"no goal", shaft({{15, "W1"}}), 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SaveLoadData::getInstance().saveTotalScrollMapDaily(0);
        Table table(c.text);
        const auto pieces = table->matchScrollMap();
        EXPECT_EQ(pieces.has_value(), c.startRow != 11);
        EXPECT_EQ(std::ssize(pieces.value_or(JewelList{})), c.piecesToCheck);
        EXPECT_EQ(table->getStartNumRows(), c.startRow);
        EXPECT_EQ(table->getEndNumRows(), c.startRow + 9);
        EXPECT_EQ(SaveLoadData::getInstance().loadTotalScrollMapDaily(), c.counted);
        EXPECT_FALSE(table->matchScrollMap());
    }
}

TEST_F(Scrolling, BlastsStayInTheWindowAndRefillsEnterJustAboveIt) {
    Table table(shaft({{6, "W2"}, {8, "1|"}, {13, "o"}}).with("isClearAllWall", 1));
    ASSERT_TRUE(table->matchScrollMap());
    table.clear(table->matchRemoveWinGame());
    EXPECT_EQ(table->getAllJewels().size(), 20U - 9);

    // The window is rows 4 to 12, and the blast emptied it. The brick drops from row 13 to 4 and
    // nine new pieces fill rows 5 to 13, which makes ten; rows 14 to 19 stay as they were.
    const JewelList fallen = table.settle();
    EXPECT_EQ(table->jewelAtCoord(0, 4)->getJewelType(), kBrickType);
    EXPECT_EQ(fallen.size(), 10U);
    EXPECT_EQ(fallen.back()->getRow(), 13);
}

TEST_F(Scrolling, DiggingEndsAtTheGoalLine) {
    Table table(shaft({{14, "L1"}, {12, "L1"}, {3, "L1"}}).with("scrollMapFollowLand", 2));
    EXPECT_EQ(table->pointEndScroolMap(), 12);
    table->tileAtCoord(0, 14)->subLevelLand();
    // Land is left at rows 12 and 3, but the count is 1: land below the goal line does not matter,
    // so digging can end with row 3 still covered.
    EXPECT_EQ(table->countMapScrollFollowLand(), 1);
    EXPECT_FALSE(table->checkScrollMapFollowLand());
    table->tileAtCoord(0, 12)->subLevelLand();
    EXPECT_TRUE(table->checkScrollMapFollowLand());
}

}  // namespace
}  // namespace quorvel
