/*
 * Visits the game day after day and checks the sign-in calendar: which cells are covered, what a
 * claim pays in coins or items, and when the count starts again. visitAt moves the clock by
 * quitting and launching anew, so each check also covers what was saved. The expected purse and
 * stock are kept beside the game's own and compared after each day.
 */
#include <map>

#include "Classes/economy/LayerDailyBonus.h"
#include "Classes/ux/Constants.h"
#include "engine/core/Clock.h"
#include "tests/support/ShopTest.h"

using namespace engine;
using namespace testing;

namespace quorvel {
namespace {

class Calendar : public ShopTest {
protected:
    // March to November have 275 days, which makes this nine in the morning of 1 December.
    static constexpr std::time_t kFirstOfDecember = HeadlessGame::kDefaultStart + 275 * kDay;

    /// Launches the game on a later day, and waits for what opens by itself.
    void visitAt(std::time_t time) {
        quit(time - Clock::getInstance().now());
        launchToMap();
        wait(1);
    }
    void visitTomorrow() { visitAt(Clock::getInstance().now() + kDay); }

    // Days count from 1 and tags from 0, so day 6 has tag 5.
    Node& cell(int day) { return *find("scrollView")->child("content")->childByTag(day - 1); }
    int coveredCells() {
        int covered = 0;
        for (int day = 1; day <= 25; ++day) covered += cell(day).child("blackPanel")->isVisible();
        return covered;
    }
    static std::map<int, int> stock() {
        std::map<int, int> items;
        // Walks the item ids as consecutive numbers from Breaker to MagicAll. Items with none in
        // stock are left out, so the result can equal a map that holds only what was given.
        for (int item = BoosterItemIds::Breaker; item <= BoosterItemIds::MagicAll; ++item) {
            if (const int amount = saved().loadItemAmount(item)) items[item] = amount;
        }
        return items;
    }
};

TEST_F(Calendar, AMonthOfVisitsPaysEveryGiftOnceAndTheNewYearStartsAgain) {
    const std::vector<int> amounts{20,  40,  60,  80,  100, 6,   140, 160, 180, 200, 220, 5,  260,
                                   280, 300, 320, 340, 4,   400, 460, 500, 600, 700, 4,   800};
    // On these days the amount counts items instead of coins.
    const std::map<int, int> itemDays{{6, BoosterItemIds::Breaker},
                                      {12, BoosterItemIds::Moves},
                                      {18, BoosterItemIds::MagicBomb},
                                      {24, BoosterItemIds::BigBomb}};
    int balance = kPurse;
    std::map<int, int> items;
    // December has 31 days but there are only 25 gifts, so the last six visits must pay nothing
    // and leave all 25 cells covered.
    for (int day = 1; day <= 31; ++day) {
        SCOPED_TRACE(day);
        visitAt(kFirstOfDecember + (day - 1) * kDay);
        ASSERT_EQ(coveredCells(), std::min(day - 1, 25));
        tap("btnClaim");
        // A second tap on the same day must change nothing.
        tap("btnClaim");
        if (day <= 25) {
            // The amount goes to one of two totals: day 6 adds 6 Breakers to the items, day 7 adds
            // 140 to the balance.
            const int amount = amounts[day - 1];
            EXPECT_EQ(cell(day).child<Label>("lbValue")->text(), "x " + std::to_string(amount));
            (itemDays.contains(day) ? items[itemDays.at(day)] : balance) += amount;
        }
        ASSERT_EQ(coins(), balance);
        ASSERT_EQ(stock(), items);
    }

    // This is 1 January, so the first gift of 20 is due again.
    visitTomorrow();
    EXPECT_EQ(text("lbSignInNumber"), "0");
    tap("btnClaim");
    EXPECT_EQ(coins(), balance + 20);
}

TEST_F(Calendar, AMonthsEndStartsAgainHoweverFewDaysWereClaimed) {
    // 29 November pays 20 and the 30th pays 40. On 1 December the count is back at the first gift,
    // after only two claims.
    visitAt(kFirstOfDecember - 2 * kDay);
    tap("btnClaim");
    visitTomorrow();
    tap("btnClaim");
    EXPECT_EQ(coins(), kPurse + 20 + 40);

    visitTomorrow();
    EXPECT_EQ(coveredCells(), 0);
    tap("btnClaim");
    EXPECT_EQ(coins(), kPurse + 20 + 40 + 20);
}

TEST_F(Calendar, AClaimIsShownAtOnceAndForTheRestOfTheDay) {
    DailyEvents::getInstance().setSignInBonusDayNumber(5);
    visitTomorrow();
    EXPECT_FALSE(isShown("lbTodaySignIn"));
    tap("btnClaim");
    // The event carries the count from before the claim, 5, while the label already shows 6.
    EXPECT_THAT(takeEvents("design"), ElementsAre(ValueVector{"DailyBonus", 5.0}));
    const auto expectClaimed = [this] {
        EXPECT_EQ(text("lbSignInNumber"), "6");
        EXPECT_EQ(coveredCells(), 6);
        EXPECT_TRUE(isShown("lbTodaySignIn"));
        EXPECT_FALSE(isEnabled("btnClaim"));
    };
    expectClaimed();

    // It is still the same day, so the calendar does not open by itself and has to be opened with
    // the button.
    visitAt(Clock::getInstance().now() + kHour);
    EXPECT_FALSE(isShown(LayerDailyBonus::kName));
    tapAndWait("btnSignIn");
    expectClaimed();
}

TEST_F(Calendar, TheButtonTheBackdropAndTheBackKeyCloseItAndStayOnTheMap) {
    launchToMap();
    const std::function<void()> ways[] = {[this] { tap("btnClose"); },
                                          [this] {
                                              tap(Vec2{360, 20});
                                          },
                                          [this] { key(Key::Back); }};
    for (const auto& close : ways) {
        tapAndWait("btnSignIn");
        ASSERT_TRUE(isShown("scrollView"));
        close();
        wait(1);
        EXPECT_FALSE(isShown(LayerDailyBonus::kName));
    }
    // Had the Back key reached the map as well, this button would be gone.
    EXPECT_TRUE(isShown("btnSignIn"));
}

}  // namespace
}  // namespace quorvel
