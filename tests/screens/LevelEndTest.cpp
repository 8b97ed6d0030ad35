/*
 * Plays levels through to their end and checks what the win, loss and continue dialogs show,
 * store, pay and report. The fixtures supply boards whose outcome is known beforehand; the tests
 * then press buttons and compare the saved values with the turn's own score, moves and fruit.
 * Stored values and the services' answers are prepared before the tap that depends on them.
 * Several tests press buttons in quick succession or let an answer come twice, to show that one
 * ending has one effect. A new player's first level is also played under three states of the
 * network.
 */
#include <climits>

#include "engine/io/Files.h"
#include "engine/io/Store.h"
#include "engine/render/Image.h"
#include "tests/support/AroundALevel.h"

using namespace engine;
using standins::Manner;
using standins::Service;
using testing::Contains;
using testing::HasSubstr;

namespace quorvel {
namespace {

// Offline is set through the game's options before it opens, while Silent leaves the game online
// with three services that never answer. The second can hold up code that waits for a reply, where
// the first fails outright.
enum class Network { Online, Offline, Silent };

class NewPlayer : public MapTest, public testing::WithParamInterface<Network> {
protected:
    // The test calls this again after closing the game, so it has to work for a restart as well:
    // the option is set before open(), and the silent answers are set anew after it.
    void SetUp() override {
        options.offline = GetParam() == Network::Offline;
        open();
        if (GetParam() != Network::Silent) return;
        for (const Service service : {Service::Configuration, Service::LevelResults, Service::UserRecords}) {
            standIns().answers.set(service, Manner::never());
        }
    }
};

INSTANTIATE_TEST_SUITE_P(WhateverTheNetwork, NewPlayer,
                         testing::Values(Network::Online, Network::Offline, Network::Silent));

// A first launch leads straight into level one, with no tap on the title or the map. The unlocked
// level has to survive both the way back to the map and a restart a day later.
TEST_P(NewPlayer, WinsLevelOneAndFindsLevelTwoOpenOnTheMapThatDayAndTheNext) {
    launch();
    waitFor("LayerGamePlay");
    waitForTurn();
    autoplay();
    ASSERT_TRUE(isShown("LayerEndGame"));
    EXPECT_EQ(text("LayerEndGame/scoreLabel"), std::to_string(saved().loadBestScore(1)));

    tap("nextBtn");
    waitFor(LayerSelectLevel::kName);
    awaitMap();
    EXPECT_TRUE(isUnlocked(2));
    EXPECT_FALSE(isUnlocked(3));

    constexpr std::time_t kDay = 86400;
    // Closes the game and lets 86400 seconds, one day, pass. SetUp then opens it again under the
    // same network state.
    quit(kDay);
    SetUp();
    launchToMap();
    EXPECT_TRUE(isUnlocked(2) && avatarStandsOn(2));
}

class WinDialog : public AroundALevel {
protected:
    void win(int stars) { playUntil("LayerEndGame", wonWith(stars)); }
    // Each answer counts as 0 or 1, so the sum is the number of stars that have landed so far.
    int starsOnShow() const { return isShown("end_StarOn_1") + isShown("end_StarOn_2") + isShown("end_StarOn_3"); }
    /// Returns the coins that it brought.
    int winAndShare() {
        // The coins are read after the win, so that those paid for its stars do not count as
        // brought by the share.
        win(1);
        const int before = saved().loadCoin();
        tapAndWait("fbShare/button");
        return saved().loadCoin() - before;
    }
};

// Two new stars bring 20 coins on top of the 5 saved before, hence 25.
TEST_F(WinDialog, RecordsTheResultAndLandsTheStarsOneByOne) {
    saved().saveCoin(5);
    win(2);

    EXPECT_EQ(saved().loadLevelComplete(), kLevel);
    EXPECT_EQ(saved().loadNumberStar(kLevel), 2);
    EXPECT_EQ(saved().loadBestScore(kLevel), turn().getScore());
    EXPECT_EQ(saved().loadCoin(), 25);
    EXPECT_EQ(text("bestLabel"), "0");
    EXPECT_EQ(text("bestLabel_0_0"), "20");
    EXPECT_THAT(takeDesignEvents(), Contains("GameLayer:Level3:WinGame"));
    EXPECT_EQ(takeMessages("submitScore").at(0)["score"].asInt(), turn().getScore());

    // Were the two counts equal, the next check could pass with the wrong fruit's count stored.
    ASSERT_NE(turn().collected(2), turn().collected(3));
    EXPECT_EQ(saved().loadCollectJewelRedDaily(), turn().collected(2));
    EXPECT_EQ(saved().loadTotalScoreDaily(), turn().getScore());
    EXPECT_GT(saved().loadTotalTimePlayDaily(), 0);
    EXPECT_EQ(saved().loadTotalNewBestScoreDaily(), 0) << "a first result beats nothing";
    EXPECT_EQ(saved().loadTotalPlayWith3StarDaily(), 0);

    // The stars come with time: none when the dialog opens, one after 0.7 seconds, both by 3.7.
    // The win number and the advertisement are checked after that wait, so a second one would be
    // noticed.
    EXPECT_EQ(starsOnShow(), 0);
    wait(0.7F);
    EXPECT_EQ(starsOnShow(), 1);
    wait(3);
    EXPECT_EQ(starsOnShow(), 2);
    EXPECT_EQ(saved().getWinNumber(), 1);
    EXPECT_EQ(takeMessages("showAdmobInters").size(), 1U);
}

// Taken as it stands, a stored -1000 would make two stars count as 1002 new ones, and the day's
// playing time would overflow with the first second added. The payout has to stay at 20 and the
// time at INT_MAX.
TEST_F(WinDialog, StoredValuesOutOfRangeNeitherPayNorWrapAround) {
    stored::kStars[kLevel].save(-1000);
    saved().saveTotalTimePlayDaily(INT_MAX);
    saved().saveCoin(0);
    win(2);
    EXPECT_EQ(saved().loadCoin(), 20);
    EXPECT_EQ(saved().loadTotalTimePlayDaily(), INT_MAX);
}

// One star is on record, so three stars pay for two: 20 coins. The second win, with one star and a
// score below the stored best, pays nothing and leaves the three stars in place.
TEST_F(WinDialog, PaysForNewStarsOnlyAndNeverLowersAResult) {
    saved().saveCoin(0);
    saved().saveNumberStar(kLevel, 1);
    saved().saveBestScore(kLevel, 1);
    win(3);
    EXPECT_EQ(saved().loadCoin(), 20);
    EXPECT_EQ(saved().loadTotalNewBestScoreDaily(), 1);
    EXPECT_EQ(saved().loadTotalPlayWith3StarDaily(), 1);

    saved().saveBestScore(kLevel, kOutOfReach);
    win(1);
    EXPECT_EQ(text("bestLabel_0_0"), "0");
    EXPECT_EQ(saved().loadCoin(), 20);
    EXPECT_EQ(saved().loadNumberStar(kLevel), 3);
    EXPECT_EQ(saved().loadTotalNewBestScoreDaily(), 1);
}

// The first tap, replay, decides; the other taps and the back key that follow have to be ignored.
// The second win shows that the back key does work as a way out when nothing was chosen before it.
TEST_F(WinDialog, TakesOneWayOutOnly) {
    win(1);
    tapInAHurry({"replayBtn", "nextBtn", "LayerEndGame/menuBtn", "replayBtn"});
    back();
    wait(2);
    ASSERT_TRUE(isShown("MissionInfo"));
    playFromMission();
    EXPECT_EQ(turn().getScore(), 0);

    matchStrawberries();
    awaitDialog("LayerEndGame");
    back();
    awaitMap();
}

// The winnable board is written over level 50 before that level is entered. Level 50 is the last
// on its page, so level 51 can be reached only through the arrow.
TEST_F(WinDialog, LevelFiftyLeadsToPageTwo) {
    folder.write("Levels/level50.tmx", wonWith(1).tmx());
    enterLevel(50);
    matchStrawberries();
    awaitDialog("LayerEndGame");
    tap("LayerEndGame/menuBtn");
    awaitMap();
    tap("btnArrowUp");
    awaitMap();
    tap("level51");
    awaitDialog("MissionInfo");
    EXPECT_EQ(text("levelLabel"), "LEVEL 51");
}

// Four wins, four shares: without a login, with a failing service, with a success answered twice,
// and once more on the same day. Only the third pays, and pays 100 rather than 200. Drawing is
// switched on because the shared picture's size is measured too.
TEST_F(WinDialog, PaysTheShareBonusForASuccessfulShareAndOnceADay) {
    game().device().enableDrawing();
    setSwitches(R"({"shareBonus": true})");
    EXPECT_EQ(winAndShare(), 0);
    EXPECT_TRUE(showsText("Please log in facebook to use this feature"));
    EXPECT_TRUE(isEnabled("fbShare/button"));

    logIn();
    standIns().answers.set(Service::Share, Manner::failing());
    EXPECT_EQ(winAndShare(), 0);
    EXPECT_TRUE(isShown("fbShare/headline"));

    standIns().answers.set(Service::Share, Manner::twice());
    EXPECT_EQ(winAndShare(), 100);
    EXPECT_TRUE(showsText("You recieved 100 free coin"));
    const Files& files = Files::getInstance();
    EXPECT_EQ(Image::measure(files.read(files.writablePath() + "fb_quorvel_image.png").value_or("")),
              (Size{1200, 630}));

    EXPECT_EQ(winAndShare(), 0);
    EXPECT_TRUE(isShown("fbShare/headline_1"));
}

TEST_F(WinDialog, PaysTheShareBonusOnceWhateverIsOnShowWhenTheAnswerComes) {
    game().device().enableDrawing();
    setSwitches(R"({"shareBonus": true})");
    logIn();
    const struct {
        const char* way;
        std::function<void()> leave;
        const char* then;
    } ways[] = {
        {"next", [this] { tap("nextBtn"); }, "btnCoinAdd"},
        {"replay", [this] { tap("replayBtn"); }, "MissionInfo"},
        {"the back key", [this] { back(); }, "btnCoinAdd"},
    };
    // The stored mark is cleared in each round, or the once-a-day rule would refuse the second
    // share. The answer takes 3 seconds, longer than the change of scene, so the coins are
    // unchanged on arrival and grow by 100 during the wait of 4, though two answers come.
    for (const auto& way : ways) {
        SCOPED_TRACE(way.way);
        saved().saveShareBonusToday(false);
        win(1);
        const int before = saved().loadCoin();
        standIns().answers.set(Service::Share, Manner{.delay = 3, .times = 2});
        tap("fbShare/button");
        way.leave();
        waitFor(way.then);
        EXPECT_EQ(saved().loadCoin(), before);
        wait(4);
        EXPECT_EQ(saved().loadCoin(), before + 100);
        EXPECT_TRUE(saved().isShareBonusToday());
        // A replay ends on the mission dialog, which is closed so that the next round can start
        // from the map.
        if (isShown("MissionInfo")) back();
    }
}

class LossDialog : public AroundALevel {
protected:
    /// The strawberries' match sets the bomb off.
    static BoardText bombed() {
        // Exchanging the first row's third and fourth cells turns 2 2 4 2 into 2 2 2 4, a match of
        // three. With the target out of reach, the bomb alone decides the level.
        return testing_support::board("2 2 4 2 5 6",  //
                                      "3 4 5 6 1 3",  //
                                      "5 6 1 3 4 5",  //
                                      "4 5 4 4 6 1",  //
                                      "# # # # # #",  //
                                      "! # # # # #")
            .with("levelBomb", 1)
            .with("target", kOutOfReach);
    }
};

// The stored best of 7 must stay whatever the lost turn scored, while its fruit still goes into
// the day's count and the win number rises to 1.
TEST_F(LossDialog, ABombCostsALifeAndCountsForTheDayButStoresNoResult) {
    DailyEvents::getInstance().setBonusLifeMax(20);
    saved().saveBestScore(kLevel, 7);
    playUntil("LayerGameOVer", bombed());

    EXPECT_EQ(text("Text_4"), std::to_string(turn().getScore()));
    EXPECT_EQ(text("Text_5"), "7");
    EXPECT_EQ(Store::getInstance().getInt("kidsHssdLadlk"), DailyEvents::kFullLives - 1);
    EXPECT_EQ(saved().loadBestScore(kLevel), 7);
    EXPECT_EQ(saved().loadLevelComplete(), kLevel - 1);
    EXPECT_EQ(saved().loadCollectJewelRedDaily(), turn().collected(2));
    EXPECT_EQ(saved().getWinNumber(), 1);
    EXPECT_THAT(takeDesignEvents(), Contains("GameLayer:Level3:GameOver"));
    EXPECT_THAT(takeSounds(), Contains(HasSubstr("failed")));

    tapInAHurry({"Button_2", "Button_1"});
    back();
    wait(2);
    ASSERT_TRUE(isShown("MissionInfo"));
    tap("backBtn");
    awaitMap();
}

// One swap both spends the last move and sets the bomb off, so two endings are due at once and the
// bomb's has to win. The 200 coins would pay for a continue, so a lack of coins cannot be why none
// is offered.
TEST_F(LossDialog, ABombThatGoesOffWithTheLastMoveOffersNoContinue) {
    saved().saveCoin(200);
    playUntil("LayerGameOVer", bombed().with("move", 1));
    EXPECT_FALSE(isShown("LayerOutOfMove"));
    EXPECT_EQ(saved().loadCoin(), 200);
    EXPECT_EQ(saved().getWinNumber(), 1);
}

class Continue : public AroundALevel {
protected:
    void runOutOfMoves() { playUntil("LayerOutOfMove", patch()); }
    // The option is not part of every offer, so levels are played until it turns up, 60 at most.
    // Nothing is asserted here; if it never comes, the caller's tap or check has to show it.
    void runOutUntilOffered(std::string_view option) {
        setSwitches(R"({"isRewardReview": true})");
        for (int tries = 0; tries < 60 && !isShown(option); ++tries) runOutOfMoves();
    }
    void expectToPlayOnWith(int moves) {
        wait(3);
        EXPECT_FALSE(isShown("LayerOutOfMove"));
        EXPECT_TRUE(turn().takesInput());
        EXPECT_EQ(turn().getMove(), moves);
    }
};

// Five moves cost 90 coins, 200 - 110. A second tap taken as a purchase would leave 20 coins, and
// the video or the refusal behind it would change the moves or end the level.
TEST_F(Continue, CoinsBuyFiveMovesOnce) {
    saved().saveCoin(200);
    runOutOfMoves();
    EXPECT_EQ(text("LayerOutOfMove/lbCoin"), "200");
    EXPECT_THAT(takeDesignEvents(), Contains("GameLayer:Level3:OutofMove"));

    tapInAHurry({"btnYes", "btnYes", "btnWatch", "btnNo"});
    back();
    expectToPlayOnWith(5);
    EXPECT_EQ(saved().loadCoin(), 110);
    EXPECT_FALSE(turn().continuedOnce);
}

// 89 coins are one short of the price, and the back key does not close the shop that opens
// instead. With 11 more the offer beneath must show 100 at once, without being opened again.
TEST_F(Continue, APlayerWhoIsShortIsTakenToTheCoinShopAndBack) {
    saved().saveCoin(89);
    runOutOfMoves();
    tapAndWait("btnYes");
    back();
    ASSERT_TRUE(isShown("LayerStoreCoin"));
    EXPECT_EQ(saved().loadCoin(), 89);

    saved().addCoins(11);
    tapAndWait("LayerStoreCoin/backBtn");
    EXPECT_EQ(text("LayerOutOfMove/lbCoin"), "100");
    tap("btnYes");
    expectToPlayOnWith(5);
}

TEST_F(Continue, AFinishedVideoGivesTwoMovesOnceALevel) {
    runOutOfMoves();
    standIns().host.setVideoReady(false);
    tap("btnWatch");
    EXPECT_TRUE(showsText("No video at this time, try again later"));

    standIns().host.setVideoReady(true);
    tapAndWait("btnWatch");
    tapAndWait("btnCancel");
    EXPECT_TRUE(showsText("You haven't recieved bonus because closed video soon!"));
    EXPECT_EQ(turn().getMove(), 0);

    standIns().answers.set(Service::Video, Manner::twice());
    // Empties the list of messages from the attempt that was cancelled, so that the count below
    // covers the two quick taps alone. The doubled answer must give two moves and not four.
    takeMessages("showAdmobReward");
    tapInAHurry({"btnWatch", "btnWatch"});
    wait(1);
    EXPECT_EQ(takeMessages("showAdmobReward").size(), 1U);
    tap("btnFinish");
    expectToPlayOnWith(2);

    autoplay();
    ASSERT_TRUE(isShown("LayerOutOfMove"));
    EXPECT_FALSE(isShown("btnWatch"));
    // With the video used up its button is gone, and the remaining one moves to the middle.
    EXPECT_EQ(find("btnYes")->position().x, 0);
}

// The back key is pressed twice with different effects: the first closes the video without a
// reward and leaves the offer open, the second gives the level up for the title.
TEST_F(Continue, TheBackKeyClosesAVideoAndNotTheLevelBeneathIt) {
    runOutOfMoves();
    tap("btnWatch");
    wait(10);
    back();
    wait(1);
    EXPECT_TRUE(showsText("closed video soon"));
    ASSERT_TRUE(isShown("LayerOutOfMove"));

    back();
    wait(2);
    EXPECT_TRUE(isShown("fbBtn"));
}

// The offer is declined 3 seconds after the video's end, while its answer is still on the way. The
// wait of 8 runs past that answer, which must not add moves to a level already lost.
TEST_F(Continue, AVideoThatAnswersTooLateNeitherLocksTheOfferNorRevivesTheLevel) {
    standIns().answers.set(Service::Video, Manner::late(6));
    runOutOfMoves();
    tapAndWait("btnWatch");
    tap("btnFinish");
    wait(3);
    tap("btnNo");
    wait(8);
    EXPECT_TRUE(isShown("LayerGameOVer"));
    EXPECT_EQ(turn().getMove(), 0);
}

// Three presses are on record, so this one is the fourth and last. As the option comes up only now
// and then, a single offer without it would prove little, hence the fifteen.
TEST_F(Continue, RatingGivesTwoMovesOnceAndIsNotAskedForAFifthTime) {
    saved().saveCoin(200);
    saved().savePressedRateButton(3);
    runOutUntilOffered("btnRate");
    tapInAHurry({"btnRate", "btnRate", "btnYes", "btnNo"});
    back();
    expectToPlayOnWith(2);
    EXPECT_EQ(saved().loadCoin(), 200);
    EXPECT_EQ(standIns().host.takeOpenedUrls().size(), 1U);

    for (int offer = 0; offer < 15; ++offer) {
        runOutOfMoves();
        ASSERT_FALSE(isShown("btnRate"));
    }
}

TEST_F(Continue, InvitingNeedsALoginAndGivesNoMoves) {
    runOutUntilOffered("btnInvite");
    tap("btnInvite");
    EXPECT_TRUE(showsText("Please log in facebook to use this feature"));

    logIn();
    tapAndWait("btnInvite");
    EXPECT_TRUE(showsText("accepted your invitation"));
    EXPECT_EQ(turn().getMove(), 0);
}

// The 90 coins are exactly the price, so none are left. A margin of one second is allowed on the
// time because the clock runs on during the taps. A video adds 7 seconds here where coins add 30.
TEST_F(Continue, TimeIsBoughtOrEarnedAndGivingUpLosesTheLevelOnce) {
    saved().saveCoin(90);
    enter(timed(3));
    awaitDialog("LayerOutOfTime");
    tap("btnYes");
    EXPECT_NEAR(turn().getTime(), 30, 1);
    EXPECT_EQ(saved().loadCoin(), 0);

    wait(20);
    awaitDialog("LayerOutOfTime");
    tapAndWait("btnWatch");
    tapAndWait("btnFinish");
    EXPECT_NEAR(turn().getTime(), 7, 1);

    awaitDialog("LayerOutOfTime");
    tapInAHurry({"btnNo", "btnNo"});
    wait(2);
    EXPECT_FALSE(isShown("LayerOutOfTime"));
    EXPECT_EQ(saved().getWinNumber(), 1);
    ASSERT_TRUE(isShown("LayerGameOVer"));
    back();
    awaitTitle();
}

}  // namespace
}  // namespace quorvel
