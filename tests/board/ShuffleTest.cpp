// Legal swaps, the first fill and reshuffles.
#include "Table.h"

namespace quorvel {
namespace {

using Shuffle = BoardTest;

TEST_F(Shuffle, WhichSwapsAreLegal) {
    // Each case holds a name, a board and its number of legal swaps. In "1 1 2 1" only trading the
    // last two pieces lines up three, which gives 1. In the last case the swap would line up the
    // bottom three of ten rows, and still counts as none.
    const std::tuple<const char*, BoardText, int> cases[] = {
        {"a run", board("1 1 2 1"), 1},
        {"a run, from above", board("3 4 1", "1 1 2"), 1},
        {"no run", board("1 2 1 3"), 0},
        {"a brick steps aside", board("1 1 o 1"), 1},
        {"bricks make no run", board("o o 1 o"), 0},
        {"a caged piece in the run", board("1c 1 2 1"), 1},
        {"a caged piece moves", board("1 1 2 1c"), 0},
        {"a pinned piece moves", board("1 1 2p 1"), 0},
        {"a hole", board("1 1 _ 1"), 0},
        {"a barrier between", board("1 1 2> 1"), 0},
        {"a barrier within the run", board("1 1> 2 1"), 1},
        {"a barrier below", board("3 4 1v", "1 1 2"), 0},
        {"two specials", board("1| 2*"), 1},
        {"a special and a bomb", board("1| 2!"), 0},
        {"a colour-all piece and a bomb", board("2! @"), 1},
        {"a colour-all piece and what does not match", board("o @ 8"), 0},
        {"a run that needs a row below the window", board("o", "o", "o", "o", "o", "o", "1", "2", "1", "1"), 0},
    };
    for (const auto& [name, text, swaps] : cases) {
        Table table(text);
        table->detectPossibleSwap();
        EXPECT_EQ(std::ssize(table->getPossibleSwaps()), swaps) << name;
    }
}

TEST_F(Shuffle, TheFirstFillHasASwapAndNoRun) {
    // Sixteen cells less a hole, a block and a `#` leave the 13 that must be filled.
    const BoardText text = board(". . . .", ". . _ .", ". B1 . .", "# . . .").with("numJewelType", 4);
    for (int game = 0; game < 100; ++game) {
        // The bare level is used, because the constructor of Table would already have filled it.
        const auto level = text.level();
        EXPECT_EQ(level->shuffle(false).size(), 13U);
        EXPECT_EQ(level->getAllJewels().size(), 13U);
        EXPECT_FALSE(level->getPossibleSwaps().empty());
        EXPECT_TRUE(level->removeMatches(level->getAllJewels()).empty());
    }
}

TEST_F(Shuffle, AReshuffleReplacesOnlyFreePlainPieces) {
    Table table(board("1 2 3 4", "5| o 8 _", "6c 2! B1 #"));
    // Rows are counted from the bottom, so the top row of three is row 2.
    const CellList topRow{{0, 2}, {1, 2}, {2, 2}, {3, 2}};
    EXPECT_EQ(cellsOf(table->removeJewelsNornalState()), topRow);
    EXPECT_EQ(cellsOf(table->shuffle(true)), topRow);
    EXPECT_TRUE(table.shows({"? ? ? ?", "5| o 8 _", "6c 2! B1 #"}));
    EXPECT_FALSE(table->getPossibleSwaps().empty());
}

TEST_F(Shuffle, HopelessBoardsGiveUp) {
    // Two by two has no room for three in line, the hole leaves at most two cells side by side,
    // and the last board has no piece that may be replaced.
    for (const BoardText& text : {board(". .", ". ."), board(". . _ ."), board("o B1 8")}) {
        Table table(text);
        table->shuffle(true);
        EXPECT_TRUE(table->getPossibleSwaps().empty());
    }
    EXPECT_EQ(Table(board("1c 2| o"))->randomJewelNormal(), nullptr);
}

}  // namespace
}  // namespace quorvel
