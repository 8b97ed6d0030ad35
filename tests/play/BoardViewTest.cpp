/*
 * Plays written boards through the real view and checks what the player sees: selection, swaps,
 * falls, blasts, effects and the timing of a turn. Most tests lay out a board with play(), send
 * touches with swipe(), let frames pass, and then compare the sprites with the pieces of the
 * level. The level, the view and the turn belong to the shared ViewController, so a test that
 * plays several boards enters a new level for each. Touches take no time by themselves, so the
 * seconds measured are those of the game.
 */
#include "Classes/play/LayerGamePlay.h"
#include "Classes/play/MainGame.h"
#include "Classes/play/ViewController.h"
#include "Classes/services/VisibleRect.h"
#include "Classes/state/Config1.h"
#include "Classes/ux/Constants.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Stage.h"
#include "tests/support/BoardText.h"
#include "tests/support/EditedLayout.h"
#include "tests/support/GameTest.h"

using namespace engine;
using testing::AllOf;
using testing::Contains;
using testing::Each;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing_support::board;
using testing_support::BoardText;

namespace quorvel {
namespace {

constexpr float kFrame = Stage::kFrameTime;
// The moves of a board whose text sets none, against which the tests count what a swap cost.
constexpr int kMoves = 20;

/// Swapping kUpper and kLower makes three oranges in the bottom row.
BoardText orchard(const std::string& bottomRow = "1 1 2 3 2") {
    return board("4 5 6  4  5p",  //
                 "5 6 4c 5  6",   //
                 "6 4 5  6  4",   //
                 "2 3 1  2  3",   //
                 bottomRow);
}
// Rows count from the bottom. Above the 2 of the bottom row, 1 1 2, stands a 1, and the swap
// brings it down to make 1 1 1. The caged 4 is in the second row from the top, the pinned 5 in the
// top right corner.
constexpr Cell kUpper{2, 1};
constexpr Cell kLower{2, 0};
constexpr Cell kCaged{2, 3};
constexpr Cell kPinned{4, 4};

class BoardViewTest : public GameTest {
protected:
    // May be called again within a test: the game is launched only when no scene is running, and
    // later calls just enter another level. The target is far out of reach, so the score does not
    // end a level early. The sounds of the opening are thrown away, so a test hears only its own.
    void play(BoardText text, const ViewController::Boosters& boosters = {}) {
        if (!Stage::existing() || !Stage::getInstance().runningScene()) launchEmpty();
        LayerGamePlay::enter(text.with("target", 1000000).level(), false);
        step();
        turn().start(boosters);
        turn().showGame();
        settle();
        takeSounds();
    }
    // Input comes back before the last pieces have landed, so the rest is needed before sprites
    // are compared.
    void settle() {
        waitUntil([] { return turn().takesInput(); }, 120);
        wait(1.5);
    }

    static ViewController& turn() { return ViewController::getInstant(); }
    static MainGame& view() { return *turn().getGamelayer(); }
    // The cell must hold a piece, as the result of jewelAt() is used unchecked.
    static Sprite* spriteAt(Cell cell) { return turn().getLevel()->jewelAt(cell)->getSprite(); }

    /// Takes no time, so a test counts its frames from the swap.
    void swipe(Cell from, Cell to) {
        // With the same cell twice this is a tap, which selects; with two cells it is a drag.
        Input& input = Stage::getInstance().input();
        input.touchBegan(pointOf(from));
        input.touchMoved(pointOf(to));
        input.touchEnded(pointOf(to));
    }
    Cell selected() const {
        // The mark hangs on the selected piece, so its parent's position gives the cell.
        const Node* mark = find("selection");
        return mark ? cellAt(mark->parent()->position()) : kNoCell;
    }
    // Counts from the call, and gives 0 for a sound that is already waiting. The sounds heard on
    // the way are used up, so a later takeSounds() does not find them. A result equal to most
    // means that the sound did not come.
    float secondsUntilSound(const std::string& name, float most = 5) {
        for (float seconds = 0; seconds < most; seconds += kFrame) {
            if (testing::Matches(Contains(HasSubstr(name)))(takeSounds())) return seconds;
            step();
        }
        return most;
    }

    static void expectOneSpriteAtRestForEachPiece() {
        const JewelList jewels = turn().getLevel()->getAllJewels();
        // Equal counts show that no sprite is left over, as the loop finds one at rest for each
        // piece.
        EXPECT_EQ(view().getJewelLayer()->children().size(), jewels.size());
        EXPECT_TRUE(view().getEffectLayer()->children().empty());
        for (const RefPtr<Jewel>& jewel : jewels) {
            const Sprite* sprite = jewel->getSprite();
            ASSERT_TRUE(sprite);
            EXPECT_LT(sprite->position().distanceTo(centreOf(jewel->getCell())), 0.01);
            EXPECT_EQ(sprite->scale(), Vec2(1, 1));
            EXPECT_EQ(sprite->opacity(), 255);
            EXPECT_EQ(sprite->frame(), jewel->jewelFrame());
        }
    }
};

TEST_F(BoardViewTest, TouchesSelectSwapOrAreRefused) {
    // A swap costs a move and blocks input, a bounce blocks input but costs nothing, and otherwise
    // neither happens.
    enum Outcome { Nothing, Swapped, Bounced };
    struct Case {
        const char* what;
        std::vector<std::pair<Cell, Cell>> swipes;
        Outcome outcome;
        Cell selected = kNoCell;
    };
    const auto touch = [](Cell cell) { return std::pair(cell, cell); };
    for (const Case& test : std::vector<Case>{
             {"two taps", {touch(kUpper), touch(kLower)}, Swapped},
             {"a drag", {{kLower, kUpper}}, Swapped},
             {"a drag past the neighbour", {{kLower, {2, 2}}}, Swapped},
             {"a diagonal drag goes sideways", {{kUpper, {1, 0}}}, Bounced},
             {"a diagonal tap moves the selection", {touch(kUpper), touch({1, 0})}, Nothing, {1, 0}},
             {"a second tap keeps it", {touch(kUpper), touch(kUpper)}, Nothing, kUpper},
             {"a caged neighbour", {touch({2, 2}), touch(kCaged)}, Nothing, {2, 2}},
             {"a drag over a cage", {{{2, 2}, {2, 4}}}, Nothing},
             {"a drag from a pin", {{kPinned, {3, 4}}}, Nothing},
             {"beside the board", {touch({4, 0}), touch({5, 0})}, Nothing, {4, 0}},
             {"a second swap during the first", {{kLower, kUpper}, {{0, 0}, {0, 1}}}, Swapped},
         }) {
        SCOPED_TRACE(test.what);
        play(orchard());
        // No frame passes between the swipes and the checks, so these see the state at the last
        // release, with a swap or a bounce still running. The second swap of the last case is
        // therefore ignored, and one move is gone.
        for (const auto& [from, to] : test.swipes) swipe(from, to);
        EXPECT_EQ(turn().getMove(), test.outcome == Swapped ? kMoves - 1 : kMoves);
        EXPECT_EQ(turn().takesInput(), test.outcome == Nothing);
        EXPECT_EQ(selected(), test.selected);
    }
}

TEST_F(BoardViewTest, ARefusedSwapBouncesBackUnlessABarrierIsInTheWay) {
    play(orchard("1> 1 2 3 2"));
    // The barrier stands between the first two cells of the bottom row, so this swap is refused
    // without any motion.
    swipe({1, 0}, {0, 0});
    EXPECT_TRUE(turn().takesInput());

    // Nothing stands between these two, but the swap makes no match: after 0.2 s the pieces have
    // changed places, and after 0.2 s more they are back.
    swipe({0, 1}, {0, 0});
    wait(0.2F);
    EXPECT_EQ(cellAt(spriteAt({0, 1})->position()), (Cell{0, 0}));
    EXPECT_FALSE(turn().takesInput());
    wait(0.2F + kFrame);
    EXPECT_TRUE(turn().takesInput());
    expectOneSpriteAtRestForEachPiece();
}

TEST_F(BoardViewTest, DialogsHoldBackTouchesAndTheHint) {
    struct Case {
        int tag;
        bool touches;
        bool hints;
    };
    for (const Case test : {Case{Node::kNoTag, true, true}, Case{SceneOverlayTag::Mission, false, false},
                            Case{SceneOverlayTag::Loss, false, false}, Case{SceneOverlayTag::CoinShop, true, false}}) {
        SCOPED_TRACE(test.tag);
        play(orchard());
        // An empty node with the tag is enough, since it is the tag that holds the game back.
        scene().addChild(make<Node>(), 0, test.tag);
        // The hint must come within three seconds. Where none is due, the search runs its full
        // five seconds and returns 5.
        EXPECT_EQ(secondsUntilSound("find_tip") < 3, test.hints);
        swipe(kUpper, kUpper);
        EXPECT_EQ(selected() == kUpper, test.touches);
    }
}

TEST_F(BoardViewTest, AReshuffleDropsTheSelection) {
    play(orchard());
    swipe(kUpper, kUpper);
    turn().shuffle();
    // The tapped cell is next to the one selected before. Had the selection lasted, this tap would
    // swap the two instead of selecting.
    swipe(kLower, kLower);
    EXPECT_EQ(selected(), kLower);
}

TEST_F(BoardViewTest, AMatchIsClearedAfterTheSwapAndScoredAfterItsBurst) {
    play(orchard());
    swipe(kUpper, kLower);
    // Allows a frame and a half, since time is seen only in whole frames.
    EXPECT_NEAR(secondsUntilSound("jewel_score"), 0.2, 1.5 * kFrame);
    EXPECT_EQ(turn().getScore(), 0);
    wait(0.1F + kFrame);
    EXPECT_EQ(turn().getScore(), 60);
}

TEST_F(BoardViewTest, TheTurnWaitsForHalfOfTheLongestFallAndItsLanding) {
    play(board("1 1 2 3", "4 5 1 6"));
    swipe({2, 0}, {2, 1});
    // The swap and the burst; then a new piece drops the two cells from above the board.
    EXPECT_NEAR(secondsUntilSound("jewel_drop"), 0.2 + 0.1 + 0.096 + 0.25, 2 * kFrame);
}

TEST_F(BoardViewTest, BlastsSoundOnceEachInPlaceOfTheMatch) {
    play(orchard("1| 1* 2 3 2"));
    swipe(kUpper, kLower);
    // Past the 0.2 s of the swap, so the match has been cleared. The matcher takes exactly these
    // two sounds, and a match sound beside them would fail the test.
    wait(0.25F);
    EXPECT_THAT(takeSounds(), testing::UnorderedElementsAre(HasSubstr("elec"), HasSubstr("bomb")));
}

TEST_F(BoardViewTest, BlastedFruitBurstsAsItGoes) {
    play(orchard("1| 1 2 3 2"));
    // A weak pointer, as the moment when the sprite is destroyed is what the test waits for. A
    // RefPtr would keep the sprite alive, and the wait would run out.
    const WeakPtr<Node> grapes = spriteAt({0, 2});
    EXPECT_EQ(spriteAt({0, 0})->size(), grapes->size()) << "a blaster has more pixels, but is no larger";
    swipe(kUpper, kLower);
    waitUntil([&] { return !grapes; }, 1);
    EXPECT_THAT(view().getEffectLayer()->children(), Contains(testing::Truly([](const RefPtr<Node>& effect) {
                    const Sprite* splash = effect->find<Sprite>("splash");
                    return splash && splash->frame()->name == "fx_grapes_splash.png";
                })));
}

// The turn waits for an effect's lifetime, which comes from its layout: one without end would hold every turn that
// shows it. Such an effect is refused as a damaged layout is, and the turn goes on without it.
TEST_F(BoardViewTest, AnEffectThatWouldNeverEndIsRefusedInOneLineAndTheTurnGoesOn) {
    struct Case {
        const char* file;
        const char* lifetime;
        const char* row;
        std::pair<Cell, Cell> swap;
    };
    const Case cases[] = {
        {"cos/pieces/lineBlast.csb", R"("custom": "0.45")", "1| 1 2 3 2", {kUpper, kLower}},
        {"cos/effects/effect_break_jewel_by_JA.csb", R"("custom": "0.5")", "@ 5 2 3 2", {{0, 0}, {1, 0}}},
    };
    for (const auto& [file, lifetime, row, swap] : cases) {
        for (const char* damaged : {"1e9", "1e308", "inf", "nan", "-1"}) {
            SCOPED_TRACE(std::string(file) + " " + damaged);
            // Written before play(), which launches the game anew each time because of the quit()
            // below. A game already running could go on with the layout it had read.
            testing_support::writeEditedLayout(folder, file,
                                               {{lifetime, std::string(R"("custom": ")") + damaged + '"'}});
            play(orchard(row));
            EXPECT_THAT(faults.takeFaults(), AllOf(Not(IsEmpty()), Each(HasSubstr(R"("custom" is )"))));
            swipe(swap.first, swap.second);
            settle();
            EXPECT_EQ(turn().getMove(), kMoves - 1);
            expectOneSpriteAtRestForEachPiece();
            quit();
        }
    }
}

TEST_F(BoardViewTest, ABoardFullOfBlastsTakesFewDrawCalls) {
    // The limit is for the worst single frame, not for the sum over the turn.
    constexpr std::size_t kMostDrawCalls = 40;
    play(board("1 2 1 3 1 4 1 5 1", "2 1 3 1 4 1 5 1 6", "1W1 2W2 1* 3 1 4* 1 5 1", "2 1 3 1 B1 1 5 1 6",
               "@ 1| 2 3 4 5 6 2 3"));
    swipe({0, 0}, {1, 0});
    std::size_t most = 0;
    // The condition is asked again as frames pass, so it also samples the draw calls, until the
    // turn is over.
    waitUntil(
        [&] {
            most = std::max(most, Stage::getInstance().drawList().batches().size());
            return turn().takesInput();
        },
        120);
    EXPECT_LE(most, kMostDrawCalls);
}

TEST_F(BoardViewTest, EveryWayOfClearingLeavesOneSpriteForEachPiece) {
    // In each of these rows, bringing the 1 down completes three in a row that includes or touches
    // something special.
    for (const char* row : {"1 1 2| 3 2", "1| 1* 2 3- 2", "1W2 1W1 2 B1 2", "1 1c 2 o 2", "1! 1 2 3 C"}) {
        SCOPED_TRACE(row);
        play(orchard(row).with("levelBomb", 9).with("collectionJewel_4", 99));
        swipe(kUpper, kLower);
        settle();
        EXPECT_EQ(turn().getMove(), kMoves - 1);
        expectOneSpriteAtRestForEachPiece();
    }
    // Here the first two pieces of the row are swapped with each other, and the pair itself sets
    // off the turn. The goal for colour 4 makes cleared pieces fly to it, and none may still be in
    // flight afterwards. Only the last row has grass, which must be gone from the wall layer like
    // the rest.
    for (const char* row : {"@ @ 2 3 2", "@ 5 2 3 2", "@ 5| 2 3 2", "4* @ 2 3 2", "1| 2- 2 3 2", "1*W1 2-W1 2 3 2"}) {
        SCOPED_TRACE(row);
        play(orchard(row).with("collectionJewel_4", 99));
        swipe({0, 0}, {1, 0});
        settle();
        EXPECT_EQ(turn().getMove(), kMoves - 1);
        EXPECT_TRUE(view().getWallLayer()->children().empty());
        EXPECT_FALSE(isShown("flight"));
        expectOneSpriteAtRestForEachPiece();
    }
}

TEST_F(BoardViewTest, MachinesThatShareACellLeaveItsPiecesWhole) {
    // The path runs through a cell of the swap machine, 0,4, and through that of the colour
    // machine, 0,2, so in one turn two machines move or change the same piece.
    play(orchard().swapMachine({0, 4}, {1, 3}).colourMachine({0, 2}).path({{0, 4}, {0, 3}, {0, 2}}));
    swipe(kUpper, kLower);
    settle();
    expectOneSpriteAtRestForEachPiece();
}

TEST_F(BoardViewTest, ThePendingColourAllPieceIsShownOnceAndPlayedOnATappedFruit) {
    // Launched here already, as the store item is looked up before play(). Finding a running
    // scene, play() does not launch again.
    launchEmpty();
    const ViewController::Boosters boosters{Config1::getInstance().getStoreItemByName(ITEM_NAME_MAGIC_ALL)};
    play(orchard("1 1 2 o 2"), boosters);
    const Node* presented = find("pendingColourAll");
    ASSERT_TRUE(presented);
    // A reshuffle must leave the presented piece alone: the same node is found afterwards, not a
    // second one.
    turn().shuffle();
    wait(1);
    EXPECT_EQ(find("pendingColourAll"), presented);

    // This cell holds no fruit, so the tap must not use up the piece or begin a turn. The next
    // tap, on a fruit, does so, and costs no move.
    swipe({3, 0}, {3, 0});
    EXPECT_TRUE(turn().takesInput());
    swipe(kUpper, kUpper);
    settle();
    EXPECT_EQ(turn().getNumberJewelAll(), 1);
    EXPECT_EQ(turn().getMove(), kMoves);
    EXPECT_FALSE(isShown("pendingColourAll") || isShown("magicAllHint"));
    expectOneSpriteAtRestForEachPiece();
}

TEST_F(BoardViewTest, OnAShrunkenBoardFlightsAndTheBannerAreStillInPlace) {
    options.size = {768, 1024};
    std::vector<std::string> rows(7, ". . . . .");
    rows.insert(rows.end(), {"2 3 1 2 3", "1 1 2 3 2"});
    play(BoardText(rows).with("collectionJewel_1", 30));
    // On a board at full size, positions in the board and on the screen would differ by an offset
    // alone, and a forgotten scale would go unnoticed.
    ASSERT_LT(view().scale().x, 1);

    view().animationCollectJewel(*spriteAt({0, 0}), 1);
    // Held by a RefPtr, so that its last position can still be read once it has left the scene.
    const RefPtr<Node> flight = find("flight");
    EXPECT_LT(flight->position().distanceTo(pointOf({0, 0})), 1);
    waitUntil([&] { return !flight->parent(); });
    EXPECT_LT(flight->position().distanceTo(find("Image_1/1")->toWorld(find("Image_1/1")->size().center())), 20);

    view().showMissionCompleteText();
    EXPECT_LT(find("missionComplete")->toWorld({}).distanceTo(VisibleRect::center()), 1);
}

TEST_F(BoardViewTest, PortalsStayOnTheirCellsWhenTheMapScrolls) {
    // Twelve rows are more than the view shows, so the level starts at the top with rows 0 to 2
    // out of sight. An exit placed without regard to this would be three rows off, far beyond the
    // one cell allowed below.
    std::vector<std::string> rows(12, ". . . . .");
    rows.front() = ".W3 . . . .";
    play(BoardText(rows).with("isClearAllWall", 1).portal({0, 5}, {4, 9}));
    ASSERT_EQ(turn().getLevel()->getStartNumRows(), 3);
    const Node& exit = *find("signs")->children().front();
    EXPECT_LT(exit.worldBox().center().distanceTo(pointOf({4, 9})), kCellSize);
}

}  // namespace
}  // namespace quorvel
