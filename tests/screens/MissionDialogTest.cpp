/*
 * Opens the dialog that comes before a level, taps through it and reads back its labels, the
 * stored item amounts and the running level's moves. Stock and results go into saved() first, the
 * level comes from patch() or timed(), and the dialog is then reached from the map or by a replay
 * from the pause layer. Several tests tap in a hurry, so that a button pressed while the dialog is
 * already leaving would show in the final state.
 */
#include "Classes/ux/Constants.h"
#include "tavix/Classes/TxAdsManager.h"
#include "tests/support/AroundALevel.h"

using namespace engine;
using testing::Contains;
using testing::ElementsAre;

namespace quorvel {
namespace {

class MissionDialog : public AroundALevel {
protected:
    static std::string booster(int item) { return "booster" + std::to_string(item); }
    // Both calls are needed to make a booster usable: an amount alone leaves it locked, as the
    // MagicAll case below shows.
    static void own(int item, int amount) {
        saved().saveUnclockItem(item, true);
        saved().saveItemAmount(item, amount);
    }
    // Reads the check mark on the button, not the store, because choosing a booster leaves the
    // stored amount untouched until the level starts.
    bool isChosen(int item) const { return isShown(booster(item) + "/CheckBox_2"); }
    static BoardText teaching(const std::string& name) {
        return patch().with("tutBoosters", name).with("tutsBoostersText", "Take this one along!");
    }
};

TEST_F(MissionDialog, ShowsTheGoalsAndTheBestResult) {
    saved().saveNumberStar(kLevel, 2);
    saved().saveBestScore(kLevel, 4321);
    openMissionFromMap(patch().with("move", 17).with("collectionJewel_All", 2).with("collectionJewel_4", 30));

    EXPECT_EQ(text("levelLabel"), "LEVEL 3");
    EXPECT_EQ(text("missionLabel_0"), "in 17 move, get");
    EXPECT_EQ(text("missionLabel"), "900000");
    EXPECT_EQ(text("missionLabel_0_0"), "4321");
    // Two saved stars light 11 and 12 and leave 13 dark.
    EXPECT_TRUE(isShown("end_StarOn_12") && isShown("end_StarOn_11") && !isShown("end_StarOn_13"));
    // The two collection entries must give exactly two children. The assertion ends the test here
    // if they do not, before the positions are compared.
    ASSERT_EQ(find("mission_board")->children().size(), 2U);
    EXPECT_EQ(text("j4.png/count"), "30");
    EXPECT_EQ(text("jAll.png/count"), "2");
    EXPECT_EQ(find("jAll.png")->position(), (Vec2{170, 30}));
}

TEST_F(MissionDialog, OffersOnlyTheBoostersThatSuitTheLevel) {
    openMissionFromMap(timed(45));

    EXPECT_EQ(text("missionLabel_0"), "in 45 Second, get");
    EXPECT_FALSE(isShown(booster(BoosterItemIds::Moves)));
    EXPECT_FALSE(isShown(booster(BoosterItemIds::Breaker)));
    const auto placeOf = [this](int item) { return find(booster(item))->worldBox().center(); };
    // BlastRow must sit 90 lower in y than Seconds, with no gap left for the hidden boosters. The
    // tolerance of 0.1 absorbs rounding.
    EXPECT_NEAR(placeOf(BoosterItemIds::BlastRow).distanceTo(placeOf(BoosterItemIds::Seconds) - Vec2{0, 90}), 0, 0.1);
}

TEST_F(MissionDialog, SpendsTheChosenBoostersOnceWhenTheLevelStarts) {
    // Owning two makes a double charge visible: one start must leave 1, while paying twice would
    // leave 0.
    own(BoosterItemIds::Moves, 2);
    own(BoosterItemIds::BlastRow, 1);
    own(BoosterItemIds::BlastColumn, 1);
    saved().saveItemAmount(BoosterItemIds::MagicAll, 1);
    openMissionFromMap(patch());

    tap(booster(BoosterItemIds::Moves));
    tap(booster(BoosterItemIds::BlastRow));
    tap(booster(BoosterItemIds::BlastRow));
    tap(booster(BoosterItemIds::MagicAll));
    EXPECT_TRUE(isChosen(BoosterItemIds::Moves));
    EXPECT_FALSE(isChosen(BoosterItemIds::BlastRow)) << "a second tap takes it back";
    EXPECT_FALSE(isChosen(BoosterItemIds::MagicAll)) << "it is locked";
    EXPECT_EQ(saved().loadItemAmount(BoosterItemIds::Moves), 2);
    EXPECT_THAT(takeDesignEvents(), Contains("SelectBooster:Level3:+5 Moves"));

    // The first tap starts the level. The second play, the back button, the extra booster and the
    // back key after them must all come to nothing.
    tapInAHurry({"playBtn", "playBtn", "backBtn", booster(BoosterItemIds::BlastColumn)});
    back();
    wait(1);
    waitForTurn();
    // The patched level has one move, and the booster adds five: 1 + 5 = 6.
    EXPECT_EQ(turn().getMove(), 6);
    EXPECT_EQ(saved().loadItemAmount(BoosterItemIds::Moves), 1);
    // A count of 1 also proves that the late tap on BlastColumn was not charged.
    EXPECT_EQ(saved().loadTotalUseBoostersDaily(), 1);
}

TEST_F(MissionDialog, TheTutorialLeadsToItsBoosterAndThenToPlayAndCostsNothing) {
    own(BoosterItemIds::BlastRow, 1);
    install(teaching(ITEM_NAME_MOVES));
    enterLevel(kLevel);
    back();
    awaitDialog("LayerPause");
    tap("replayBtn");
    waitFor("MissionInfo");
    // Stops between the dialog's arrival and the tutorial's, when the booster must not yet react.
    wait(0.45F);
    tap(booster(BoosterItemIds::Moves));
    EXPECT_FALSE(isChosen(BoosterItemIds::Moves)) << "the tutorial has not asked for it yet";
    awaitDialog("TutorialBoosters");

    // The player owns no Moves here, so the 1 on the button is lent by the tutorial.
    EXPECT_EQ(text(booster(BoosterItemIds::Moves) + "/itemAmount"), "1");
    // While the tutorial waits for its booster, play, back and another owned booster are all
    // refused, and the dialog stays.
    tapInAHurry({"playBtn", "backBtn", booster(BoosterItemIds::BlastRow)});
    wait(1);
    ASSERT_TRUE(isShown("MissionInfo"));
    EXPECT_FALSE(isChosen(BoosterItemIds::BlastRow));

    tap(booster(BoosterItemIds::Moves));
    // Outside the tutorial a second tap would take the booster back. Here the choice must hold,
    // which the 6 moves below confirm.
    tap(booster(BoosterItemIds::Moves));
    playFromMission();
    EXPECT_EQ(turn().getMove(), 6);
    EXPECT_EQ(saved().loadItemAmount(BoosterItemIds::Moves), 0);
    EXPECT_TRUE(saved().loadUnclockItem(BoosterItemIds::Moves));

    openMissionFromMap(teaching(ITEM_NAME_MOVES));
    wait(1);
    EXPECT_FALSE(isShown("TutorialBoosters"));
}

TEST_F(MissionDialog, ATutorialOfABoosterWithoutAButtonIsNoTutorial) {
    own(BoosterItemIds::BlastRow, 1);
    // This level counts moves, so it has no Seconds button to point at. Waiting for one would
    // block the dialog, so the other boosters must stay usable.
    openMissionFromMap(teaching(ITEM_NAME_SECONDS));
    wait(1);
    tap(booster(BoosterItemIds::BlastRow));
    EXPECT_TRUE(isChosen(BoosterItemIds::BlastRow));
}

TEST_F(MissionDialog, BackLeavesTheMapAsItWasAndHidesTheNativeAd) {
    TxAdsManager::getInstance().loadNativeAd({}, "default");
    wait(0.5F);
    openMissionFromMap(patch());
    EXPECT_TRUE(isShown("item/ad"));
    // Taking the messages also empties the list, so the check after closing sees just the message
    // that hides the ad.
    EXPECT_THAT(takeMessages("setNativeAdVisible"), ElementsAre(Value(ValueMap{{"visible", true}})));

    // Drops the sounds made so far, so that the music found below must have started after the
    // dialog was left.
    takeSounds();
    tapInAHurry({"backBtn", "playBtn"});
    wait(1);
    EXPECT_THAT(takeSounds(), Contains(testing::EndsWith(".ogg"))) << "the map's music comes back";
    EXPECT_THAT(takeMessages("setNativeAdVisible"), ElementsAre(Value(ValueMap{{"visible", false}})));
    EXPECT_FALSE(isShown("MissionInfo"));
    EXPECT_TRUE(isShown("level3"));
}

TEST_F(MissionDialog, TheLikeButtonOpensOnlyAWebAddress) {
    setSwitches(R"({"facebookLike": "market://details?id=some.other.app"})");
    openMissionFromMap(patch());
    EXPECT_FALSE(isShown("itemLike"));

    setSwitches(R"({"facebookLike": "https://social.example/quorvel"})");
    openMissionFromMap(patch());
    EXPECT_FALSE(isShown("board/item"));
    tap("itemLike/button");
    EXPECT_THAT(standIns().host.takeOpenedUrls(), ElementsAre("https://social.example/quorvel"));
}

TEST_F(MissionDialog, ALevelThatCannotBeLoadedLeavesTheMapInUse) {
    // The cut-off tag is not valid XML, so reading the level fails after the tap on the map.
    folder.write("Levels/level3.tmx", "<map");
    LayerSelectLevel::replaceSceneNew();
    awaitMap();
    tapAndWait("level3");
    wait(1);
    EXPECT_FALSE(isShown("MissionInfo"));
    // Taking the faults clears the expected ones, since a fault left in the log would fail the
    // test.
    EXPECT_FALSE(faults.takeFaults().empty());
    tap("level1");
    waitFor("MissionInfo");
}

}  // namespace
}  // namespace quorvel
