/*
 * Plays the map's bar of social buttons by tapping nodes and reading labels, and follows an
 * accepted invitation from its notice to the coins it pays. Notices come from invite(), which goes
 * through the popup, or from receiveNotice(), which hands them in directly; the badge then counts
 * the senders still to be claimed, and the inbox lists and pays them. The fixture starts logged in
 * on the map with no coins, so coins() reads what the claims have paid. The last test needs the
 * title and no login, so it uses the plain fixture.
 */
#include "Classes/screens/LayerMenu.h"
#include "Classes/social/AskLiveNode.h"
#include "Classes/social/InboxNode.h"
#include "Classes/state/GameServerRequest.h"
#include "engine/ui/ScrollView.h"
#include "tavix/Classes/TxAdsManager.h"
#include "tests/support/SocialTest.h"

using namespace engine;
using namespace quorvel;
using namespace testing;

namespace {

struct InboxTest : SocialTest {
    InboxTest() {
        openHavingWon(1);
        launchToMap();
        logIn();
        saved().saveCoin(0);
    }

    static GameServerRequest& invitations() { return GameServerRequest::getInstance(); }
    void receiveNotice(const std::string& from) { standIns().social.receiveAppRequest(from, "installed_game", from); }
    std::string badge() { return isShown("lbInboxTotal") && isShown("circle_red") ? text("lbInboxTotal") : ""; }

    std::vector<std::string> listedNames() {
        std::vector<std::string> names;
        for (const auto& row : find<ListView>("listView")->items())
            names.push_back(row->child<Label>("labelName")->text());
        return names;
    }
    // Looks up the row at index 0 afresh at each call, so calling it again claims the next row
    // once a claimed one has left the list.
    void claimFirst() { tap(*find<ListView>("listView")->item(0)->child("btnRecieve")); }

    // Reading takes the recorded calls away, so a bare call before a step makes the next count
    // cover that step alone.
    int takeDeletions() {
        return std::ranges::count(standIns().social.takeGraphCalls(), "DELETE", &platform::GraphCall::method);
    }

    // The first tap opens the popup from the map; the taps in the loop are for the button of the
    // same name inside it, one friend each, so the popup must be open first.
    void invite(int friends) {
        tapAndWait("btnInvite");
        for (int i = 0; i < friends; ++i) {
            tap("btnInvite");
            wait(4);
        }
        tapAndWait("btnClose");
    }
};

TEST_F(InboxTest, AnInvitationLeadsToItsReward) {
    EXPECT_EQ(badge(), "");
    invite(1);
    reopenMap();
    EXPECT_EQ(badge(), "1");

    tapAndWait("btnInbox");
    EXPECT_THAT(listedNames(), ElementsAre("Lena Brook"));
    EXPECT_EQ(text("labelMessage"), "Accepted your invite (+200 coin).");
    EXPECT_TRUE(isShown("avatar/1005"));
    EXPECT_FALSE(isShown("loading"));
    EXPECT_FALSE(isShown("empty"));

    takeDeletions();
    tapAndWait("btnRecieve");
    EXPECT_EQ(coins(), 200);
    EXPECT_EQ(invitations().getNumberFriendInvited(), 1);
    EXPECT_EQ(takeDeletions(), 1);
    EXPECT_EQ(badge(), "");
    EXPECT_TRUE(isShown("empty"));
}

TEST_F(InboxTest, FiveRewardsRemoveTheAdsWhenTheInvitePopupNextOpens) {
    invite(5);
    tapAndWait("btnInbox");
    ASSERT_THAT(listedNames(), SizeIs(5));
    // Five claims at 200 coins make the 1000 below. The fifth claim does not remove the ads by
    // itself; opening the invite popup does.
    for (int i = 0; i < 5; ++i) claimFirst();
    tapAndWait("btnClose");
    EXPECT_EQ(coins(), 1000);
    EXPECT_FALSE(TxAdsManager::getInstance().isRemovedAds());

    tapAndWait("btnInvite");
    EXPECT_TRUE(TxAdsManager::getInstance().isRemovedAds());
    EXPECT_EQ(text("lbFriendInvited"), "5");
    EXPECT_EQ(text("lbAdsRemoved"), "(Ads is removed.)");
}

TEST_F(InboxTest, ANewBarRemovesTheAdsToo) {
    invitations().setTotalFriendInvited(5);
    reopenMap();
    EXPECT_TRUE(TxAdsManager::getInstance().isRemovedAds());
}

TEST_F(InboxTest, AFriendPaysOnceHoweverManyNoticesAndAnswersCome) {
    // 1007 has been paid for already and 1005 sends two notices, so four notices leave two
    // senders, even with answers coming twice.
    invitations().setFriendInvitedReceiveCoin("1007");
    for (const char* from : {"1005", "1005", "1007", "1006"}) receiveNotice(from);
    answer(Service::Graph, Manner::twice());
    reopenMap();
    EXPECT_EQ(badge(), "2");

    tapAndWait("btnInbox");
    ASSERT_THAT(listedNames(), ElementsAre("Lena Brook", "Ravi Stone"));
    claimFirst();
    EXPECT_EQ(badge(), "1");
    tapAndWait("btnClose");

    answer(Service::Graph, {});
    takeDeletions();
    tapAndWait("btnInbox");
    EXPECT_THAT(listedNames(), ElementsAre("Ravi Stone"));
    // Opening the inbox sends one deletion though nothing is claimed in it, and the coins stay at
    // the 200 of the single claim.
    EXPECT_EQ(takeDeletions(), 1);
    EXPECT_EQ(coins(), 200);
}

TEST_F(InboxTest, AnUnknownSenderHasNoNameOrPictureAndStillPays) {
    receiveNotice("4242");
    tapAndWait("btnInbox");
    EXPECT_THAT(listedNames(), ElementsAre(""));
    EXPECT_TRUE(isShown("loading"));
    claimFirst();
    EXPECT_EQ(coins(), 200);
}

TEST_F(InboxTest, ALongNameStaysClearOfTheClaimButton) {
    receiveNotice("1005");
    tapAndWait("btnInbox");
    auto* name = find<Label>("labelName");
    name->setText(std::string(5000, 'W') + "\n\n\n");
    // The label's left edge plus the width of its text is where the name ends, which must not pass
    // the button's left edge.
    EXPECT_LE(name->worldBox().origin.x + name->textSize().width, find("btnRecieve")->worldBox().origin.x);
    EXPECT_LE(name->textSize().height, name->size().height);
}

TEST_F(InboxTest, LateAnswersForAClaimedRowOrAClosedInboxAreDropped) {
    receiveNotice("1005");
    receiveNotice("1006");
    // The claim is made before the pictures arrive, so the one for 1005 finds its row gone while
    // 1006 still gets its own.
    answer(Service::Pictures, Manner::late(3));
    tapAndWait("btnInbox");
    claimFirst();
    wait(3);
    EXPECT_TRUE(isShown("avatar/1006"));
    EXPECT_FALSE(isShown("avatar/1005"));
    tapAndWait("btnClose");

    answer(Service::Graph, Manner::late(3));
    tapAndWait("btnInbox");
    tap("btnClose");
    wait(4);
    EXPECT_FALSE(isShown("ReceiveRequestNode"));

    reopenMap();
    key(Key::Back);
    awaitTitle();
    wait(4);
    EXPECT_EQ(coins(), 200);
}

TEST_F(InboxTest, EachButtonOfTheBarOpensItsPopup) {
    for (const auto& [button, popup] : {std::pair{"btnInbox", "ReceiveRequestNode"},
                                        {"btnInvite", "InviteNode"},
                                        {"btnSendLive", "SendLiveNode"},
                                        {"btnSetting", "LayerSetting"},
                                        {"btnGift", "btnDownload"}}) {
        tapAndWait(button);
        ASSERT_TRUE(isShown(popup));
        tap("btnClose");
        wait(0.6F);
        EXPECT_FALSE(isShown(popup));
    }
}

TEST_F(InboxTest, TheTickOfAllFollowsTheRowsOfTheAskForLives) {
    auto* bar = dynamic_cast<InboxNode*>(find("InboxNode")->parent());
    ASSERT_TRUE(bar);
    // With nobody to ask, sixty calls open nothing. With one friend the popup must be open after a
    // hundred, and the single close at the end must be enough for them all.
    for (int i = 0; i < 60; ++i) bar->showAskLiveNode({});
    ASSERT_FALSE(isShown(AskLiveNode::kName));
    for (int i = 0; i < 100; ++i) bar->showAskLiveNode({engine::Value("1001")});
    wait(1);
    EXPECT_TRUE(isShown("cb_checked_1"));

    for (const bool ticked : {true, false}) {
        // Bare nodes with a cb_checked child serve as rows; one that is unticked is enough to
        // clear the tick of all.
        const auto row = make<Node>();
        row->addChild(make<Node>(), 0, "cb_checked")->setVisible(ticked);
        find<ListView>("listView")->addItem(row);
    }
    wait(0.25F);
    EXPECT_FALSE(isShown("cb_checked_1"));
    tapAndWait("btnCheckAll");
    EXPECT_TRUE(isShown("cb_checked_1"));
    tapAndWait("btnClose");
    EXPECT_FALSE(isShown(AskLiveNode::kName));
}

TEST_F(SocialTest, EitherButtonClosesTheLoginInfo) {
    openHavingWon(1);
    launchToTitle();
    auto* title = dynamic_cast<LayerMenu*>(scene().children().front().get());
    ASSERT_TRUE(title);
    for (const char* button : {"btnYes", "btnClose"}) {
        // Called twice on purpose: one tap must close the info, so the second call may not leave
        // another behind.
        title->btnQCallBack();
        title->btnQCallBack();
        wait(1);
        tapAndWait(button);
        EXPECT_FALSE(isShown("LayerFacebookInfo"));
    }
}

}  // namespace
