/*
 * Checks the stored progress: packed values, the coin balance, scores and levels, the queue of
 * results for the server, and the date of the last visit. Values are written through SaveLoadData
 * or SaveLoadTime and read back there or as raw entries of the Store, which also serves to plant
 * damaged or older data.
 */
#include "Classes/state/SaveLoadData.h"

#include <climits>

#include "Classes/state/SaveLoadTime.h"
#include "engine/io/Store.h"
#include "tavix/Classes/TxUtils.h"
#include "tests/support/BareTest.h"
#include "tests/support/TimeZone.h"

using namespace engine;
using namespace quorvel;

namespace {

struct SaveLoadDataTest : testing_support::BareTest {
    SaveLoadData& save = SaveLoadData::getInstance();
    Store& store = Store::getInstance();
};

TEST_F(SaveLoadDataTest, APackedValueThatIsDamagedReadsAsZeroNotAsTheFallback) {
    EXPECT_EQ(save.loadCoin(5), 5);
    save.saveCoin(250, true);
    EXPECT_EQ(TxUtils::deCompress(store.getString("coin")), "250");
    EXPECT_EQ(save.loadCoin(5), 250);

    // Plain text where a packed value belongs. It reads as 0, not as the fallback 5; the one
    // exception below is a text equal to the fallback itself.
    store.setString("coin", "9999");
    EXPECT_EQ(save.loadCoin(5), 0);
    EXPECT_EQ(save.loadCoin(9999), 9999);
}

TEST_F(SaveLoadDataTest, NumberedKeysHaveTheirNumberInTheRightPlace) {
    save.saveItemAmount(3, 2);
    save.saveRewardTime(2, true);
    EXPECT_TRUE(store.has("itemgame3"));
    EXPECT_TRUE(store.getBool("2DSADSAheherewar"));
    EXPECT_FALSE(save.isRewardTime(1));
}

// A negative amount is refused on both sides, as spending -1 would otherwise add a coin. The sum
// stops at INT_MAX, since a signed overflow is undefined.
TEST_F(SaveLoadDataTest, TheBalanceNeitherOverflowsNorGoesBelowZero) {
    save.addCoins(100);
    EXPECT_FALSE(save.spendCoins(101));
    EXPECT_FALSE(save.spendCoins(-1));
    EXPECT_TRUE(save.spendCoins(100));
    save.addCoins(-1);
    EXPECT_EQ(save.loadCoin(), 0);

    save.addCoins(INT_MAX);
    save.addCoins(1);
    EXPECT_EQ(save.loadCoin(), INT_MAX);
}

// Level 1 keeps 100 against the later 60 and level 3 rises to 300, together 400. The 9000 of level
// 4 stay out because the levels won end at 3.
TEST_F(SaveLoadDataTest, OnlyTheBestOfTheLevelsWonCounts) {
    for (const int score : {100, 60}) save.saveBestScore(1, score);
    for (const int score : {200, 300}) save.saveBestScore(3, score);
    save.saveBestScore(4, 9000);
    EXPECT_EQ(save.getTotalScore(), 0);
    save.saveLevelComplete(3);
    EXPECT_EQ(save.getTotalScore(), 400);
}

TEST_F(SaveLoadDataTest, WinningAnOldLevelAgainOpensNoNewOne) {
    save.saveLevelComplete(8);
    EXPECT_TRUE(save.loadNextMission());
    // Both flags are cleared, so that one found set below can come from the second win alone.
    save.saveNextMission(false);
    save.saveCompleteNewMission(false);

    save.saveLevelComplete(5);
    EXPECT_TRUE(save.loadCompleteNewMission());
    EXPECT_EQ(save.loadCurrentMissionPlaying(), 6);
    EXPECT_EQ(save.loadLevelComplete(), 8);
    EXPECT_FALSE(save.loadNextMission());
}

TEST_F(SaveLoadDataTest, TheQueueHoldsALevelOnceAndWaitsForAUser) {
    const char* key = "deentTtMsnerfsgetoSveeLerFdf";
    // One entry that is no number spoils the whole stored list, so the 4 goes too. The three calls
    // then leave 12 once and 3, and with no user to post for, both stay queued.
    store.setString(key, R"([4, "five"])");
    for (const int level : {12, 12, 3}) save.setLevelSentToServerFail(level);
    save.saveDataGameToServer();
    EXPECT_EQ(store.getString(key), "[12,3]");
}

TEST_F(SaveLoadDataTest, TheOwningAccountIsOutOfReachWhileLoggedOut) {
    stored::kOwningAccount.save("41");
    save.setUserFacebookId("42");
    EXPECT_EQ(save.getUserFacebookId(), "");
    EXPECT_EQ(stored::kOwningAccount.load(), "41");
}

// The visits build on each other. The look on the 12th must not replace the visit of the 13th, or
// the 14th would count as two days away.
TEST_F(SaveLoadDataTest, AComebackCountsWholeDaysAwayAndIsOwedUntilPaid) {
    const TimeZone zone("Pacific/Kiritimati");
    const struct {
        const char* what;
        std::time_t when;
        bool comeback;
        bool paid = false;
    } visits[] = {
        {"a first visit", TimeZone::utc(2027, 3, 10, 1), false},
        {"the next day", TimeZone::utc(2027, 3, 11, 1), false},
        {"two days later", TimeZone::utc(2027, 3, 13, 1), true},
        {"again, unpaid", TimeZone::utc(2027, 3, 13, 2), true, true},
        {"again, paid", TimeZone::utc(2027, 3, 13, 3), false},
        {"a clock set back a day", TimeZone::utc(2027, 3, 12, 1), false},
        {"the day after the last visit", TimeZone::utc(2027, 3, 14, 1), false},
        {"months later", TimeZone::utc(2027, 12, 14, 1), true, true},
        {"three weeks later, over the new year", TimeZone::utc(2028, 1, 4, 1), true, true},
        {"a year later, on the first of January", TimeZone::utc(2029, 1, 1, 1), true, true},
        {"two days after that", TimeZone::utc(2029, 1, 3, 1), true, true},
    };
    for (const auto& visit : visits) {
        engine::Clock::getInstance().set(visit.when);
        EXPECT_EQ(SaveLoadTime::getInstance().isLongTimePlay(), visit.comeback) << visit.what;
        if (visit.paid) SaveLoadTime::getInstance().rememberVisit();
    }
}

TEST_F(SaveLoadDataTest, AVisitStoredAsADayOfTheYearIsReadAsItsLastDate) {
    const TimeZone zone("America/Chicago");
    // The older form holds the day of the year counted from 0, so 360 is 27 December, here of
    // 2027, six days before. rememberVisit() writes both forms: 1 for 2 January, and 21185 days
    // since 1970.
    store.setInt("laslslongydayplay", 360);
    engine::Clock::getInstance().set(TimeZone::utc(2028, 1, 2, 18));
    EXPECT_TRUE(SaveLoadTime::getInstance().isLongTimePlay());
    SaveLoadTime::getInstance().rememberVisit();
    EXPECT_EQ(store.getInt("laslslongydayplay"), 1);
    EXPECT_EQ(store.getInt("lastVisitDate"), 21185);
}

}  // namespace
