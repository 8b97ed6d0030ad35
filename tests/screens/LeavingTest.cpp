// A level's result is on record from the frame in which it is decided, however the player leaves before its dialog.
#include "Classes/play/MainGame.h"
#include "Classes/ux/Constants.h"
#include "engine/io/Store.h"
#include "tests/support/AroundALevel.h"

using namespace engine;

namespace quorvel {
namespace {

// PrintToString uses each value as an index into its list of names, so a value added or moved here
// needs the same change there; a value past the end of that list makes at() throw.
enum class WayOut {
    ShopInBonusTime,  ///< An empty item button opens the item shop, its back key closes it, and the end's dialog
                      ///< leaves.
    ShopInTheLastTurn,
    PauseThenMap,  ///< The pause dialog, opened during the deciding turn.
    PauseThenReplay,
    Closed,  ///< The game is closed, and started again.
};

int lives() {
    return Store::getInstance().getInt("kidsHssdLadlk");
}

struct Case {
    WayOut way;
    bool challenge;
};

// The result becomes part of a test's name through kName, and GoogleTest takes only letters,
// digits and underscores there, with no name twice in a suite. PauseThenMap with a challenge gives
// "PauseThenMapInAChallenge".
std::string PrintToString(const Case& test) {
    constexpr std::array kNames{"ShopInBonusTime", "ShopInTheLastTurn", "PauseThenMap", "PauseThenReplay", "Closed"};
    return std::string(kNames.at(static_cast<int>(test.way))) + (test.challenge ? "InAChallenge" : "");
}

/// The row of the swap, which sets off a colour-all: the deciding turn runs long enough for a way out to be taken while
/// it lasts.
constexpr char kSwapRow[] = "2 4 2 @ 5 6";

/// Its swap wins, with two stars.
testing_support::BoardText wonByAColourAll() {
    // The flick from column 3 to column 2 swaps the first row's '@' with the 2 beside it. Any
    // score from 2 up gives exactly two stars, as star3 is out of reach, so the payout is known
    // without knowing the score.
    return testing_support::board(kSwapRow,       //
                                  "3 4 5 6 1 3",  //
                                  "5 6 1 3 4 5",  //
                                  "1 3 4 5 6 1",  //
                                  "4 5 1 2 3 4",  //
                                  "1 1 3 4 5 6")
        .with("move", 8)
        .with("target", 1)
        .with("star1", 1)
        .with("star2", 2)
        .with("star3", kOutOfReach);
}

class Leaving : public AroundALevel, public testing::WithParamInterface<Case> {
protected:
    static constexpr int kBet = 25;
    static constexpr int kRivalScore = 5;

    // The coins start from zero so that the total afterwards is the payout alone. The lives are
    // read last, once the other preparations are made, as the count that a won level must leave as
    // it was.
    void SetUp() override {
        AroundALevel::SetUp();
        saved().saveCoin(0);
        saved().saveUnclockItem(BoosterItemIds::Breaker, true);
        DailyEvents::getInstance().setBonusLifeMax(20);
        lives_ = lives();
    }

    void enterAndSwap(const BoardText& level) {
        enter(level);
        // The challenge needs the entered level's turn, and has to be in place before the flick,
        // which decides the level.
        if (GetParam().challenge) turn().setUpChallengeInfo("av1.png", "Ada", 1, kBet, kRivalScore);
        flick(pointOf({3, 5}), pointOf({2, 5}));
    }
    /// Until the scene it leaves for is there. The ways out in the deciding turn are taken while it still runs.
    void leave() {
        // Takes the red fruit's count at the moment of the decision. Bonus time may still add to
        // it, so for a win it is a lower bound and not the final count.
        const auto decided = [this] {
            waitForTurn(TurnEnd::BeforeBonus);
            redFruit_ = turn().collected(Jewel::redJewel());
        };
        switch (GetParam().way) {
            case WayOut::ShopInBonusTime:
            case WayOut::ShopInTheLastTurn:
                if (GetParam().way == WayOut::ShopInBonusTime) {
                    decided();
                    tapAndWait("item1");
                } else {
                    tap("item1");
                }
                // A fatal assertion returns from leave() alone; the expectations in the test's
                // body still run after it. Such assertions also need a function that returns void.
                ASSERT_TRUE(isShown("LayerStoreItem"));
                back();
                ASSERT_TRUE(waitUntil([this] { return !isShown("LayerStoreItem"); }));
                // A challenge ends in a dialog of its own with another button. The wait is for the
                // very button that is tapped next, and the fruit is noted on the way because the
                // turn may still be collecting.
                notingTheTurnUntil(isChallenge() ? "LayerChallengeResult/backBtn" : "LayerEndGame/board/menuBtn");
                wait(1);
                tap(isChallenge() ? "LayerChallengeResult/backBtn" : "LayerEndGame/board/menuBtn");
                return awaitMap();
            case WayOut::PauseThenMap:
            case WayOut::PauseThenReplay:
                // Two frames let the swap's turn get going before the back key asks for the pause.
                // The assertion below then makes sure that the dialog came up before the level was
                // decided.
                wait(2 * Stage::kFrameTime);
                back();
                awaitDialog("LayerPause");
                ASSERT_FALSE(turn().isEndGame()) << "the turn is still running";
                tap(GetParam().way == WayOut::PauseThenMap ? "LayerPause/menuBtn" : "LayerPause/replayBtn");
                // The tap does not leave at once: the turn runs on to its end first, and what it
                // collects until then belongs to the day's count.
                notingTheTurnUntil(GetParam().way == WayOut::PauseThenMap ? "btnCoinAdd" : "MissionInfo");
                if (GetParam().way == WayOut::PauseThenMap) return awaitMap();
                return awaitDialog("MissionInfo");
            case WayOut::Closed:
                decided();
                wait(0.5F);
                quit();
                open();
                return;
        }
    }
    /// Notes the red fruit that the turn collects on its way, until that node is on show.
    void notingTheTurnUntil(std::string_view node) {
        // The condition doubles as a hook that runs at each check of the wait. It notes the count
        // before it looks for the node, and checks for a missing controller or level because the
        // scene may already have changed. The maximum keeps the old count when a replayed level
        // starts again from nothing.
        waitUntil([this, node] {
            const ViewController* level = ViewController::existing();
            if (level && level->getLevel()) redFruit_ = std::max(redFruit_, level->collected(Jewel::redJewel()));
            return isShown(node);
        });
    }
    bool isChallenge() const { return GetParam().challenge; }

    int lives_ = 0;
    int redFruit_ = 0;
};

const auto kName = [](const auto& info) { return PrintToString(info.param); };

using LeavingAWin = Leaving;
// All five ways are taken without a challenge, and three of them again with one, which makes eight
// cases.
INSTANTIATE_TEST_SUITE_P(EveryWay, LeavingAWin,
                         testing::Values(Case{WayOut::ShopInBonusTime, false}, Case{WayOut::ShopInTheLastTurn, false},
                                         Case{WayOut::PauseThenMap, false}, Case{WayOut::PauseThenReplay, false},
                                         Case{WayOut::Closed, false}, Case{WayOut::ShopInBonusTime, true},
                                         Case{WayOut::PauseThenMap, true}, Case{WayOut::Closed, true}),
                         kName);

// Two stars bring 20 coins, ten for each. The rival's 5 points are beaten, so a challenge adds 6 *
// 25 = 150 and the total is 170. The red fruit is compared with "at least", since the count noted
// on the way can miss what bonus time adds.
TEST_P(LeavingAWin, BeforeBonusTimeIsOverKeepsItItsStarsAndThePayout) {
    enterAndSwap(wonByAColourAll());
    leave();

    EXPECT_EQ(saved().loadLevelComplete(), kLevel);
    EXPECT_EQ(saved().loadNumberStar(kLevel), 2);
    EXPECT_GT(saved().loadBestScore(kLevel), kRivalScore);
    EXPECT_GE(saved().loadCollectJewelRedDaily(), redFruit_);
    EXPECT_EQ(saved().loadCoin(), 20 + (isChallenge() ? 6 * kBet : 0)) << "stars, and a challenge won";
    EXPECT_EQ(lives(), lives_) << "no life is taken for a level won";
}

/// A lost level has no bonus time, and its last turn is the bomb's.
using LeavingALoss = Leaving;
INSTANTIATE_TEST_SUITE_P(EveryWay, LeavingALoss,
                         testing::Values(Case{WayOut::PauseThenMap, false}, Case{WayOut::PauseThenReplay, false},
                                         Case{WayOut::Closed, false}, Case{WayOut::PauseThenMap, true},
                                         Case{WayOut::Closed, true}),
                         kName);

// The target is out of reach, so the level cannot be won before the bomb ends it. The first row
// holds the board's only two 2s, which is why at least two red fruit are expected.
TEST_P(LeavingALoss, ToABombBeforeItsDialogCountsItOnce) {
    enterAndSwap(testing_support::board(kSwapRow,       //
                                        "3 4 5 6 1 3",  //
                                        "5 6 1 3 4 5",  //
                                        "4 5 4 4 6 1",  //
                                        "# # # # # #",  //
                                        "! # # # # #")
                     .with("levelBomb", 1)
                     .with("target", kOutOfReach));
    leave();

    EXPECT_EQ(lives(), DailyEvents::kFullLives - 1);
    EXPECT_GE(redFruit_, 2) << "the colour-all's";
    // Equality holds the count to a single recording: a loss entered once at its decision and
    // again on leaving would double it. The win number of 1 checks the same, as it counts lost
    // levels too.
    EXPECT_EQ(saved().loadCollectJewelRedDaily(), redFruit_);
    EXPECT_EQ(saved().getWinNumber(), 1);
    EXPECT_EQ(saved().loadLevelComplete(), kLevel - 1);
    EXPECT_EQ(saved().loadCoin(), 0);
}

class Finishing : public AroundALevel {
protected:
    /// Nothing below it moves or waits on a clock any more.
    static void stopEverythingIn(engine::Node& node) {
        node.stopAllActions();
        for (const engine::RefPtr<engine::Node>& child : node.children()) stopEverythingIn(*child);
    }
};

// The game is closed right after the tap, with no wait for the loss dialog. What is read after the
// restart must therefore have been stored by the tap itself.
TEST_F(Finishing, AContinueDeclinedIsALossAtOnce) {
    DailyEvents::getInstance().setBonusLifeMax(20);
    playUntil("LayerOutOfMove", patch());
    tap("btnNo");
    quit();
    open();
    EXPECT_EQ(lives(), DailyEvents::kFullLives - 1);
    EXPECT_EQ(saved().getWinNumber(), 1);
    EXPECT_GT(saved().loadTotalScoreDaily(), 0);
}

// The swap gets a moment to start its turn before everything is stopped. The pause dialog then has
// to hold for the four seconds of the two waits and give way to the map within the ten after them.
// The level was not decided, so the last level completed stays the one before.
TEST_F(Finishing, ATurnThatNeverEndsHoldsTheWayOutForAFewSecondsAtMost) {
    enter(patch());
    flick(pointOf({3, 5}), pointOf({2, 5}));
    wait(0.05F);
    stopEverythingIn(*turn().getGamelayer());  // as if the board cascaded for ever
    ASSERT_TRUE(turn().isTurnRunning());
    back();
    awaitDialog("LayerPause");
    tap("LayerPause/menuBtn");
    wait(3);
    tap("LayerPause/continueBtn");
    back();
    wait(1);
    EXPECT_TRUE(isShown("LayerPause")) << "neither its buttons nor the back key close it while the turn runs";
    EXPECT_TRUE(waitUntil([this] { return isShown("btnCoinAdd"); }, 10, "the map"));
    EXPECT_EQ(saved().loadLevelComplete(), kLevel - 1);
}

// The result is recorded twice, before and after bonus time. The first brings two stars and 20
// coins; the second adds only the third star's 10 and the challenge's 6 * 25, which makes 180. The
// day's score must equal the final score and not the sum of both.
TEST_F(Finishing, AWinThatBonusTimeBettersIsStoredBetterAndPaidOnce) {
    saved().saveCoin(0);
    enter(wonWith(3).with("star3", 400).with("move", 8));
    turn().setUpChallengeInfo("av1.png", "Ada", 1, 25, 200);
    flick(pointOf({3, 5}), pointOf({2, 5}));
    waitForTurn(TurnEnd::BeforeBonus);
    ASSERT_LT(turn().getScore(), 200) << "the challenge is still to be won";
    EXPECT_EQ(saved().loadNumberStar(kLevel), 2);
    EXPECT_EQ(saved().loadCoin(), 20);

    waitFor("LayerChallengeResult");
    wait(3);
    ASSERT_GE(turn().getScore(), 400);
    EXPECT_EQ(saved().loadBestScore(kLevel), turn().getScore());
    EXPECT_EQ(saved().loadNumberStar(kLevel), 3);
    EXPECT_EQ(saved().loadTotalScoreDaily(), turn().getScore());
    EXPECT_EQ(saved().loadTotalPlayWith3StarDaily(), 1);
    EXPECT_EQ(saved().getWinNumber(), 1);
    EXPECT_EQ(saved().loadCoin(), 30 + 6 * 25);
    EXPECT_EQ(text("coinBg/lbCoin"), std::to_string(saved().loadCoin()));

    tap("backBtn");
    awaitMap();
    // The same total of 180 as before the tap: leaving the dialog must not pay again.
    EXPECT_EQ(saved().loadCoin(), 30 + 6 * 25);
}

// The rival's 1000 points are beyond the swap but within reach of bonus time. Leaving gives up the
// bet's payout and keeps the stars' 20 coins; staying pays 6 * 25 = 150. In both rounds the level
// itself is already won when the question comes up.
TEST_F(Finishing, AChallengeThatBonusTimeMayStillWinAsksBeforeItIsLeft) {
    DailyEvents::getInstance().setBonusLifeMax(20);
    saved().saveUnclockItem(BoosterItemIds::Breaker, true);
    int starCoins = 20;  // for the first win only
    for (const bool stay : {false, true}) {
        SCOPED_TRACE(stay ? "staying" : "leaving");
        saved().saveCoin(0);
        const int livesBefore = lives();
        // The colour-all's turn runs long enough for the pause dialog to open while it lasts.
        enter(wonByAColourAll());
        turn().setUpChallengeInfo("av1.png", "Ada", 1, 25, 1000);
        flick(pointOf({3, 5}), pointOf({2, 5}));
        wait(2 * Stage::kFrameTime);
        back();
        awaitDialog("LayerPause");
        tap("LayerPause/menuBtn");
        awaitDialog("LayerQuitLevel");
        ASSERT_TRUE(turn().isEndGame());
        ASSERT_LT(turn().getScore(), 1000) << "the challenge is still to be won";

        if (stay) {
            tapAndWait("LayerQuitLevel/mainNode/btnNo");
            tapAndWait("LayerPause/continueBtn");
            waitFor("LayerChallengeResult");
            tap("backBtn");
        } else {
            tap("LayerQuitLevel/mainNode/btnYes");
        }
        awaitMap();
        EXPECT_EQ(saved().loadCoin(), starCoins + (stay ? 6 * 25 : 0));
        EXPECT_EQ(lives(), livesBefore) << "no life is taken for a level won";
        EXPECT_EQ(saved().loadLevelComplete(), kLevel);
        // The first round has put two stars on record, so the same result in the second round
        // earns nothing for them.
        starCoins = 0;
    }
}

}  // namespace
}  // namespace quorvel
