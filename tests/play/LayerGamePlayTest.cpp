/*
 * Tests the game screen as a whole: its background, where the Back key leads, and when the offer
 * of more time appears. Dialogs are stood in for by bare nodes added to the scene under the
 * overlay's tag, so the screen must be going by the tag alone.
 */
#include "Classes/play/LayerGamePlay.h"

#include "Classes/screens/LayerMenu.h"
#include "Classes/screens/LayerSelectLevel.h"
#include "engine/io/Files.h"
#include "engine/scene/Sprite.h"
#include "tests/support/HudFixture.h"
#include "tests/support/TempFolder.h"

using namespace engine;

namespace quorvel {
namespace {

class LayerGamePlayTest : public HudFixture {
protected:
    template <class Layer>
    static bool isScreen() {
        // The screen is the scene's first child; overlays are added after it.
        return dynamic_cast<Layer*>(scene().children().front().get()) != nullptr;
    }
    static Node* openOverlay(int tag) { return scene().addChild(make<Node>(), 0, tag); }
    void goBack() {
        key(Key::Back);
        wait(1);
    }
};

TEST_F(LayerGamePlayTest, TheBackgroundChangesEveryFiftyLevelsAndTheFirstStandsInForABadOne) {
    const testing_support::TempFolder damaged;
    // Overrides one picture with bytes that are no image, which makes level 100 fall back to bg_1.
    damaged.write("bg_3.png", "junk");
    Files::getInstance().setOverrideFolder(damaged.path());

    // The picture number is one more than level / 50: 49 gives 1, 50 gives 2, 250 gives 6. At 300
    // it starts again at 1, and the single fault expected below shows this is no fallback.
    for (const auto& [level, file] :
         {std::pair{49, "bg_1.png"}, {50, "bg_2.png"}, {100, "bg_1.png"}, {250, "bg_6.png"}, {300, "bg_1.png"}}) {
        enterLevel(orchard().level(level));
        EXPECT_THAT(find<Sprite>("background")->frame()->name, testing::EndsWith(file));
    }
    EXPECT_THAT(faults.takeFaults(), testing::ElementsAre(testing::HasSubstr("bg_3.png")));
}

TEST_F(LayerGamePlayTest, TheBackKeyLeavesAMissionOrAWinForTheMapAndALossForTheTitle) {
    LayerGamePlay::enter(orchard().level(), true);
    wait(1);
    goBack();
    EXPECT_TRUE(isScreen<LayerSelectLevel>());

    // A target of 60 is within reach of one move, so this game is won; the same level without it
    // is lost.
    play(orchard().with("move", 1).with("target", 60));
    autoplay();
    wait(5);
    goBack();
    EXPECT_TRUE(isScreen<LayerSelectLevel>());

    play(orchard().with("move", 1));
    autoplay();
    goBack();
    EXPECT_TRUE(isScreen<LayerMenu>());
}

TEST_F(LayerGamePlayTest, TheBackKeyPausesUnlessTheCoinShopOrAnItemsTutorialIsUp) {
    play(orchard().itemTutorial(ITEM_NAME_REFRESH, {0, 0}, "Tap"));
    goBack();
    EXPECT_FALSE(isShown("LayerPause"));

    // Ends the tutorial step, so that only the shop can hold back the next Back key.
    useItem(ITEM_NAME_REFRESH);
    wait(1);
    Node* shop = openOverlay(SceneOverlayTag::CoinShop);
    goBack();
    shop->removeFromParent();
    // With the shop gone, other keys must still not pause.
    key(Key::F5);
    key(Key::D);
    EXPECT_FALSE(isShown("LayerPause"));

    goBack();
    EXPECT_TRUE(isShown("LayerPause"));
}

TEST_F(LayerGamePlayTest, AnOfferOfMoreTimeWaitsForTheItemShopToClose) {
    play(orchard().with("move", 0).with("time", 30));
    flick(pointOf(kUpper), pointOf(kLower));
    // Uses up the whole clock while the swap is still being played out.
    turn().reduceTime(30);
    Node* shop = openOverlay(SceneOverlayTag::ItemShop);
    waitForTurn();
    wait(2);
    EXPECT_FALSE(isShown("LayerOutOfTime"));

    shop->removeFromParent();
    wait(2);
    // Exactly one offer, however many frames passed with the time at zero.
    EXPECT_EQ(std::ranges::count(scene().children(), "LayerOutOfTime", &Node::name), 1);
}

}  // namespace
}  // namespace quorvel
