#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "platform/Settings.h"
#include "standins/StandIns.h"
#include "tavix/Classes/TxAdsManager.h"
#include "tests/support/GameTest.h"

namespace quorvel {
namespace {

using namespace engine;
using namespace testing;
using engine::Value;
using standins::Manner;
using standins::Service;

class Ads : public GameTest {
protected:
    Ads() { launchEmpty(); }

    static TxAdsManager& ads() { return TxAdsManager::getInstance(); }

    std::vector<std::string> sent() {
        std::vector<std::string> names;
        for (const platform::Message& message : standIns().host.takeMessages()) names.push_back(message.name);
        return names;
    }

    static void askForEverything() {
        ads().setBannerVisible(true);
        ads().setBannerVisible(false);
        ads().loadInterstitial();
        ads().showInterstitial();
        ads().loadRewardAd();
    }

    // A finished video notes its reward and a cancelled one -1, so a callback that ran twice would
    // show up as an extra entry. The waits let the card open and the answer arrive.
    void watch(Node* screen, const char* button) {
        ads().showRewardAd(screen, [this](bool completed, int reward) { rewards.push_back(completed ? reward : -1); });
        wait(0.6F);
        tap(button);
        wait(0.5F);
    }

    std::vector<int> rewards;
};

TEST_F(Ads, RemovingThemStopsBannersAndInterstitialsForGood) {
    askForEverything();
    EXPECT_THAT(sent(), ElementsAre("setUpAdsNetworkId", "showAdmobBanner", "hideAdmobBanner", "loadAdmobInters",
                                    "showAdmobInters", "loadAdmobReward"));
    ads().setRemoveAds(true);
    // The second launch shows that the choice is saved, not just held in memory.
    quit();
    launchEmpty();
    askForEverything();
    // Hiding a banner and loading a reward video still go through.
    EXPECT_THAT(sent(), ElementsAre("setUpAdsNetworkId", "hideAdmobBanner", "loadAdmobReward"));
}

TEST_F(Ads, ShortIdsChooseTheOtherNetworkWhichHasOnlyVideos) {
    platform::settings().admobInterstitialId = platform::settings().admobRewardId = "123456789";
    askForEverything();
    EXPECT_THAT(sent(), ElementsAre("setUpAdsNetworkId", "loadMopubReward"));

    ads().setAdmobEnable(true);
    // An id of nine characters is passed over for the one in the settings; one of ten is used as
    // given.
    ads().loadInterstitial("987654321");
    ads().loadInterstitial("0987654321");
    const auto messages = standIns().host.takeMessages();
    EXPECT_EQ(messages.at(0).params["intersId"], Value("123456789"));
    EXPECT_EQ(messages.at(1).params["intersId"], Value("0987654321"));
}

TEST_F(Ads, AVideoPaysOnceAndOnlyWhenFinished) {
    standIns().answers.set(Service::Video, Manner::twice());
    watch(&scene(), "btnFinish");
    watch(&scene(), "btnCancel");
    EXPECT_THAT(rewards, ElementsAre(standins::DesktopHost::kVideoReward, -1));
    EXPECT_EQ(sent().back(), "loadAdmobReward");
}

TEST_F(Ads, ACallbackNeverRunsOnAScreenThatHasGone) {
    standIns().answers.set(Service::Video, Manner::late(2));
    standIns().answers.set(Service::OtherMessages, Manner::late(2));
    // The RefPtr keeps the node alive after it leaves the scene, so it is its absence from the
    // scene that must hold the callbacks back, not its end.
    const RefPtr<Node> screen = scene().addChild(make<Node>());
    ads().showInterstitial(screen.get(), [] { ADD_FAILURE(); });
    watch(screen.get(), "btnFinish");
    screen->removeFromParent();
    // Outlasts both delays of 2, which began before the screen went.
    wait(3);
    EXPECT_THAT(rewards, IsEmpty());
}

TEST_F(Ads, ANativeAdFillsItsRowAndTellsTheHostWhereThatIs) {
    Node* row = scene().addChild(make<Node>());
    row->setPosition({100, 200});
    row->addChild(make<Node>(), 0, "panel")->setSize({400, 120});
    const Label* headline = row->addChild(make<Label>(), 0, "headline");
    ImageView* icon = row->addChild(make<ImageView>(), 0, "icon");
    icon->setSize({80, 80});
    icon->setPosition({60, 50});
    // Refused, as no native ad has been loaded yet.
    EXPECT_FALSE(ads().setNativeAdPositionWithNode(row, "default", 1));

    ads().loadNativeAd("", "default");
    wait(0.1F);
    ASSERT_TRUE(ads().setNativeAdPositionWithNode(row, "default", 0.5F));

    const auto box = [](double x, double y, double width, double height) {
        return ValueMap{{"x", x}, {"y", y}, {"width", width}, {"height", height}};
    };
    // At scale 0.5 the panel's 400 by 120 becomes 200 by 60. The icon, 80 wide around (60, 50),
    // starts at (20, 10) in the row, which becomes (10, 5) with sides of 40.
    const Value expected =
        ValueMap{{"name", "default"}, {"adsize", box(100, 1020, 200, 60)}, {"icon", box(10, 5, 40, 40)}};
    EXPECT_EQ(standIns().host.takeMessages().back().params, expected);
    EXPECT_EQ(headline->text(), "Crab Cove");
    EXPECT_TRUE(icon->frame());
}

}  // namespace
}  // namespace quorvel
