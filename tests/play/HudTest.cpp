/*
 * Drives the heads-up display through real levels and reads back what it shows: score, stars,
 * moves, clock, mission icons, opponent and pause buttons. A test starts a level with play(),
 * changes the turn or calls the HUD directly, lets frames pass, then looks nodes up by name.
 * Checks made with no wait in between cover what must change at once; those after a wait cover
 * what is animated.
 */
#include <algorithm>

#include "Classes/services/VisibleRect.h"
#include "engine/ui/Label.h"
#include "engine/ui/LoadingBar.h"
#include "tests/support/HudFixture.h"

using namespace engine;
using testing::ElementsAre;
using testing::HasSubstr;
using testing_support::BoardText;

namespace quorvel {
namespace {

class HudTest : public HudFixture {
protected:
    static BoardText starred() { return orchard().with("star1", 1000).with("star2", 2500).with("star3", 5000); }
    static BoardText timed(int seconds) { return orchard().with("move", 0).with("time", seconds); }
    static std::ptrdiff_t countSounds(const std::string& name) {
        return std::ranges::count_if(takeSounds(), testing::Matches(HasSubstr(name)));
    }
    /// From left to right.
    static std::vector<RefPtr<Node>> missions() {
        // Sorts a copy, which leaves the panel's own child order alone. Positions are read afresh
        // on each call, so a place number refers to the layout at that moment.
        std::vector<RefPtr<Node>> icons = hud().getMissionPanel()->children();
        std::ranges::sort(icons, {}, [](const RefPtr<Node>& icon) { return icon->position().x; });
        return icons;
    }
    // The vector dies on return, so the reference is good only while the panel itself keeps the
    // icon. A place beyond the last icon throws.
    static Node& mission(int place) { return *missions().at(place); }
    static std::string countOf(int place) { return mission(place).find<Label>("number_label")->text(); }
    static bool isTicked(int place) { return mission(place).find("complete_sprite")->isVisible(); }
};

TEST_F(HudTest, TheCounterRunsTenPointsAFrameAndLightsEachStarAsItPasses) {
    play(starred());
    hud().updateScore(2505, 2505);
    // 99 frames of 10 points make 990, one frame short of the first star at 1000.
    for (int frame = 0; frame < 99; ++frame) step();
    EXPECT_EQ(text("scoreLabel"), "990");
    EXPECT_FALSE(isShown("starOn_1"));

    wait(4);
    EXPECT_EQ(text("scoreLabel"), "2505");
    // A superset, because other sounds may play during the count.
    EXPECT_THAT(takeSounds(), testing::IsSupersetOf({HasSubstr("star_1"), HasSubstr("star_2")}));
    EXPECT_FALSE(isShown("starOn_3"));
    const auto* bar = find<LoadingBar>("scoreBar");
    // The third star's score fills the bar: 2505 of 5000 is 50.1 percent. The second star, at
    // 2500, therefore belongs at the middle of the bar.
    EXPECT_NEAR(bar->percent(), 50.1, 0.01);
    EXPECT_NEAR(find("starOn_2")->worldBox().center().x, bar->worldBox().center().x, 0.5);

    EXPECT_FALSE(isShown("targetLabel/complete_sprite"));
    // Only the score differs from the first call. A score equal to the second argument leaves the
    // tick hidden, and one point more shows it without waiting for a frame.
    hud().updateScore(2506, 2505);
    EXPECT_TRUE(isShown("targetLabel/complete_sprite"));
}

TEST_F(HudTest, TheStarsEarnedDoNotWaitForTheCounter) {
    play(starred());
    // No frame runs between the update and the check, so the stars must come from the score passed
    // in. The pairs sit on the edges: 999 earns none, while exactly 1000 earns the first.
    for (const auto& [score, stars] : {std::pair{999, 0}, {1000, 1}, {4999, 2}, {90000, 3}}) {
        hud().updateScore(score, 0);
        EXPECT_EQ(hud().getNumStart(), stars) << score;
    }
}

TEST_F(HudTest, TheFifthLastMoveIsAnnouncedButAContinueOfFiveIsNot) {
    play(orchard().with("move", 6));
    swapCells(kUpper, kLower);
    wait(0.5);
    EXPECT_EQ(text("moveLabel"), "5");
    EXPECT_TRUE(showsText("5 moves left!"));
    wait(2);
    EXPECT_FALSE(showsText("5 moves left!"));

    play(orchard().with("move", 1));
    swapCells(kUpper, kLower);
    waitUntil([] { return turn().isEndGame(); });
    // Reaches 5 from below, by adding to a finished game, where the first half came down to it
    // from 6.
    turn().plusMove(5);
    wait(0.5);
    EXPECT_EQ(text("moveLabel"), "5");
    EXPECT_FALSE(showsText("5 moves left!"));
}

TEST_F(HudTest, TheClockStandsUnderEveryDialogButTheCoinShop) {
    using Tag = SceneOverlayTag;
    play(timed(75));
    EXPECT_EQ(text("moveLabel"), "1:15");
    EXPECT_TRUE(isShown("text_time"));
    EXPECT_FALSE(isShown("text_move"));

    // The coin shop has to come last. The clock runs on beneath it, so a dialog tried afterwards
    // would no longer find 1:15. No frame passes between removing one dialog and adding the next.
    for (const int tag : {Tag::Mission, Tag::Pause, Tag::Loss, Tag::CoinShop}) {
        Node* dialog = scene().addChild(make<Node>(), 0, tag);
        wait(2);
        EXPECT_EQ(text("moveLabel") == "1:15", tag != Tag::CoinShop) << tag;
        dialog->removeFromParent();
    }
}

TEST_F(HudTest, TheLastNineSecondsBeepFasterAndFaster) {
    play(timed(12));
    waitUntil([] { return turn().getTime() == 10; });
    EXPECT_EQ(countSounds("time_warning"), 0);
    waitUntil([] { return turn().isEndGame(); });
    // Time for stray beeps after the end to show up in the count.
    wait(2);
    // Nine seconds in groups: two with one beep, two with two, two with three and three with
    // seven, 33 in all. The tenth-last second is silent, as checked above.
    EXPECT_EQ(countSounds("time_warning"), 2 * 1 + 2 * 2 + 2 * 3 + 3 * 7);
    EXPECT_EQ(text("moveLabel"), "0:00");
}

TEST_F(HudTest, EveryKindOfMissionShowsItsOwnCountInsideTheBar) {
    // Holds three W1 cells, two B1 cells and two L1 cells that share a row. The mission counts
    // expected below are 3, 2 and 1 for them.
    BoardText text = testing_support::board("1 1W1 2 3W1", "2 3 1 2W1", "B1 B1 L1 L1");
    int target = 10;
    for (const std::string kind :
         {"1", "2", "3", "4", "5", "6", "8", "9", "All", "All_All", "Around_ColumnOrRow", "Column_Row"}) {
        // Gives each kind a different target, from 11 to 22, so that an icon showing another
        // kind's count is noticed.
        text.with("collectionJewel_" + kind, ++target);
    }
    play(text.with("isClearAllWall", 1).with("isClearAllBlock", 1).with("scrollMapFollowLand", 1));
    wait(1);

    std::vector<std::string> shown;
    for (const RefPtr<Node>& icon : missions()) {
        shown.push_back(icon->name() + "=" + icon->find<Label>("number_label")->text());
        EXPECT_TRUE(VisibleRect::getVisibleRect().contains(icon->toWorld({})));
    }
    // In order across the screen, which is not the order of the targets: the grass and crate
    // counts stand between the single fruits and the combinations. Only the single fruits have
    // named icons.
    EXPECT_THAT(shown, ElementsAre("1=11", "2=12", "3=13", "4=14", "5=15", "6=16", "8=17", "9=18", "=3", "=2", "=19",
                                   "=20", "=21", "=22", "=1"));
    EXPECT_FALSE(isShown("scoreMission"));
}

TEST_F(HudTest, FruitIsCountedWhenItHasFlownToItsIconAndGrassAtOnce) {
    own(BoosterItemIds::Breaker, 1);
    play(orchard().with("collectionJewel_6", 12).with("isClearAllWall", 1));
    wait(1);
    drop(BoosterItemIds::Breaker, kGrapesOnGrass);
    // The fruit has already left the board, yet its icon still shows the full target. The finished
    // grass mission shows a tick in place of a number.
    EXPECT_EQ(countOf(0), "12");
    EXPECT_TRUE(isTicked(1));
    EXPECT_EQ(countOf(1), "");
    wait(0.85F);
    EXPECT_EQ(countOf(0), "11");
    EXPECT_FALSE(isTicked(0));
}

TEST_F(HudTest, ACountStillOnItsWayDoesNotLandBesideTheTick) {
    play(orchard().with("collectionJewel_1", 2));
    const RefPtr<Chain> orange = Chain::create(ChainType::Vertical, {turn().getLevel()->jewelAt({0, 0})});
    for (int collected = 0; collected < 2; ++collected) {
        // Passes a one-jewel chain straight to the turn, so no match is needed on the board. The
        // same jewel is counted twice, which meets the target of 2; updateMission() then hands the
        // new totals to the HUD.
        turn().plusJewelType(*orange);
        hud().updateMission(*turn().getLevel());
        // Shorter than the 0.85 seconds the test above allows for a landing, so the second fruit
        // can set off before the first count arrives.
        wait(0.5);
    }
    wait(1);
    EXPECT_TRUE(isTicked(0));
    EXPECT_EQ(countOf(0), "");
}

TEST_F(HudTest, AChallengeShowsTheOpponent) {
    play(orchard());
    EXPECT_FALSE(isShown("panel_challenge"));
    turn().setUpChallengeInfo("av12.png", "Pippa", 7, 100, 12500);
    EXPECT_EQ(text("lb_name"), "Pippa");
    EXPECT_EQ(text("lb_no"), "No. 7");
    EXPECT_EQ(text("lb_score"), "12500");
    EXPECT_EQ(hud().myChallengeNumber, 100);
    EXPECT_FALSE(isShown("menuBtn"));
}

TEST_F(HudTest, EachPauseButtonPausesAndTheBarsComeBackAfterwards) {
    play(orchard());
    const auto barsAreOnScreen = [this] {
        const Rect screen = VisibleRect::getVisibleRect();
        return screen.contains(find("scoreBar")->toWorld({})) && screen.contains(find("btnPause")->toWorld({}));
    };
    // The order matters: the challenge set up for menuBtn_1 lasts for the rest of the level and
    // hides menuBtn.
    for (const std::string name : {"btnPause", "menuBtn", "menuBtn_1"}) {
        SCOPED_TRACE(name);
        if (name == "menuBtn_1") turn().setUpChallengeInfo("av12.png", "Pippa", 7, 100, 12500);
        tap(name);
        wait(1);
        EXPECT_FALSE(barsAreOnScreen());
        tap("continueBtn");
        wait(1);
        EXPECT_TRUE(barsAreOnScreen());
    }
}

TEST_F(HudTest, ThereIsNoPausingInAnItemTutorialOrAfterTheEnd) {
    play(orchard().with("target", 10).itemTutorial(ITEM_NAME_REFRESH, {0, 0}, "Mix"));
    tap("btnPause");
    EXPECT_EQ(scene().childByTag(SceneOverlayTag::Pause), nullptr);

    play(orchard().with("target", 10));
    swapCells(kUpper, kLower);
    waitUntil([] { return turn().isEndGame(); });
    tap("btnPause");
    EXPECT_EQ(scene().childByTag(SceneOverlayTag::Pause), nullptr);
}

TEST_F(HudTest, ItStandsStillOnceItsControllerHasGone) {
    own(BoosterItemIds::Breaker, 1);
    play(timed(60));
    // Worked out while the controller still exists, since the touches that use it come after it
    // has gone.
    const Vec2 cell = pointOf(kLower);
    Input& input = Stage::getInstance().input();
    input.touchBegan(buttonOnScreen(BoosterItemIds::Breaker));
    // Leaves a drag and a running score count unfinished, so that both must cope when the
    // controller disappears.
    hud().updateScore(500, 0);

    ViewController::destroyInstant();
    input.touchMoved(cell);
    input.touchEnded(cell);
    tap(button(BoosterItemIds::Breaker));
    tap("btnPause");
    wait(3);
    // Asking for the controller must not have brought a new one into being, whether from a touch,
    // a button or a frame update.
    EXPECT_EQ(ViewController::existing(), nullptr);
    EXPECT_EQ(text("moveLabel"), "1:00");
    EXPECT_FALSE(isShown("dragSprite"));
    EXPECT_EQ(owned(BoosterItemIds::Breaker), 1);
}

}  // namespace
}  // namespace quorvel
