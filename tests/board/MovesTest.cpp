// What one swap clears, leaves and scores, before anything falls.
#include "Classes/state/SaveLoadData.h"
#include "Table.h"

namespace quorvel {
namespace {

using testing::ElementsAre;

// One swap and what it must leave. The piece at from is the one the player moves to to; after
// shows the board with its holes, since nothing falls here.
struct Move {
    const char* name;
    BoardText before;
    Cell from;
    Cell to;
    Rows after;
    int score;
    int colourAllFirings = 0;
};

class Moves : public BoardTest {
protected:
    static void play(const std::vector<Move>& moves) {
        for (const Move& move : moves) {
            SCOPED_TRACE(move.name);
            // The daily count is saved outside the table and would carry over from the case
            // before.
            SaveLoadData::getInstance().saveCollectJewelAllDaily(0);
            Table table(move.before);
            table.swap(move.from, move.to);
            EXPECT_TRUE(table.shows(move.after));
            EXPECT_EQ(table.score(), move.score);
            EXPECT_EQ(SaveLoadData::getInstance().loadCollectJewelAllDaily(), move.colourAllFirings);
        }
    }
};

// clang-format off
TEST_F(Moves, RunsLeaveTheirSpecialWhereThePieceLanded) {
    // A run scores 60 for each piece beyond the second: three give 60, four 120, the L of five
    // 180, the crossed seven 300. The nth run of a turn scores n times that. In the last case both
    // swapped pieces find the same row of four, so it counts as two runs, 120 + 240, with a
    // blaster at each landing cell.
    play({
        {"three leave nothing",
         board("1 1 2 1"), {3, 0}, {2, 0}, {"_ _ _ 2"}, 60},
        {"a row of four leaves a column blaster",
         board("3 4 1 5",
               "1 1 2 1"), {2, 1}, {2, 0},
              {"3 4 2  5",
               "_ _ 1| _"}, 120},
        {"a column of four leaves a row blaster",
         board("1 2",
               "1 3",
               "4 1",
               "1 5"), {1, 1}, {0, 1},
              {"_  2",
               "_  3",
               "1- 4",
               "_  5"}, 120},
        {"an L leaves an area blaster",
         board("3 1 4 5",
               "4 1 5 3",
               "1 2 1 1"), {0, 0}, {1, 0},
              {"3 _  4 5",
               "4 _  5 3",
               "2 1* _ _"}, 180},
        {"five crossed by three leave a colour-all piece",
         board("3 4 1 4 3",
               "4 3 1 3 4",
               "1 1 2 1 1",
               "3 4 1 4 3"), {2, 0}, {2, 1},
              {"3 4 _ 4 3",
               "4 3 _ 3 4",
               "_ _ @ _ _",
               "3 4 2 4 3"}, 300},
        {"the second run of a turn scores double",
         board("2 2 1",
               "1 1 2"), {2, 1}, {2, 0},
              {"_ _ _",
               "_ _ _"}, 60 + 120},
        {"a bomb matches as its colour, and sets nothing off",
         board("1 1! 2 1 3"), {3, 0}, {2, 0}, {"_ _ _ 2 3"}, 60},
        {"two runs through the same cells leave two specials",
         board("1 1 1 1"), {1, 0}, {2, 0}, {"_ 1| 1| _"}, 120 + 240},
    });
}

TEST_F(Moves, SpecialsInARunGoOffAndSetOffOthers) {
    // Blasts score 60 for each piece they hit beyond those already taken. In the third case the
    // run gives 60, the row blast hits 2, 5| and @, the 5| takes the two pieces above it, and the
    // @, reached by a blast of colour 1, takes the three other 1s. A cage absorbs the hit: its
    // piece stays and does not fire, yet the 60 is still scored.
    play({
        {"a row blast takes bricks and bombs, and spares ingredients",
         board("1- 1 2 1 o 8 3! 4"), {3, 0}, {2, 0}, {"_ _ _ _ _ 8 _ _"}, 60 + 4 * 60},
        {"an area blast in a corner",
         board("3  4 5 3",
               "4  5 3 4",
               "1* 1 2 1"), {3, 0}, {2, 0},
              {"3 4 5 3",
               "_ _ 3 4",
               "_ _ _ 2"}, 60 + 2 * 60},
        {"a colour-all piece takes the colour of the blast that reaches it",
         board("1  3 4 5 3  1",
               "4  5 1 3 4  2",
               "1- 1 2 1 5| @"), {3, 0}, {2, 0},
              {"_ 3 4 5 _ _",
               "4 5 _ 3 _ 2",
               "_ _ _ _ _ _"}, 60 + 3 * 60 + 2 * 60 + 3 * 60, 1},
        {"caged specials only lose their cages",
         board("3  4 5 3 4   1",
               "1- 1 2 1 5|c @c"), {3, 0}, {2, 0},
              {"3 4 5 3 4  1",
               "_ _ _ _ 5| @"}, 60 + 3 * 60},
    });
}

TEST_F(Moves, TwoSpecialsCombine) {
    // The first case has six plain pieces, worth 360 at 60 each, so the cap of 320 applies;
    // blasters, bricks, bombs and ingredients stay. In the third, the @, the 3-, the free 3 and
    // the caged one score 4 * 60. The free 3 turns into a row blaster and takes two more pieces,
    // the 3- takes one, and the caged 3 just loses its cage. In the last, the blast is centred in
    // the corner, so three rows and columns shrink to two of each: 16 - 4 = 12 pieces.
    play({
        {"two colour-all pieces take every plain piece, for no more than the cap",
         board("1 2  3| 4",
               "@ @  o  8",
               "5 6! 1  2"), {0, 1}, {1, 1},
              {"_ _  3| _",
               "_ _  o  8",
               "_ 6! _  _"}, 320, 2},
        {"a colour-all piece and a plain one take that colour",
         board("1 2 3",
               "@ 3 1",
               "3 1 2"), {0, 1}, {1, 1},
              {"1 2 _",
               "_ _ 1",
               "_ 1 2"}, 4 * 60, 1},
        {"a colour-all piece and a blaster make blasters of that colour, but not in cages",
         board("1  2  3",
               "4  5  6",
               "3c 1  2",
               "@  3- 1"), {1, 0}, {0, 0},
              {"_ _ _",
               "4 5 6",
               "3 1 2",
               "_ _ _"}, 4 * 60 + 2 * 60 + 60, 1},
        {"two line blasters clear a cross where the touched one lands",
         board("1  2  3",
               "4| 5| 6",
               "3  1  2"), {0, 1}, {1, 1},
              {"1 _ 3",
               "_ _ _",
               "3 _ 2"}, 4 * 60 + 60},
        {"an area blaster and a line blaster clear three rows and three columns",
         board("1  2  3 4",
               "2  3  4 5",
               "3  4  5 6",
               "4* 5- 6 1"), {1, 0}, {0, 0},
              {"_ _ 3 4",
               "_ _ 4 5",
               "_ _ _ _",
               "_ _ _ _"}, 12 * 60},
    });
}

TEST_F(Moves, ObstaclesWearOncePerStep) {
    // In the first case the run covers columns 0 to 2. The blocks above it lose a level, while B1
    // above column 3 does not, as only the displaced 2 lies under it. In the third, B3 is both
    // beside the run and in the blast's row, yet drops just to B2; the block on B1W1 takes the hit
    // for its wall. Blocks and land score nothing.
    play({
        {"a run hits what is beside it and wears what is under it",
         board("B2  L1  C B1",
               "1W2 1W1 2 1W1"), {3, 0}, {2, 0},
              {"B1  _ _ B1",
               "_W1 _ _ 2W1"}, 60},
        {"two runs beside one block",
         board("1  2",
               "1  2",
               "2  1",
               "B3 L3",
               "3  4"), {0, 2}, {1, 2},
              {"_  _",
               "_  _",
               "_  _",
               "B2 L2",
               "3  4"}, 180},
        {"a blast hits its whole line, and a run and a blast together hit once",
         board("B3 1- 1 2 1 L2 B1W1 3W2"), {4, 0}, {3, 0}, {"B2 _ _ _ _ L1 _W1 _W1"}, 60 + 2 * 60},
        {"a colour-all blast wears walls and spares blocks",
         board("@ 1 B1 1W1"), {0, 0}, {1, 0}, {"_ _ B1 _"}, 3 * 60, 1},
        {"a cage opens, and shields its piece, its wall and its neighbours",
         board("o     3 4 5",
               "1W1c  1 2 1",
               "B1    3 4 5"), {3, 1}, {2, 1},
              {"o   3 4 5",
               "1W1 _ _ 2",
               "B1  3 4 5"}, 60},
        {"bricks break beside a run, for nothing",
         board("o 3 4 o",
               "1 1 2 1"), {3, 0}, {2, 0},
              {"_ 3 4 o",
               "_ _ _ 2"}, 60},
    });
}
// clang-format on

TEST_F(Moves, ANewSpecialNeverOverwritesAPieceWhoseCageHasJustOpened) {
    Table table(board("1c 1 1 1"));
    // The caged 1 belongs to the run of four but stays on the board when its cage opens. The
    // blaster therefore has to go to a cell the run empties, here {1, 0}.
    table.clear(table->removeMatches(table->getAllJewels()));
    EXPECT_TRUE(table.shows({"1 1| _ _"}));
}

TEST_F(Moves, AnLIsOneChainOnlyWhenItsCornerIsTriedFirst) {
    Table table(board("1 2 3", "1 3 2", "1 1 1"));
    const auto at = [&](int column, int row) { return table->jewelAtCoord(column, row); };
    // Pieces are tried in the order given. From the corner both arms are found together; from {2,
    // 0} the row is taken first and the column is left as a chain of its own. removeMatches takes
    // nothing off the board, so the second call sees the same pieces.
    EXPECT_THAT(typesOf(table->removeMatches({at(0, 0), at(2, 0), at(0, 2)})), ElementsAre(ChainType::LShape));
    EXPECT_THAT(typesOf(table->removeMatches({at(2, 0), at(0, 0), at(0, 2)})),
                ElementsAre(ChainType::Horizontal, ChainType::Vertical));
    EXPECT_THAT(cellsOf(table->detectHorizontalMatches().at(0)->getJewels()),
                ElementsAre(Cell{0, 0}, Cell{1, 0}, Cell{2, 0}));
    EXPECT_THAT(typesOf(table->detectVerticalMatches()), ElementsAre(ChainType::Vertical));
}

TEST_F(Moves, MatchesPlayLastFirstAndBeforeTheEffects) {
    ChainList chains;
    for (const auto type : {ChainType::Row, ChainType::Horizontal, ChainType::Column, ChainType::Vertical}) {
        chains.push_back(Chain::create(type));
    }
    // The two matches swap places and move to the front, while Row and Column keep their order.
    EXPECT_THAT(typesOf(Level::editChains(chains)),
                ElementsAre(ChainType::Vertical, ChainType::Horizontal, ChainType::Row, ChainType::Column));
}

TEST_F(Moves, AnItemsOnePieceScoresNothingButRaisesTheMultiplier) {
    Table table(board("1 2"));
    table.clear({Chain::create(ChainType::Vertical, {table->jewelAtCoord(0, 0)})});
    // At 60 for each piece beyond the second, one piece would come to -60; the score must stay at
    // 0.
    EXPECT_EQ(table.score(), 0);
    EXPECT_EQ(table->ComboMultiplier(), 2);
}

TEST_F(Moves, ADryRunLeavesNoTrace) {
    Table table(board("1 @ 2", "2 3 1"));
    const ChainList chains = table->dryRun([&] {
        Jewel* piece = table->jewelAtCoord(0, 1);
        piece->setJewelGroup(JewelGroup::Row);
        return table->removeSpecialJewel({Chain::create(ChainType::Vertical, {piece})});
    });
    // The piece turned into a row blaster sweeps the top row and reaches the @, which fires in
    // turn. The board, the piece's group and the saved count must all be back as they were
    // afterwards.
    EXPECT_THAT(typesOf(chains), ElementsAre(ChainType::Row, ChainType::All));
    EXPECT_TRUE(table.shows({"1 @ 2", "2 3 1"}));
    EXPECT_EQ(SaveLoadData::getInstance().loadCollectJewelAllDaily(), 0);
}

TEST_F(Moves, TheClosingClearFiresTheLeftmostSpecialOfEachRow) {
    Table table(board("1|  2 3| 4", "5-c 6 1  2"));
    table.clear(table->matchRemoveWinGame());
    // The 1| fires down its column and opens the cage below it. The caged 5- does not fire, and
    // the 3| is not the leftmost of its row, so both are left for a later call.
    EXPECT_TRUE(table.shows({"_ 2 3| 4", "5- 6 1 2"}));
    EXPECT_TRUE(Table(board("1 2! 3|c 8"))->matchRemoveWinGame().empty());
}

TEST_F(Moves, ChocolateEatsAFreeNeighbourUnlessSomeWasHit) {
    Table table(board("3 1c 4 5", "o C  2 6", "C 8  4 4", "5 1  1 1"));
    table.clear(table->removeMatches({table->jewelAtCoord(3, 0)}));
    ASSERT_TRUE(table->createSocolo());
    // The run is not beside any chocolate, so one piece gets eaten. Caged pieces, bricks and
    // ingredients cannot be, which leaves the 2 beside the upper C and the 5 under the lower one;
    // either may be chosen.
    ASSERT_TRUE(table.shows({"3 1c 4 5", "o C C 6", "C 8 4 4", "5 _ _ _"}) ||
                table.shows({"3 1c 4 5", "o C 2 6", "C 8 4 4", "C _ _ _"}));

    Table hit(board("1 1 1 C C 2").with("isClearAllBlock", 1));
    hit.clear(hit->removeMatches(hit->getAllJewels()));
    EXPECT_FALSE(hit->createSocolo());
    // The run hit a C, and that blocks growth until this flag is cleared.
    hit->setRemoveSocola(false);
    EXPECT_TRUE(hit->createSocolo());
    EXPECT_TRUE(hit.shows({"_ _ _ _ C C"}));
    // Chocolate is left out of the block count but still keeps the goal of clearing all blocks
    // from being met.
    EXPECT_EQ(hit->countBlock(), 0);
    EXPECT_FALSE(hit->checkClearAllBlock());
}

TEST_F(Moves, OnlyTheWindowsBombsCountDown) {
    Rows column(10, "o");
    column.front() = column.back() = "1!";
    Table table(BoardText(column).with("levelBomb", 2));
    // Of ten rows the window shows the upper nine, so jewelsBomb lists the top bomb and not the
    // one in row 0. Two turns bring the listed one from 2 to 0, and it goes off; the other still
    // stands at 2.
    Level::reduceBomb(table->jewelsBomb(), 1);
    EXPECT_FALSE(table->checkBombExplosive());
    Level::reduceBomb(table->jewelsBomb(), 1);
    EXPECT_TRUE(table->checkBombExplosive());
    EXPECT_EQ(table->jewelAtCoord(0, 0)->getLevelBomb(), 2);
}

}  // namespace
}  // namespace quorvel
