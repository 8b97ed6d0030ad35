/*
 * Checks what a new day, a restart and a wrong clock do to missions, sign-in calendar, spins,
 * meals, lives and the comeback reward. A test sets the clock, builds the DailyEvents singleton
 * anew or lets it run on, claims something, then moves the clock and looks again. What outlasts a
 * restart goes through the shared Store, so loops whose cases must not see each other clear it
 * first. The clock is set before the singleton is built, as the date found then decides whether a
 * new day begins.
 */
#include "Classes/state/DailyEvents.h"

#include <numeric>
#include <set>

#include "Classes/state/GameServerRequest.h"
#include "Classes/state/SaveLoadData.h"
#include "Classes/state/SaveLoadTime.h"
#include "engine/io/Store.h"
#include "tests/support/BareTest.h"
#include "tests/support/TimeZone.h"

using namespace engine;
using namespace quorvel;

namespace {

struct Date {
    int year, month, day;
};

struct DailyEventsTest : testing_support::BareTest {
    static DailyEvents& events() { return DailyEvents::getInstance(); }

    /// Starts the game on that day, with what is stored.
    static void startOn(Date date) {
        // The clock comes first, so that the new singleton meets the new date. Destroying the old
        // one drops what it held in memory, and the stored values alone carry over.
        setClock(date.year, date.month, date.day);
        DailyEvents::destroyInstance();
        events();
    }

    // Relies on getMissionAtIndex() giving kNoMission for the slot after the last; without that
    // end mark the loop would run on.
    static std::vector<int> missions() {
        std::vector<int> kinds;
        for (int slot = 0; events().getMissionAtIndex(slot) != DailyEvents::kNoMission; ++slot) {
            kinds.push_back(events().getMissionAtIndex(slot));
        }
        return kinds;
    }

    SaveLoadData& save = SaveLoadData::getInstance();
    Store& store = Store::getInstance();
};

// Between the two starts one mission is completed, the calendar claimed at number 4 and three
// spins made. A later date clears the mission and the spins, while the calendar number falls to 0
// in another month alone.
TEST_F(DailyEventsTest, ALaterDateIsANewDayAndAnEarlierOneIsNot) {
    // No single part of a date can decide these cases. From 25 March to 1 April the day of the
    // month falls, from 20 July to 10 January the day of the year falls from 201 to 10, and a year
    // to the day leaves both alike.
    const struct {
        const char* what;
        Date first, second;
        bool newDay;
        int signInNumber;
    } cases[] = {
        {"the same day", {2027, 3, 5}, {2027, 3, 5}, false, 4},
        {"the next day", {2027, 3, 5}, {2027, 3, 6}, true, 4},
        {"a clock set back a day", {2027, 3, 5}, {2027, 3, 4}, false, 4},
        {"a clock set back into last month", {2027, 3, 5}, {2027, 2, 20}, false, 4},
        {"the 25th, then the 1st", {2027, 3, 25}, {2027, 4, 1}, true, 0},
        {"the turn of the year", {2027, 12, 31}, {2028, 1, 1}, true, 0},
        {"summer, then January", {2027, 7, 20}, {2028, 1, 10}, true, 0},
        {"a year to the day", {2026, 3, 5}, {2027, 3, 5}, true, 0},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        store.clear();
        startOn(test.first);
        const std::vector<int> drawn = missions();
        events().saveDailyMissionCompleted(2, true);
        events().setSignInBonusDayNumber(4);
        events().setDailySignInBonusDay();
        events().setDailySpin(3);

        startOn(test.second);
        EXPECT_EQ(missions() != drawn, test.newDay);
        EXPECT_EQ(events().getTotalMissionComplete(), test.newDay ? 0 : 1);
        EXPECT_EQ(events().getDailySpin(), test.newDay ? 0 : 3);
        EXPECT_EQ(events().isDailySignInBonus(), test.newDay);
        EXPECT_EQ(events().isDailySignInBonus(), test.newDay) << "asking claims nothing";
        EXPECT_EQ(events().getSignInBonusDayNumber(), test.signInNumber);
    }
}

// 1 January is day 0 in tm_yday, which a missing number can easily read as too. The first start
// must still count as a new day.
TEST_F(DailyEventsTest, AFirstStartOnNewYearsDayDrawsSevenDifferentMissions) {
    startOn({2028, 1, 1});
    const std::vector<int> kinds = missions();
    EXPECT_EQ(std::set(kinds.begin(), kinds.end()).size(), 7);
    EXPECT_TRUE(events().isDailySignInBonus());
}

// The singleton stays alive here, unlike in startOn(), so initDailyMission() itself has to notice
// the date and clear what other classes store for the day.
TEST_F(DailyEventsTest, MidnightInARunningGameClearsTheDay) {
    startOn({2027, 3, 5});
    for (const StoredPacked& counter : daily::kAll) save.addDaily(counter, 9);
    save.saveRewardTime(2, true);
    save.saveShareBonusToday(true);
    GameServerRequest::getInstance().saveFriendInvited({"11"});

    setClock(2027, 3, 6, 0, 0, 1);
    events().initDailyMission();
    for (const StoredPacked& counter : daily::kAll) EXPECT_EQ(counter.load(), 0);
    EXPECT_FALSE(save.isRewardTime(2));
    EXPECT_FALSE(save.isShareBonusToday());
    EXPECT_EQ(GameServerRequest::getInstance().getTotalFriendInviteDaily(), 0);
}

// Neither the 1st, which lies before the day already begun, nor the 2nd when it comes round again
// may clear anything. Spins and score made under either date go to one count.
TEST_F(DailyEventsTest, AClockMovedBackAndForthPaysNothingTwiceAndLosesNoCount) {
    const TimeZone zone("Europe/Berlin");
    setClock(2027, 3, 2, 11, 30);  // Half past twelve there.
    events().takeMeal(1);
    events().setDailySpin(2);
    save.addDaily(daily::kScore, 5);
    ASSERT_TRUE(events().isDailySignInBonus());
    events().setDailySignInBonusDay();

    for (const int day : {1, 2}) {  // Back a day, then forward again.
        setClock(2027, 3, day, 11, 40);
        events().noticeNewDay();
        EXPECT_TRUE(events().isMealTaken(1)) << day;
        EXPECT_FALSE(events().isDailySignInBonus()) << day;
        events().setDailySpin(events().getDailySpin() + 1);
        save.addDaily(daily::kScore, 5);
    }
    // Two spins at first and one in each pass make 4; the score gets 5 three times, 15.
    EXPECT_EQ(events().getDailySpin(), 4);
    EXPECT_EQ(daily::kScore.load(), 15);
}

// The claims are made under a date in 2028. Once the clock is right they must neither be paid
// again on the same real day nor stay shut until 2028 comes.
TEST_F(DailyEventsTest, AClockThatRanFarAheadAndWasPutRightShutsTheDaysRewardsOnlyUntilTomorrow) {
    // Noon in Kiritimati, 14 hours ahead, falls on the UTC date before; noon in Chicago falls on
    // the same UTC date.
    for (const char* place : {"Pacific/Kiritimati", "America/Chicago"}) {
        SCOPED_TRACE(place);
        const TimeZone zone(place);
        store.clear();
        const auto startAtNoon = [](int year, int month, int day) {
            std::tm noon{0, 0, 12, day, month - 1, year - 1900};
            // With -1, mktime() works out by itself whether summer time holds: in Chicago it does
            // on 9 April 2028, but not on 5 March 2027.
            noon.tm_isdst = -1;
            Clock::getInstance().set(std::mktime(&noon));
            DailyEvents::destroyInstance();
            events();
        };
        SaveLoadTime& visits = SaveLoadTime::getInstance();

        startAtNoon(2028, 4, 9);  // 400 days ahead
        const std::vector<int> drawn = missions();
        events().saveDailyMissionCompleted(0, true);
        events().takeMeal(1);
        ASSERT_TRUE(events().isDailySignInBonus());
        events().setSignInBonusDayNumber(3);
        events().setDailySignInBonusDay();
        events().setDailySpin(2);
        visits.rememberVisit();

        startAtNoon(2027, 3, 5);  // put right, on the same day
        EXPECT_EQ(missions(), drawn);
        EXPECT_TRUE(events().isDailyMissionCompleted(0));
        EXPECT_TRUE(events().isMealTaken(1));
        EXPECT_FALSE(events().isDailySignInBonus());
        EXPECT_EQ(events().getDailySpin(), 2);
        EXPECT_FALSE(visits.isLongTimePlay());

        startAtNoon(2027, 3, 6);
        EXPECT_NE(missions(), drawn);
        EXPECT_EQ(events().getTotalMissionComplete(), 0);
        EXPECT_FALSE(events().isMealTaken(1));
        EXPECT_TRUE(events().isDailySignInBonus());
        EXPECT_EQ(events().getSignInBonusDayNumber(), 3) << "the same month's calendar goes on";
        EXPECT_EQ(events().getDailySpin(), 0);
        EXPECT_FALSE(visits.isLongTimePlay());

        startAtNoon(2027, 3, 9);
        EXPECT_TRUE(visits.isLongTimePlay()) << "an absence counts from the corrected visit";
    }
}

/// Every day from the real day for forty days, then `more`.
std::vector<int> fortyDaysThen(std::vector<int> more) {
    // Day 0 and day 40 are both in, hence 41. With {5, 6, 7, 41} added there are 45 starts on 42
    // different days.
    std::vector<int> days(41);
    std::iota(days.begin(), days.end(), 0);
    days.insert(days.end(), more.begin(), more.end());
    return days;
}

// Takes at each start whatever is offered and counts it by kind. Under a clock behind, the first
// start pays nothing, but a day that goes on from there pays if that date has not paid before.
TEST_F(DailyEventsTest, NoDayIsPaidTwiceHoweverTheClockMovesBetweenStarts) {
    struct Paid {
        int draws, calendar, spins, meals, comebacks;
        bool operator==(const Paid&) const = default;
    };
    // In {0, -60, -59, -58, 0, -60, -59, 1} four starts pay: 0, then -59 and -58 as the clock
    // behind goes on, and 1. In {400, 0, 1, 4} day 0 passes for the same day as 400, so 400, 1 and
    // 4 pay, and the three days from 1 to 4 make the one comeback.
    const struct {
        const char* what;
        std::vector<int> starts;  // days from the real day
        Paid paid;
    } cases[] = {
        {"ahead and back three times", {0, 2, 0, 2, 0, 2, 0}, {2, 2, 2, 2, 1}},
        {"behind once, then right", {0, -2, 0}, {1, 1, 1, 1, 0}},
        {"a year ahead, then right", {400, 0, 1, 4}, {3, 3, 3, 3, 1}},
        {"every day, then back over them and on again", {-3, -2, -1, 0, -3, -2, -1, 1}, {5, 5, 5, 5, 0}},
        {"far behind, then a day at a time", {0, -60, -59, -58, 0, -60, -59, 1}, {4, 4, 4, 4, 0}},
        {"forty days, then back over the first and on", fortyDaysThen({5, 6, 7, 41}), {42, 42, 42, 42, 0}},
    };
    // Meals and visits follow the local date, the rest the UTC date; either side of local midnight the two differ.
    const struct {
        const char* place;
        // Local time. Ten past midnight on 5 March in Kiritimati is 10:10 UTC on the 4th; ten to
        // midnight in Honolulu, 10 hours behind, is 9:50 UTC on the 6th.
        int hour, minute;
    } moments[] = {{"Pacific/Kiritimati", 0, 10},
                   {"Pacific/Kiritimati", 23, 50},
                   {"Pacific/Honolulu", 0, 10},
                   {"Pacific/Honolulu", 23, 50},
                   {"America/Chicago", 12, 0}};
    for (const auto& [place, hour, minute] : moments) {
        const TimeZone zone(place);
        for (const auto& test : cases) {
            SCOPED_TRACE(std::string(place) + " at " + std::to_string(hour) + ":" + std::to_string(minute) + ": " +
                         test.what);
            store.clear();
            SaveLoadTime& visits = SaveLoadTime::getInstance();
            Paid paid{};
            std::vector<int> drawn;
            for (const int day : test.starts) {
                // The day may lie far outside March, and mktime() carries it over: 5 - 60 gives 4
                // January 2027.
                std::tm moment{0, minute, hour, 5 + day, 2, 2027 - 1900};
                moment.tm_isdst = -1;
                Clock::getInstance().set(std::mktime(&moment));
                DailyEvents::destroyInstance();
                if (missions() != drawn) {
                    drawn = missions();
                    ++paid.draws;
                }
                if (events().isDailySignInBonus()) {
                    events().setSignInBonusDayNumber(events().getSignInBonusDayNumber() + 1);
                    events().setDailySignInBonusDay();
                    ++paid.calendar;
                }
                if (events().isFreeSpinDue()) ++paid.spins;
                events().setDailySpin(events().getDailySpin() + 1);
                if (!events().isMealTaken(1)) {
                    events().takeMeal(1);
                    ++paid.meals;
                }
                // An unpaid comeback stays owed, so the visit is remembered here on payment. At a
                // first start the look itself takes note of the visit.
                if (visits.isLongTimePlay()) {
                    visits.rememberVisit();
                    ++paid.comebacks;
                }
                EXPECT_FALSE(events().isDailySignInBonus()) << day;
                EXPECT_FALSE(events().isFreeSpinDue()) << day;
                EXPECT_TRUE(events().isMealTaken(1)) << day;
            }
            EXPECT_EQ(paid, test.paid) << "draws " << paid.draws << ", calendar " << paid.calendar << ", spins "
                                       << paid.spins << ", meals " << paid.meals << ", comebacks " << paid.comebacks;
        }
    }
}

TEST_F(DailyEventsTest, AStartWithTheClockBehindKeepsTheDaysMissionsAndTheirProgress) {
    for (const int behind : {2, 30}) {
        SCOPED_TRACE(behind);
        store.clear();
        startOn({2027, 3, 5});
        const std::vector<int> drawn = missions();
        events().saveDailyMissionCompleted(3, true);
        save.addDaily(daily::kScore, 500);
        events().setDailySpin(2);
        events().setDailySignInBonusDay();
        auto before = store.entries();

        // February 2027 has 28 days, so its day 33 is 5 March. 2 behind gives day 31, that is 3
        // March, and 30 behind gives 3 February.
        startOn({2027, 2, 5 + 28 - behind});
        EXPECT_TRUE(events().isMealTaken(2) && !events().isDailySignInBonus() && !events().isFreeSpinDue())
            << "nothing is offered, not even a meal never taken";
        // Both notes are copied with whatever value they got, so the comparison below is about all
        // the other entries.
        for (const char* note : {"clockBehindSince", "clockBehindSinceLocal"}) before[note] = *store.raw(note);
        EXPECT_EQ(store.entries(), before) << "the start and the looks write nothing but the note";
        EXPECT_EQ(missions(), drawn);
        EXPECT_TRUE(events().isDailyMissionCompleted(3));
        EXPECT_EQ(daily::kScore.load(), 500);
        EXPECT_EQ(events().getDailySpin(), 2) << "no free spin";
        EXPECT_FALSE(events().isDailySignInBonus());
        save.addDaily(daily::kScore, 200);
        events().setDailySpin(3);

        startOn({2027, 3, 5});
        EXPECT_EQ(missions(), drawn);
        EXPECT_TRUE(events().isDailyMissionCompleted(3));
        EXPECT_EQ(daily::kScore.load(), 700) << "what was played behind counts towards the day";
        EXPECT_EQ(events().getDailySpin(), 3);
        EXPECT_FALSE(events().isDailySignInBonus());
    }
}

// Spins belong to the day the missions were drawn for, not to the date on the clock. In Kolkata
// 23:40 UTC is already 5:10 on the 5th, so there UTC midnight passes without a change of local
// date.
TEST_F(DailyEventsTest, SpinsCountOnTheMissionsDayUnderAClockSetBackOverMidnight) {
    for (const char* place : {"UTC", "Asia/Kolkata"}) {
        SCOPED_TRACE(place);
        const TimeZone zone(place);
        store.clear();
        setClock(2027, 3, 4, 23, 40);
        events().initDailyMission();
        events().setDailySpin(4);

        setClock(2027, 3, 5, 0, 10);
        events().noticeNewDay();
        EXPECT_EQ(events().getDailySpin(), 0);
        setClock(2027, 3, 4, 23, 10);  // an hour back
        events().noticeNewDay();
        EXPECT_EQ(events().getDailySpin(), 0) << "yesterday's spins are not today's";
        events().setDailySpin(events().getDailySpin() + 1);

        setClock(2027, 3, 5, 0, 30);
        events().noticeNewDay();
        EXPECT_EQ(events().getDailySpin(), 1);
    }
}

TEST_F(DailyEventsTest, ALookInALaterMonthStoresNothingAndAClaimStartsTheCalendarAgain) {
    startOn({2027, 3, 28});
    events().setSignInBonusDayNumber(7);
    events().setDailySignInBonusDay();

    setClock(2027, 4, 3);
    EXPECT_TRUE(events().isDailySignInBonus());
    EXPECT_EQ(events().getSignInBonusDayNumber(), 0);
    setClock(2027, 3, 29);  // The clock was wrong.
    EXPECT_TRUE(events().isDailySignInBonus());
    EXPECT_EQ(events().getSignInBonusDayNumber(), 7) << "the look stored nothing";

    setClock(2027, 4, 3);
    // In April the getter gives 0, so 1 is stored and not 8, and the claim ties that number to
    // April.
    events().setSignInBonusDayNumber(events().getSignInBonusDayNumber() + 1);
    events().setDailySignInBonusDay();
    setClock(2027, 4, 4);
    EXPECT_EQ(events().getSignInBonusDayNumber(), 1);
}

TEST_F(DailyEventsTest, AnUnreadableListIsDrawnAgainWithoutStartingTheDayAgain) {
    startOn({2027, 3, 5});
    events().saveDailyMissionCompleted(0, true);
    // Among these are a list cut off, one of two entries instead of seven, and one of seven whose
    // last kind, 21, lies above the highest, 20.
    for (const char* damaged : {"", "[1,2", "{}", "[1,2]", "[0,1,2,3,4,5,21]"}) {
        store.setString("lkjfdsncxfds", damaged);
        startOn({2027, 3, 5});
        EXPECT_THAT(missions(), testing::AllOf(testing::SizeIs(7), testing::Each(testing::Lt(21)))) << damaged;
        EXPECT_TRUE(events().isDailyMissionCompleted(0));
    }
}

TEST_F(DailyEventsTest, LivesGrowBackByTheHalfHourButAlwaysReadFull) {
    const char* lives = "kidsHssdLadlk";
    EXPECT_EQ(events().getTimeToAddLife(), 1800);
    events().setCurrentLife(1);
    EXPECT_EQ(events().getCurrentLife(), 10);

    setClock(2027, 3, 1, 13, 10);
    events().calculateLife();
    // Two full half hours make 1 + 2 = 3, and ten minutes of the next leave 20:00. The store is
    // read because getCurrentLife() gives 10 whatever is stored here.
    EXPECT_EQ(store.getInt(lives), 3);
    EXPECT_EQ(DailyEvents::convertSecondToMinute(events().getTimeToAddLife()), "20:00");

    events().setBonusLifeMax(10);
    events().setCurrentLife(0);
    EXPECT_EQ(store.getInt(lives), 3);
}

// Each day is judged by the last one accepted. After 6, both 8 and 4 are refused and not
// remembered, so 7 still passes as the day after 6.
TEST_F(DailyEventsTest, TheClockTestAcceptsOnlyTodayAndTomorrow) {
    const std::pair<int, bool> days[] = {{5, false}, {5, false}, {6, false}, {8, true}, {4, true}, {7, false}};
    for (const auto& [day, hacked] : days) {
        setClock(2027, 3, day);
        EXPECT_EQ(events().isHacked(), hacked) << day;
    }
}

}  // namespace
