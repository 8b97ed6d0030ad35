/*
 * Plays small boards written as text through the ViewController and checks how a turn is scored,
 * counted and ended. A test lists its rows from the top down, starts the level with play() or
 * enterLevel(), makes a swap or uses an item, and reads the outcome from turn(), the redrawn
 * board, the sounds and the saved data. After swapPieces() the turn can be checked at once, while
 * flick() merely starts it, so waitForTurn() or waitUntil() must follow. The daily counts in the
 * saved data outlast a level, which is why loops that check them set them to 0 first.
 */
#include "Classes/play/FindJewels.h"
#include "Classes/play/LayerGamePlay.h"
#include "Classes/play/TutorialNode.h"
#include "Classes/play/TutorialUseItem.h"
#include "engine/ui/ImageView.h"
#include "standins/StandIns.h"
#include "tests/support/HudFixture.h"

using namespace engine;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing_support::board;
using testing_support::BoardText;
using testing_support::drawBoard;

namespace quorvel {
namespace {

using Phase = ViewController::Phase;

// What a board gets when its text sets no "move". The tests compare against it, so both must
// change together.
constexpr int kMoves = 20;

/// Rows of five under a lid, so that nothing falls in by chance. The lid has a legal swap, so the level goes on.
template <class... Rows>
BoardText lidded(const Rows&... rows) {
    // Swapping the 6 with the 5 on its right gives 5 5 5, so one legal swap remains once the rows
    // below are used up. The target of a million keeps the score from winning; a test that wants a
    // win sets "target" again afterwards.
    return board("5v 5v 6v 5v 4v", rows...).with("target", 1000000);
}

/// Swapping kLeft and kRight makes three oranges.
BoardText oneMatch(const std::string& last = "3") {
    // 1 1 2 1 3 becomes 1 1 1 2 3 and then _ _ _ 2 3, for 60 points. The last cell takes no part
    // in the match, so it is the place for a bomb, crate, grass or soil that has to survive it.
    return lidded("1 1 2 1 " + last);
}
constexpr Cell kLeft{2, 0};
constexpr Cell kRight{3, 0};

// Takes its board by value, so a text that several cases share stays as it was. The level then has
// no moves to count and ends by its clock.
BoardText timed(BoardText text, int seconds) {
    return text.with("move", 0).with("time", seconds);
}

class ViewControllerTest : public HudFixture {
protected:
    static Level& level() { return *turn().getLevel(); }
    // The rows are drawn from the top down, so the last one is row 0 of the cells.
    static std::string bottomRow() { return drawBoard(level()).back(); }
    static SaveLoadData& saved() { return SaveLoadData::getInstance(); }
    static long chimes() {
        return std::ranges::count_if(takeSounds(), [](auto& path) { return path.ends_with("sound_target_full.wav"); });
    }

    // Tries the lid's own legal swap, columns 2 and 3 of the top row. A swap that matches nothing
    // would prove little, since it is undone even on a board that takes input.
    void expectBoardTakesNoSwap() {
        const auto before = drawBoard(level());
        const int lid = level().getmaxNumRow() - 1;
        EXPECT_FALSE(turn().takesInput());
        flick(pointOf({2, lid}), pointOf({3, lid}));
        EXPECT_EQ(drawBoard(level()), before);
    }
};

TEST_F(ViewControllerTest, OnlyALegalSwapSpendsAMoveAndBurnsTheFuses) {
    play(oneMatch("3!").with("levelBomb", 9));
    // Holds the piece itself, so its fuse can be read after each swap without looking it up again.
    const RefPtr<Jewel> bomb = level().jewelAt({4, 0});

    // Two equal pieces change places and match nothing: the swap is undone, and neither the moves
    // nor the fuse of 9 may go down.
    swapPieces({0, 0}, {1, 0});
    EXPECT_THAT(takeSounds(), Contains(HasSubstr("unswap")));
    EXPECT_EQ(turn().getMove(), kMoves);
    EXPECT_EQ(bomb->getLevelBomb(), 9);

    swapPieces(kLeft, kRight);
    EXPECT_EQ(bottomRow(), "_ _ _ 2 3!");
    EXPECT_EQ(turn().getMove(), kMoves - 1);
    EXPECT_EQ(bomb->getLevelBomb(), 8);
    EXPECT_EQ(turn().getScore(), 60);
}

TEST_F(ViewControllerTest, ACascadeScoresWithARisingMultiplierAndIsPraised) {
    // The swap makes two runs at once, and the 3s that fall into their place a third.
    play(lidded("4 3 3 4 6",  //
                "2 2 1 6 4",  //
                "1 1 2 3 6"));
    // Row 1 becomes 2 2 2 and row 0 becomes 1 1 1. When both are gone, 4 3 3 drops to the bottom
    // beside the 3 already there, which makes 3 3 3. The runs bring 60 times 1, 2 and 3, so 360 in
    // all, and the multiplier is back at 1 after the turn.
    swapPieces({2, 1}, {2, 0});
    EXPECT_EQ(turn().getScore(), 60 + 120 + 180);
    EXPECT_THAT(takeSounds(), Contains(HasSubstr("combo1")));
    EXPECT_EQ(level().ComboMultiplier(), 1);
}

// The sum of the four counters has to be 1, so a combination that also counted for another mission
// would fail. A colour-all piece swapped with plain fruit counts for its mission but not for the
// day; with a blaster it counts for both.
TEST_F(ViewControllerTest, EachCombinationCountsForItsMissionAndForTheDay) {
    struct Case {
        std::string pair;
        const char* mission;
        Combination combination;
        int dailyCombos;
    };
    for (const Case& test : std::vector<Case>{
             {"@ @", "collectionJewel_All_All", Combination::AllAll, 1},
             {"@ 2", "collectionJewel_All", Combination::AllOther, 0},
             {"2- @", "collectionJewel_All", Combination::AllOther, 1},
             {"1| 2-", "collectionJewel_Column_Row", Combination::TwoLines, 1},
             {"1* 2|", "collectionJewel_Around_ColumnOrRow", Combination::AroundOther, 1},
         }) {
        SCOPED_TRACE(test.pair);
        saved().saveTotalConboDaily(0);
        play(lidded("3 4 " + test.pair + " 3").with(test.mission, 1));
        swapPieces(kLeft, kRight);

        EXPECT_EQ(turn().combined(test.combination), 1);
        EXPECT_EQ(turn().getNumberJewelAll_All() + turn().getNumberJewelAll() + turn().getNumberJewelColumn_Row() +
                      turn().getNumberJewelAround_ColumnOrRow(),
                  1);
        EXPECT_EQ(saved().loadTotalConboDaily(), test.dailyCombos);
        EXPECT_EQ(chimes(), 1);
    }
}

// Three pieces against a goal of 2 chime twice, for the second and the third. In the other board
// one of the three carries a fuse and does not count as plain fruit, so the count stops at 2 of 5
// and nothing chimes.
TEST_F(ViewControllerTest, PlainFruitCountsForItsColourAndChimesFromTheTargetOn) {
    play(lidded("1 1 2 1 3").with("collectionJewel_1", 2));
    swapPieces(kLeft, kRight);
    EXPECT_EQ(turn().getNumberJewelAt(0), 3);
    EXPECT_EQ(chimes(), 2);

    play(lidded("1! 1 2 1 3").with("collectionJewel_1", 5).with("levelBomb", 9));
    swapPieces(kLeft, kRight);
    EXPECT_EQ(turn().getNumberJewelAt(0), 2);
    EXPECT_EQ(chimes(), 0);
}

TEST_F(ViewControllerTest, IngredientsCountWhenTheyReachTheBottom) {
    play(lidded("8 8 9 4 6", "1 1 2 1 3").with("collectionJewel_8", 2).with("collectionJewel_9", 2));
    // Clearing the first three columns drops 8 8 9 into the bottom row. The 8s reach their goal of
    // 2 and chime once; the single 9 is one short and stays silent.
    swapPieces(kLeft, kRight);
    EXPECT_EQ(turn().getNumberJewel8(), 2);
    EXPECT_EQ(turn().getNumberJewel9(), 1);
    EXPECT_EQ(chimes(), 1);
}

TEST_F(ViewControllerTest, MachinesRestUntilTheFirstTurn) {
    // The machine exchanges the last two cells. It must leave them alone while the board is dealt,
    // and after the first turn it makes 2 3 into 3 2.
    play(lidded("1 1 2 1 3").swapMachine({3, 0}, {4, 0}));
    EXPECT_EQ(bottomRow(), "1 1 2 1 3");
    swapPieces(kLeft, kRight);
    EXPECT_EQ(bottomRow(), "_ _ _ 3 2");
}

TEST_F(ViewControllerTest, AWindowThatMovesIsScrolledEvenFromAnEmptyRow) {
    // Two rows go on top and five below, so the board is kWindowRows + 4 rows high. A window over
    // the top of it starts at row 4, which is the empty one.
    std::vector<std::string> rows(kWindowRows - 3, "B5 B5 B5 B5 B5");
    rows.insert(rows.begin(), {"5v 5v 6v 5v 4v", "1W1v 1v 2v 1v 3v"});
    rows.insert(rows.end(), {"_ _ _ _ _", "# # # # #", "# # # # #", "B5 B5 B5 B5 B5", "W1 . . . ."});
    play(BoardText(rows).with("isClearAllWall", 1).with("target", 1000000));
    const int row = level().getmaxNumRow() - 2;
    // Where the window's lowest row lies on the screen before the turn. Once the grass near the
    // top is gone, only row 0 has any left, and row 0 must come to lie at this same point.
    const Vec2 corner = pointOf({0, level().getStartNumRows()});

    swapPieces({2, row}, {3, row});
    EXPECT_EQ(level().getStartNumRows(), 0);
    EXPECT_LT(pointOf({0, 0}).distanceTo(corner), 0.01);
}

// What the match leaves decides the outcome. Without a lid, the first board has pieces enough to
// be dealt anew with a legal swap. The hopeless one keeps a single 2 among crates, which no
// dealing can help, so it is lost unless its missions are already met.
TEST_F(ViewControllerTest, ABoardWithoutALegalSwapIsDealtAnewOrLost) {
    play(board("1v 2v 3v 4v 6v", "1 1 2 1 3").with("target", 1000000));
    swapPieces(kLeft, kRight);
    EXPECT_TRUE(turn().takesInput());
    EXPECT_FALSE(level().getPossibleSwaps().empty());

    const BoardText hopeless = board("B5 B5 B5 B5 B5", "1 1 2 1 B5");
    play(BoardText(hopeless).with("target", 1000000));
    swapPieces(kLeft, kRight);
    EXPECT_EQ(turn().phase(), Phase::Lost);

    play(timed(hopeless, 60).with("target", 60));
    swapPieces(kLeft, kRight);
    EXPECT_EQ(turn().phase(), Phase::Won) << "its missions were met";
}

// The match brings exactly 60 points and burns a fuse of 1 down to 0. With a target of 60 the win
// therefore outranks both the bomb and the last move, while the later cases reach that score but
// leave one other mission open, such as 3 oranges of 4.
TEST_F(ViewControllerTest, TheEndTestPutsAWinBeforeABombAndThatBeforeTheLastMove) {
    struct Case {
        const char* what;
        BoardText text;
        Phase phase;
    };
    const BoardText bomb = oneMatch("3!").with("levelBomb", 1);
    for (const Case& test : std::vector<Case>{
             {"the last move", oneMatch().with("move", 1), Phase::Spent},
             {"a bomb", bomb, Phase::Lost},
             {"a bomb on the last move", BoardText(bomb).with("move", 1), Phase::Lost},
             {"a win with both", BoardText(bomb).with("move", 1).with("target", 60), Phase::Won},
             {"fruit short", oneMatch().with("move", 1).with("target", 60).with("collectionJewel_1", 4), Phase::Spent},
             {"grass left", oneMatch("3W1").with("move", 1).with("target", 60).with("isClearAllWall", 1), Phase::Spent},
             {"a crate left", oneMatch("B1").with("move", 1).with("target", 60).with("isClearAllBlock", 1),
              Phase::Spent},
             {"soil left", oneMatch("L1").with("move", 1).with("target", 60).with("scrollMapFollowLand", 1),
              Phase::Spent},
             {"no combination", oneMatch().with("move", 1).with("target", 60).with("collectionJewel_All", 1),
              Phase::Spent},
         }) {
        SCOPED_TRACE(test.what);
        play(test.text);
        swapPieces(kLeft, kRight);
        EXPECT_EQ(turn().phase(), test.phase);
        expectBoardTakesNoSwap();
    }
}

TEST_F(ViewControllerTest, MoreMovesTakeASpentLevelUpAgain) {
    play(oneMatch().with("move", 1));
    swapPieces(kLeft, kRight);
    turn().plusMove(5);
    EXPECT_FALSE(turn().isEndGame());
    EXPECT_TRUE(turn().takesInput());
    EXPECT_EQ(turn().getMove(), 5);
}

// The swap that wins costs a move itself, hence movesLeft + 1. The first step takes ten at once,
// from 14 to 4 or from 25 to 15, and the rest follow until none is left. Only the win with 25
// moves left counts for the day.
TEST_F(ViewControllerTest, BonusTimeSpendsTheMovesLeftTenAtATime) {
    for (const auto& [movesLeft, isEarly] : {std::pair{14, false}, {25, true}}) {
        saved().saveTotalCompleteMissionRemain15MovesDaily(0);
        play(orchard().with("target", 60).with("move", movesLeft + 1));
        flick(pointOf(kUpper), pointOf(kLower));
        // Stops in the middle of bonus time, right after its first step; waiting for the whole
        // turn would show just the final 0.
        waitUntil([&] { return turn().getMove() < movesLeft; }, 120);
        EXPECT_EQ(turn().phase(), Phase::Bonus);
        EXPECT_EQ(turn().getMove(), movesLeft - 10);

        waitForTurn();
        EXPECT_EQ(turn().phase(), Phase::Won);
        EXPECT_EQ(turn().getMove(), 0);
        EXPECT_GT(turn().getScore(), 100 * movesLeft);
        EXPECT_EQ(saved().loadTotalCompleteMissionRemain15MovesDaily() > 0, isEarly);
        EXPECT_TRUE(std::ranges::none_of(level().getAllJewels(), &Jewel::isSpecial));
    }
}

// After the match a single 2 remains for 19 moves. Bonus time must not wait for pieces that cannot
// come: it drops the remaining moves and wins.
TEST_F(ViewControllerTest, BonusTimeEndsWhenNoPieceIsLeftToConvert) {
    play(board("B5 B5 B5 B5 B5", "1 1 2 1 B5").with("target", 60));
    swapPieces(kLeft, kRight);
    EXPECT_EQ(turn().phase(), Phase::Won);
    EXPECT_EQ(turn().getMove(), 0);
}

// The match reaches the target at once, yet the board goes on taking input, and the win comes when
// the time is up. Having no moves left must not end a timed level.
TEST_F(ViewControllerTest, ATimedLevelIsWonOnlyWhenItsClockHasRunOut) {
    play(timed(oneMatch(), 10).with("target", 60));
    swapPieces(kLeft, kRight);
    EXPECT_EQ(turn().getMove(), 0);
    EXPECT_TRUE(turn().takesInput());

    waitUntil([] { return turn().isEndGame(); });
    EXPECT_EQ(turn().getTime(), 0);
    expectBoardTakesNoSwap();
    waitForTurn();
    EXPECT_EQ(turn().phase(), Phase::Won);
}

TEST_F(ViewControllerTest, TheClockEndsTheLevelAsSoonAsTheBoardIsAtRest) {
    struct Case {
        const char* what;
        std::optional<std::pair<Cell, Cell>> swap;
        int score;
    };
    for (const Case& test : std::vector<Case>{{"idle", std::nullopt, 0},
                                              {"a refused swap", std::pair{Cell{0, 0}, Cell{1, 0}}, 0},
                                              {"a match", std::pair{kLeft, kRight}, 60}}) {
        SCOPED_TRACE(test.what);
        play(timed(oneMatch(), 30));
        if (test.swap) flick(pointOf(test.swap->first), pointOf(test.swap->second));
        // The clock runs out while the swap is still under way. Even a refused swap holds the end
        // back until the pieces lie still, so isEndGame() is true at once in the idle case alone,
        // and a match still earns its 60 points.
        turn().reduceTime(30);
        EXPECT_EQ(turn().isEndGame(), !test.swap);

        waitForTurn();
        EXPECT_EQ(turn().phase(), Phase::Spent);
        EXPECT_EQ(turn().getScore(), test.score);
        expectBoardTakesNoSwap();

        turn().plusTime(30);
        EXPECT_TRUE(turn().takesInput());
    }
}

TEST_F(ViewControllerTest, TheClockStandsUnderASwapTutorialAndEndsAnItemsTutorial) {
    play(timed(oneMatch(), 5).tutorial({kLeft, kRight}, "Swap").itemTutorial(ITEM_NAME_BREAKER, {4, 0}, "Break"));
    // Twice the level's time passes while the swap tutorial waits for its swap, and no second is
    // lost. Under the item's tutorial the clock runs again, so six seconds are enough to end the
    // level and hide it.
    wait(10);
    EXPECT_EQ(turn().getTime(), 5);

    swapPieces(kLeft, kRight);
    EXPECT_TRUE(turn().getTutorialItem()->isVisible());
    EXPECT_EQ(owned(BoosterItemIds::Breaker), 1);
    wait(6);
    EXPECT_EQ(turn().phase(), Phase::Spent);
    EXPECT_FALSE(turn().getTutorialItem()->isVisible());
}

TEST_F(ViewControllerTest, AnItemClearsWhatItsPreviewBoxesAndSpendsNoMove) {
    struct Case {
        const char* item;
        Cell cell;
        int cleared;
    };
    // The row blaster in the corner fires when it is reached.
    const BoardText text = lidded("2 3 4 6 1", "3 4 6 1 2", "4 6 1 2 3", "6- 1 2 3 4");
    // The board is five by five, lid included. The column blaster clears its 5 cells and, by
    // reaching the corner, the other 4 of the bottom row: 9. The breaker on the corner sets off
    // that whole row as well, 5 instead of 1.
    for (const Case& test : std::vector<Case>{{ITEM_NAME_BREAKER, {2, 2}, 1},
                                              {ITEM_NAME_BREAKER, {0, 0}, 5},
                                              {ITEM_NAME_BLAST_ROW, {2, 2}, 5},
                                              {ITEM_NAME_BLAST_COLUMN, {0, 2}, 9},
                                              {ITEM_NAME_MAGIC_BOMB, {3, 2}, 9},
                                              {ITEM_NAME_BIG_BOMB, {2, 2}, 21}}) {
        SCOPED_TRACE(test.item);
        const int id = Config1::getInstance().getStoreItemByName(test.item)->Item_id;
        own(id, 3);
        play(text);
        standIns().analytics.takeEvents();

        turn().getFindJewels()->findUseItem(test.item, test.cell);
        // The preview's boxes are turned back into cells before the item is used, so that what was
        // promised can be compared with what was cleared, cell by cell.
        CellList boxed;
        for (const auto& box : turn().getFindJewels()->children()) boxed.push_back(cellAt(box->position()));
        ASSERT_TRUE(turn().matchItem(test.item, nullptr, test.cell));

        EXPECT_EQ(std::ssize(boxed), test.cleared);
        // Counted directly after the item is used, before new pieces can fall in and hide the
        // gaps.
        EXPECT_EQ(std::ssize(level().getAllJewels()), 25 - test.cleared);
        for (const Cell cell : boxed) EXPECT_FALSE(level().jewelAt(cell));
        // A second use during the turn is refused and must not be paid for: the stock goes from 3
        // to 2, not to 1.
        EXPECT_FALSE(turn().matchItem(test.item, nullptr, {4, 4})) << "the board is busy";

        waitForTurn();
        EXPECT_GE(turn().getScore(), 0);
        EXPECT_EQ(turn().getMove(), kMoves);
        EXPECT_EQ(owned(id), 2);
        EXPECT_THAT(
            standIns().analytics.takeEvents(),
            Contains(platform::AnalyticsEvent{"design", {Value("GameLayer:Level1:" + std::string(test.item))}}));
    }
}

TEST_F(ViewControllerTest, AnItemOnACageOnlyOpensItAndOnAnEmptyCellIsNotSpent) {
    own(BoosterItemIds::MagicBomb, 2);
    play(lidded("1 2c 3 _ 4"));
    EXPECT_FALSE(turn().matchItem(ITEM_NAME_MAGIC_BOMB, nullptr, {3, 0}));
    EXPECT_EQ(owned(BoosterItemIds::MagicBomb), 2);

    // The cage takes the whole effect: its 2 stays, and so do the neighbours a magic bomb would
    // otherwise clear.
    useItem(ITEM_NAME_MAGIC_BOMB, {1, 0});
    EXPECT_EQ(bottomRow(), "1 2 3 _ 4");
    EXPECT_EQ(owned(BoosterItemIds::MagicBomb), 1);
}

// The column blaster loses its cage but neither fires nor disappears, while the rest of its row is
// cleared.
TEST_F(ViewControllerTest, ABigBombLeavesTheCagedSpecialUnderItAsItWas) {
    own(BoosterItemIds::BigBomb, 1);
    play(lidded("2 3 4 6 1", "1|c 2 3 6 4"));
    ASSERT_TRUE(turn().matchItem(ITEM_NAME_BIG_BOMB, nullptr, {0, 0}));
    EXPECT_EQ(bottomRow(), "1| _ _ _ _");
}

// Working out the boxes follows the same reach as the item itself, so it must not set off the
// colour-all piece or add to the day's count.
TEST_F(ViewControllerTest, APreviewThatReachesAColourAllPieceChangesAndCountsNothing) {
    play(lidded("1 @ 3 2 1"));
    turn().getFindJewels()->findUseItem(ITEM_NAME_BLAST_ROW, {0, 0});
    EXPECT_EQ(turn().getFindJewels()->children().size(), 5);
    EXPECT_EQ(bottomRow(), "1 @ 3 2 1");
    EXPECT_EQ(saved().loadCollectJewelAllDaily(), 0);
}

TEST_F(ViewControllerTest, BlasterBoostersTakeDifferentFruitAndAreSpent) {
    own(BoosterItemIds::BlastColumn, 2);
    // There are two pieces for three boosters. The blasters must pick different ones, in either
    // order, and the magic bomb finds none left. All three still count as used for the day.
    enterLevel(board("1 2 o", "o o o").with("target", 1000000).level(),
               {ITEM_NAME_BLAST_COLUMN, ITEM_NAME_BLAST_ROW, ITEM_NAME_MAGIC_BOMB});
    EXPECT_THAT(drawBoard(level()), ElementsAre(testing::MatchesRegex("(.[|] .-|.- .[|]) o"), "o o o"));
    EXPECT_EQ(owned(BoosterItemIds::BlastColumn), 1);
    EXPECT_EQ(owned(BoosterItemIds::BlastRow), 0);
    EXPECT_EQ(saved().loadTotalUseBoostersDaily(), 3);
}

TEST_F(ViewControllerTest, MoreMovesOrSecondsAtTheStartWaitForTheBoardToSettle) {
    const BoardText text = oneMatch().tutorial({kLeft, kRight}, "First").tutorial({}, "Second");
    for (const auto& [booster, level] : {std::pair{ITEM_NAME_MOVES, text}, {ITEM_NAME_SECONDS, timed(text, 30)}}) {
        LayerGamePlay::enter(level.level(), false);
        turn().start({Config1::getInstance().getStoreItemByName(booster)});
        EXPECT_FALSE(turn().takesInput());

        waitForTurn();
        EXPECT_TRUE(showsText("First"));
        // One of the two values is 0 in each kind of level, so the sum is either 20 + 5 moves or
        // 30 + 30 seconds.
        EXPECT_EQ(turn().getMove() + turn().getTime(), turn().getMove() > 0 ? kMoves + 5 : 60);
    }
}

TEST_F(ViewControllerTest, ANewGameKeepsNothingOfTheLast) {
    enterLevel(oneMatch().level(), {ITEM_NAME_MAGIC_ALL});
    ASSERT_TRUE(turn().magicAllJewel);
    turn().continuedOnce = true;
    play(oneMatch());
    EXPECT_FALSE(turn().magicAllJewel);
    EXPECT_FALSE(turn().continuedOnce);

    swapPieces(kLeft, kRight);
    play(oneMatch());
    EXPECT_EQ(turn().getScore() + turn().getNumberJewelAt(0), 0);
}

// Takes the controller away every 0.19 seconds of a winning turn. Whatever the scene still has
// scheduled, and a drag across it, must cope without one: asking for the instance again would
// quietly make a new controller.
TEST_F(ViewControllerTest, TheSceneOutlivesItsControllerAtAnyMomentOfATurn) {
    for (float moment = 0; moment < 6; moment += 0.19F) {
        play(orchard().with("target", 60).with("move", 3).with("collectionJewel_1", 3));
        flick(pointOf(kUpper), pointOf(kLower));
        // Worked out while the level still exists; the drag afterwards needs nothing but the
        // point.
        const Vec2 middle = pointOf({4, 4});
        wait(moment);

        ViewController::destroyInstant();
        wait(3);
        drag(middle, middle + Vec2{kCellSize, 0});
        ASSERT_FALSE(ViewController::existing()) << "something of the old scene made a new one at " << moment;
    }
}

TEST_F(ViewControllerTest, AnOldBoardDoesNotDriveTheNextLevel) {
    play(timed(oneMatch(), 30));
    flick(pointOf(kLeft), pointOf(kRight));

    // The old scene stays on show: this one is never made the running one.
    const auto next = make<Node>();
    next->addChild(LayerGamePlay::create())->newGame(timed(oneMatch(), 30).level(), false);
    // The new board's scene is not running, so it cannot move on by itself. If its phase, score,
    // time or pieces change, the old board has done it.
    wait(5);
    EXPECT_EQ(turn().phase(), Phase::Dealing);
    EXPECT_EQ(turn().getScore(), 0);
    EXPECT_EQ(turn().getTime(), 30);
    EXPECT_EQ(bottomRow(), "1 1 2 1 3");
}

TEST_F(ViewControllerTest, ACascadeThatCannotEndEndsTheTurnInOneLine) {
    // One kind of fruit, which the level's file could not give.
    const RefPtr<Level> level = Level::create(20);
    ASSERT_TRUE(level);
    // With one kind of fruit every refill matches again, so the turn ends only if the controller
    // gives up on it. That must take one line in the log and leave the level playable to its end.
    level->setNumJewelTypeUnchecked(1);
    ASSERT_TRUE(enterLevel(level));
    ASSERT_FALSE(level->getPossibleSwaps().empty());
    const RefPtr<Swap> swap = level->getPossibleSwaps().front();
    swapCells(swap->getJewelA()->getCell(), swap->getJewelB()->getCell());
    ASSERT_TRUE(waitUntil([] { return turn().isTurnRunning(); }, 1));
    EXPECT_TRUE(waitUntil([] { return !turn().isTurnRunning(); }, 3600));
    EXPECT_THAT(faults.takeFaults(), ElementsAre(HasSubstr("Levels/level20.tmx: the board has not settled")));
    // Its score has won the level.
    EXPECT_EQ(turn().phase(), Phase::Bonus);
}

TEST_F(ViewControllerTest, AChallengeOpensWithTheOpponentsFace) {
    LayerGamePlay::enter(oneMatch().level(), false);
    turn().setUpChallengeInfo("av7.png", "Pip", 1, 50, 9000);
    turn().start();
    wait(1);
    ASSERT_TRUE(isShown("challengeIntro/ava2/img"));
    EXPECT_EQ(find<ImageView>("challengeIntro/ava2/img")->frame()->name, "av7.png");
    wait(2);
    EXPECT_FALSE(isShown("challengeIntro"));
}

TEST_F(ViewControllerTest, PicturesCanBeMadeAnewInTheMiddleOfALevel) {
    play(lidded("1W1 1 2 1 3c"));
    turn().reloadResource();
    swapPieces(kLeft, kRight);
    wait(1);
    EXPECT_EQ(bottomRow(), "_ _ _ 2 3c");
    // Ten pieces less the three matched. The only grass lay under the first of them, so the remade
    // wall layer must be empty too.
    EXPECT_EQ(turn().getGamelayer()->getJewelLayer()->children().size(), 7);
    EXPECT_TRUE(turn().getGamelayer()->getWallLayer()->children().empty());
}

}  // namespace
}  // namespace quorvel
