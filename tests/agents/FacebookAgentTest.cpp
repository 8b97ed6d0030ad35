#include "agents/FacebookAgent.h"

#include "engine/io/Files.h"
#include "engine/scene/Sprite.h"
#include "platform/Settings.h"
#include "standins/StandIns.h"
#include "tests/support/GameTest.h"

namespace quorvel {
namespace {

using namespace engine;
using namespace testing;
using platform::GraphCall;
using standins::Manner;
using standins::Service;
using Requests = std::vector<FacebookAgent::FBRequestRESULT>;

// Is itself a CallbackTarget, so that tests can pass this as the asker and have it stay listed for
// the whole test.
class Facebook : public GameTest, public CallbackTarget {
protected:
    Facebook() { launchEmpty(); }

    static FacebookAgent& agent() { return FacebookAgent::getInstance(); }
    void settle() { wait(0.3F); }

    /// What the callbacks were told.
    std::string logIn() {
        // Cleared so that a second login in one test reports only its own answers. A full login
        // gives "in as 1000", a refusal "refused", and silence an empty string.
        heard_.clear();
        agent().login(
            this, [this](bool ok, const std::string&) { heard_ += ok ? "in" : "refused"; },
            [this](const FacebookAgent::FBGraphUser& user) { heard_ += " as " + user.userId; });
        settle();
        return heard_;
    }

    /// None when no answer comes.
    std::optional<Requests> inbox(void (FacebookAgent::*ask)(Asker, FacebookAgent::RequestsCallback) =
                                      &FacebookAgent::getRequestFriendsInstalledGame) {
        // Lives only as long as this call, so an answer that comes later is dropped instead of
        // being written to the local variable below.
        const CallbackTarget screen;
        std::optional<Requests> answer;
        (agent().*ask)(screen, [&](const Requests& requests) { answer = requests; });
        settle();
        return answer;
    }

private:
    std::string heard_;
};

TEST_F(Facebook, ALoginBringsTheFriendsAndAnswersTheInvitation) {
    agent().setAppId("app");
    agent().setAppSecret("secret");
    EXPECT_EQ(logIn(), "in as 1000");
    EXPECT_THAT(agent().getOnlyFriendIDs(), SizeIs(standins::kFriends.size()));
    // The result follows the friend list's order, not that of the question, and unknown ids are
    // left out.
    EXPECT_THAT(agent().getOnlyFriendIDs({"1002", "nobody", "1001"}), ElementsAre("1001", "1002"));
    EXPECT_EQ(agent().getFriendWithUserId("1000").name, standins::kPlayer.name());
    EXPECT_EQ(agent().getFriendWithUserId("nobody").userId, "");

    // The login sends this by itself to 1001, with the player's own id as data. The token is the
    // app id and the secret joined by a bar, so both must be set before logging in.
    const GraphCall notice{
        "/1001/apprequests", "POST", {{"access_token", "app|secret"}, {"data", "1000"}, {"message", "installed_game"}}};
    EXPECT_THAT(standIns().social.takeGraphCalls(), Contains(notice));
    // Asking again must not send the notice a second time; the calls taken above are no longer in
    // the record.
    agent().getRequestFriendsInviteMe();
    settle();
    EXPECT_THAT(standIns().social.takeGraphCalls(), Not(Contains(notice)));
}

TEST_F(Facebook, NothingHappensWithoutTheNetworkOrALogin) {
    // A failed probe means that the login callback is not called at all, whereas a failed login
    // calls it with false.
    standIns().answers.set(Service::Probe, Manner::failing());
    EXPECT_EQ(logIn(), "");
    standIns().answers.set(Service::Probe, {});
    standIns().answers.set(Service::Login, Manner::failing());
    EXPECT_EQ(logIn(), "refused");

    // Without a login the callback must stay silent, so that any call to it fails the test.
    agent().shareDialogPhoto(this, "", "win.png", [](auto...) { ADD_FAILURE(); });
    agent().inviteFriends();
    // No answer at all is expected here, not an empty list.
    EXPECT_FALSE(inbox());
    EXPECT_FALSE(isShown("StandInNote"));
}

TEST_F(Facebook, ALoginLastsButALogoutForgetsTheAccount) {
    logIn();
    // The account has to survive a restart: the id is there without a new login.
    quit();
    launchEmpty();
    EXPECT_EQ(agent().getUserID(), "1000");
    inbox();
    EXPECT_THAT(agent().getOnlyFriendIDs(), Not(IsEmpty()));

    // The answer comes 1 after the question, but the logout already after 0.3. The wait that
    // follows lets it arrive, and it must not bring the account back.
    standIns().answers.set(Service::Graph, Manner::late(1));
    agent().getRequestMyInfo();
    settle();
    agent().logout();
    wait(1);
    // Joined so that one check shows both to be empty.
    EXPECT_EQ(agent().getUserID() + agent().getMyUserInfo().userId, "");
    EXPECT_THAT(agent().getOnlyFriendIDs(), IsEmpty());

    standIns().social.setAccount("2000");
    logIn();
    EXPECT_EQ(agent().getUserID(), "2000");
}

TEST_F(Facebook, AnInvitationComesBackAsANoticeUntilItIsDeleted) {
    logIn();
    agent().inviteFriends();
    standIns().social.receiveAppRequest("777", "gifts", "life||777");
    settle();

    // With no answer, value() throws and fails the test here.
    const Requests notices = inbox().value();
    // An assertion, because the first notice is used below.
    ASSERT_THAT(notices, ElementsAre(FieldsAre("1005", "", _, 0)));
    // The gift "life||777" is listed apart from the notices, with the part before the bars as its
    // text.
    EXPECT_THAT(inbox(&FacebookAgent::getRequestGifts), Optional(ElementsAre(FieldsAre("777", "life", _, 1))));

    agent().deleteRequest(notices[0].requestId);
    EXPECT_THAT(inbox(), Optional(IsEmpty()));
    standIns().answers.set(Service::Graph, Manner::failing());
    // A failed request still answers, with an empty list, so a waiting screen is not left hanging.
    EXPECT_THAT(inbox(&FacebookAgent::getRequestGifts), Optional(IsEmpty()));
}

TEST_F(Facebook, AShareReportsHowItEnded) {
    logIn();
    std::vector<FacebookAgent::FBShareRESULT> results;
    // Three shares but two results: the one that is never answered reports nothing.
    for (const Manner manner : {Manner(), Manner::failing(), Manner::never()}) {
        standIns().answers.set(Service::Share, manner);
        agent().shareDialogPhoto(this, "", "win.png",
                                 [&](auto result, const std::string&) { results.push_back(result); });
        settle();
    }
    EXPECT_THAT(results, ElementsAre(FacebookAgent::FBShareRESULT::Succeeded, FacebookAgent::FBShareRESULT::Failed));
}

TEST_F(Facebook, PicturesAreCachedByUser) {
    const RefPtr<Sprite> sprite = make<Sprite>();
    agent().savePictureFromUrl(this, "1001", FacebookAgent::smallPictureUrl("1001"), sprite.get());
    // What this address returns must not be kept as a picture, so 1002 ends up without a path.
    agent().savePictureFromUrl("1002", platform::settings().facebookProbeUrl);
    agent().savePictureFromUrl("nobody", FacebookAgent::smallPictureUrl("nobody"));
    settle();
    EXPECT_EQ(agent().getPicturePath("1001"), Files::getInstance().writablePath() + "1001.png");
    EXPECT_EQ(sprite->size(), Size(100, 100));
    // In a PNG the colour type follows 8 bytes of signature, 8 of chunk length and name, 8 of
    // width and height and 1 of bit depth: 8 + 8 + 8 + 1 = 25.
    constexpr std::size_t kColorTypeAt = 25;
    EXPECT_EQ(Files::getInstance().read(agent().getPicturePath("1001"))->at(kColorTypeAt), 2) << "RGB, without alpha";
    EXPECT_EQ(agent().getPicturePath("1002") + agent().getPicturePath("nobody"), "");
}

TEST_F(Facebook, AnIdFromOutsideCannotChangeAPath) {
    logIn();
    // Drops the calls made by the login, so that the later check sees only what onAPI causes.
    standIns().social.takeGraphCalls();
    // Both ids would change the address of a graph call if pasted into it. The empty object and
    // the 5 are entries without the expected fields.
    agent().onAPI("invite_play_game", R"({"data": [{"id": "me/permissions", "from": {"id": "me/feed?x="}}, {}, 5]})");
    // Joined to the writable path and ".png", this id would resolve to escaped.png, the file
    // looked for below.
    agent().savePictureFromUrl("shared/../escaped", FacebookAgent::smallPictureUrl("1001"));
    settle();
    EXPECT_THAT(standIns().social.takeGraphCalls(), IsEmpty());
    EXPECT_FALSE(Files::getInstance().exists(Files::getInstance().writablePath() + "escaped.png"));
}

}  // namespace
}  // namespace quorvel
