/*
 * Opens the level map with a chosen number of levels won and checks its buttons, pages, avatar,
 * popups and gifts against the saved progress. Most tests set stored values first and then launch
 * the map or show it anew, since a fresh scene takes up the changes; a few change them while the
 * map is on show. Taps and timed waits do the rest, and both the nodes on show and the saved
 * values are read back. The last test damages the first page's chart and expects a named fault and
 * a map that can still be played.
 */
#include <functional>

#include "Classes/services/Kit.h"
#include "Classes/services/VisibleRect.h"
#include "Classes/ux/Constants.h"
#include "engine/core/Text.h"
#include "engine/io/Files.h"
#include "engine/ui/ScrollView.h"
#include "tests/support/MapChart.h"
#include "tests/support/MapTest.h"

using namespace engine;

namespace quorvel {
namespace {

class LevelMap : public MapTest {
protected:
    void showMapAgain() {
        LayerSelectLevel::replaceSceneNew();
        awaitMap();
    }
    // Shifts the scroll offset by the node's distance from the middle of the screen: with the
    // middle at 500 and the node at 300, the offset grows by 200. The node must already exist, as
    // it is used without a check.
    void scrollToMiddle(std::string_view name) {
        auto* view = find<ScrollView>("scrollView");
        view->jumpTo(view->offset() + VisibleRect::center().y - find(name)->worldBox().center().y);
    }
};

// With 11 levels won, level 12 is the next to play. At the first moment it is on show, level 13 is
// there too but 11 and 14 are not, so the spread is caught halfway; later the page has all its
// buttons.
TEST_F(LevelMap, ButtonsSpreadFromTheCurrentLevelAndShowTheProgress) {
    openHavingWon(11);
    launchToTitle();
    tap("playBtn");
    waitUntil([this] { return isShown("level12"); });
    EXPECT_TRUE(isShown("level13"));
    EXPECT_FALSE(isShown("level11") || isShown("level14"));

    awaitMap();
    EXPECT_TRUE(isShown("level1") && isShown("level50"));
    EXPECT_TRUE(isShown("level10/star2") && !isShown("level10/star1") && !isShown("level10/star3"));
    EXPECT_TRUE(isUnlocked(12) && !isShown("level12/star1"));
    EXPECT_FALSE(isUnlocked(13) || isShown("level13/level"));
}

// Level 5 is still locked, so the avatar stays on 4. The two quick taps then overlap: the walk to
// 1 turns towards 2.
TEST_F(LevelMap, ASecondTapTurnsTheWalkAndOneMissionOpens) {
    openHavingWon(3);
    launchToMap();
    tapAndWait("level5");
    EXPECT_TRUE(avatarStandsOn(4));

    tap("level1");
    tap("level2");
    wait(2);
    EXPECT_TRUE(avatarStandsOn(2));
    EXPECT_EQ(saved().loadCurrentMissionPlaying(), 2);
    const auto isMission = [](const auto& node) { return node->tag() == SceneOverlayTag::Mission; };
    // Counts the mission overlays by tag, because isShown would say the same for one as for two on
    // top of each other.
    EXPECT_EQ(std::ranges::count_if(scene().children(), isMission), 1);
}

// The second win is stored while the title is on show, so the map opens with the avatar still to
// move. Both marks have to be cleared afterwards, or the walk would be repeated on the next visit.
TEST_F(LevelMap, TheAvatarWalksOnOnceAfterAWin) {
    openHavingWon(1);
    launchToTitle();
    saved().saveLevelComplete(2);
    tap("playBtn");
    waitUntil([this] { return isShown("level3"); });
    EXPECT_FALSE(avatarStandsOn(3));
    awaitMap();
    EXPECT_TRUE(avatarStandsOn(3));
    EXPECT_FALSE(saved().loadCompleteNewMission() || saved().loadNextMission());
}

// The screen size belongs to the options and has to be set before the game is opened. Level 50 is
// saved only after that, so the map still starts on page one.
TEST_F(LevelMap, AfterLevelFiftyTheArrowLeadsToPageTwoAndBack) {
    options.size = {768, 1024};
    openHavingWon(49);
    saved().saveLevelComplete(50);
    launchToMap();
    EXPECT_FALSE(isShown("btnArrowDown"));

    tap("btnArrowUp");
    awaitMap();
    EXPECT_TRUE(isUnlocked(51) && !isUnlocked(52));
    EXPECT_TRUE(avatarStandsOn(51));

    tap("btnArrowDown");
    awaitMap();
    EXPECT_TRUE(isShown("level50"));
}

TEST_F(LevelMap, AStoredPageOutsideTheMapShowsTheNearest) {
    openHavingWon(kLevelCount);
    saved().saveMapNumber(7);
    launchToMap();
    EXPECT_TRUE(isShown("level250") && !isShown("btnArrowUp"));
    saved().saveMapNumber(-2);
    showMapAgain();
    EXPECT_TRUE(isShown("level1") && !isShown("btnArrowDown"));
}

// The first level of each page brings up that page: level 51 gives 51 / 50 + 1 = 2. The shortcuts'
// edges are measured once, on the first page shown, and serve for every page.
TEST_F(LevelMap, NoShortcutCoversALevelOnAnyPage) {
    openHavingWon(kLevelCount);
    launchToMap();
    const float left = find("btnSlot")->worldBox().maxX();
    const float right = find("btnNewpack")->worldBox().minX();
    for (int level = 1; level <= kLevelCount; ++level) {
        if (level % LayerSelectLevel::kLevelsAPage == 1) {
            saved().saveMapNumber(level / LayerSelectLevel::kLevelsAPage + 1);
            showMapAgain();
        }
        const Node* button = find("level" + std::to_string(level));
        ASSERT_TRUE(button) << level;
        EXPECT_THAT(button->position().x, testing::AllOf(testing::Gt(left), testing::Lt(right))) << level;
    }
}

TEST_F(LevelMap, AChestPaysOnlyForAVideoWatchedToItsEnd) {
    openHavingWon(3);
    launchToMap();
    const int coins = saved().loadCoin();
    // The chest has to be scrolled into view before it can be tapped.
    scrollToMiddle("chest1");

    tapAndWait("chest1");
    tapAndWait("btnCancel");
    EXPECT_TRUE(showsText("closed video soon"));
    EXPECT_EQ(saved().loadCoin(), coins);

    tapAndWait("chest1");
    tapAndWait("btnFinish");
    EXPECT_TRUE(showsText("You recieved 20 free coin"));
    EXPECT_EQ(text("lbCoin"), std::to_string(coins + 20));

    standIns().host.setVideoReady(false);
    tap("chest1");
    EXPECT_TRUE(showsText("No free coin at this time"));
}

// With six levels won, one gift is handed over, three Breaker items, and the one for Moves is
// passed by. Showing the map again must not repeat the first or bring the second.
TEST_F(LevelMap, AGiftComesOnceAndASkippedOneNever) {
    openHavingWon(6);
    launchToMap();
    EXPECT_TRUE(isShown("unlockGift"));
    wait(1.5F);
    EXPECT_TRUE(showsText("You received 3 item"));
    wait(0.5F);
    EXPECT_FALSE(isShown("unlockGift"));

    showMapAgain();
    EXPECT_FALSE(isShown("unlockGift"));
    EXPECT_EQ(saved().loadItemAmount(BoosterItemIds::Breaker), 3);
    EXPECT_EQ(saved().loadItemAmount(BoosterItemIds::Moves), 0);
    EXPECT_TRUE(saved().loadUnclockItem(BoosterItemIds::Moves));
    EXPECT_FALSE(saved().loadUnclockItem(BoosterItemIds::Breaker));
}

TEST_F(LevelMap, BadgesGoWhenNothingWaits) {
    openHavingWon(3);
    launchToMap();
    EXPECT_FALSE(isShown("btnSignIn/badge"));
    EXPECT_TRUE(isShown("btnSlot/badge") && isShown("lbNumberEvents"));

    DailyEvents& daily = DailyEvents::getInstance();
    daily.setDailySpin(1);
    for (int slot = 0; slot < DailyEvents::kMissionsADay; ++slot) daily.saveDailyMissionCompleted(slot, true);
    // The map is not shown anew here; the badges have to notice the changed values by themselves
    // within this time.
    wait(0.6F);
    EXPECT_FALSE(isShown("btnSlot/badge") || isShown("lbNumberEvents"));
}

TEST_F(LevelMap, EachButtonOfTheBarsOpensItsPopupAndSomeHoldTheBackKey) {
    const struct {
        const char* button;
        const char* popup;
        bool holdsBack;
    } cases[] = {
        {"btnSlot", "LayerSlotMachine", true},  {"btnDailyEvents", "LayerDailyMission", true},
        {"btnCoinAdd", "LayerStoreCoin", true}, {"btnSignIn", "LayerDailyBonus", true},
        {"btnNewpack", "LayerNewPack", false},
    };
    openHavingWon(3);
    launchToMap();
    for (const auto& [button, popup, holdsBack] : cases) {
        tapAndWait(button);
        EXPECT_TRUE(isShown(popup)) << popup;
        key(Key::Back);
        wait(1);
        // The popup's own button tells whether the map is still there: where the back key is held
        // it stays on show, and with LayerNewPack the key leads away from the map.
        EXPECT_EQ(isShown(button), holdsBack) << popup;
        showMapAgain();
    }
}

// A day away opens the daily bonus and three hours away open the other one. Each time the second
// popup is checked to be absent, since two must not open on top of each other.
TEST_F(LevelMap, OnePopupOpensByItselfTheBonusBeforeTheCalendar) {
    constexpr std::time_t kHour = 3600;
    openHavingWon(3);
    quit(24 * kHour);
    launchToMap();
    wait(0.5F);
    EXPECT_TRUE(isShown("LayerDailyBonus") && !isShown("LayerBonus"));

    quit(3 * kHour);
    launchToMap();
    wait(0.5F);
    EXPECT_TRUE(isShown("LayerBonus") && !isShown("LayerDailyBonus"));
}

TEST_F(LevelMap, TheTimedOffersButtonLastsAsLongAsTheOffer) {
    openHavingWon(3);
    launchToMap();
    EXPECT_FALSE(isShown("btnAskBuy"));

    // The offer is made of a mark, the day on which it was set and the time at which it ends. Five
    // seconds from now keeps the label under ten, which the prefix "00:00:0" allows for.
    saved().setShowedAskBuy(true);
    saved().setDaySetShowAskBuy(DailyEvents::getInstance().getCurrentDay());
    saved().setTimeShowAskBuy(Kit::getCurrentTime() + 5);
    showMapAgain();
    EXPECT_THAT(text("btnAskBuy/lbTime"), testing::StartsWith("00:00:0"));
    wait(5);
    EXPECT_FALSE(isShown("btnAskBuy"));
}

// The second round repeats the steps after a login. While the settings are open the back key has
// no effect; once they are closed it leads to the title, and play() returns to the map for the
// next round.
TEST_F(LevelMap, TheBackKeyLeavesForTheTitleUnlessTheSettingsAreOpen) {
    openHavingWon(3);
    launchToMap();
    for (const bool loggedIn : {false, true}) {
        if (loggedIn) tapAndWait("btnFacebook");
        tapAndWait("btnSetting");
        key(Key::Back);
        wait(1);
        ASSERT_TRUE(isShown("LayerSetting"));
        tapAndWait("btnClose");
        key(Key::Back);
        awaitTitle();
        play();
    }
}

/// The first page's map with its chart's points changed.
std::string mapWithChart(const std::string& text, const std::function<void(std::vector<std::string>&)>& change) {
    // The count of 50 is checked first because the changes rely on it: one writes to index 5,
    // another copies the first ten points.
    return testing_support::withChartPoints(text, [&change](std::vector<std::string>& points) {
        EXPECT_EQ(points.size(), 50U);
        change(points);
    });
}

struct DamagedChart {
    const char* name;
    std::function<void(std::vector<std::string>&)> change;
    const char* line;
    /// The last level before the one that the player plays next that has its button.
    int lastOnThePath;
};

// With 30 levels won, the player's next level is 31, which must have a button, the avatar and a
// working mission even if the chart has no spot for it. The other buttons stop at the first
// missing spot: a chart cut to ten shows level 10 and not 11. Spots in excess are reported but
// take nothing away.
TEST_F(LevelMap, AChartWithoutASpotForEachLevelIsSaidAndThePlayersNextLevelHasOneStill) {
    const std::vector<DamagedChart> cases{
        {"cut to ten", [](auto& points) { points.resize(10); }, "its chart has 10 spots for its 50 levels", 10},
        {"a spot off the map", [](auto& points) { points[5] = "2000,-500"; },
         "spot 6 of its chart lies outside the map", 5},
        {"none", [](auto& points) { points.clear(); }, "its chart has 0 spots for its 50 levels", 0},
        {"ten more", [](auto& points) { points.insert(points.end(), points.begin(), points.begin() + 10); },
         "its chart has 60 spots for its 50 levels", 30},
    };
    openHavingWon(30);
    launchEmpty();
    // Read once before the first change, so that each case damages the intact chart and not the
    // one left by the case before.
    const std::string shipped = Files::getInstance().read("map/map1.tmx").value_or("");
    for (const DamagedChart& chart : cases) {
        SCOPED_TRACE(chart.name);
        folder.write("map/map1.tmx", mapWithChart(shipped, chart.change));
        showMapAgain();
        // Exactly one fault is expected for each showing, so a line repeated for every missing
        // spot would fail here.
        EXPECT_THAT(faults.takeFaults(), testing::ElementsAre("map page 1: " + std::string(chart.line)));
        EXPECT_EQ(isShown(format("level%d", chart.lastOnThePath)), chart.lastOnThePath > 0);
        EXPECT_FALSE(isShown(format("level%d", chart.lastOnThePath + 1)) && chart.lastOnThePath < 30);
        ASSERT_TRUE(isUnlocked(31));
        EXPECT_TRUE(avatarStandsOn(31));
        EXPECT_FALSE(isShown("level32") && chart.lastOnThePath < 30);
        // Level 31 may lie outside the visible part of the page, and a tap needs it on the screen.
        scrollToMiddle("level31");
        tapAndWait("level31");
        waitFor("MissionInfo");
    }
}

}  // namespace
}  // namespace quorvel
