/*
 * Launches the game under different options and settings files and checks which services come up,
 * what outlasts a wipe of local data, and what is said of settings that can't be used. The
 * launching tests fill in the options, call launchEmpty(), and then mostly touch all services in
 * one go through useEveryService() before they look at the state and the log. The tests of refused
 * settings skip the launch and call Session::open() directly, which returns something false and
 * puts its complaint in the text passed to it.
 */
#include "launcher/Session.h"

#include <unistd.h>

#include <filesystem>

#include "agents/FacebookAgent.h"
#include "agents/IAPAgent.h"
#include "agents/ProtocolUser.h"
#include "engine/io/Store.h"
#include "platform/Settings.h"
#include "standins/StandIns.h"
#include "tavix/Classes/TxAdsManager.h"
#include "tavix/Classes/TxGame.h"
#include "tavix/Classes/TxPlatform.h"
#include "tavix/Classes/TxUtils.h"
#include "tests/support/GameTest.h"

namespace quorvel {
namespace {

using namespace testing;

// Doesn't launch on its own, because offline mode and the settings file have to be chosen before
// launchEmpty() reads them.
class Launching : public GameTest, public CallbackTarget {
protected:
    // Starts requests of several kinds and then waits half a second for answers, so it must come
    // after a launch.
    void useEveryService() {
        TxGame::getInstance().requestData();
        TxAdsManager::getInstance().loadInterstitial();
        TxUtils::getInstance().shareFacebook();
        IAPAgent::getInstance().initIAP();
        FacebookAgent::getInstance().login(this, {}, {});
        ProtocolUser::getInstance().getDataUser(this, "me",
                                                [this](bool ok, const ServerRows&) { serverAnswered = ok; });
        wait(0.5F);
    }

    // Stays false when no answer comes and also when one comes that reports failure.
    bool serverAnswered = false;
};

TEST_F(Launching, TheDeviceSurvivesTheWipeAndARestart) {
    launchEmpty();
    const std::string id = TxUtils::getInstance().getDeviceId();
    const std::string package = standins::kSampleApps[0].package();
    // Opening the sample app is what makes it count as installed, which the end of the test
    // expects to hold after the restart.
    TxPlatform::getInstance().openOtherApp(package);
    engine::Store::getInstance().setInt("progress", 1);
    TxUtils::getInstance().deleteAllLocalData();
    // Shows that the wipe really took effect; without this, an id that survived would prove
    // little.
    EXPECT_FALSE(engine::Store::getInstance().has("progress"));

    quit();
    launchEmpty();
    // The length is checked too, since two empty ids would also be equal.
    EXPECT_THAT(TxUtils::getInstance().getDeviceId(), AllOf(SizeIs(32), Eq(id)));
    EXPECT_TRUE(TxPlatform::getInstance().isAppInstalled(package));
}

TEST_F(Launching, OfflineThereIsNoNetworkStoreOrAd) {
    options.offline = true;
    launchEmpty();
    useEveryService();
    EXPECT_FALSE(standIns().server || serverAnswered);
    EXPECT_FALSE(FacebookAgent::getInstance().isLoggedIn());
    EXPECT_FALSE(TxAdsManager::getInstance().isRewardAdReady());
    EXPECT_THAT(IAPAgent::getInstance().getProducts(), IsEmpty());
}

TEST_F(Launching, ANamedServerIsUsedInPlaceOfTheEmbeddedOne) {
    const testing_support::TempFolder elsewhere;
    // This server has a folder of its own, apart from the game's data, and stays alive through the
    // whole test because the game talks to it.
    const standins::Server named(elsewhere.path() + "/");
    options.settingsFile = elsewhere.write("settings.json", R"({"gameServerUrl": ")" + named.gameServerUrl() +
                                                                R"(", "gameServerApiKey": ")" + named.apiKey() + "\"}");
    launchEmpty();
    useEveryService();
    // An answer alone would not tell which server gave it; with no embedded one there, it must be
    // the named one.
    EXPECT_FALSE(standIns().server);
    EXPECT_TRUE(serverAnswered);
    EXPECT_TRUE(FacebookAgent::getInstance().isLoggedIn());
}

TEST_F(Launching, NoSettingReachesTheLog) {
    options.settingsFile = folder.write("settings.json", R"({"facebookAppSecret": "hush", "analyticsSecretKey": "hush",
        "admobInterstitialId": "hush-hush-hush", "appsLinkedId": "hush", "webStoreUrl": "hush"})");
    launchEmpty();
    useEveryService();
    const standins::Server& server = *standIns().server;
    // Proves that the services were used and the log was being written. The check on every line
    // below would pass on an empty log.
    EXPECT_THAT(faults.lines(), Contains("host: loadAdmobInters"));
    EXPECT_THAT(faults.lines(),
                Each(Not(AnyOf(HasSubstr("hush"), HasSubstr(server.apiKey()), HasSubstr(server.url())))));
}

TEST_F(Launching, BadSettingsAreNamedWithoutTheirValues) {
    // Each file holds "hush" where a complaint might quote it, even in the text cut off halfway,
    // except for the missing and the large one. The large one is valid JSON with two braces around
    // kMaxFileBytes spaces, two bytes over the limit, so its size is all there is to complain of.
    const std::pair<std::string, const char*> cases[] = {
        {folder.path() + "/missing.json", "cannot be read"},
        {folder.write("list.json", R"(["hush"])"), "must hold a JSON object"},
        {folder.write("cut.json", R"({"gameServerApiKey": "hush)"), "line 1"},
        {folder.write("typo.json", R"({"gameServerKey": "hush"})"), "no setting \"gameServerKey\""},
        {folder.write("kind.json", R"({"gameServerUrl": ["hush"]})"), "must be a text"},
        {folder.write("large.json", "{" + std::string(platform::Settings::kMaxFileBytes, ' ') + "}"), "larger than"},
    };
    for (const auto& [file, complaint] : cases) {
        std::string error;
        EXPECT_FALSE(Session::open({.dataFolder = folder.path(), .settingsFile = file}, error));
        EXPECT_THAT(error, AllOf(StartsWith(file), HasSubstr(complaint), Not(HasSubstr("hush"))));
    }
}

TEST_F(Launching, SettingsThatAnotherUserCouldHaveWrittenAreRefused) {
    namespace fs = std::filesystem;
    // The mode is set after writing and replaces the old one entirely, so the result doesn't
    // depend on the umask of whoever runs the tests.
    const auto settings = [this](const std::string& name, fs::perms mode) {
        const std::string file = folder.write(name, "{}");
        fs::permissions(file, mode);
        return file;
    };
    const fs::perms mine = fs::perms::owner_read | fs::perms::owner_write;
    std::vector<std::pair<std::string, const char*>> cases{
        {settings("group.json", mine | fs::perms::group_write), "chmod go-w"},
        {settings("all.json", mine | fs::perms::others_write), "chmod go-w"},
    };
    // Giving a file away takes root's rights on Linux. Where chown fails, this case is left out
    // and the others still run.
    if (const std::string file = settings("theirs.json", mine); chown(file.c_str(), 65534, 65534) == 0)
        cases.emplace_back(file, "belongs to another user");
    for (const auto& [file, complaint] : cases) {
        std::string error;
        EXPECT_FALSE(Session::open({.dataFolder = folder.path(), .settingsFile = file}, error));
        EXPECT_THAT(error, AllOf(StartsWith(file), HasSubstr(complaint)));
    }
    std::string error;
    // The same contents with the owner's rights alone are accepted, so the refusals above came
    // from mode and owner and not from the empty object.
    EXPECT_TRUE(Session::open({.dataFolder = folder.path(), .settingsFile = settings("fine.json", mine)}, error));
}

}  // namespace
}  // namespace quorvel
