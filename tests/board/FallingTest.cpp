// Falls, portals, refills and ingredients.
#include <utility>

#include "Table.h"

namespace quorvel {
namespace {

using testing::ElementsAre;
using Falling = BoardTest;

// One case for settle: a board as text, top row first, and the rows it must show once nothing
// moves any more. A "?" in after marks a cell where a new piece lands, whose type is not fixed.
struct Fall {
    const char* name;
    BoardText before;
    Rows after;
};

void settle(const std::vector<Fall>& falls) {
    for (const Fall& fall : falls) {
        SCOPED_TRACE(fall.name);
        Table table(fall.before);
        table.settle();
        EXPECT_TRUE(table.shows(fall.after));
    }
}

// clang-format off
TEST_F(Falling, PiecesFallStraightAndThenSlide) {
    // In the first case the 2 drops past the gap and the pin to the bottom, the 1 comes to rest in
    // the pinned cell above it, and the two cells above the gap are refilled.
    settle({
        {"down, across a gap and through a pin",
         board("1", "2", "#", "_p", "_"), {"?", "?", "#", "1p", "2"}},
        {"not through a block, land, a cage or a barrier",
         board("1  # 1  # 1  # 1",
               "B1 # L1 # 2c # 2v",
               "_  # _  # _  # _"),
              {"1  # 1  # 1  # 1",
               "B1 # L1 # 2c # 2v",
               "_  # _  # _  # _"}},
        {"from the right first",
         board("1 B1 2",
               "3 _  4"),
              {"1 B1 ?",
               "3 2  4"}},
        {"from the left, when a barrier shuts the right",
         board("1 B1 2",
               "3 _> 4"),
              {"? B1 2",
               "3 1> 4"}},
        {"from neither side, between two barriers",
         board("1  B1 2",
               "3> _> 4"),
              {"1  B1 2",
               "3> _> 4"}},
        {"onto a barrier",
         board("1", "_v", "_"), {"?", "1v", "_"}},
    });
}

TEST_F(Falling, PortalsCarryPiecesFromTheirEntranceToTheirExit) {
    // Cells are {column, row}, with row 0 at the bottom. In the first case the 2 stands on the
    // entrance {0, 0}, so it leaves first at {2, 1} and drops to {2, 0}; the 1 follows and stays
    // at the exit.
    settle({
        {"to the right",
         board("1 # _",
               "2 # _").portal({0, 0}, {2, 1}),
              {"? # 1",
               "? # 2"}},
        {"to the left",
         board("_ # 1",
               "_ # 2").portal({2, 0}, {0, 1}),
              {"1 # ?",
               "2 # ?"}},
        {"nothing falls past an entrance",
         board("1 # 2",
               "_ # 3").portal({0, 1}, {2, 1}),
              {"1 # 2",
               "_ # 3"}},
        {"a caged piece stays",
         board("1c # _").portal({0, 0}, {2, 0}), {"1c # _"}},
        {"a shut exit takes nothing, and the pass ends",
         board("B1 # _",
               "_  # 1").portal({2, 0}, {0, 1}),
              {"B1 # ?",
               "_  # 1"}},
        {"a ring comes to rest",
         board("_ # 1",
               "_ # 2").portal({2, 0}, {0, 1}).portal({0, 0}, {2, 1}),
              {"_ # 1",
               "_ # 2"}},
    });
}
// clang-format on

TEST_F(Falling, APassListsMovedPiecesAndThenNewOnesLowestFirst) {
    Table table(board("1 3", "2 4", "_ 5", "_ 6"));
    // The second column is full and gets no list. In the first, the 2 falls from row 2 to 0 and
    // the 1 from row 3 to 1, then new pieces fill rows 2 and 3. A new piece has no previous cell,
    // which tells it from a moved one.
    const ColumnLists columns = table->fallStraightDown();
    ASSERT_EQ(columns.size(), 1U);
    EXPECT_THAT(cellsOf(columns[0]), ElementsAre(Cell{0, 0}, Cell{0, 1}, Cell{0, 2}, Cell{0, 3}));
    EXPECT_EQ(columns[0][1]->getPreviousCell(), (Cell{0, 3}));
    EXPECT_EQ(columns[0][2]->getPreviousCell(), kNoCell);
}

TEST_F(Falling, RefillsNeverRepeatATypeWhereTheyCanHelpIt) {
    const BoardText column(Rows(9, "_"));
    // Two kinds, fewer than a level may have, where a repeat is likeliest; and a column of stones.
    Table twoKinds(column);
    // The setter bypasses the limit of four kinds that level files must meet. With two kinds the
    // nine pieces can only alternate.
    twoKinds->setNumJewelTypeUnchecked(2);
    const Table stones(BoardText(column).with("percentCreateBlockFalling", 100));
    for (const Table* table : {&std::as_const(twoKinds), &stones}) {
        const JewelList made = (*table)->topUpJewels(0);
        ASSERT_EQ(made.size(), 9U);
        for (int i = 1; i < 9; ++i) EXPECT_NE(made[i]->getJewelType(), made[i - 1]->getJewelType());
    }

    Table bombs(BoardText(column).with("percentCreateJewelBomb", 100).with("levelBomb", 7));
    bombs->topUpJewels();
    ASSERT_EQ(bombs->jewelsBomb().size(), 9U);
    EXPECT_EQ(bombs->jewelsBomb().front()->getLevelBomb(), 7);
}

TEST_F(Falling, OneOfEachWantedIngredientIsOnShowAtATime) {
    // Fifty passes over the same columns give a surplus ingredient ample chance to appear. The
    // level wants two of each, so with collected9 at 2 no 9 is offered, and an 8 already on the
    // board keeps another 8 away.
    const auto offered = [](const char* row, int collected9) {
        Table table(board(row).with("collectionJewel_8", 2).with("collectionJewel_9", 2));
        const ColumnLists columns = table->fallStraightDown();
        for (int pass = 0; pass < 50; ++pass) table->createJewelsMission(columns, 0, collected9);
        std::vector<int> types;
        for (const JewelList& list : columns) {
            // Lists run from the lowest cell up, so back is the topmost new piece of the column.
            if (list.back()->is(JewelGroup::Collect)) types.push_back(list.back()->getJewelType());
        }
        std::ranges::sort(types);
        return types;
    };
    EXPECT_THAT(offered("_ _ _ _", 1), ElementsAre(8, 9));
    EXPECT_THAT(offered("_ _ _ 8", 1), ElementsAre(9));
    EXPECT_THAT(offered("_ _ _ _", 2), ElementsAre(8));
}

TEST_F(Falling, IngredientsLeaveFromTheLowestCellOfTheirColumnUnlessCaged) {
    Table table(board("1 9 8 8", "8 # 1 #", "# # 2 B1"));
    // The lowest cell need not be in row 0: below {0, 1} and {1, 2} the board has no cells, so
    // those two leave. The third column's 8 has pieces under it, and the fourth's has a block
    // under the gap, so both stay.
    EXPECT_THAT(cellsOf(table->removeJewelMision()->getJewels()), ElementsAre(Cell{0, 1}, Cell{1, 2}));
    EXPECT_FALSE(Table(board("8c"))->removeJewelMision());
}

}  // namespace
}  // namespace quorvel
