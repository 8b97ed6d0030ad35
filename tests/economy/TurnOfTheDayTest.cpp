// The turn of the day in a game that keeps running, in the time zones where it falls awkwardly, and under a clock that
// is moved back and forth.
#include "Classes/economy/LayerBonus.h"
#include "Classes/economy/LayerDailyBonus.h"
#include "Classes/economy/LayerSlotMachine.h"
#include "Classes/state/SaveLoadTime.h"
#include "engine/core/Clock.h"
#include "engine/ui/ScrollView.h"
#include "tests/support/BoardText.h"
#include "tests/support/ShopTest.h"
#include "tests/support/TimeZone.h"

using namespace engine;
using namespace testing;

namespace quorvel {
namespace {

// Puts the game at a chosen moment and reads what the map offers there. The cases move time in
// several ways: the game is closed for a while, runs on, waits in the background, or has the clock
// changed under it. What one launch saves is met by the next, and the repeated visits within a
// case depend on that.
class TurnOfTheDay : public ShopTest {
protected:
    static std::time_t now() { return Clock::getInstance().now(); }

    /// Launches the game again at that moment, and waits on the map for what opens by itself. A regular has been on
    /// the map earlier that day.
    void visitAt(std::time_t time, bool regular = true) {
        // The span for which the game stays closed is counted from the present clock. An earlier
        // moment makes it negative and so takes the clock back, which the cases with a start
        // behind rely on through launchAt().
        quit(time - now());
        openHavingWon(3);
        // The visit is stored once the clock stands at the new time and before the map opens.
        // Without it an absence of, say, three days brings up the comeback reward, which is what
        // the cases that pass false are after.
        if (regular) SaveLoadTime::getInstance().rememberVisit();
        launchToMap();
        wait(1);
    }
    /// Launches the game again at that moment, as it stands.
    void launchAt(std::time_t time) {
        quit(time - now());
        launchToMap();
        wait(1);
    }
    /// The game goes on running until then.
    void runUntil(std::time_t time) {
        // The limit is the time that remains and 5 seconds more: from 90 seconds before midnight
        // to 30 after it, 125 seconds.
        waitUntil([time] { return now() >= time; }, static_cast<float>(time - now() + 5), "the moment");
    }
    /// Back to the title and onto the map again, as a player does to see what the map offers now.
    void reopenMap() {
        key(Key::Back);
        awaitTitle();
        play();
        wait(1);
    }

    /// What the missions list offers, as "text status".
    std::vector<std::string> missionRows() {
        // The list is opened from the map and closed again, so the map must be uncovered on entry
        // and is so on return. When no list is found, the failure is recorded and the rows come
        // back empty.
        tapAndWait("btnDailyEvents");
        std::vector<std::string> lines;
        const auto* list = find<ListView>("listView");
        if (!list) {
            ADD_FAILURE() << "no missions list\n" << tree();
            return lines;
        }
        for (const RefPtr<Node>& row : list->items()) {
            lines.push_back(row->find<Label>("lbMission")->text() + " " + row->find<Label>("lbRemain")->text());
        }
        tapAndWait("btnClose");
        return lines;
    }
    /// Claims all that the map offers, as "comeback", "calendar" and "spin".
    std::vector<std::string> takeWhatTheMapOffers() {
        std::vector<std::string> taken;
        // Bonus, calendar and slot machine are dealt with in turn, and each is closed before the
        // next is opened, so the map is bare again at the end.
        if (isShown(LayerBonus::kName)) {
            // A meal comes in the same popup under another description. It is claimed too but not
            // listed, so the result does not change with the hour of the launch.
            if (text("lb_des") == "A reward for your adventure") taken.emplace_back("comeback");
            tapAndWait("buyBtn");
        }
        // The calendar may have opened by itself; a tap on its button is needed only when it has
        // not.
        if (!isShown(LayerDailyBonus::kName)) tapAndWait("btnSignIn");
        if (isEnabled("btnClaim")) {
            tap("btnClaim");
            taken.emplace_back("calendar");
        }
        tapAndWait("btnClose");
        tapAndWait("btnSlot");
        // A spin that costs coins is left alone, so a call that finds nothing free leaves the
        // purse as it was.
        if (text("spinValue") == "FREE") {
            tap("btnSpin");
            wait(7);
            taken.emplace_back("spin");
        }
        tapAndWait("btnBack");
        return taken;
    }
    void claimBonus(std::string_view description) {
        // A failed ASSERT_TRUE leaves this helper only; the case that called it goes on with its
        // next line.
        ASSERT_TRUE(isShown(LayerBonus::kName));
        EXPECT_EQ(text("lb_des"), description);
        tapAndWait("buyBtn");
        EXPECT_FALSE(isShown(LayerBonus::kName));
    }
};

TEST_F(TurnOfTheDay, WhatIsPlayedAfterMidnightCountsTowardsTheNewDay) {
    // The UTC day turns at two in the afternoon.
    const TimeZone zone("Pacific/Kiritimati");
    const std::time_t midnight = TimeZone::utc(2027, 3, 2);
    // In the first row, exchanging the third and fourth pieces turns 2 2 4 2 5 into 2 2 2 4 5, a
    // line of three. With a target of 1, that one move is enough to win.
    auto level = testing_support::board("2 2 4 2 5", "3 4 5 6 1", "5 6 1 3 4", "1 3 4 5 6", "4 5 1 2 3");
    folder.write("Levels/level4.tmx", level.with("move", 30).with("target", 1).tmx());
    visitAt(midnight - 90);
    // Large values from before midnight make a missed reset plain: any of the 9000 points left
    // over would fail the check for 0.
    daily::kScore.save(9000);
    daily::kSecondsPlayed.save(1500);
    enterLevel(4);

    runUntil(midnight + 30);
    EXPECT_EQ(daily::kScore.load(), 0) << "midnight starts the day afresh, with no list opened";
    // The missions are noted before the list has been opened on the new day, to be compared with
    // those after it was.
    const std::vector<int> missions{DailyEvents::getInstance().getMissionAtIndex(0),
                                    DailyEvents::getInstance().getMissionAtIndex(6)};
    swapPieces({3, 4}, {2, 4});
    waitFor("nextBtn");
    tap("nextBtn");
    awaitMap();
    // Time for what opens by itself on the way back to the map. It is closed below, as the
    // missions button is tapped next.
    wait(5);
    if (isShown("MissionInfo")) key(Key::Back);
    wait(1);
    if (isShown(LayerDailyBonus::kName)) tapAndWait("btnClose");
    const int score = daily::kScore.load();
    EXPECT_GT(score, 0);
    EXPECT_EQ(daily::kEarlyWins.load(), 1);
    // Play went on for 30 seconds past midnight, so the count is above 20. Had the 90 seconds
    // before midnight been kept, it would pass 120, and the saved 1500 would do so by far.
    EXPECT_THAT(daily::kSecondsPlayed.load(), AllOf(Gt(20), Lt(120))) << "only what was played after midnight";

    missionRows();
    EXPECT_EQ(daily::kScore.load(), score) << "opening the list wipes nothing";
    EXPECT_EQ(daily::kEarlyWins.load(), 1);
    EXPECT_THAT(missions, ElementsAre(DailyEvents::getInstance().getMissionAtIndex(0),
                                      DailyEvents::getInstance().getMissionAtIndex(6)));
}

TEST_F(TurnOfTheDay, AMissionsListLeftOpenOverMidnightOffersTheNewDaysMissions) {
    const TimeZone zone("Asia/Tokyo");
    visitAt(TimeZone::utc(2027, 3, 2, 23, 59));
    // The counters are filled before the list opens, so that its rows are built with missions
    // ready to claim. It is 8:59 in the morning in Tokyo, outside the meal hours.
    for (const StoredPacked& counter : daily::kAll) counter.save(60000);
    tapAndWait("btnDailyEvents");
    // The list is looked up anew on each call, since the rows seen before midnight may have been
    // replaced by the second call.
    const auto claimable = [this] {
        std::vector<std::string> texts;
        for (const RefPtr<Node>& row : find<ListView>("listView")->items()) {
            if (row->find<Widget>("btnOk")->isTouchEnabled()) texts.push_back(row->find<Label>("lbMission")->text());
        }
        return texts;
    };
    ASSERT_THAT(claimable(), SizeIs(Ge(3)));

    runUntil(TimeZone::utc(2027, 3, 3, 0, 0, 10));
    // Each() also holds for an empty list, so the rows that can be claimed are either none or the
    // one about sharing.
    EXPECT_THAT(claimable(), Each(HasSubstr("share your result"))) << "yesterday's rows have gone";
}

TEST_F(TurnOfTheDay, AGameLeftInTheBackgroundOverMidnightServesTheNextDaysMeals) {
    // Over the night on which the clocks go forward.
    const TimeZone zone("Europe/Berlin");
    visitAt(TimeZone::utc(2027, 3, 27, 11, 10));
    claimBonus("Lunch Time 12:00pm - 1:00pm");

    // Berlin is an hour ahead of UTC on the 27th and two on the 28th. The first lunch is claimed
    // at 12:10 and the second at 12:05 local time, though under 23 hours lie between them.
    spendInBackground(static_cast<int>(TimeZone::utc(2027, 3, 28, 10, 5) - now()));
    reopenMap();
    claimBonus("Lunch Time 12:00pm - 1:00pm");
    // Six hours after 12:05 is 18:05, inside the dinner hour.
    spendInBackground(6 * kHour);
    reopenMap();
    claimBonus("Dinner Time 6:00pm - 7:00pm");
    EXPECT_EQ(coins(), kPurse + 20 + 20 + 30);
}

TEST_F(TurnOfTheDay, AMealIsPaidOnceWhereUtcMidnightFallsInItsHour) {
    const struct {
        const char* zone;
        std::time_t arrival, claim, lookAgain;
        const char* meal;
        int coins;
    } cases[] = {
        // Midnight in UTC is six in the evening, where the dinner hour begins.
        {"America/Chicago", TimeZone::utc(2027, 3, 1, 23, 45), TimeZone::utc(2027, 3, 2, 0, 5),
         TimeZone::utc(2027, 3, 2, 0, 10), "Dinner Time 6:00pm - 7:00pm", 30},
        // It is a quarter to one, in the lunch hour.
        {"Pacific/Chatham", TimeZone::utc(2027, 6, 9, 23, 44), TimeZone::utc(2027, 6, 9, 23, 44),
         TimeZone::utc(2027, 6, 10, 0, 5), "Lunch Time 12:00pm - 1:00pm", 20},
    };
    for (const auto& meal : cases) {
        SCOPED_TRACE(meal.zone);
        const TimeZone zone(meal.zone);
        visitAt(meal.arrival);
        // Coins are compared with those at arrival, so neither case depends on what the other
        // paid.
        const int before = coins();
        // Chicago is entered at 17:45, before dinner, and needs the wait until 18:05 and a fresh
        // map. In Chatham the claim falls at the arrival, 12:29, so the popup that opened with the
        // map is used.
        if (meal.claim > now()) {
            runUntil(meal.claim);
            reopenMap();
        }
        claimBonus(meal.meal);
        runUntil(meal.lookAgain);

        // By now the UTC day is a new one while the meal's hour still runs (18:10 and 12:50 local
        // time). Neither the list nor the map may offer the meal again.
        EXPECT_THAT(missionRows(), Not(Contains(AnyOf(HasSubstr("lunch"), HasSubstr("dinner")))));
        reopenMap();
        EXPECT_FALSE(isShown(LayerBonus::kName));
        EXPECT_EQ(coins(), before + meal.coins);
    }
}

TEST_F(TurnOfTheDay, AMealClaimedTheMorningAfterIsThatDaysAndLeavesTheNextOneToCome) {
    // The UTC day turns at ten in the morning, so a list opened at lunch is still the same list the next morning.
    const TimeZone zone("Australia/Brisbane");
    for (const bool fromTheList : {false, true}) {
        SCOPED_TRACE(fromTheList ? "from the missions list" : "from the map's popup");
        if (fromTheList) {
            // The list opens before the map's popup comes, which then waits beneath it.
            quit(TimeZone::utc(2027, 3, 5, 2, 30) - now());
            openHavingWon(3);
            SaveLoadTime::getInstance().rememberVisit();
            launchToTitle();
            // No pause follows this tap, unlike in launchToMap() and the wait after it: the list
            // has to be opened as soon as its button is there, ahead of the popup.
            tap("playBtn");
            waitFor("btnDailyEvents");
            tapAndWait("btnDailyEvents");
        } else {
            visitAt(TimeZone::utc(2027, 3, 2, 2, 30));
        }
        const int before = coins();

        // From 12:30 this leads to 9:00 the next morning, an hour before the UTC day turns. The
        // lunch offered at noon is still unclaimed and still open on the screen.
        spendInBackground(static_cast<int>(20 * kHour + 30 * 60));
        if (fromTheList) {
            const auto* list = find<ListView>("listView");
            ASSERT_TRUE(list && list->item(0)) << tree();
            EXPECT_EQ(list->item(0)->find<Label>("lbMission")->text(), "lunch time 12:00 to 1:00 pm");
            tap(*list->item(0)->find("btnOk"));
            tapAndWait("btnClose");
            // The popup beneath the list still offers the same lunch and is named by its layer to
            // reach its own button. Both buttons are tapped, yet the check below allows 20 coins,
            // not 40.
            tapAndWait("LayerBonus/buyBtn");
        } else {
            claimBonus("Lunch Time 12:00pm - 1:00pm");
        }
        EXPECT_EQ(coins(), before + 20);

        // On from 9:00 to 12:10, past the turn of the UTC day at 10:00: the morning's claim must
        // not have used up this lunch.
        spendInBackground(static_cast<int>(3 * kHour + 10 * 60));
        reopenMap();
        claimBonus("Lunch Time 12:00pm - 1:00pm");
        EXPECT_EQ(coins(), before + 40);
    }
}

TEST_F(TurnOfTheDay, ACalendarLeftOpenOverTheTurnOfTheMonthGivesWhatTheNewDayOffers) {
    // The calendar's days are UTC days, which turn at two in the afternoon here.
    const TimeZone zone("Pacific/Kiritimati");
    visitAt(TimeZone::utc(2027, 3, 30, 23, 58));
    // Set on the 30th, so that after a day in the background the calendar stands at 7 on the last
    // day of March.
    DailyEvents::getInstance().setSignInBonusDayNumber(7);
    spendInBackground(kDay);
    tapAndWait("btnSignIn");
    ASSERT_TRUE(isEnabled("btnClaim"));
    ASSERT_EQ(text("lbSignInNumber"), "7");

    // The calendar stays open for about two and a half minutes, into the first of April. The claim
    // must then give the first day's 20 coins and not what stood there when it was opened.
    runUntil(TimeZone::utc(2027, 4, 1, 0, 0, 30));
    EXPECT_EQ(text("lbSignInNumber"), "0");
    tap("btnClaim");
    EXPECT_EQ(coins(), kPurse + 20);
    EXPECT_EQ(text("lbSignInNumber"), "1");
    EXPECT_EQ(DailyEvents::getInstance().getSignInBonusDayNumber(), 1);
    EXPECT_FALSE(isEnabled("btnClaim"));
}

TEST_F(TurnOfTheDay, AClockSetBackOverMidnightAndForwardAgainGivesNoSpinTwice) {
    const TimeZone zone("Europe/Berlin");
    visitAt(TimeZone::utc(2027, 3, 2, 0, 30));
    tapAndWait("btnSlot");
    // The cost is checked right after the tap, as the coins go when the spin starts; the wait then
    // lets it finish before the next one.
    const auto spin = [this](const char* price, int cost) {
        EXPECT_EQ(text("spinValue"), price);
        const int before = coins();
        tap("btnSpin");
        EXPECT_EQ(coins(), before - cost);
        wait(7);
    };
    spin("FREE", 0);
    spin("10", 10);

    // The machine stays open while the clock goes back over UTC midnight, and step() lets the game
    // run under the changed time. The price goes on from 10 to 20, with no free spin for the
    // earlier date.
    Clock::getInstance().set(TimeZone::utc(2027, 3, 1, 23, 30));
    step();
    spin("20", 20);
    Clock::getInstance().set(TimeZone::utc(2027, 3, 2, 0, 40));
    step();
    EXPECT_EQ(text("spinValue"), "30");
    EXPECT_EQ(DailyEvents::getInstance().getDailySpin(), 3);
}

TEST_F(TurnOfTheDay, AComebackStaysOwedUntilItsClaimPaysIt) {
    const TimeZone zone("Pacific/Kiritimati");
    visitAt(now());
    visitAt(now() + 3 * kDay, /*regular=*/false);
    ASSERT_TRUE(isShown(LayerBonus::kName));
    EXPECT_EQ(text("lb_des"), "A reward for your adventure");
    key(Key::Back);
    wait(1);
    EXPECT_TRUE(isShown(LayerBonus::kName)) << "the back key leaves it open, and the map with it";
    EXPECT_TRUE(isShown("btnSlot"));

    // An hour after the launch that left the reward unclaimed it is offered again: showing it does
    // not settle it. Only after the claim does the next launch, another hour on, come without it.
    visitAt(now() + kHour, /*regular=*/false);
    claimBonus("A reward for your adventure");
    EXPECT_EQ(coins(), kPurse + 200);
    visitAt(now() + kHour, /*regular=*/false);
    EXPECT_FALSE(isShown(LayerBonus::kName));
}

TEST_F(TurnOfTheDay, AComebackClaimedUnderAClockSetBackSettlesTheAbsenceThatItPaidFor) {
    // One place is ahead of UTC and the other behind it, so local and UTC dates differ at
    // different hours of the day.
    for (const char* place : {"Pacific/Kiritimati", "America/Chicago"}) {
        SCOPED_TRACE(place);
        const TimeZone zone(place);
        visitAt(now() + kDay);
        const std::time_t lastVisit = now();
        visitAt(lastVisit + 3 * kDay, /*regular=*/false);
        const int before = coins();
        Clock::getInstance().set(lastVisit - kDay + kHour);  // before the last visit, as it is stored
        step();
        claimBonus("A reward for your adventure");
        EXPECT_EQ(coins(), before + 200);

        // By the clock this is still three days and an hour after the last regular visit, so only
        // the claim made under the wrong clock can keep the reward away.
        visitAt(lastVisit + 3 * kDay + kHour, /*regular=*/false);
        EXPECT_FALSE(isShown(LayerBonus::kName)) << "the same absence pays once";
        EXPECT_EQ(coins(), before + 200);
    }
}

TEST_F(TurnOfTheDay, ASpinLeftOnTheRealDayIsNotFreeUnderAClockBehindAndIsFreeOnceWhenItIsRight) {
    for (const char* place : {"Pacific/Kiritimati", "America/Chicago"}) {
        SCOPED_TRACE(place);
        const TimeZone zone(place);
        const std::time_t day = now() + 3 * kDay;
        visitAt(day, /*regular=*/false);  // the day's free spin is left
        // Two of the three spins below are paid for, at 10 and 20 coins.
        SaveLoadData::getInstance().addCoins(100);
        const auto price = [this] {  // of the spin that the machine offers first, which is then taken
            if (isShown(LayerBonus::kName)) tapAndWait("buyBtn");
            if (isShown(LayerDailyBonus::kName)) tapAndWait("btnClose");
            tapAndWait("btnSlot");
            const std::string shown = text("spinValue");
            tap("btnSpin");
            wait(7);
            tapAndWait("btnBack");
            return shown;
        };
        launchAt(day - 2 * kDay + kHour);
        EXPECT_EQ(price(), "10") << "a start behind gives no free spin";
        launchAt(day + kHour);
        EXPECT_EQ(price(), "FREE") << "the right day's free spin, which was never taken";
        // The paid spin made behind and the free one make two for this day, hence 20 and not 10.
        launchAt(day + 2 * kHour);
        EXPECT_EQ(price(), "20") << "once only, after the spin made behind";
    }
}

TEST_F(TurnOfTheDay, AClockTwoDaysAheadAndBackPaysItsDaysOnceAndAStartBehindPaysNothing) {
    for (const char* place : {"Pacific/Kiritimati", "America/Chicago"}) {
        SCOPED_TRACE(place);
        const TimeZone zone(place);
        const std::time_t day = now() + 3 * kDay;  // a visit three days after the last
        visitAt(day, /*regular=*/false);
        // The gifts of the right day are taken first, so that nothing of it is left to find when
        // the clock comes back.
        takeWhatTheMapOffers();
        launchAt(day + 2 * kDay);
        EXPECT_THAT(takeWhatTheMapOffers(), ElementsAre("comeback", "calendar", "spin")) << "two days ahead";
        const int paid = coins();
        for (int trip = 0; trip < 3; ++trip) {
            // The hours grow with each trip, so a launch is later than the one before it on the
            // same day: 1, 2 and 3 hours in.
            launchAt(day + kHour * (trip + 1));
            EXPECT_FALSE(isShown(LayerBonus::kName)) << trip;
            EXPECT_FALSE(isShown(LayerDailyBonus::kName)) << trip;
            EXPECT_THAT(takeWhatTheMapOffers(), IsEmpty()) << "back on the real day " << trip;
            launchAt(day + 2 * kDay + kHour * (trip + 1));
            EXPECT_THAT(takeWhatTheMapOffers(), IsEmpty()) << "ahead again " << trip;
        }
        EXPECT_EQ(coins(), paid) << "no round trip pays again";
        // The first day beyond the furthest one paid. It brings no comeback, as the launch before
        // it was less than a day earlier.
        launchAt(day + 3 * kDay);
        EXPECT_THAT(takeWhatTheMapOffers(), ElementsAre("calendar", "spin")) << "the next day pays";
        // This start lies 47 hours before the launch above, whose calendar and spin were taken;
        // the last launch then returns to that day and finds them still taken.
        launchAt(day + kDay + kHour);
        EXPECT_THAT(takeWhatTheMapOffers(), IsEmpty()) << "a start two days behind";
        launchAt(day + 3 * kDay + 2 * kHour);
        EXPECT_THAT(takeWhatTheMapOffers(), IsEmpty()) << "the right day, as it was";
    }
}

}  // namespace
}  // namespace quorvel
