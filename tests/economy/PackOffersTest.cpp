#include "Classes/economy/LayerAskBuy.h"
#include "Classes/economy/LayerNewPack.h"
#include "Classes/screens/LayerSelectLevel.h"
#include "Classes/services/MyPurchase.h"
#include "tests/support/ShopTest.h"

using namespace engine;
using standins::Manner;
using standins::Service;

namespace quorvel {
namespace {

class PackOffers : public ShopTest {
protected:
    /// The map offers the timed pack by itself to a player who has finished six levels.
    void launchToTimedOffer() {
        saved().setWinNumber(6);
        launchToMap();
        wait(1);
    }
    // Gives an empty text for a name the store lacks. Callers put the dollar sign before the
    // label, which shows the bare number.
    static std::string storePrice(const std::string& name) {
        const auto products = IAPAgent::getInstance().getProducts();
        const auto product = std::ranges::find(products, name, &platform::Product::name);
        return product == products.end() ? "" : product->price;
    }
};

TEST_F(PackOffers, TheStarterPackIsSoldOnce) {
    launchToMap();
    tapAndWait("btnNewpack");
    EXPECT_EQ(text("board/coins"), "5000");
    EXPECT_EQ("$" + text("buyBtn/price"), storePrice("newbie"));
    complete("buyBtn");
    wait(1);

    EXPECT_EQ(coins(), kPurse + 5000);
    EXPECT_TRUE(sentBalance(kPurse + 5000));
    EXPECT_TRUE(adsRemoved());
    EXPECT_FALSE(isShown(LayerNewPack::kName));

    tapAndWait("btnNewpack");
    EXPECT_EQ(text("value"), "You've already buy this pack");
    EXPECT_FALSE(isEnabled("buyBtn"));
    tapAndWait("backBtn");
    EXPECT_FALSE(isShown(LayerNewPack::kName));

    // The button goes only when the map is built anew; on the old map it could still be tapped
    // after the purchase.
    LayerSelectLevel::replaceSceneNew();
    awaitMap();
    EXPECT_FALSE(isShown("btnNewpack"));
}

TEST_F(PackOffers, AfterAPurchaseThatCameToNothingTheOfferMustBeOpenedAgain) {
    launchToMap();
    tapAndWait("btnNewpack");
    // A cancelled purchase leaves the button disabled, and the dialog has to be opened again for
    // another try.
    cancel("buyBtn");
    EXPECT_FALSE(isEnabled("buyBtn"));

    tapAndWait("backBtn");
    tapAndWait("btnNewpack");
    standIns().answers.set(Service::Purchase, Manner::failing());
    complete("buyBtn");
    wait(1);
    EXPECT_TRUE(isShown(LayerNewPack::kName));
    EXPECT_FALSE(isEnabled("buyBtn"));
    EXPECT_EQ(coins(), kPurse);
    EXPECT_FALSE(saved().loadBuyNewPack() || adsRemoved());
}

TEST_F(PackOffers, TheTimedPackOnceBoughtIsNeverOfferedAgain) {
    launchToTimedOffer();
    EXPECT_EQ(text("levelLabel_0"), "2000");
    EXPECT_EQ("$" + text("price_0"), storePrice("buy660coin"));
    complete("buyBtn");
    wait(1);
    EXPECT_EQ(coins(), kPurse + 2000);
    EXPECT_TRUE(adsRemoved());
    EXPECT_FALSE(isShown(LayerAskBuy::kName));

    // Five hours outlast the window of four, when an unsold pack would be offered afresh.
    comeBack(5 * kHour);
    EXPECT_FALSE(isShown(LayerAskBuy::kName));
    EXPECT_FALSE(isShown("btnAskBuy"));
}

TEST_F(PackOffers, TheTimedOfferRunsForFourHoursHoweverOftenItIsOpened) {
    launchToTimedOffer();
    EXPECT_THAT(text("board/lbTime"), testing::StartsWith("03:59:5"));
    const int end = saved().getTimeShowAskBuy();

    saved().saveRewardTime(1, true);  // It will be lunch time.
    // Half a minute before the end: the few seconds spent on waits leave the label somewhere from
    // 10 to 29 seconds.
    comeBack(4 * kHour - 30);
    EXPECT_FALSE(isShown(LayerAskBuy::kName));
    tapAndWait("btnAskBuy");
    EXPECT_THAT(text("board/lbTime"), testing::MatchesRegex("00:00:[12]."));
    EXPECT_EQ(saved().getTimeShowAskBuy(), end);
    EXPECT_EQ(saved().getNumberShowAskBuy(), 1);

    wait(30);
    EXPECT_EQ(text("board/lbTime"), "00:00:00");
    EXPECT_FALSE(isShown("btnAskBuy"));
    comeBack(0);
    EXPECT_TRUE(isShown(LayerAskBuy::kName));
    EXPECT_EQ(saved().getNumberShowAskBuy(), 2);
}

TEST_F(PackOffers, AfterThreeOffersThePackDoublesAndIsPaidThoughItsDialogHasClosed) {
    saved().setNumberShowAskBuy(2);
    launchToTimedOffer();
    EXPECT_EQ(text("levelLabel_0"), "2000");

    // The third offer still has 2000 coins; reopened from the button, with three now counted, it
    // has 4000.
    comeBack(0);
    tapAndWait("btnAskBuy");
    EXPECT_EQ(text("levelLabel_0"), "4000");
    EXPECT_EQ(text("price_0"), "8,99");
    // The answer comes three seconds after the tap, by which time the dialog is closed.
    standIns().answers.set(Service::Purchase, Manner::late(3));
    complete("buyBtn");
    tapAndWait("backBtn");
    ASSERT_FALSE(isShown(LayerAskBuy::kName));
    EXPECT_EQ(coins(), kPurse);

    wait(3);
    EXPECT_EQ(coins(), kPurse + 4000);
    EXPECT_FALSE(isShown("btnAskBuy"));
}

TEST_F(PackOffers, APaymentThatTheGameNeverHeardOfBringsWhatWasPromisedAtTheNextStart) {
    saved().setNumberShowAskBuy(3);
    launchToTimedOffer();
    standIns().answers.set(Service::Purchase, Manner::never());
    complete("buyBtn");
    EXPECT_EQ(coins(), kPurse);
    // The first start pays the 4000 coins; the second must not pay them again.
    for (int start = 0; start < 2; ++start) {
        comeBack(0);
        EXPECT_EQ(coins(), kPurse + 4000);
    }
}

}  // namespace
}  // namespace quorvel
