/*
 * Runs the game against HTTP servers on loopback and checks how a list of promoted apps is
 * fetched, stored and chosen from, and how its pictures reach the disk. TxGame requests the
 * configuration or is handed its text through handleData, and TxAppsLinked then holds the listed
 * apps and downloads their pictures into the promotions folder. Downloads go on while the game
 * steps, so tests wait for isLoadedComplete() before they look at files. Both are singletons, and
 * what has to outlast a launch is on disk, which startAgain() puts to the test.
 */
#include <httplib.h>

#include <chrono>
#include <filesystem>
#include <mutex>
#include <random>
#include <thread>

#include "engine/core/Text.h"
#include "engine/io/Files.h"
#include "engine/render/Image.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Stage.h"
#include "platform/Settings.h"
#include "standins/StandIns.h"
#include "tavix/Classes/TxAppsLinked.h"
#include "tavix/Classes/TxGame.h"
#include "tests/support/GameTest.h"
#include "tests/support/ScannedJpeg.h"

namespace quorvel {
namespace {

using namespace engine;
using namespace testing;
using standins::Manner;
using standins::Service;

/// A configuration server of the test's own, on loopback, whose list and pictures the test sets.
class OwnConfigurationServer {
public:
    OwnConfigurationServer() {
        // Handlers run on the server's own threads while the test may call offer(), so the list
        // and the pictures are read under the mutex.
        server_.Get("/getdata/.*", [this](const httplib::Request&, httplib::Response& answer) {
            const std::lock_guard lock(mutex_);
            answer.set_content(list_, "application/json");
        });
        server_.Get("/data/upload/(.*)", [this](const httplib::Request& request, httplib::Response& answer) {
            const std::lock_guard lock(mutex_);
            const auto picture = pictures_.find(request.matches[1]);
            if (picture == pictures_.end()) return void(answer.status = 404);
            answer.set_content(picture->second, "image/png");
        });
        // The port is bound before the thread starts, so url is complete before anything can read
        // it and needs no lock afterwards.
        url = "http://127.0.0.1:" + std::to_string(server_.bind_to_any_port("127.0.0.1")) + "/";
        thread_ = std::jthread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::yield();
    }
    // listen_after_bind() returns only once the server is stopped. The thread, declared last, is
    // then joined before the server, the pictures and the mutex that its handlers use are
    // destroyed.
    ~OwnConfigurationServer() { server_.stop(); }

    /// Lists apps whose icons, second icons and large pictures have these names, and serves those pictures.
    void offer(const std::vector<std::array<std::pair<std::string, std::string>, 3>>& apps) {
        const std::lock_guard lock(mutex_);
        list_.clear();
        pictures_.clear();
        for (const auto& pictures : apps) {
            const std::string uploads = url + "data/upload/";
            const std::string& icon = pictures[0].first;
            // The icon's file name doubles as package and name. Both interstitial fields get the
            // third picture, so an app needs the same three files whichever way the screen is
            // held.
            list_ += format(R"(%s{"packege": "app.%s", "name": "%s", "moreicon": "%s", "moreicon_2": "%s",
                "interstitial": "%s", "interstitial_2": "%s"})",
                            list_.empty() ? "" : ",", icon.c_str(), icon.c_str(), (uploads + icon).c_str(),
                            (uploads + pictures[1].first).c_str(), (uploads + pictures[2].first).c_str(),
                            (uploads + pictures[2].first).c_str());
            for (const auto& [name, bytes] : pictures) pictures_[name] = bytes;
        }
        list_ = R"({"otherapp": [)" + list_ + "]}";
    }

    std::string url;

private:
    std::mutex mutex_;
    std::string list_;
    std::map<std::string, std::string> pictures_;
    httplib::Server server_;
    std::jthread thread_;
};

class Promotions : public GameTest {
protected:
    Promotions() { launchEmpty(); }

    /// Launches the game again, with that server for its configuration.
    void startWith(const OwnConfigurationServer& server) {
        // The address holds a port known only at run time, so it goes into a settings file that is
        // written before the new launch.
        quit();
        options.settingsFile = folder.write("settings.json", R"({"configServerUrl": ")" + server.url + R"("})");
        launchEmpty();
    }

    /// The pictures that are kept, and their sizes.
    static std::map<std::string, std::uintmax_t> keptPictures() {
        std::map<std::string, std::uintmax_t> kept;
        const std::filesystem::path cache = Files::getInstance().writablePath() + "promotions";
        // Iterating over a folder that does not exist would throw, and there is none until
        // something is cached.
        if (!std::filesystem::exists(cache)) return kept;
        for (const auto& file : std::filesystem::directory_iterator(cache)) {
            kept[file.path().filename()] = file.file_size();
        }
        return kept;
    }

    static TxGame& config() { return TxGame::getInstance(); }
    static TxAppsLinked& apps() { return TxAppsLinked::getInstance(); }

    void fetch() {
        config().requestData();
        // Checked before waiting: if completion were left over from an earlier fetch, the wait
        // would end at once and prove nothing.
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
    // The one request is for the configuration, so the second start took all its pictures from the
    // folder.
    EXPECT_THAT(standIns().network.takeRequests(), SizeIs(1));
    EXPECT_TRUE(apps().getSpriteFromUrl(apps().getAppDataAt(0)->moreicon));
}

/// Each start names pictures that are new: the folder keeps only those of the list in force, and no more than its
/// room, which the pictures of one list can fill.
TEST_F(Promotions, TheFolderKeepsOnlyThePicturesOfTheListInForceWithinItsRoom) {
    constexpr std::uintmax_t kRoom = std::uintmax_t{32} << 20;
    constexpr int kApps = 16;
    std::mt19937 chance(7);
    Image noise{800, 800, std::vector<std::uint8_t>(std::size_t{4} * 800 * 800)};
    // Noise hardly compresses, so each PNG stays near its 800 * 800 * 4 = 2,560,000 bytes. Sixteen
    // come to about 41 million, over the room of 33,554,432, while about thirteen fit. The fixed
    // seed gives the same noise on each run.
    for (std::uint8_t& byte : noise.pixels) byte = static_cast<std::uint8_t>(chance());
    const std::string large = noise.encodePng();
    const std::string icon = *Files::getInstance().read("icon.png");
    ASSERT_GT(large.size() * kApps, kRoom);

    OwnConfigurationServer server;
    std::ptrdiff_t refusedBefore = 0;
    for (int launch = 1; launch <= 5; ++launch) {
        std::vector<std::array<std::pair<std::string, std::string>, 3>> apps;
        std::set<std::string> named;
        for (int app = 0; app < kApps; ++app) {
            const std::string stem = format("start%d_app%d_", launch, app);
            apps.push_back({{{stem + "icon.png", icon}, {stem + "icon2.png", icon}, {stem + "wide.png", large}}});
            for (const auto& [name, bytes] : apps.back()) named.insert(name);
        }
        server.offer(apps);
        startWith(server);
        fetch();

        const std::map<std::string, std::uintmax_t> kept = keptPictures();
        std::uintmax_t taken = 0;
        for (const auto& [name, bytes] : kept) {
            EXPECT_TRUE(named.contains(name)) << name << ", at start " << launch;
            taken += bytes;
        }
        EXPECT_LE(taken, kRoom) << "at start " << launch;
        // At least 32 of the 48 names must be there, which works at later starts only if the files
        // of the previous list have given up their room.
        EXPECT_GE(kept.size(), std::size_t{2} * kApps) << "at start " << launch;
        // The log grows over all five starts, so the count before this one is subtracted. Each
        // picture that was not kept must have one refusal: with 45 of 48 kept, three lines.
        const auto refusals = std::ranges::count_if(
            faults.lines(), [](const std::string& line) { return line.ends_with("the pictures have no more room"); });
        const auto refused = refusals - std::exchange(refusedBefore, refusals);
        EXPECT_EQ(static_cast<std::size_t>(refused), named.size() - kept.size()) << "at start " << launch;
    }
}

/// A picture that takes long to decode holds up no frame, and one of more scans than any picture needs is refused.
TEST_F(Promotions, NoPictureFromTheServerHoldsUpAFrame) {
    const std::string slow = testing_support::scannedJpeg(Image::kMaxSide, 200);
    const auto decoding = std::chrono::steady_clock::now();
    // Timed on the machine that runs the test, so that the limit for a frame grows and shrinks
    // with its speed. It also shows that 200 scans are still accepted.
    ASSERT_TRUE(Image::decode(slow));
    const auto decodeTime = std::chrono::steady_clock::now() - decoding;

    OwnConfigurationServer server;
    server.offer({{{{"slow.jpg", slow},
                    {"icon.png", *Files::getInstance().read("icon.png")},
                    {"scans.jpg", testing_support::scannedJpeg(Image::kMaxSide, 3'000)}}}});
    startWith(server);
    config().requestData();
    std::chrono::steady_clock::duration longestFrame{};
    // Steps the game by hand instead of calling fetch(), because each frame is timed. The sleep
    // lies outside the measured span, and the 30 seconds end the loop if loading never completes.
    for (const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
         !apps().isLoadedComplete() && std::chrono::steady_clock::now() < end;) {
        const auto start = std::chrono::steady_clock::now();
        Stage::getInstance().step();
        longestFrame = std::max(longestFrame, std::chrono::steady_clock::now() - start);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(apps().isLoadedComplete());
    // Decoding within a frame would make that frame last about the whole decodeTime, four times
    // what is allowed here.
    EXPECT_LT(longestFrame, decodeTime / 4);

    const std::optional<std::string> kept =
        Files::getInstance().read(apps().getFilePathFromUrl(server.url + "data/upload/slow.jpg"));
    ASSERT_TRUE(kept);
    EXPECT_EQ(Image::measure(*kept), Size(Image::kMaxSide, Image::kMaxSide));
    // Written again as a plain picture, which is decoded in one pass when it is shown.
    EXPECT_EQ(Image::countScans(*kept), 1);
    // The picture of 3,000 scans leaves no file and one line in the log, yet loading has completed
    // without it.
    EXPECT_FALSE(apps().isFileExist("scans.jpg"));
    EXPECT_EQ(std::ranges::count(faults.lines(), "e: Error create file from data"), 1);
}

TEST_F(Promotions, TheLastGoodAnswerServesWhenTheServerDoesNot) {
    standIns().answers.set(Service::Configuration, Manner::failing());
    fetch();
    EXPECT_EQ(config().getCustomJsonString(), "");

    startAgain();
    fetch();
    // An array instead of an object, broken JSON and an oversized text are each refused by
    // handleData.
    EXPECT_FALSE(config().handleData("[]"));
    EXPECT_FALSE(config().handleData("{broken"));
    // More than any configuration needs, which would cost many times its size once read.
    std::string huge = R"({"customjson": {"isRewardMoreGame": false}, "otherapp": [0)";
    while (huge.size() < std::size_t{1} << 20) huge += ",0";
    EXPECT_FALSE(config().handleData(huge + "]}"));
    // The oversized text said false here, so true shows that a refused answer leaves the values in
    // force alone.
    EXPECT_TRUE(config().isRewardMoreGame());

    startAgain();
    standIns().answers.set(Service::Configuration, Manner::failing());
    fetch();
    // With the server failing, this can only come from the stored answer, so none of the refused
    // texts has replaced it on disk.
    EXPECT_TRUE(config().isRewardMoreGame());
    EXPECT_EQ(apps().getTotalAppLink(), 3);
}

TEST_F(Promotions, OfflineTheStoredAppsKeepTheirPictures) {
    fetch();
    // Set between the two launches: the first has filled the folder online, and the second must do
    // with what is stored.
    options.offline = true;
    startAgain();
    fetch();
    ASSERT_EQ(apps().getTotalAppLink(), 3);
    EXPECT_TRUE(apps().getSpriteFromUrl(apps().getAppDataAt(0)->moreicon));
}

TEST_F(Promotions, APictureIsCachedInTheFormatOfItsName) {
    // Saves the bytes under a name and returns what the file then holds, which need not be the
    // bytes that were given.
    const auto cached = [](const std::string& bytes, const std::string& name) {
        apps().saveImageToMemory(bytes, name);
        return Files::getInstance()
            .read(apps().getFilePathFromUrl(platform::settings().uploadFolderUrl + name))
            .value();
    };
    const std::string jpeg = cached(*Files::getInstance().read("icon.png"), "a.jpg");
    EXPECT_THAT(jpeg, StartsWith("\xff\xd8"));
    // JPEG bytes go in under a PNG name, so the picture has to be encoded anew. The ending
    // decides, not the format of the input.
    EXPECT_THAT(cached(jpeg, "a.png"), StartsWith("\x89PNG"));
}

TEST_F(Promotions, OnlyBooleansSetSwitchesAndOnlyWholeAppsAreListed) {
    apps().setLanscape(false);
    // Of the five entries only "C" is whole: 7 is no object, "A" lacks moreicon_2, and the package
    // of "B" is a number.
    ASSERT_TRUE(
        config().handleData(R"({"customjson": {"isRewardMoreGame": "true", "isRewardReview": true}, "otherapp": [
        7,
        {"packege": "a", "name": "A", "interstitial": "", "interstitial_2": "", "moreicon": ""},
        {"packege": 1, "name": "B", "interstitial": "", "interstitial_2": "", "moreicon": "", "moreicon_2": ""},
        {"packege": "c", "name": "C", "interstitial": "w", "interstitial_2": "t", "moreicon": 5, "moreicon_2": null}]})"));

    EXPECT_TRUE(config().isRewardReview());
    // The text "true" is not a boolean, so the switch stays off, though the stored JSON below
    // still holds it as it came.
    EXPECT_FALSE(config().isRewardMoreGame());
    EXPECT_EQ(config().getCustomJsonString(), R"({"isRewardMoreGame":"true","isRewardReview":true})");
    ASSERT_EQ(apps().getTotalAppLink(), 1);
    // The icons given as 5 and null are read as empty text. The last field is "t", from
    // interstitial_2, because landscape was turned off above.
    EXPECT_THAT(*apps().getAppDataAt(0), FieldsAre("C", "c", "", "", "t"));
    EXPECT_FALSE(apps().getAppDataAt(-1) || apps().getAppDataAt(1));
}

TEST_F(Promotions, ANameFromTheServerReachesNoOtherFile) {
    const std::string uploads = platform::settings().uploadFolderUrl;
    // In turn: no name at all, the parent folder, a path out of the folder, a backslash, and an
    // address outside the folder. None may lead to a request.
    for (const std::string& url :
         {uploads, uploads + "..", uploads + "../x.png", uploads + "a\\b.png", std::string("http://127.0.0.1/x.png")}) {
        apps().downloadImage(url);
    }
    EXPECT_THAT(standIns().network.takeRequests(), IsEmpty());

    Files& files = Files::getInstance();
    const std::string precious = files.writablePath() + "precious";
    files.write(precious, "progress");
    // The bytes are a real picture, so nothing but the name can keep them from being written. From
    // the promotions folder, "../precious" would be the file written above.
    for (const char* name : {"precious", "../precious"}) apps().saveImageToMemory(*files.read("icon.png"), name);
    EXPECT_EQ(files.read(precious), "progress");

    apps().saveImageToMemory("no picture", "x.png");
    EXPECT_FALSE(apps().isFileExist("x.png"));

    // A folder named without its closing slash is a server, not a name at the start of others.
    platform::settings().uploadFolderUrl = "http://pics.example";
    // Each text begins with the folder's address but leads to another host: what stands before an
    // @ is user information, and in the third the host name simply goes on.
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
    // The broken entry in front takes none of the 16 places, so the last app taken is number 15.
    ASSERT_TRUE(config().handleData(R"({"otherapp": [{"packege": "broken"},)" + list + "]}"));
    ASSERT_EQ(apps().getTotalAppLink(), 16);
    EXPECT_EQ(apps().getAppDataAt(15)->packege, "app.15");
    // Three pictures for each app, as only one of its two interstitials is fetched. handleData is
    // called directly, so no configuration request is among the 48.
    EXPECT_THAT(standIns().network.takeRequests(), SizeIs(16 * 3));
    waitUntil([] { return apps().isLoadedComplete(); }, 5);
}

TEST_F(Promotions, APictureIsTakenFromTheUploadFolderAndNotFromWhereItRedirects) {
    httplib::Server uploads;
    // The target is a valid picture on the same server but outside /up/, so following the redirect
    // would leave a file behind.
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
    // Needed before the end of the scope, where the thread is joined: it returns from listening
    // only once the server has stopped.
    uploads.stop();
}

TEST_F(Promotions, WhatTheServerOrTheSettingsNameStaysOneValueInALink) {
    platform::settings().appsFlyerUrl = "http://127.0.0.1/click";
    // Holds characters that would end or split a value in a link, and a bare percent sign, which
    // has to become %25.
    const TxAppData odd{.packege = "a b?c&d=e/f#g%"};
    apps().openOtherApp(odd);
    config().handleData(R"({"customjson": {"isAppflyer": true}})");
    apps().openOtherApp(odd);
    constexpr char kOneValue[] = "a%20b%3Fc%26d%3De%2Ff%23g%25";
    EXPECT_THAT(standIns().host.takeOpenedUrls(),
                ElementsAre(std::string("market://details?id=") + kOneValue,
                            std::string("http://127.0.0.1/click/") + kOneValue + "?pid="));

    quit();
    // Unescaped, this value would add a second id to the request. Escaped, it stays one value:
    // x%26id%3Dy%20z.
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
        // Only indexes that were drawn get a key, so the matchers below also prove that no other
        // index ever came up.
        for (int i = 0; i < 1000; ++i) ++counts[apps().getRandomAppIndex()];
        return counts;
    };
    // With 1,000 draws at one half the standard deviation is about 16, so a margin of 60 leaves
    // chance failures rare. For 505, counts from 446 to 564 pass.
    const auto about = [](int index, int count) { return Pair(index, AllOf(Gt(count - 60), Lt(count + 60))); };
    EXPECT_THAT(draws(), ElementsAre(about(0, 505), about(1, 247), about(2, 247)));

    apps().openOtherApp(*apps().getAppDataAt(0));
    // An opened app counts as installed and is no longer drawn. The next in the list takes over
    // the larger share, and the rest goes to the one that remains.
    EXPECT_THAT(draws(), ElementsAre(about(1, 505), about(2, 495)));

    for (const int index : {1, 2}) apps().openOtherApp(*apps().getAppDataAt(index));
    // With every listed app installed there is none to promote, which is told by -1.
    EXPECT_EQ(apps().getRandomAppIndexInter(), -1);
}

TEST_F(Promotions, TheAttributionLinkIsOnlyForAppsNotInstalled) {
    fetch();
    // A copy, so that it does not depend on what the handleData call below does to the list.
    const TxAppData installed = *apps().getAppDataAt(0);
    apps().openOtherApp(installed);
    // Takes away the link just opened, so that the last check sees only the two that follow.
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
