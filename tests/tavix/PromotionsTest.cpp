#include <httplib.h>

#include <thread>

#include "engine/core/Text.h"
#include "engine/io/Files.h"
#include "engine/scene/Sprite.h"
#include "platform/Settings.h"
#include "standins/StandIns.h"
#include "tavix/Classes/TxAppsLinked.h"
#include "tavix/Classes/TxGame.h"
#include "tests/support/GameTest.h"

namespace quorvel {
namespace {

using namespace engine;
using namespace testing;
using standins::Manner;
using standins::Service;

class Promotions : public GameTest {
protected:
    Promotions() { launchEmpty(); }

    static TxGame& config() { return TxGame::getInstance(); }
    static TxAppsLinked& apps() { return TxAppsLinked::getInstance(); }

    void fetch() {
        config().requestData();
        EXPECT_FALSE(apps().isLoadedComplete());
        waitUntil([] { return apps().isLoadedComplete(); }, 1);
    }

    void startAgain() {
        quit();
        launchEmpty();
    }
};

TEST_F(Promotions, PicturesAreDownloadedOnce) {
    standIns().answers.set(Service::Pictures, Manner::twice());
    fetch();
    ASSERT_EQ(apps().getTotalAppLink(), 3);
    EXPECT_EQ(apps().getSpriteFromUrl(apps().getAppDataAt(2)->moreicon)->size(), Size(160, 160));
    EXPECT_EQ(apps().getSpriteFromUrl(apps().getAppDataAt(2)->interstitial)->size(), Size(720, 480));

    startAgain();
    fetch();
    EXPECT_THAT(standIns().network.takeRequests(), SizeIs(1));
    EXPECT_TRUE(apps().getSpriteFromUrl(apps().getAppDataAt(0)->moreicon));
}

TEST_F(Promotions, TheLastGoodAnswerServesWhenTheServerDoesNot) {
    standIns().answers.set(Service::Configuration, Manner::failing());
    fetch();
    EXPECT_EQ(config().getCustomJsonString(), "");

    startAgain();
    fetch();
    EXPECT_FALSE(config().handleData("[]"));
    EXPECT_FALSE(config().handleData("{broken"));
    // More than any configuration needs, which would cost many times its size once read.
    std::string huge = R"({"customjson": {"isRewardMoreGame": false}, "otherapp": [0)";
    while (huge.size() < std::size_t{1} << 20) huge += ",0";
    EXPECT_FALSE(config().handleData(huge + "]}"));
    EXPECT_TRUE(config().isRewardMoreGame());

    startAgain();
    standIns().answers.set(Service::Configuration, Manner::failing());
    fetch();
    EXPECT_TRUE(config().isRewardMoreGame());
    EXPECT_EQ(apps().getTotalAppLink(), 3);
}

TEST_F(Promotions, OfflineTheStoredAppsKeepTheirPictures) {
    fetch();
    options.offline = true;
    startAgain();
    fetch();
    ASSERT_EQ(apps().getTotalAppLink(), 3);
    EXPECT_TRUE(apps().getSpriteFromUrl(apps().getAppDataAt(0)->moreicon));
}

TEST_F(Promotions, APictureIsCachedInTheFormatOfItsName) {
    const auto cached = [](const std::string& bytes, const std::string& name) {
        apps().saveImageToMemory(bytes, name);
        return Files::getInstance()
            .read(apps().getFilePathFromUrl(platform::settings().uploadFolderUrl + name))
            .value();
    };
    const std::string jpeg = cached(*Files::getInstance().read("icon.png"), "a.jpg");
    EXPECT_THAT(jpeg, StartsWith("\xff\xd8"));
    EXPECT_THAT(cached(jpeg, "a.png"), StartsWith("\x89PNG"));
}

TEST_F(Promotions, OnlyBooleansSetSwitchesAndOnlyWholeAppsAreListed) {
    apps().setLanscape(false);
    ASSERT_TRUE(
        config().handleData(R"({"customjson": {"isRewardMoreGame": "true", "isRewardReview": true}, "otherapp": [
        7,
        {"packege": "a", "name": "A", "interstitial": "", "interstitial_2": "", "moreicon": ""},
        {"packege": 1, "name": "B", "interstitial": "", "interstitial_2": "", "moreicon": "", "moreicon_2": ""},
        {"packege": "c", "name": "C", "interstitial": "w", "interstitial_2": "t", "moreicon": 5, "moreicon_2": null}]})"));

    EXPECT_TRUE(config().isRewardReview());
    EXPECT_FALSE(config().isRewardMoreGame());
    EXPECT_EQ(config().getCustomJsonString(), R"({"isRewardMoreGame":"true","isRewardReview":true})");
    ASSERT_EQ(apps().getTotalAppLink(), 1);
    EXPECT_THAT(*apps().getAppDataAt(0), FieldsAre("C", "c", "", "", "t"));
    EXPECT_FALSE(apps().getAppDataAt(-1) || apps().getAppDataAt(1));
}

TEST_F(Promotions, ANameFromTheServerReachesNoOtherFile) {
    const std::string uploads = platform::settings().uploadFolderUrl;
    for (const std::string& url :
         {uploads, uploads + "..", uploads + "../x.png", uploads + "a\\b.png", std::string("http://127.0.0.1/x.png")}) {
        apps().downloadImage(url);
    }
    EXPECT_THAT(standIns().network.takeRequests(), IsEmpty());

    Files& files = Files::getInstance();
    const std::string precious = files.writablePath() + "precious";
    files.write(precious, "progress");
    for (const char* name : {"precious", "../precious"}) apps().saveImageToMemory(*files.read("icon.png"), name);
    EXPECT_EQ(files.read(precious), "progress");

    apps().saveImageToMemory("no picture", "x.png");
    EXPECT_FALSE(apps().isFileExist("x.png"));

    // A folder named without its closing slash is a server, not a name at the start of others.
    platform::settings().uploadFolderUrl = "http://pics.example";
    for (const char* url : {"http://pics.example@127.0.0.1:8799", "http://pics.example:80@127.0.0.1",
                            "http://pics.example.127.0.0.1.nip.io"}) {
        EXPECT_EQ(apps().getFileNameFromUrl(url), "") << url;
        apps().downloadImage(url);
    }
    EXPECT_THAT(standIns().network.takeRequests(), IsEmpty());
}

TEST_F(Promotions, OfALongListOnlyAsManyAppsAreTakenAsTheViewsShow) {
    std::string list;
    for (int i = 0; i < 400; ++i) {
        const std::string pictures = platform::settings().uploadFolderUrl + "app" + std::to_string(i);
        list += (i ? "," : "") + format(R"({"packege": "app.%d", "name": "App %d", "moreicon": "%s_icon.png",
            "moreicon_2": "%s_icon2.png", "interstitial": "%s_wide.png", "interstitial_2": "%s_tall.png"})",
                                        i, i, pictures.c_str(), pictures.c_str(), pictures.c_str(), pictures.c_str());
    }
    ASSERT_TRUE(config().handleData(R"({"otherapp": [{"packege": "broken"},)" + list + "]}"));
    ASSERT_EQ(apps().getTotalAppLink(), 16);
    EXPECT_EQ(apps().getAppDataAt(15)->packege, "app.15");
    EXPECT_THAT(standIns().network.takeRequests(), SizeIs(16 * 3));
    waitUntil([] { return apps().isLoadedComplete(); }, 5);
}

TEST_F(Promotions, APictureIsTakenFromTheUploadFolderAndNotFromWhereItRedirects) {
    httplib::Server uploads;
    uploads.Get("/up/moved.png",
                [](const httplib::Request&, httplib::Response& answer) { answer.set_redirect("/elsewhere/icon.png"); });
    uploads.Get("/elsewhere/icon.png", [](const httplib::Request&, httplib::Response& answer) {
        answer.set_content(*Files::getInstance().read("icon.png"), "image/png");
    });
    const std::string base = "http://127.0.0.1:" + std::to_string(uploads.bind_to_any_port("127.0.0.1"));
    const std::jthread serving([&uploads] { uploads.listen_after_bind(); });
    while (!uploads.is_running()) std::this_thread::yield();

    platform::settings().uploadFolderUrl = base + "/up/";
    apps().downloadImage(base + "/up/moved.png");
    waitUntil([] { return apps().isLoadedComplete(); }, 1);
    EXPECT_FALSE(apps().isFileExist("moved.png"));
    uploads.stop();
}

TEST_F(Promotions, WhatTheServerOrTheSettingsNameStaysOneValueInALink) {
    platform::settings().appsFlyerUrl = "http://127.0.0.1/click";
    const TxAppData odd{.packege = "a b?c&d=e/f#g%"};
    apps().openOtherApp(odd);
    config().handleData(R"({"customjson": {"isAppflyer": true}})");
    apps().openOtherApp(odd);
    constexpr char kOneValue[] = "a%20b%3Fc%26d%3De%2Ff%23g%25";
    EXPECT_THAT(standIns().host.takeOpenedUrls(),
                ElementsAre(std::string("market://details?id=") + kOneValue,
                            std::string("http://127.0.0.1/click/") + kOneValue + "?pid="));

    quit();
    options.settingsFile = folder.write("settings.json", R"({"appsLinkedId": "x&id=y z"})");
    launchEmpty();
    config().requestData();
    step();
    EXPECT_THAT(standIns().network.takeRequests(),
                Contains(Field(&HttpRequest::url,
                               EndsWith("getdata/api_key=" + standIns().server->apiKey() + "&id=x%26id%3Dy%20z"))));
}

TEST_F(Promotions, TheFirstAppNotInstalledIsPromotedHalfTheTime) {
    fetch();
    const auto draws = [] {
        std::map<int, int> counts;
        for (int i = 0; i < 1000; ++i) ++counts[apps().getRandomAppIndex()];
        return counts;
    };
    const auto about = [](int index, int count) { return Pair(index, AllOf(Gt(count - 60), Lt(count + 60))); };
    EXPECT_THAT(draws(), ElementsAre(about(0, 505), about(1, 247), about(2, 247)));

    apps().openOtherApp(*apps().getAppDataAt(0));
    EXPECT_THAT(draws(), ElementsAre(about(1, 505), about(2, 495)));

    for (const int index : {1, 2}) apps().openOtherApp(*apps().getAppDataAt(index));
    EXPECT_EQ(apps().getRandomAppIndexInter(), -1);
}

TEST_F(Promotions, TheAttributionLinkIsOnlyForAppsNotInstalled) {
    fetch();
    const TxAppData installed = *apps().getAppDataAt(0);
    apps().openOtherApp(installed);
    standIns().host.takeOpenedUrls();

    platform::settings().appsFlyerUrl = "http://127.0.0.1/click";
    config().handleData(R"({"customjson": {"isAppflyer": true}})");
    apps().openOtherApp(installed);
    apps().openOtherApp({.packege = "new.app"});
    EXPECT_THAT(standIns().host.takeOpenedUrls(),
                ElementsAre("market://details?id=" + installed.packege, "http://127.0.0.1/click/new.app?pid="));
}

}  // namespace
}  // namespace quorvel
