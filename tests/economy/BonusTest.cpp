/*
 * Moves the clock from visit to visit and checks which bonus popup opens, what it says and what it
 * pays. A test lists its visits in order of time, and visit() replays them, comparing the purse
 * before and after each one. The last tests leave that table to claim a meal by another way and to
 * ask for a popup when none is due.
 */
#include "Classes/economy/LayerBonus.h"
#include "engine/core/Clock.h"
#include "engine/ui/ScrollView.h"
#include "tests/support/ShopTest.h"

using namespace engine;

namespace quorvel {
namespace {

class Bonus : public ShopTest {
protected:
    static constexpr char kLunch[] = "Lunch Time 12:00pm - 1:00pm";
    static constexpr char kDinner[] = "Dinner Time 6:00pm - 7:00pm";
    static constexpr char kComeback[] = "A reward for your adventure";

    struct Visit {
        int day;  ///< 0 is the first of March.
        int hour;
        int minute;
        const char* description = nullptr;
        int coins = 0;
    };

    void visit(std::initializer_list<Visit> visits) {
        // The default start is nine in the morning, so nine hours less is midnight of day 0.
        constexpr std::time_t kMidnight = HeadlessGame::kDefaultStart - 9 * kHour;
        for (const Visit& call : visits) {
            SCOPED_TRACE(testing::Message() << "day " << call.day << ", " << call.hour << ":" << call.minute);
            const int before = coins();
            // comeBack takes the time spent away, hence the subtraction of now. Visits must
            // therefore run forward in time.
            comeBack(kMidnight + call.day * kDay + call.hour * kHour + call.minute * 60 - Clock::getInstance().now());
            ASSERT_EQ(isShown(LayerBonus::kName), call.description != nullptr);
            if (call.description) claim(call);
            EXPECT_EQ(coins(), before + call.coins);
        }
    }

private:
    void claim(const Visit& visit) {
        EXPECT_EQ(text("lb_des"), visit.description);
        EXPECT_EQ(text("lb_coin"), std::to_string(visit.coins));
        tap("buyBtn");
        // The second tap must not pay again.
        tapAndWait("buyBtn");
        EXPECT_FALSE(isShown(LayerBonus::kName));
        EXPECT_FALSE(sentBalance(coins()));
    }
};

// The hour includes its first minute and excludes its end: 12:00 and 18:59 are served, 13:00 and
// 19:00 are not.
TEST_F(Bonus, EachMealIsServedInItsHourOnceADay) {
    visit({{0, 11, 59},
           {0, 12, 0, kLunch, 20},
           {0, 12, 40},
           {0, 18, 59, kDinner, 30},
           {0, 18, 59},
           {1, 13, 0},
           {1, 19, 0},
           {2, 12, 30, kLunch, 20}});
}

TEST_F(Bonus, AComebackTakesAWholeDayAwayAndLeavesTheMealForLater) {
    // Day 2 is missed, so day 3 opens with the comeback. Lunch is due as well, but comes only at
    // the next visit.
    visit({{0, 9, 0}, {1, 9, 0}, {3, 12, 10, kComeback, 200}, {3, 12, 20, kLunch, 20}, {3, 12, 30}});
}

TEST_F(Bonus, TheTurnOfTheYearIsAComebackLikeAnyOther) {
    // March to December have 306 days, so day 306 is the first of January. The visits fall on 29
    // December, 3 January and 4 January.
    constexpr int kNewYear = 306;
    visit({{kNewYear - 3, 9, 0}, {kNewYear + 2, 9, 0, kComeback, 200}, {kNewYear + 3, 9, 0}});
}

TEST_F(Bonus, AMealClaimedInTheMissionsListIsNotPaidAgainByThePopupBeneath) {
    Clock::getInstance().set(HeadlessGame::kDefaultStart + 3 * kHour);
    launchToTitle();
    tap("playBtn");
    waitFor("btnDailyEvents");
    tapAndWait("btnDailyEvents");
    tap(*find<ListView>("listView")->item(0)->find("btnOk"));
    tapAndWait("btnClose");
    // The popup was open beneath the list all along, and its button now only closes it.
    tapAndWait("LayerBonus/buyBtn");
    EXPECT_FALSE(isShown(LayerBonus::kName));
    EXPECT_EQ(coins(), kPurse + 20);
}

TEST_F(Bonus, WithNothingDueThereIsNoPopupToMake) {
    launchEmpty();
    EXPECT_FALSE(LayerBonus::create());
}

}  // namespace
}  // namespace quorvel
