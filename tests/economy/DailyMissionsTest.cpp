/*
 * Checks the list of daily missions: which rows it shows, how far each has come, and what a claim
 * pays. A test picks the missions with draw, fills the counters or plays a level, then opens the
 * list and reads its rows as text. An open meal comes first, ahead of the seven missions, so
 * mission rows start at 1 while a meal is listed and at 0 otherwise. The list is closed and opened
 * again to see changes of the clock or of the missions.
 */
#include <climits>

#include "Classes/economy/DailyMissionKinds.h"
#include "Classes/economy/LayerDailyMission.h"
#include "Classes/state/GameServerRequest.h"
#include "engine/core/Clock.h"
#include "engine/ui/ScrollView.h"
#include "tests/support/BoardText.h"
#include "tests/support/ShopTest.h"

using namespace engine;
using namespace testing;

namespace quorvel {
namespace {

class DailyMissions : public ShopTest {
protected:
    /// Makes these today's missions. The game must not have been launched yet.
    void draw(const std::string& kinds) {
        // The numbers are the kinds of mission, in the order of their rows.
        StoredText("lkjfdsncxfds").save(kinds);
        // Drops the loaded state, so that the next use reads the kinds just saved.
        DailyEvents::destroyInstance();
    }
    void openList() { tapAndWait("btnDailyEvents"); }
    void closeList() { tapAndWait("btnClose"); }
    void reopenList() {
        closeList();
        openList();
    }

    ListView& list() { return *find<ListView>("listView"); }
    /// Each as "text status coins", and a "!" when it can be claimed.
    std::vector<std::string> rows() {
        std::vector<std::string> lines;
        for (const RefPtr<Node>& row : list().items()) {
            const auto words = [&](const char* label) { return row->find<Label>(label)->text(); };
            // A row that cannot be claimed yet still has its button, but the button takes no
            // touches.
            const bool claimable = row->find<Widget>("btnOk")->isTouchEnabled();
            lines.push_back(words("lbMission") + " " + words("lbRemain") + " " + words("text_coin") +
                            (claimable ? "!" : ""));
        }
        return lines;
    }
    void claim(int row) {
        // Scrolls the row into view first, as a tap goes to a place on the screen. This counts on
        // all rows being as high as the first.
        list().jumpTo(row * list().item(0)->size().height);
        tap(*list().item(row)->find("btnOk"));
    }
    static void setTime(int hour, int minute) {
        // The default start is nine o'clock, so the hour is counted from there. Hours past 24
        // reach the next day: 24 + 9 is nine tomorrow.
        Clock::getInstance().set(HeadlessGame::kDefaultStart + (hour - 9) * kHour + minute * 60);
    }
    std::vector<bool> takeAdVisibility() {
        std::vector<bool> calls;
        // Taking the messages also removes them, so each call returns only what has been sent
        // since the last one.
        for (const auto& params : takeMessages("setNativeAdVisible")) calls.push_back(params["visible"].asBool());
        return calls;
    }
};

TEST_F(DailyMissions, OneIsCompletedByPlayingAndThenPaysOnce) {
    // Trading the third and fourth pieces of the top row gives 2 2 2 4 5. That one move is meant
    // to win, with 29 of the 30 left, well above the 15 asked for.
    auto level = testing_support::board("2 2 4 2 5", "3 4 5 6 1", "5 6 1 3 4", "1 3 4 5 6", "4 5 1 2 3");
    folder.write("Levels/level4.tmx", level.with("move", 30).with("target", 1).tmx());
    draw("[19,6,7,8,9,10,11]");
    launchToMap();
    openList();
    EXPECT_EQ(rows()[1], "win mission remain 15 moves (0/1) 30");
    // Claiming an unfinished mission must pay nothing.
    claim(1);
    EXPECT_EQ(coins(), kPurse);
    closeList();

    enterLevel(4);
    swapPieces({3, 4}, {2, 4});
    waitFor("nextBtn");
    wait(2);
    tap("nextBtn");
    awaitMap();
    // Read again here, because the win may have paid coins of its own.
    const int balance = coins();
    wait(5);
    // The map may open a mission dialog by itself, which would cover the button of the list.
    if (isShown("MissionInfo")) key(Key::Back);
    wait(1);
    openList();
    EXPECT_EQ(rows()[1], "win mission remain 15 moves (1/1) 30!");
    claim(1);
    EXPECT_EQ(coins(), balance + 30);
    EXPECT_FALSE(sentBalance(balance + 30));
    // The claimed row is gone at once: the meal and six missions remain.
    EXPECT_THAT(rows(), SizeIs(7));

    comeBack(kHour);
    // Seven missions less the claimed one. The badge leaves out the meal, which is not due yet.
    EXPECT_EQ(text("lbNumberEvents"), "6");
    openList();
    EXPECT_THAT(rows(), Not(Contains(HasSubstr("remain 15"))));
}

TEST_F(DailyMissions, EachKindShowsItsOwnCounterAndReward) {
    // Every counter gets a number of its own.
    for (int count = 0; const StoredPacked& counter : daily::kAll) counter.save(++count);
    // 1000 of the 1800 seconds are played, so the row shows the 800 that are left as 13:20.
    daily::kSecondsPlayed.save(1000);
    // Spins, invites and lives sent are kept outside the counters of `kAll`, so they are set one
    // by one.
    DailyEvents::getInstance().setDailySpin(3);
    GameServerRequest::getInstance().saveFriendInvited({"a", "b"});
    GameServerRequest::getInstance().saveGiftLiveSentFriends({"a"});
    launchToMap();
    // Both meals are over by eight in the evening, so each list holds its seven missions and
    // nothing else.
    setTime(20, 0);

    std::vector<std::string> all;
    // Three lists of seven cover the kinds 0 to 20.
    for (const char* kinds : {"[0,1,2,3,4,5,6]", "[7,8,9,10,11,12,13]", "[14,15,16,17,18,19,20]"}) {
        draw(kinds);
        openList();
        for (const std::string& row : rows()) all.push_back(row);
        closeList();
    }
    // Counts stop at the goal. Red fruits already have the number 1, so the other counters that
    // read (1/1) hold more than that.
    EXPECT_THAT(all, ElementsAreArray({
                         "collect 120 red fruits (1/120) 10",
                         "get total 50,000 score (4/50000) 50",
                         "share your result (facebook) (1/1) 30!",
                         "send 5 invites (facebook) (2/5) 20",
                         "get 10 combo fruits (9/10) 60",
                         "get 3 stars three time (3/3) 20!",
                         "break 15 cage (15/15) 20!",
                         "break 30 block (17/30) 10",
                         "buy 1 item (1/1) 20!",
                         "use 3 items (3/3) 50!",
                         "spin 4 time (3/4) 30",
                         "use 2 booster (2/2) 30!",
                         "collect 10 special ingredient (5/10) 30",
                         "collect 4 fruits combo 5 (4/4) 30!",
                         "break 200 grasses (11/200) 30",
                         "dig 20 times (12/20) 30",
                         "get new score of any level (1/1) 10!",
                         "play game 30 minutes 13:20 30",
                         "send live to 5 friend (facebook) (1/5) 40",
                         "win mission remain 15 moves (1/1) 30!",
                         "collect 30 chocolates (15/30) 40",
                     }));
}

TEST_F(DailyMissions, TheNextMealWaitsForItsHour) {
    draw("[6,7,8,9,10,11,12]");
    launchToMap();
    // Each visit gives the hour, the minute and the first row. Once dinner is over no meal is
    // left, and the first mission moves up.
    const std::tuple<int, int, const char*> visits[] = {
        {9, 30, "lunch time 12:00 to 1:00 pm still: 02:30:00 20"},
        {12, 0, "lunch time 12:00 to 1:00 pm still: 00:00:00 20!"},
        {13, 0, "dinner time 6:00 to 7:00 pm still: 05:00:00 30"},
        {18, 59, "dinner time 6:00 to 7:00 pm still: 00:00:00 30!"},
        {19, 0, "break 15 cage (0/15) 20"},
    };
    for (const auto& [hour, minute, first] : visits) {
        setTime(hour, minute);
        openList();
        EXPECT_EQ(rows().front(), first);
        closeList();
    }
}

TEST_F(DailyMissions, ClaimingEverythingEmptiesTheListUntilTomorrow) {
    draw("[0,1,2,4,5,6,17]");
    // 60000 is beyond every goal here, even the 50,000 points.
    for (const StoredPacked& counter : daily::kAll) counter.save(60000);
    launchToMap();
    wait(1);
    setTime(12, 10);
    openList();
    EXPECT_EQ(rows().back(), "play game 30 minutes 0:00 30!");
    claim(0);
    // A meal claimed in the list reports the balance, which a mission does not.
    EXPECT_TRUE(sentBalance(kPurse + 20));
    // Runs from the last row to the first, because each claim takes its row out and would shift
    // those after it.
    for (int row = 6; row >= 0; --row) claim(row);
    // The missions pay 10 + 50 + 30 + 60 + 20 + 20 + 30 = 220, on top of 20 for lunch.
    EXPECT_EQ(coins(), kPurse + 20 + 220);
    EXPECT_TRUE(isShown("allDone"));
    reopenList();
    EXPECT_THAT(rows(), IsEmpty());

    setTime(24 + 9, 0);
    reopenList();
    // Seven new missions, and lunch again.
    EXPECT_THAT(rows(), SizeIs(8));
    EXPECT_FALSE(isShown("allDone"));
}

TEST_F(DailyMissions, ANativeAdFollowsItsRowAndNeverOutlivesTheList) {
    launchToMap();
    TxAdsManager::getInstance().loadNativeAd("", "default");
    openList();
    EXPECT_EQ(list().item(0)->child<Label>("headline")->text(), "Crab Cove");
    EXPECT_THAT(takeAdVisibility(), ElementsAre(true));
    // At 86 a part of the ad's row is still in view. One step further it is out, and the ad must
    // be hidden.
    list().jumpTo(86);
    list().jumpTo(87);
    EXPECT_THAT(takeAdVisibility(), ElementsAre(true, false));
    closeList();

    // Before the row has come, and before its ad is shown.
    for (const float openFor : {0.3F, 0.6F}) {
        // Drops the messages of the round before, so that the single `false` below belongs to this
        // one.
        takeAdVisibility();
        tap("btnDailyEvents");
        wait(openFor);
        closeList();
        EXPECT_THAT(takeAdVisibility(), ElementsAre(false)) << openFor;
    }
}

TEST_F(DailyMissions, TwoFullCountersDoNotAddUpToNothing) {
    // The progress of this kind is the sum of two counters. Added as plain ints, two full ones
    // would overflow, typically to -2, so the sum has to stop at INT_MAX.
    constexpr int kIngredients = 12;
    daily::kAcorns.save(INT_MAX);
    daily::kHoneyJars.save(INT_MAX);
    EXPECT_EQ(DailyMissionKind::of(kIngredients).progress(), INT_MAX);
}

}  // namespace
}  // namespace quorvel
