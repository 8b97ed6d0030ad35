/*
 * Tests the tutorial overlays, which darken the screen, cut holes over their targets, show a text
 * and point with an arrow or a hand. Level tutorials are played step by step to see which moves
 * get through and when a step gives way to the next; the booster tutorial is driven directly. Hole
 * positions are compared with the places where the board and buttons really are, and the last
 * tests repeat this on several screen sizes.
 */
#include "Classes/play/TutorialBoosters.h"
#include "Classes/services/VisibleRect.h"
#include "engine/scene/Shapes.h"
#include "tests/support/HudFixture.h"

using namespace engine;

namespace quorvel {
namespace {

using Item = BoosterItemIds;

class TutorialTest : public HudFixture {
protected:
    /// Those of the overlay on show, on the screen.
    std::vector<Rect> holes() const {
        const auto* clip = dynamic_cast<ClippingNode*>(find("darkening")->parent());
        std::vector<Rect> boxes;
        for (const RefPtr<Node>& hole : clip->stencil()->children()) {
            boxes.push_back(clip->toScene().bounds(hole->boundingBox()));
        }
        return boxes;
    }
    void expectHolesAt(const std::vector<Vec2>& centres) {
        const std::vector<Rect> boxes = holes();
        // Holes are matched by index, so the centres must come in the order the holes were made.
        // Stopping on a different count keeps the loop from reading past the end.
        ASSERT_EQ(boxes.size(), centres.size());
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            EXPECT_LT(boxes[i].center().distanceTo(centres[i]), 0.5) << "hole " << i;
            EXPECT_TRUE(boxes[i].intersection(find("level1")->worldBox()).size.empty()) << "the text covers hole " << i;
        }
        const Rect screen = VisibleRect::getVisibleRect();
        // The dark layer must cover the whole screen, so cutting it to the screen gives the screen
        // back.
        EXPECT_EQ(find("darkening")->worldBox().intersection(screen), screen);
        EXPECT_LT(find("level1")->worldBox().maxY(), screen.maxY());
    }
};

TEST_F(TutorialTest, TheRainbowInHandEndsTheStepThatItIsPlayedIn) {
    enterLevel(orchard().tutorial({kLower, kUpper}, "Swap").level(), {ITEM_NAME_MAGIC_ALL});
    // Taps one cell in place of the swap the step asks for; the rainbow brought into the level is
    // played there.
    tap(pointOf(kUpper));
    waitForTurn();
    wait(1);
    EXPECT_FALSE(isShown("darkening"));
}

TEST_F(TutorialTest, TheStepsComeOneATurnAndEachAllowsOnlyItsOwnMove) {
    own(Item::Refresh, 1);
    play(orchard().tutorial({kLower, kUpper}, "Swap").itemTutorial(ITEM_NAME_BREAKER, {8, 4}, "Smash"));
    EXPECT_EQ(text("text_1"), "Swap");
    // Neither another swap nor another item gets through, so all 20 moves remain.
    swapCells(kTopLeft, kTopRight);
    tap(button(Item::Refresh));
    EXPECT_EQ(turn().getMove(), 20);

    // Names the cells in the opposite order to the step, which is accepted too.
    swapCells(kUpper, kLower);
    waitForTurn();
    EXPECT_EQ(turn().getMove(), 19);
    EXPECT_EQ(text("text_1"), "Smash");
    swapCells(kTopLeft, kTopRight);
    tap(button(Item::Refresh));
    // The right item, one row too low.
    drop(Item::Breaker, {7, 4});
    EXPECT_EQ(turn().getMove(), 19);
    EXPECT_EQ(usesToday(), 0);

    drop(Item::Breaker, {8, 4});
    waitForTurn();
    EXPECT_EQ(usesToday(), 1);
    EXPECT_FALSE(isShown("darkening"));
}

TEST_F(TutorialTest, ATextAloneGoesAtTheFirstTap) {
    play(orchard().tutorial({}, "Welcome"));
    EXPECT_FALSE(isShown("arrow"));
    // This swap only dismisses the text. The same swap made again is the one that costs a move.
    swapCells(kUpper, kLower);
    EXPECT_EQ(turn().getMove(), 20);
    EXPECT_FALSE(showsText("Welcome"));
    swapCells(kUpper, kLower);
    EXPECT_EQ(turn().getMove(), 19);
}

TEST_F(TutorialTest, TappingAnItemEndsItsStep) {
    putMovesAndSecondsOnBar();
    play(orchard().itemTutorial(ITEM_NAME_MOVES, {0, 0}, "More").itemTutorial(ITEM_NAME_REFRESH, {0, 0}, "Mix"));
    tap(button(Item::Moves));
    wait(0.5);
    EXPECT_EQ(text("text_1"), "Mix");
    expectHolesAt({buttonOnScreen(Item::Refresh)});

    tap(button(Item::Refresh));
    wait(1.5);
    EXPECT_FALSE(isShown("darkening"));
    // Refresh has mixed the board, so a fixed pair of cells might no longer match; the level is
    // asked for a swap that does.
    const RefPtr<Swap> swap = turn().getLevel()->getPossibleSwaps().front();
    swapCells(swap->getJewelA()->getCell(), swap->getJewelB()->getCell());
    // 20 moves, 5 from the item, less 1 for the swap.
    EXPECT_EQ(turn().getMove(), 24);
}

TEST_F(TutorialTest, AnItemStepThatCannotBeDoneDoesNotHoldTheLevelUp) {
    play(orchard()
             .itemTutorial(ITEM_NAME_MAGIC_ALL, {0, 0}, "No button")
             .itemTutorial(ITEM_NAME_BREAKER, kCrate, "Hit"));
    // The first step has been passed over, as its item has no button to point at.
    EXPECT_EQ(text("text_1"), "Hit");
    // The crate takes no breaker, so the step ends and the item is kept.
    drop(Item::Breaker, kCrate);
    wait(0.2F);
    EXPECT_FALSE(isShown("darkening"));
    EXPECT_EQ(owned(Item::Breaker), 1);
}

TEST_F(TutorialTest, OnATallMapTheHolesFollowTheWindow) {
    std::vector<std::string> rows(12, ". . . .");
    // The strings run from the top down while cells count rows from the bottom: rows[0] is row 11
    // of 12, where the tutorial's swap lies.
    rows[4] = "L1 . . .";
    rows[0] = "1 1 2 1";
    play(testing_support::BoardText(rows).with("scrollMapFollowLand", 1).tutorial({{2, 11}, {3, 11}}, "Swap"));
    // If the window still stood at row 0, the test would not show that holes allow for scrolling.
    ASSERT_GT(turn().getLevel()->getStartNumRows(), 0);
    expectHolesAt({pointOf({2, 11}), pointOf({3, 11})});
}

TEST_F(TutorialTest, TheBoosterTutorialLeadsFromTheBoosterToThePlayButton) {
    TutorialBoosters* tutorial = scene().addChild(TutorialBoosters::create());
    tutorial->setPosition({360, 700});
    tutorial->show({-150, 0});
    // With no tutorial set, both calls must do nothing.
    tutorial->showPlay({0, -250});
    EXPECT_FALSE(tutorial->isVisible());
    EXPECT_FALSE(tutorial->isShowPlay());

    tutorial->setTut({ITEM_NAME_MAGIC_ALL, "Try it"});
    tutorial->show({-150, 0});
    EXPECT_EQ(text("text_1"), "Try it");
    wait(0.3F);
    EXPECT_LT(find("arrow")->worldBox().maxY(), find("level1")->worldBox().minY());
    EXPECT_FALSE(tutorial->isShowPlay());
    tutorial->showPlay({0, -250});
    wait(0.3F);
    EXPECT_TRUE(tutorial->isShowPlay());
    // Offsets count from the overlay at (360, 700): 150 to the left gives (210, 700), 250 down
    // gives (360, 450). The arrow's parent waits 100 above the second.
    expectHolesAt({{210, 700}, {360, 450}});
    EXPECT_EQ(find("arrow")->parent()->toWorld({}), Vec2(360, 550));
}

class ScreenShapeTest : public TutorialTest, public testing::WithParamInterface<Size> {
protected:
    void SetUp() override {
        // Has to come before the base SetUp(), which builds the stage from these options.
        options.size = GetParam();
        TutorialTest::SetUp();
    }
};

TEST_P(ScreenShapeTest, HolesAndPointersLandOnTheirTargets) {
    play(orchard().tutorial({kTopLeft, kTopRight}, "Swap").itemTutorial(ITEM_NAME_BIG_BOMB, {1, 8}, "Drop"));
    expectHolesAt({pointOf(kTopLeft), pointOf(kTopRight)});
    EXPECT_EQ(find("arrow")->rotation(), 0);
    // The arrow belongs midway between the two cells; the tolerance leaves room for it to move.
    EXPECT_LT(find("arrow")->worldBox().center().distanceTo((pointOf(kTopLeft) + pointOf(kTopRight)) / 2), 10.5);

    swapCells(kTopLeft, kTopRight);
    waitForTurn();
    expectHolesAt({buttonOnScreen(Item::BigBomb), pointOf({1, 8})});
    const Node& hand = *find("hand");
    // The hand travels between the two places, so each is waited for in turn. The point given to
    // toWorld() is the fingertip within the hand's own picture.
    for (const Vec2 target : {pointOf({1, 8}), buttonOnScreen(Item::BigBomb)}) {
        waitUntil([&] { return hand.toWorld({48, 8}).distanceTo(target) < 10; }, 4, "the fingertip on its target");
    }
}

TEST_P(ScreenShapeTest, TheBarsLeaveTheLargestBoardFree) {
    play(orchard());
    turn().setUpChallengeInfo("av1.png", "Pippa", 1, 1, 1);
    // Measures a full 9 by 9 board from the layer's parent, whatever the size of the level being
    // played. The challenge is set up first so that its panel is checked as well.
    const Rect cells = turn().getGamelayer()->getParentNode()->toScene().bounds({{}, {9 * kCellSize, 9 * kCellSize}});
    for (const Node* bar : {find("topBar"), find("panel_challenge"), find("btnPause")->parent()}) {
        for (const RefPtr<Node>& part : bar->children()) {
            EXPECT_TRUE(part->worldBox().intersection(cells).size.empty()) << part->name();
        }
    }
}

// Three shapes of screen, from tall to squat: width to height of 9:16, 2:3 and 3:4.
INSTANTIATE_TEST_SUITE_P(Screens, ScreenShapeTest, testing::Values(Size{720, 1280}, Size{640, 960}, Size{768, 1024}));

}  // namespace
}  // namespace quorvel
