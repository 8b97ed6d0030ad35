/*
 * Buys items from the shop dialog along its two ways in, the item bar of a running level and the
 * boosters of the level picker. Both ways rely on the player owning none of the item, for then a
 * tap on its button opens the shop. A purchase closes the dialog, while too few coins put the coin
 * shop on top of it. Other tests close the shop without buying and check that what lies beneath
 * goes on.
 */
#include "Classes/economy/LayerStoreCoin.h"
#include "Classes/economy/LayerStoreItem.h"
#include "Classes/play/Hud.h"
#include "Classes/play/MainGame.h"
#include "Classes/play/ViewController.h"
#include "engine/scene/Stage.h"
#include "tests/support/BoardText.h"
#include "tests/support/ShopTest.h"

using namespace engine;
using testing::ElementsAre;

namespace quorvel {
namespace {

// The hammer costs 60, 160 and 360 for 1, 3 and 8; the extra moves 70, 180 and 420.
constexpr int kHammer = BoosterItemIds::Breaker;
constexpr int kMoves = BoosterItemIds::Moves;

class ItemShop : public ShopTest {
protected:
    /// Swapping (2, 1) and (2, 0) makes a line, and does not win.
    static testing_support::BoardText garden() {
        // Rows count from the bottom, columns from the left. The swap brings the 1 at (2, 1) down
        // in place of the 2 at (2, 0), and the bottom row's 1 1 2 becomes 1 1 1.
        return testing_support::board("4 5 6 2 2 4",  //
                                      "5 6 3 4 5 2",  //
                                      "2 3 1 2 3 5",  //
                                      "1 1 2 3 4 6")
            .with("target", 1000000);
    }

    void SetUp() override {
        ShopTest::SetUp();
        saved().saveUnclockItem(kHammer, true);
        saved().saveUnclockItem(kMoves, true);
    }
    void openInLevel(const testing_support::BoardText& level = garden()) {
        launchToTitle();
        enterLevel(level.level());
        tapAndWait("item1");
    }
    void openFromPicker() {
        // The file has to be there before the level is picked; its ten moves are what the booster
        // adds to later.
        folder.write("Levels/level4.tmx", garden().with("move", 10).tmx());
        launchToMap();
        tap("level4");
        waitFor("booster6");
        wait(1);
        tapAndWait("booster6");
    }

    static int owned(int item) { return saved().loadItemAmount(item); }
    static ViewController& turn() { return ViewController::getInstant(); }
};

TEST_F(ItemShop, InALevelATierIsBoughtOnceAndLandsOnTheBar) {
    saved().saveCoin(400);
    openInLevel();
    EXPECT_EQ(text("text_ribbon"), "Hammer");
    EXPECT_EQ(text("btnBuy2/lbItemValue"), "x3");
    EXPECT_EQ(text("btnBuy2/lbCoinValue"), "160");
    EXPECT_EQ(text("coinLabel"), "400");

    // Two taps with no wait between them: if both bought, 80 coins and 6 hammers would be left
    // instead of 240 and 3.
    tap("btnBuy2");
    tapAndWait("btnBuy2");
    EXPECT_FALSE(isShown(LayerStoreItem::kName));
    EXPECT_EQ(coins(), 240);
    EXPECT_EQ(turn().getHud()->getCoins(), 240);
    EXPECT_EQ(owned(kHammer), 3);
    EXPECT_EQ(text("item1/itemAmount"), "3");
    EXPECT_EQ(saved().loadTotalBuyItemDaily(), 1);
    EXPECT_THAT(takeEvents("resource"),
                ElementsAre(ElementsAre(Value(1), Value("Coin"), Value(3.0), Value("ItemPack"), Value("Breaker"))));
}

TEST_F(ItemShop, InALevelThePlayerWhoIsShortBuysCoinsFirstWhileTheClockStands) {
    saved().saveCoin(160);
    // No moves and 60 seconds make this a level against the clock, so time lost while either shop
    // is open would show in getTime().
    openInLevel(garden().with("move", 0).with("time", 60));
    const int seconds = turn().getTime();
    tapAndWait("btnBuy3");
    EXPECT_EQ(coins(), 160);
    EXPECT_EQ(owned(kHammer), 0);

    // The pack adds 200 coins, and 160 + 200 is exactly the 360 that eight hammers cost, so the
    // next try also shows that a purse may be emptied to 0.
    complete("pack1/buyBtn");
    tapAndWait("backBtn");
    EXPECT_EQ(text("coinLabel"), "360");
    EXPECT_EQ(turn().getHud()->getCoins(), 360);
    EXPECT_GT(seconds, 0);
    EXPECT_EQ(turn().getTime(), seconds);

    tapAndWait("btnBuy3");
    EXPECT_EQ(coins(), 0);
    EXPECT_EQ(owned(kHammer), 8);
}

TEST_F(ItemShop, FromThePickerABoosterIsBoughtAndThenPlayed) {
    openFromPicker();
    EXPECT_EQ(takeMessages("setNativeAdVisible").back()["visible"], Value(false));
    tapAndWait("btnBuy1");
    EXPECT_EQ(coins(), kPurse - 70);
    EXPECT_EQ(owned(kMoves), 1);
    EXPECT_EQ(text("booster6/itemAmount"), "1");
    EXPECT_THAT(takeMessages("setNativeAdVisible"), ElementsAre(Value(ValueMap{{"visible", true}})));

    tap("booster6");
    tap("playBtn");
    waitFor("item1");
    waitForTurn();
    wait(3);
    EXPECT_EQ(owned(kMoves), 0);
    // The ten moves of the level file and five from the booster, which is used up.
    EXPECT_EQ(turn().getMove(), 15);
}

TEST_F(ItemShop, FromThePickerOneCoinTooFewBuysNothing) {
    saved().saveCoin(69);
    openFromPicker();
    tapAndWait("btnBuy1");
    EXPECT_TRUE(isShown(LayerStoreCoin::kName));
    // Several open dialogs have buttons of the same name, so the path names the dialog that is
    // meant.
    tapAndWait("LayerStoreCoin/backBtn");
    tapAndWait("LayerStoreItem/btnClose");

    EXPECT_FALSE(isShown(LayerStoreItem::kName));
    EXPECT_TRUE(isShown("booster6/buy"));
    EXPECT_EQ(coins(), 69);
    EXPECT_EQ(owned(kMoves), 0);
    EXPECT_EQ(saved().loadTotalBuyItemDaily(), 0);
}

TEST_F(ItemShop, OverAContinueOfferItSellsNothingButCanBeClosed) {
    launchToTitle();
    // The single move goes on the drag, and the shop is opened straight after it, so that the
    // offer comes up while the shop is already open.
    enterLevel(garden().with("move", 1).level());
    drag(pointOf({2, 1}), pointOf({2, 0}));
    tap("item1");
    waitFor("LayerOutOfMove");
    wait(1);

    tapAndWait("btnBuy1");
    EXPECT_EQ(coins(), kPurse);
    EXPECT_EQ(owned(kHammer), 0);
    tapAndWait("LayerStoreItem/btnClose");
    EXPECT_FALSE(isShown(LayerStoreItem::kName));

    // An empty purse makes accepting the offer lead to the coin shop, which shows that the offer
    // still answers.
    saved().saveCoin(0);
    tapAndWait("btnYes");
    EXPECT_TRUE(isShown(LayerStoreCoin::kName));
}

TEST_F(ItemShop, TheBackKeyClosesItAndTheLevelGoesOnAsItWas) {
    // Being found is not enough: a HUD that has slid out of view may keep its nodes, but their
    // centres leave the visible rectangle.
    const auto onScreen = [this](std::string_view path) {
        const Node* node = find(path);
        return node && Stage::getInstance().visibleRect().contains(node->worldBox().center());
    };
    launchToTitle();
    for (const bool challenge : {false, true}) {
        SCOPED_TRACE(challenge ? "in a challenge" : "in a plain level");
        // The first round spends coins and keeps a hammer. Without this reset the second round's
        // tap on item1 would not open the shop.
        saved().saveCoin(kPurse);
        saved().saveItemAmount(kHammer, 0);
        enterLevel(garden().with("move", 10).level());
        if (challenge) turn().setUpChallengeInfo("av1.png", "Ada", 1, 25, 1000);
        drag(pointOf({2, 1}), pointOf({2, 0}));
        waitForTurn();
        tapAndWait("item1");
        ASSERT_TRUE(isShown(LayerStoreItem::kName));

        key(Key::Back);
        wait(1);
        EXPECT_FALSE(isShown(LayerStoreItem::kName));
        EXPECT_FALSE(isShown("LayerQuitLevel")) << "nothing asks";
        EXPECT_FALSE(isShown("btnCoinAdd")) << "not on the map";
        EXPECT_TRUE(turn().getGamelayer()->isVisible()) << "the board";
        EXPECT_TRUE(onScreen("btnPause") && onScreen("moveLabel")) << "the HUD";
        EXPECT_EQ(turn().getMove(), 9);
        EXPECT_EQ(coins(), kPurse);

        // What is bought there stays, through the back key and out of the level.
        tapAndWait("item1");
        tapAndWait("LayerStoreItem/mainNode/btnBuy1");
        ASSERT_EQ(owned(kHammer), 1);
        const int left = coins();
        ASSERT_LT(left, kPurse);

        // In a plain level the menu button leads to the map at once; in a challenge it brings up
        // the question first.
        const auto pauseThenMap = [this] {
            key(Key::Back);
            waitFor("LayerPause");
            wait(1);
            tapAndWait("LayerPause/menuBtn");
        };
        if (challenge) {
            // The question lies over the pause dialog: "No", or the back key, goes back to it, and resuming gives
            // the level back as it was.
            for (const bool byTheKey : {false, true}) {
                SCOPED_TRACE(byTheKey ? "the back key over the question" : "No");
                pauseThenMap();
                ASSERT_TRUE(isShown("LayerQuitLevel"));
                if (byTheKey) {
                    key(Key::Back);
                    wait(1);
                } else {
                    tapAndWait("LayerQuitLevel/mainNode/btnNo");
                }
                EXPECT_FALSE(isShown("LayerQuitLevel"));
                ASSERT_TRUE(isShown("LayerPause"));
                tap("LayerPause/board/continueBtn");
                wait(1.5F);
                EXPECT_FALSE(isShown("LayerPause"));
                EXPECT_TRUE(turn().getGamelayer()->isVisible()) << "the board";
                EXPECT_TRUE(onScreen("btnPause") && onScreen("moveLabel")) << "the HUD";
            }
        }
        pauseThenMap();
        if (challenge) tapAndWait("LayerQuitLevel/mainNode/btnYes");
        awaitMap();
        EXPECT_EQ(owned(kHammer), 1);
        EXPECT_EQ(coins(), left);
    }
}

TEST_F(ItemShop, ANameThatTheCatalogueLacksOpensNothing) {
    // Starts from a scene with no children, so any child afterwards would be the dialog.
    launchEmpty();
    openOnScene<LayerStoreItem>("Teapot", nullptr);
    EXPECT_TRUE(scene().children().empty());
}

}  // namespace
}  // namespace quorvel
