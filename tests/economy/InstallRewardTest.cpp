#include "Classes/economy/MoreGameNode.h"
#include "engine/ui/ScrollView.h"
#include "tavix/Classes/TxAppsLinked.h"
#include "tavix/Classes/TxGame.h"
#include "tests/support/ShopTest.h"

using namespace engine;
using namespace testing;

namespace quorvel {
namespace {

class InstallReward : public ShopTest {
protected:
    static constexpr char kCrab[] = "com.example.crabcove";
    static constexpr char kCrabButton[] = "com.example.crabcove/btnDownload";

    // Goes straight to the host without a popup, so the app is simply there for whatever opens
    // next.
    void install(const std::string& package) { standIns().host.openUrl("market://details?id=" + package); }
    int rowCount() { return static_cast<int>(find<ListView>("listView")->items().size()); }
};

TEST_F(InstallReward, AnAppIsInstalledFromThePopupAndPaysOnce) {
    launchToMap();
    tapAndWait("btnGift");
    EXPECT_EQ(text("com.example.crabcove/text"), "Install");
    tap(kCrabButton);
    EXPECT_THAT(standIns().host.takeOpenedUrls(), ElementsAre("market://details?id=com.example.crabcove"));
    wait(2);
    EXPECT_EQ(text("com.example.crabcove/text"), "Recieve");
    EXPECT_EQ(text("com.example.owlgarden/text"), "Install");
    EXPECT_EQ(coins(), kPurse);

    tap(kCrabButton);
    EXPECT_EQ(coins(), kPurse + 200);
    EXPECT_EQ(rowCount(), 2);
    EXPECT_FALSE(TxAppsLinked::getInstance().isReceivedRewardApp(kCrab));

    comeBack(kHour);
    tapAndWait("btnGift");
    EXPECT_EQ(rowCount(), 2);
    EXPECT_FALSE(isShown(kCrab));
}

TEST_F(InstallReward, TwoPopupsCannotBothPayForOneApp) {
    launchToMap();
    install(kCrab);
    // Both popups are built while the reward is unpaid, so each starts with a button that could
    // pay. Only one of the two taps may bring the 200 coins.
    for (int i = 0; i < 2; ++i) scene().addChild(MoreGameNode::create(), kPopupZ);
    wait(1);
    for (int i = 0; i < 2; ++i) {
        tap(kCrabButton);
        EXPECT_EQ(rowCount(), 2);
        tapAndWait("btnClose");
    }
    EXPECT_EQ(coins(), kPurse + 200);
}

TEST_F(InstallReward, TheMapOffersNoGiftOnceEveryAppIsInstalled) {
    launchToMap();
    install(kCrab);
    install("com.example.penguinpost");
    comeBack(kHour);
    EXPECT_TRUE(isEnabled("btnGift"));

    install("com.example.owlgarden");
    comeBack(kHour);
    EXPECT_FALSE(isEnabled("btnGift"));
}

TEST_F(InstallReward, WithoutRewardsTheMapShowsAnAppsIconInstead) {
    launchToTitle();
    // Copied before handleData brings in the new list, which reuses this app's icon.
    const TxAppData app = *TxAppsLinked::getInstance().getAppDataAt(1);
    TxGame::getInstance().handleData(
        R"({"customjson": {"isRewardMoreGame": false}, "otherapp": [{"packege": "other", "name": "Other",
        "interstitial": "", "interstitial_2": "", "moreicon_2": "", "moreicon": ")" +
        app.moreicon + R"("}]})");
    play();
    EXPECT_FALSE(isEnabled("btnGift"));
    tap("node/image");
    EXPECT_THAT(standIns().host.takeOpenedUrls(), ElementsAre("market://details?id=other"));
}

}  // namespace
}  // namespace quorvel
