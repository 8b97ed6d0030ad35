/*
 * Checks which prompt the map shows a player, and what each prompt does once it is open. The
 * choice is tested first as a plain function of player and draw. The other tests store a win
 * count, launch to the map and either look at the prompt that comes by itself or open one through
 * LayerAsk. The rating tests compare coins before and after, because the reward must be paid once
 * at most, however the prompt goes away.
 */
#include "Classes/screens/LayerAsk.h"

#include <filesystem>

#include "agents/ProtocolUser.h"
#include "tavix/Classes/TxGame.h"
#include "tests/support/MapTest.h"
#include "tests/support/TempFolder.h"

using namespace engine;
using standins::Manner;
using standins::Service;

namespace quorvel {
namespace {

TEST(PromptChoice, FollowsTheDraw) {
    // The choice's numeric value is the index into this string, so the letters must stay in the
    // order of the enum.
    constexpr std::string_view kLetters = "-LIRN";  // None, login, invite, rate, name.
    // Each string holds one letter per draw, from 0 up to kHighestDraw. For a named player who
    // closed the login, draws 0 to 3 ask for a name, 4 to 7 for a rating and 8 to 10 for a login.
    const struct {
        LayerAsk::Player player;
        std::string_view byDraw;
    } cases[] = {
        {{.loggedIn = true, .rated = true}, "IIIIIIIIIRR"},
        {{.loggedIn = true}, "IIIIIIRRRRR"},
        {{.named = true}, "LLLLLLLLLLL"},
        {{.closedLogin = true, .named = true}, "NNNNRRRRLLL"},
        {{.rated = true, .closedLogin = true}, "-------RLLL"},
    };
    for (const auto& [player, byDraw] : cases) {
        std::string chosen;
        for (int draw = 0; draw <= LayerAsk::kHighestDraw; ++draw) {
            chosen += kLetters[static_cast<int>(LayerAsk::choose(player, draw))];
        }
        EXPECT_EQ(chosen, byDraw);
    }
}

class Prompts : public MapTest {
protected:
    // Stores the count and the pack flag before launching, since the map decides on its prompt
    // when it is reached. The default marks the pack as bought, which keeps its offer out of the
    // way of the other prompts.
    void launchHavingFinished(int levels, bool packOffered = true) {
        openHavingWon(3);
        saved().setWinNumber(levels);
        stored::kTimedPackBought.save(packOffered);
        launchToMap();
        wait(1);
    }
    // Calls the prompt directly through a member pointer, so the test depends on neither the win
    // count nor the draw.
    void show(void (LayerAsk::*prompt)()) {
        (LayerAsk::getInstance().*prompt)();
        wait(1);
    }
    /// Opens the rating prompt with the reward switched on or off, rates, and presses again as a claim would. Gives the
    /// coins paid, and whether the prompt promised them.
    std::pair<int, bool> rateOnce(bool rewardOn) {
        TxGame::getInstance().handleData(rewardOn ? R"({"customjson": {"isRewardReview": true}})"
                                                  : R"({"customjson": {"isRewardReview": false}})");
        const int coins = saved().loadCoin();
        show(&LayerAsk::askRate);
        const bool promised = isShown("text_1");
        tapAndWait("btnYes");
        EXPECT_TRUE(saved().isPressedRate());
        EXPECT_EQ(isShown("text_2"), promised);
        // Presses twice more, so that a claim paid twice would show in the difference returned.
        tap("btnYes");
        tapAndWait("btnYes");
        EXPECT_EQ(isShown("NodeRateGame"), !promised) << "a claim closes the prompt";
        // Without a reward the prompt stays open, and it has to be closed here so that the next
        // call starts from a clear map.
        if (isShown("NodeRateGame")) tapAndWait("btnClose");
        return {saved().loadCoin() - coins, promised};
    }
};

TEST_F(Prompts, NoneComesBeforeTheEleventhLevel) {
    launchHavingFinished(10);
    // A single child means that the map stands alone, with no prompt over it.
    EXPECT_EQ(scene().children().size(), 1U);
    EXPECT_EQ(saved().getWinNumber(), 10);
}

TEST_F(Prompts, ThePackComesFirstAndLeavesTheCount) {
    launchHavingFinished(11, false);
    EXPECT_TRUE(scene().child("LayerAskBuy"));
    // The pack's offer leaves the 11 in place, whereas the login prompt in the next test sets the
    // count back to 0.
    EXPECT_EQ(saved().getWinNumber(), 11);
}

TEST_F(Prompts, TheLoginPromptCanBeTriedAgainAndClosingItRebuildsTheMap) {
    launchHavingFinished(11);
    EXPECT_EQ(saved().getWinNumber(), 0);

    standIns().answers.set(Service::Login, Manner::failing());
    tapAndWait("btnAsk");
    EXPECT_TRUE(showsText("Login Failed"));
    // An empty manner brings back the normal answer, so the same button can succeed on the second
    // try.
    standIns().answers.set(Service::Login, {});
    tapAndWait("btnAsk");
    EXPECT_TRUE(showsText("Login Success"));

    tap("btnClose");
    awaitMap();
    EXPECT_FALSE(isShown("btnAsk") || isShown("btnFacebook"));
    EXPECT_TRUE(isShown("fbAvatar"));
    EXPECT_TRUE(StoredBool("closedsawhendsasface").load());
}

TEST_F(Prompts, ALoginFromThePromptBringsTheAccountsProgressAndPostsWhatIsWonAfterIt) {
    constexpr char kAccount[] = "9001";
    launchHavingFinished(11);
    standIns().social.setAccount(kAccount);
    // Puts a result for level 6 on the server under the account. Level 7 can then be unlocked only
    // by the login that fetches it.
    ProtocolUser::getInstance().sendDataGame(saved(), kAccount, {{"level", "6"}, {"score", "600"}, {"star", "1"}}, {});
    wait(1);
    tapAndWait("btnAsk");
    EXPECT_TRUE(isUnlocked(7));

    saved().saveBestScore(7, 700);
    // Marks level 7 as not yet sent, after the login. Closing the prompt rebuilds the map, which
    // must post the result and empty the list without losing the 700.
    saved().setLevelSentToServerFail(7);
    tap("btnClose");
    awaitMap();
    EXPECT_THAT(saved().getLevelSentToServerFail(), testing::IsEmpty());
    EXPECT_EQ(saved().loadBestScore(7), 700);
}

TEST_F(Prompts, TheInvitePromptInvitesAndStaysOpen) {
    // A count of 0 keeps the automatic prompts away, so the one under test is the only one open.
    launchHavingFinished(0);
    tapAndWait("btnFacebook");
    show(&LayerAsk::askInviteFriend);
    tapAndWait("btnAsk");
    EXPECT_TRUE(showsText("accepted your invitation") && isShown("btnAsk"));
}

TEST_F(Prompts, TheNamePromptOpensOnceAndChangesTheName) {
    launchHavingFinished(0);
    saved().setNameFacebook("Pip");
    show(&LayerAsk::askChangeName);
    // The second call must not stack another prompt. If it did, btnAsk would still be there after
    // the single close below.
    show(&LayerAsk::askChangeName);
    tap("btnAsk");
    // Typing adds to the name already in the field: "Pip" and "pa" give "Pippa".
    type("pa");
    key(Key::Enter);
    EXPECT_EQ(saved().getNameFacebook(), "Pippa");
    tapAndWait("btnClose");
    EXPECT_FALSE(isShown("btnAsk"));
}

TEST_F(Prompts, RatingPaysOnceAndOnlyWhenTheConfigurationSaysSo) {
    launchHavingFinished(0);
    EXPECT_EQ(rateOnce(true), std::pair(300, true));
    for (int again = 0; again < 3; ++again) {
        EXPECT_EQ(rateOnce(true), std::pair(0, false)) << "a player rates once " << again;
    }
}

TEST_F(Prompts, ARatingMadeWhileNoRewardWasOfferedEarnsNoneLater) {
    launchHavingFinished(0);
    EXPECT_EQ(rateOnce(false), std::pair(0, false));
    // rateOnce has marked the player as having rated, so switching the reward on afterwards must
    // neither promise nor pay anything.
    EXPECT_EQ(rateOnce(true), std::pair(0, false));
}

TEST_F(Prompts, ARatingsCoinsArePaidHoweverThePromptGoesButByItsCloseButton) {
    enum class Way { BackKey, ClosingTheWindow, Killed, CloseButton };
    const struct {
        Way way;
        const char* what;
        int paid;
    } cases[] = {
        {Way::BackKey, "the back key", 300},
        {Way::ClosingTheWindow, "closing the window", 300},
        {Way::Killed, "a kill", 300},
        {Way::CloseButton, "the close button, which declines them", 0},
    };
    launchHavingFinished(0);
    for (const auto& [way, what, paid] : cases) {
        SCOPED_TRACE(what);
        // Each round leaves the player marked as having rated. Without this reset the later rounds
        // would be offered no claim.
        saved().setPressedRate(false);
        TxGame::getInstance().handleData(R"({"customjson": {"isRewardReview": true}})");
        const int coins = saved().loadCoin();
        show(&LayerAsk::askRate);
        tapAndWait("btnYes");
        // The reward is now due but not claimed, and each case below leaves the prompt from this
        // state.
        ASSERT_TRUE(isShown("text_2")) << "the claim is offered";
        switch (way) {
            case Way::BackKey:
                // The back key leads to the title, and the coins must be there already. Playing on
                // returns to the map for the checks that all cases share.
                key(Key::Back);
                awaitTitle();
                EXPECT_EQ(saved().loadCoin() - coins, paid) << "at once";
                play();
                break;
            case Way::ClosingTheWindow:
                quit();
                launchToMap();
                break;
            case Way::Killed: {
                // What is on disk with the prompt open, as a kill leaves it.
                const testing_support::TempFolder killed;
                // The copy has to be taken before quit(), which may still write to the folder as
                // an orderly end does.
                std::filesystem::copy(folder.path(), killed.path(), std::filesystem::copy_options::recursive);
                quit();
                // Empties the folder first, so that nothing written by quit() survives beside the
                // restored files.
                std::filesystem::remove_all(folder.path());
                std::filesystem::copy(killed.path(), folder.path(), std::filesystem::copy_options::recursive);
                launchToMap();
                break;
            }
            case Way::CloseButton: tapAndWait("btnClose"); break;
        }
        EXPECT_FALSE(isShown("NodeRateGame"));
        EXPECT_EQ(saved().loadCoin() - coins, paid);
        // Gives a delayed second payment time to arrive before the coins are compared again.
        wait(1);
        EXPECT_EQ(saved().loadCoin() - coins, paid) << "once";
    }
}

}  // namespace
}  // namespace quorvel
