/*
 * Tests what the game and its host say to each other. The first tests check the JSON of a single
 * message in both directions. The Bridge fixture then launches the game and works from both ends:
 * it takes the messages that the wrappers around the bridge have sent, and feeds answers in
 * through receive. Its constructor takes the launch's messages away, so that a test sees just its
 * own.
 */
#include <filesystem>

#include "engine/io/Files.h"
#include "engine/scene/Stage.h"
#include "platform/MessageBridge.h"
#include "platform/Platform.h"
#include "standins/StandIns.h"
#include "tavix/Classes/Flurry.h"
#include "tavix/Classes/TxFacebook.h"
#include "tavix/Classes/TxGameServices.h"
#include "tavix/Classes/TxPlatform.h"
#include "tavix/Classes/TxUtils.h"
#include "tavix/Classes/Txlog.h"
#include "tests/support/GameTest.h"

namespace quorvel {
namespace {

using namespace engine;
using namespace testing;
using engine::Value;
using platform::Message;
using platform::MessageBridge;

TEST(BridgeMessage, IsCompactAsciiAndLeavesOutWhatCannotCross) {
    // Alone, a null or a float leaves out calling_method_params; the unsigned 1 takes its key with
    // it, and the null in the list its place. An empty map still crosses. Letters beyond ASCII are
    // escaped, and a character cut short becomes the replacement character.
    const std::pair<Value, const char*> cases[] = {
        {Value(), R"({"calling_method_name":"m"})"},
        {1.5F, R"({"calling_method_name":"m"})"},
        {ValueMap(), R"({"calling_method_name":"m","calling_method_params":{}})"},
        {ValueMap{{"a", 1U}, {"b", ValueVector{true, 2, Value(), 0.5, "é\""}}},
         R"({"calling_method_name":"m","calling_method_params":{"b":[true,2,0.5,"\u00E9\""]}})"},
        {"cut \xC3", R"({"calling_method_name":"m","calling_method_params":"cut \uFFFD"})"},
    };
    for (const auto& [params, json] : cases) EXPECT_EQ((Message{"m", params}.toJson()), json);
}

TEST(BridgeMessage, AMalformedOneIsDropped) {
    // In turn: cut short, not an object, a name that is no string, and nesting so deep that a
    // parser recursing without a limit would run out of stack.
    for (const std::string& json : {std::string("{"), std::string("[]"), std::string(R"({"calling_method_name":1})"),
                                    std::string(100'000, '[')}) {
        EXPECT_FALSE(Message::fromJson(json));
    }
}

class Bridge : public GameTest {
protected:
    Bridge() {
        launchEmpty();
        sent();
    }

    std::vector<Message> sent() { return standIns().host.takeMessages(); }
    // Goes in as JSON text, as the host would send it, so the parsing is tested too.
    static void answer(const char* name, const Value& params = {}) {
        MessageBridge::getInstance().receive(Message{name, params}.toJson());
    }
};

// An answer uses its handler up. Answer 1 goes to a, and 2 to b, which was added before again. B
// then has none left to remove, so 3 still reaches again. The name other has no handler, and after
// the reset nothing hears 5.
TEST_F(Bridge, AnAnswerRunsTheOldestHandlerOfItsName) {
    MessageBridge& bridge = MessageBridge::getInstance();
    std::string heard;
    const auto listen = [&](const char* group, const char* mark) {
        bridge.addHandler(group, "done",
                          [&heard, mark](Node*, const Value& params) { heard += mark + params.asString(); });
    };
    listen("A", "a");
    listen("B", "b");
    answer("done", 1);
    listen("A", "again");
    answer("done", 2);
    bridge.removeHandler("B", "done");
    answer("done", 3);
    answer("other", 4);
    bridge.reset();
    answer("done", 5);
    EXPECT_EQ(heard, "a1b2again3");
}

TEST_F(Bridge, ALongLogLineIsCut) {
    Txlog::e("%s", std::string(20'000, 'x').c_str());
    // The 16384 characters do not count the prefix.
    EXPECT_EQ(faults.lines().back(), "e: " + std::string(16384, 'x'));
}

TEST_F(Bridge, RequestsReachTheHostUnderTheirNames) {
    // A score of 0 is not sent, so the list below starts with the 1.
    TxGameServices::getInstance().submitScore("best", 0);
    TxGameServices::getInstance().submitScore("best", 1);
    TxUtils::getInstance().inviteFacebook({});
    Flurry::logEvent("won", {{"level", 3}}, true);
    TxPlatform::getInstance().showNotification("Hello", 60, 2);

    const ValueMap invitation{
        {"title", "You're Invited"}, {"message", "CLICK HERE to play  with me!"}, {"data", "invite"}, {"to", ""}};
    const ValueMap event{{"eventName", "won"}, {"vMap", ValueMap{{"level", 3}}}, {"eventDuration", true}};
    EXPECT_THAT(sent(), ElementsAre(Message{"submitScore", ValueMap{{"leaderBoardName", "best"}, {"score", 1}}},
                                    Message{"facebookSendRequest", invitation}, Message{"logEvent", event},
                                    Message{"showNotification", ValueVector{"Hello", 60, 2}}));
}

TEST_F(Bridge, ASharedPictureIsCopiedOnce) {
    Files& files = Files::getInstance();
    TxUtils::getInstance().shareTwitter("Look", "icon.png", "link");
    const Value params = sent().at(0).params;
    const std::string copy = params["image"].asString();
    EXPECT_EQ(params["text"], Value("Looklink"));
    EXPECT_EQ(files.read(copy), files.readOrFault("icon.png"));
    // Others are to read it, as they could with the player's usual mask; the game's own files are the player's alone.
    namespace fs = std::filesystem;
    // With a usual mask of 022 this is 0644.
    EXPECT_EQ(fs::status(copy).permissions() & fs::perms::all, fs::perms(0666 & ~Files::usualMask()));

    // Marks the copy, so that a second share that wrote the picture again would be noticed.
    files.write(copy, "kept");
    TxUtils::getInstance().shareImage("Look", "icon.png");
    EXPECT_EQ(files.read(copy), "kept");
}

TEST_F(Bridge, WithoutAHostEveryQuestionHasItsFallback) {
    const TxPlatform& device = TxPlatform::getInstance();
    const auto answers = [&] {
        return std::vector{!device.getDeviceId().empty(), device.isNetworkAvailable(), device.isRewardAdReady(),
                           device.isIntersAdReady()};
    };
    EXPECT_THAT(answers(), Each(true));
    // device stays the same object, so its answers have to come from whichever host is set at the
    // time of the call.
    platform::Platform::getInstance().host = std::make_shared<platform::Host>();
    EXPECT_THAT(answers(), Each(false));
}

TEST_F(Bridge, TheHostsOwnSocialClientCallsBackOnceEach) {
    // Each request is answered twice, so a callback that ran again would repeat its word in heard.
    // The words also show that the answers come in the order of the requests.
    standIns().answers.set(standins::Service::OtherMessages, standins::Manner::twice());
    TxFacebook& facebook = TxFacebook::getInstance();
    std::string heard;
    facebook.login([&] { heard += "login "; }, [&] { heard += "failure "; });
    facebook.share(&scene(), "picture", [&] { heard += "share "; });
    facebook.sendRequest("hello", [&](const ValueMap&) { heard += "send "; });
    facebook.getAppRequest([&](const ValueMap&) { heard += "get "; });
    facebook.deleteRequest("1", "", [&](const ValueMap&) { heard += "delete"; });
    wait(0.1F);

    EXPECT_EQ(heard, "login share send get delete");
    EXPECT_TRUE(facebook.isLoggedIn());
    EXPECT_EQ(facebook.getFullName(), standins::kPlayer.name());
    EXPECT_EQ(facebook.getFriendIds().size(), standins::kFriends.size());
    EXPECT_EQ(facebook.getFriendNameById("1001"), "Mira Holt");
}

}  // namespace
}  // namespace quorvel
