#include "Classes/economy/LayerStoreCoin.h"
#include "Classes/screens/LayerMenu.h"
#include "Classes/services/MyPurchase.h"
#include "engine/io/Files.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "tests/support/ShopTest.h"

using namespace engine;
using standins::Manner;
using standins::Service;
using testing::_;
using testing::ElementsAre;
using testing::StartsWith;

namespace quorvel {
namespace {

class CoinShop : public ShopTest {
protected:
    void enter() {
        launchToMap();
        tapAndWait("btnCoinAdd");
    }
};

TEST_F(CoinShop, EveryRowSellsItsAmountAtTheStoresPrice) {
    enter();
    const auto products = IAPAgent::getInstance().getProducts();
    const auto rows = find<ListView>("mylish")->items();
    for (const RefPtr<Node>& row : rows) {
        SCOPED_TRACE(row->name());
        const int amount = std::stoi(text(row->name() + "/itemCoin"));
        // The product is looked up by the name that belongs to the amount on the row, so a row
        // that shows one amount and sells another would fail.
        const auto product = std::ranges::find(products, CoinOfferProducts::coinPack(amount), &platform::Product::name);
        ASSERT_NE(product, products.end());
        EXPECT_EQ(text(row->name() + "/price"), product->price);

        const int before = coins();
        complete(row->name() + "/buyBtn");
        EXPECT_EQ(coins(), before + amount);
    }
    // The total of all rows. It also catches an empty list, for which the loop above would check
    // nothing.
    EXPECT_EQ(coins(), kPurse + 25050);
}

TEST_F(CoinShop, APurchaseIsPaidOnceReportedAndEndsTheAds) {
    enter();
    // The store answers the one order twice, and only the first answer may pay.
    standIns().answers.set(Service::Purchase, Manner::twice());
    complete("pack3/buyBtn");

    EXPECT_EQ(coins(), kPurse + 1200);
    EXPECT_TRUE(adsRemoved());
    EXPECT_TRUE(sentBalance(kPurse + 1200));
    EXPECT_THAT(takeEvents("business"), ElementsAre(ElementsAre(Value("USD"), Value(499), Value("CoinPack"),
                                                                Value("buy1200coin"), Value("Shop"), _, _)));
    EXPECT_FALSE(isShown("WaitingNode"));
    tapAndWait("backBtn");
    // The purse holds 100 at the start, and the label on the map must show the 1200 added to it.
    EXPECT_EQ(text("lbCoin"), "1300");
}

TEST_F(CoinShop, ACancelledOrFailedPurchaseChangesNothing) {
    enter();
    cancel("pack1/buyBtn");
    EXPECT_FALSE(isShown("WaitingNode"));
    // From here on the store itself refuses, whereas the order above was cancelled by the player.
    standIns().answers.set(Service::Purchase, Manner::failing());
    complete("pack1/buyBtn");
    EXPECT_FALSE(isShown("WaitingNode"));

    EXPECT_EQ(coins(), kPurse);
    EXPECT_FALSE(adsRemoved());
}

TEST_F(CoinShop, TheWaitingSignCoversTheShopForTenSecondsFromEachOrder) {
    launchToMap();
    openOnScene<LayerStoreCoin>();
    wait(1);
    cancel("pack1/buyBtn");
    wait(5);

    // This order gets no answer, so only the time limit can take the sign down.
    standIns().answers.set(Service::Purchase, Manner::never());
    complete("pack1/buyBtn");
    wait(6);
    // At least eleven seconds have passed since the cancelled order, but not yet ten since this
    // one. If the first order's time limit were still running, it would have lifted the sign too
    // early. The sign is still up, so the back button does nothing.
    tapAndWait("backBtn");
    EXPECT_TRUE(isShown(LayerStoreCoin::kName));
    wait(1.2F);
    EXPECT_FALSE(isShown("WaitingNode"));
    tapAndWait("backBtn");
    EXPECT_FALSE(isShown(LayerStoreCoin::kName));
}

TEST_F(CoinShop, APaymentThatComesAfterTheShopHasClosedStillCounts) {
    enter();
    // The answer takes fifteen seconds, longer than the ten of the waiting sign, which leaves time
    // to close the shop first.
    standIns().answers.set(Service::Purchase, Manner::late(15));
    complete("pack2/buyBtn");
    wait(9);
    tap(Vec2{360, 60});  // Beside the shop.
    wait(1);
    ASSERT_FALSE(isShown(LayerStoreCoin::kName));
    EXPECT_EQ(coins(), kPurse);

    wait(6);
    EXPECT_EQ(coins(), kPurse + 550);
    EXPECT_TRUE(adsRemoved());
}

TEST_F(CoinShop, TheBalanceStopsAtTheLargestNumber) {
    enter();
    // The pack is worth 200 and there is room for 1, so a plain addition would overflow.
    saved().saveCoin(INT_MAX - 1);
    complete("pack1/buyBtn");
    EXPECT_EQ(coins(), INT_MAX);
}

TEST_F(CoinShop, OnlyAVideoWatchedToItsEndPaysAndOnlyOnce) {
    enter();
    // Three cases follow in turn: no video to show, one closed too soon, and one watched to its
    // end but answered twice.
    standIns().host.setVideoReady(false);
    tapAndWait("btnVideo");
    EXPECT_TRUE(showsText("No free coin at this time, try again later"));
    standIns().host.setVideoReady(true);
    cancel("btnVideo");
    EXPECT_TRUE(showsText("You haven't recieved coin because closed video soon!"));
    EXPECT_EQ(coins(), kPurse);

    standIns().answers.set(Service::Video, Manner::twice());
    complete("btnVideo");
    EXPECT_TRUE(showsText("You recieved 20 free coin"));
    EXPECT_EQ(coins(), kPurse + 20);
    // Unlike a purchase, a video neither reports the balance nor removes the ads.
    EXPECT_FALSE(sentBalance(kPurse + 20));
    EXPECT_FALSE(adsRemoved());
}

TEST_F(CoinShop, AVideoPaysThoughTheShopHasClosed) {
    enter();
    standIns().answers.set(Service::Video, Manner::late(3));
    complete("btnVideo");
    tapAndWait("backBtn");
    ASSERT_FALSE(isShown(LayerStoreCoin::kName));
    EXPECT_EQ(coins(), kPurse);
    wait(2);
    EXPECT_EQ(coins(), kPurse + 20);
}

TEST_F(CoinShop, AVideoPaysOnceWhateverIsOnShowWhenItsAnswerComes) {
    // `openFirst` names a button to tap before the shop opens, or is null. `leave` runs after the
    // shop has closed and before the video's answer comes.
    struct Way {
        const char* name;
        const char* openFirst;
        std::function<void()> leave;
    };
    const Way ways[] = {
        {"the map leaves for the title", nullptr, [this] { key(Key::Back); }},
        {"the leaderboard of a mission dialog closes", "level1", [this] { tapAndWait("MissionInfo/board/backBtn"); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        launchToMap();
        if (way.openFirst) tapAndWait(way.openFirst);
        openOnScene<LayerStoreCoin>();
        wait(1);
        // The answer is both late and doubled, so it arrives twice after the player has left.
        standIns().answers.set(Service::Video, Manner{.delay = 3, .times = 2});
        complete("btnVideo");
        tapAndWait("backBtn");
        way.leave();
        EXPECT_EQ(coins(), kPurse);
        wait(3);
        EXPECT_EQ(coins(), kPurse + 20);
        quit();
        // Starts over with a fresh game, because the sums above count from the starting purse.
        SetUp();
    }
}

TEST_F(CoinShop, TheTitleCanOpenItToo) {
    launchToTitle();
    // Calls the handler directly instead of tapping. The cast throws, and so fails the test, if
    // the first layer on the scene is not the menu.
    dynamic_cast<LayerMenu&>(*scene().children().front()).moreBtnCallBack();
    wait(1);
    complete("pack1/buyBtn");
    EXPECT_EQ(coins(), kPurse + 200);
}

TEST_F(CoinShop, TheCountdownAndTheOldPricesShowOnlyDuringTheOffer) {
    enter();
    // The eighteen spaces at the end are part of the label's text.
    EXPECT_EQ(text("infoText"), "Limit offer end in:" + std::string(18, ' '));
    EXPECT_TRUE(isShown("normal_price"));
    const std::string before = text("board/limitTime");
    wait(2);
    // This compares text, not numbers, and ranks times correctly only while their fields keep the
    // same width.
    EXPECT_LT(text("board/limitTime"), before);

    // A day later the offer has ended, and the shop must be opened again to show it.
    comeBack(kDay);
    tapAndWait("btnCoinAdd");
    EXPECT_FALSE(showsText("Limit offer"));
    EXPECT_FALSE(isShown("board/limitTime"));
    EXPECT_FALSE(isShown("normal_price"));
}

// The rows' amounts are in a bitmap font, whose height of a line was once divided by.
TEST_F(CoinShop, OpensWithAFontWithoutItsLineHeightSaysItOnceAndWritesTheAmountsInTheTypeface) {
    const std::string font = Files::getInstance().read("fonts/lbBonus.fnt").value();
    // Cuts out the whole "common" line without its line break, so that each round can swap it for
    // a damaged one.
    const std::string common =
        font.substr(font.find("common "), font.find('\n', font.find("common ")) - font.find("common "));
    // The line height is zero, then missing along with all other values, then the whole line is
    // blank.
    for (const std::string& line : {std::string("common lineHeight=0 base=62"), std::string("common"), std::string()}) {
        SCOPED_TRACE(line);
        // Each round damages a new copy, because `common` is found only in the intact text.
        std::string damaged = font;
        damaged.replace(damaged.find(common), common.size(), line);
        folder.write("fonts/lbBonus.fnt", damaged);
        enter();
        // Exactly one fault is expected, although several rows use the font. Taking it also clears
        // it from the watch.
        EXPECT_THAT(faults.takeFaults(), ElementsAre(StartsWith("fonts/lbBonus.fnt: ")));
        EXPECT_EQ(text("pack3/itemCoin"), "1200");
        // The amount must take up room on screen, not merely be stored in the label.
        EXPECT_GT(find<Label>("pack3/itemCoin")->textSize().width, 0);
        complete("pack3/buyBtn");
        EXPECT_EQ(coins(), kPurse + 1200);
        quit();
        // The next round needs a new game and the starting purse, since this one has spent its
        // purchase on the balance.
        openHavingWon(3);
        saved().saveCoin(kPurse);
    }
}

}  // namespace
}  // namespace quorvel
