/*
 * Plays challenges against the places on a level's board and follows the coins from the bet to the
 * payout. The helpers build on each other: openBoard() ends in the mission dialog,
 * startChallenge() goes on to the first turn, and playToResult() makes the one swap and waits for
 * the result. That swap scores kScore, so the rival's score set beforehand decides who wins. A
 * plain challenge starts from 500 coins with a bet of 20, which makes 480 after a loss and 600
 * after a win.
 */
#include "Classes/play/Hud.h"
#include "Classes/screens/LevelEnd.h"
#include "Classes/social/LayerChallenge.h"
#include "engine/io/Files.h"
#include "engine/scene/Stage.h"
#include "tests/support/EditedLayout.h"
#include "tests/support/SocialTest.h"

using namespace engine;
using namespace quorvel;
using namespace testing;

namespace {

constexpr int kLevel = 2;
constexpr int kCoins = 500;

struct ChallengeTest : SocialTest {
    void openBoard(int rivalScore = 50, int balance = kCoins, int target = 10) {
        // The level and the won save have to be there before the launch that reads them.
        writeLevel(kLevel, rivalScore, target);
        openHavingWon(kLevel);
        // The level has all its stars already, so that winning it pays nothing but the bet.
        saved().saveNumberStar(kLevel, 3);
        saved().saveFirstPlayGame(true);
        launchToMap();
        // Set once the map is up, so that nothing the launch does to the balance can upset the
        // sums, and before the mission dialog opens.
        saved().saveCoin(balance);
        openMission(kLevel);
    }

    // Places count from 1 at the top to 5.
    void challenge(int place) { tapAndWait(format("place%d/btn_challenge", place)); }

    /// Twenty coins, against the second place.
    void startChallenge(int rivalScore, int target = 10) {
        openBoard(rivalScore, kCoins, target);
        challenge(2);
        tapAndWait("btn_ok");
        waitForTurn();
    }

    void playToResult(int rivalScore) {
        startChallenge(rivalScore);
        playTheSwap();
        waitFor("LayerChallengeResult");
        wait(0.6F);
    }

    /// Of minus, plus and the confirmation.
    std::string enabledButtons() {
        // In a fixed order, so "-+ok" means all three and an empty string none.
        return std::string(isEnabled("btn_sub") ? "-" : "") + (isEnabled("btn_add") ? "+" : "") +
               (isEnabled("btn_ok") ? "ok" : "");
    }
    // A hidden alert reads as empty whatever its label still holds.
    std::string alert() { return isShown("lbAlert") ? text("lbAlert") : ""; }
};

TEST_F(ChallengeTest, TheStepFallsWithThePlace) {
    openBoard();
    // The step is 30 less five for each place: 25 for the first and 5 for the fifth.
    for (const auto& [place, step] : {std::pair{1, "25"}, {2, "20"}, {3, "15"}, {4, "10"}, {5, "5"}}) {
        challenge(place);
        EXPECT_EQ(text("lb_no"), std::to_string(place));
        EXPECT_EQ(text("lb_coin"), step);
        tapAndWait("LayerChallenge/backBtn");
    }
    // Looking at five bets and going back takes no coins and does not count as having played a
    // challenge.
    EXPECT_EQ(coins(), kCoins);
    EXPECT_FALSE(saved().isPlayedChallenge());
}

TEST_F(ChallengeTest, TheBetGoesFromOneStepToTen) {
    openBoard();
    challenge(3);
    EXPECT_EQ(enabledButtons(), "+ok");
    // A win shows five times the bet, here 5 * 15.
    EXPECT_EQ(text("lb_coinwin"), "+ 75");
    EXPECT_EQ(text("lb_coinlose"), "- 15");

    // Nine steps on top of the first make 10 * 15 = 150, where plus goes out.
    for (int i = 0; i < 9; ++i) tap("btn_add");
    wait(1);
    EXPECT_EQ(text("lb_coin"), "150");
    EXPECT_EQ(enabledButtons(), "-ok");
    EXPECT_EQ(alert(), "This is your max bet");

    for (int i = 0; i < 9; ++i) tap("btn_sub");
    // Called on the dialog itself, past the buttons, and the bet must still stay at one step.
    find<LayerChallenge>(LayerChallenge::kName)->calculateBet(7);
    EXPECT_EQ(text("lb_coin"), "15");
    EXPECT_EQ(enabledButtons(), "+ok");
    EXPECT_EQ(alert(), "");

    tapAndWait("btn_rule");
    tapAndWait("ChallengeRules/btnYes");
    EXPECT_FALSE(isShown("ChallengeRules"));
}

TEST_F(ChallengeTest, ABetBeyondTheBalanceWaitsForCoins) {
    openBoard(50, 40);
    challenge(1);
    // Raises the bet from 25 to 50, more than the 40 coins held, so only minus is left.
    tap("btn_add");
    EXPECT_EQ(enabledButtons(), "-");
    EXPECT_EQ(alert(), "You don't have enough coin!");

    tapAndWait("LayerChallenge/btnCoinAdd");
    tapAndWait("pack1/buyBtn");
    tapAndWait("btnFinish");
    tapAndWait("LayerStoreCoin/backBtn");
    // The pack adds 200 to the 40. The bet of 50 is covered again, and so is the next step to 75,
    // so all three buttons return.
    EXPECT_EQ(text("coinBg/lbCoin"), "240");
    EXPECT_EQ(enabledButtons(), "-+ok");
    EXPECT_EQ(alert(), "");
}

TEST_F(ChallengeTest, NoBetIsTakenFromCoinsThatHaveGoneMeanwhile) {
    openBoard();
    challenge(1);
    wait(0.1F);
    // Taken away behind the open dialog, whose bet of 25 was covered when it opened. The
    // confirmation has to look at the balance again.
    saved().saveCoin(10);
    tapAndWait("btn_ok");
    EXPECT_EQ(coins(), 10);
    EXPECT_TRUE(isShown("MissionInfo"));
}

TEST_F(ChallengeTest, NoBetIsTakenWhenTheMissionDialogRefusesToPlay) {
    openBoard();
    challenge(1);
    // An empty node under the coin shop's tag is enough to make the mission dialog refuse.
    scene().addChild(make<Node>(), 0, SceneOverlayTag::CoinShop);
    tapAndWait("btn_ok");
    EXPECT_EQ(coins(), kCoins);
    EXPECT_FALSE(isShown(LayerChallenge::kName));
    EXPECT_TRUE(isShown("MissionInfo"));
}

TEST_F(ChallengeTest, NobodyIsChallengedOnceThePlayButtonIsPressed) {
    openBoard();
    // No wait follows, so the challenge is tapped while the level is still on its way in.
    tap("playBtn");
    challenge(1);
    waitForTurn();
    EXPECT_FALSE(challengeHud());
    EXPECT_EQ(coins(), kCoins);
}

TEST_F(ChallengeTest, ConfirmingTakesTheBetOnceAndStartsTheLevel) {
    openBoard();
    // Read now, because the board with the names is gone once the level starts.
    const std::string rival = text("place2/name");
    challenge(2);
    tap("btn_add");
    // Two presses with no wait between them. The bet is 20 + 20, so 460 coins must be left, and
    // taking it twice would leave 420.
    tap("btn_ok");
    tapAndWait("btn_ok");

    EXPECT_EQ(coins(), kCoins - 40);
    EXPECT_TRUE(saved().isPlayedChallenge());
    const Hud* hud = challengeHud();
    ASSERT_TRUE(hud);
    EXPECT_EQ(hud->myChallengeNumber, 40);
    EXPECT_EQ(hud->challengeNumber, 2);
    EXPECT_EQ(hud->challengeScore, 50);
    EXPECT_EQ(hud->challengeName, rival);
}

TEST_F(ChallengeTest, AWinPaysFiveTimesTheBetOnTopOfIt) {
    playToResult(kScore - 10);
    EXPECT_EQ(text("lb_ribbon"), "You Win");
    EXPECT_EQ(text("Panel_1/lb_name"), "Me");
    EXPECT_EQ(text("Panel_1/lb_coin"), "+100");
    EXPECT_EQ(text("Panel_2/lb_coin"), "No. 2");
    EXPECT_FALSE(isShown("LayerEndGame"));
    // The bet is back already, 480 + 20, and the winnings of 100 are counted up on screen
    // afterwards.
    EXPECT_EQ(text("coinBg/lbCoin"), "500");
    wait(2);
    EXPECT_EQ(text("coinBg/lbCoin"), "600");

    // The first press decides. The second must neither start a replay nor pay again.
    tap("backBtn");
    tap("btn_replay");
    awaitMap();
    EXPECT_EQ(coins(), kCoins + 100);
    EXPECT_TRUE(scene().child(LayerSelectLevel::kName)) << "the login prompt rebuilds only a map of that name";
}

struct LostChallengeTest : ChallengeTest, WithParamInterface<int> {};
// Added to kScore for the rival, so 0 is a tie, which loses like a beaten score.
INSTANTIATE_TEST_SUITE_P(TiedOrBeaten, LostChallengeTest, Values(0, 10));

TEST_P(LostChallengeTest, CostsTheBet) {
    playToResult(kScore + GetParam());
    EXPECT_EQ(text("lb_ribbon"), "You Lose");
    // The first panel belongs to the winner, so here it shows the rival's place and the second one
    // the player.
    EXPECT_EQ(text("Panel_1/lb_coin"), "No. 2");
    EXPECT_EQ(text("Panel_2/lb_score"), std::to_string(kScore));
    EXPECT_EQ(text("Panel_2/lb_coin"), "- 20");
    wait(2);
    EXPECT_EQ(text("coinBg/lbCoin"), "480");
    EXPECT_EQ(coins(), kCoins - 20);
}

/// Of the result screen's layout: cut short, or with no way out.
struct UnopenedResultTest : ChallengeTest, WithParamInterface<bool> {
    static constexpr char kLayout[] = "cos/mainUI/layer_endgame_challenge.csb";

    void damageTheLayout() {
        if (GetParam()) {
            // The first 200 bytes only, so the layout cannot be read to its end.
            folder.write(kLayout, Files::getInstance().read(kLayout).value_or("").substr(0, 200));
        } else {
            // Leaves a layout that still reads well but whose two exits go by other names.
            testing_support::writeEditedLayout(
                folder, kLayout,
                {{R"("name": "backBtn")", R"("name": "map")"}, {R"("name": "btn_replay")", R"("name": "again")"}});
        }
    }
};
INSTANTIATE_TEST_SUITE_P(Damaged, UnopenedResultTest, Bool(),
                         [](const TestParamInfo<bool>& info) { return info.param ? "CutShort" : "WithNoWayOut"; });

TEST_P(UnopenedResultTest, LeavesTheWinDialogToLeadOnWithThePayoutMade) {
    startChallenge(kScore - 10);
    // Between the start and the swap that ends the level, so that the result screen is the first
    // to meet the damage.
    damageTheLayout();
    playTheSwap();
    waitFor("LayerEndGame/nextBtn");
    wait(3);
    // There must be a fault, and each one must name this layout, so trouble elsewhere is not
    // hidden.
    EXPECT_THAT(faults.takeFaults(), AllOf(Not(IsEmpty()), Each(HasSubstr(kLayout))));
    EXPECT_FALSE(isShown("LayerChallengeResult"));
    EXPECT_TRUE(isShown("LayerEndGame/board/end_StarOn_3")) << "with its stars";
    EXPECT_EQ(text("LayerEndGame/board/bestLabel_0_0"), "0");
    EXPECT_EQ(coins(), kCoins + 100);

    tap("LayerEndGame/nextBtn");
    awaitMap();
    // Checked again after leaving, since the payout was made without the result screen and must
    // not be made twice.
    EXPECT_EQ(coins(), kCoins + 100);
}

TEST_F(ChallengeTest, AResultWhoseMapCannotBeBuiltLeadsToTheTitle) {
    playToResult(kScore - 10);
    // Done with the result already open, so the broken map is met on the way back and not at the
    // launch.
    saved().saveMapNumber(2);
    folder.write("cos/mainUI/layer_selectlevel_map_2.csb", "");
    tap("backBtn");
    waitFor("fbBtn");
    EXPECT_THAT(faults.takeFaults(), ElementsAre(HasSubstr("layer_selectlevel_map_2.csb")));
    EXPECT_EQ(coins(), kCoins + 100);
}

TEST_F(ChallengeTest, ReplayIsAnOrdinaryGameFromWhichAnotherChallengeCanStart) {
    playToResult(kScore - 10);
    // The reverse order of the win test: replay comes first, so the back button must not lead to
    // the map.
    tap("btn_replay");
    tap("backBtn");
    waitFor("MissionInfo");
    wait(2);
    EXPECT_FALSE(challengeHud());

    challenge(2);
    tap("btn_ok");
    // Back is pressed right after the confirmation and must not undo it: the level starts and the
    // second bet is taken from the 600.
    key(Key::Back);
    waitForTurn();
    EXPECT_TRUE(challengeHud());
    EXPECT_EQ(coins(), kCoins + 100 - 20);
}

TEST_F(ChallengeTest, FailingTheLevelLosesTheBetWithoutAResultScreen) {
    // The target is out of reach of one swap, so the level fails although the rival's score is
    // beaten.
    startChallenge(kScore - 10, /*target=*/9000);
    playTheSwap();
    waitFor("btnNo");
    wait(1);
    tap("btnNo");
    waitFor("LayerGameOVer/place5");
    EXPECT_FALSE(isShown("btn_challenge"));
    EXPECT_FALSE(isShown("LayerChallengeResult"));
    EXPECT_EQ(coins(), kCoins - 20);
}

TEST_F(ChallengeTest, QuittingLosesTheBet) {
    startChallenge(kScore - 10);
    wait(3);
    tapAndWait("menuBtn_1");
    tapAndWait("LayerPause/menuBtn");
    tap("btnYes");
    awaitMap();
    EXPECT_EQ(coins(), kCoins - 20);
}

TEST_F(ChallengeTest, WithNoPauseToShowLeavingStillAsksAndANoPlaysOn) {
    // Broken before the game opens, so the pause cannot be shown at any time in this test.
    folder.write("cos/pieces/slideIn.csb", "{");
    startChallenge(kScore - 10);
    wait(3);
    tapAndWait("menuBtn_1");
    EXPECT_FALSE(isShown("LayerPause"));
    // The question about leaving comes straight away in place of the pause, and still warns of the
    // bet.
    EXPECT_TRUE(showsText("your bet"));
    tapAndWait("btnNo");
    EXPECT_FALSE(isShown("LayerQuitLevel"));
    // Asked a second time, to show that the No gave the game back with its menu button working.
    tapAndWait("menuBtn_1");
    tap("btnYes");
    awaitMap();
    EXPECT_EQ(coins(), kCoins - 20);
    // The pause is asked for twice, so the number of faults is left open.
    EXPECT_THAT(faults.takeFaults(), Contains(HasSubstr("slideIn.csb")));
}

}  // namespace
