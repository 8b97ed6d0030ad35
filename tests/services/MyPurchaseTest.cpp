/*
 * Plays the billing kit's part by calling IAPAgent's callbacks directly, then reads from
 * SaveLoadData what MyPurchase handed over. buyCoin places an order with a screen, a product and
 * an amount; onSuccess brings the goods and then calls the screen's callback, if that screen still
 * exists. The fixture loads the plugin and reports the agent as initialised before a test body
 * runs.
 */
#include "Classes/services/MyPurchase.h"

#include "Classes/services/Sound.h"
#include "Classes/state/SaveLoadData.h"
#include "tavix/Classes/TxAdsManager.h"
#include "tests/support/BareTest.h"

using namespace quorvel;

namespace {

using Result = IAPAgent::IAPPurchareResult;

// The test speaks for the billing kit.
struct MyPurchaseTest : testing_support::BareTest {
    MyPurchaseTest() {
        Sound::share().PreloadSound("sound.json");
        shop.loadIAPPlugin();
        billing.onInitialized(true);
    }

    MyPurchase& shop = MyPurchase::getInstance();
    IAPAgent& billing = IAPAgent::getInstance();
    SaveLoadData& save = SaveLoadData::getInstance();
    CallbackTarget screen;
};

TEST_F(MyPurchaseTest, TheScreenHearsOfAPaymentOnceTheGoodsAreThere) {
    int coinsSeen = 0;
    // The balance is read inside the callback, so 1200 shows that the coins were saved before the
    // screen heard.
    shop.buyCoin(screen, "buy1200coin", 1200, [&](Result, const auto&) { coinsSeen = save.loadCoin(); });
    billing.onSuccess({.name = "buy1200coin", .transactionId = "1"});
    EXPECT_EQ(coinsSeen, 1200);
    EXPECT_TRUE(TxAdsManager::getInstance().isRemovedAds());
    EXPECT_FALSE(save.loadBuyNewPack() || save.isAskBuyBought());
}

TEST_F(MyPurchaseTest, APaymentBringsItsOwnGoodsOnceThoughItsScreenHasGoneAndAnotherIsBuying) {
    {
        const CallbackTarget closed;
        shop.buyCoin(closed, CoinOfferProducts::kTimedPack, 4000, [](Result, const auto&) { FAIL(); });
    }
    shop.buyCoin(screen, CoinOfferProducts::kStarterPack, 5000, {});
    // The second report has the same transaction id and adds nothing: 4000, not 8000.
    for (int repeat = 0; repeat < 2; ++repeat) billing.onSuccess({.name = "buy660coin", .transactionId = "1"});
    billing.onCanceled({.name = "newbie"});

    EXPECT_EQ(save.loadCoin(), 4000);
    EXPECT_TRUE(save.isAskBuyBought());
    EXPECT_FALSE(save.loadBuyNewPack());
}

TEST_F(MyPurchaseTest, APaymentForAnOrderOfAnEarlierRunIsHonoured) {
    // No buyCoin call comes before these, so goods and amounts follow from the product names
    // alone.
    billing.onSuccess({.name = "newbie", .transactionId = "1"});
    billing.onSuccess({.name = "buy660coin", .transactionId = "2"});
    billing.onSuccess({.name = "buy300coin", .transactionId = "3"});
    EXPECT_EQ(save.loadCoin(), 7300);
    EXPECT_TRUE(save.loadBuyNewPack());
}

}  // namespace
