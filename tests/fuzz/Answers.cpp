// The targets whose input is what a service answers. Screens cost time, so each is visited only when the input holds
// an answer that it shows.
#include "Classes/economy/LayerStoreCoin.h"
#include "Classes/economy/MoreGameNode.h"
#include "Classes/screens/LayerSetting.h"
#include "Classes/social/InboxNode.h"
#include "Classes/state/SaveLoadData.h"
#include "Classes/ux/Constants.h"
#include "Classes/ux/common.h"
#include "Targets.h"
#include "agents/FacebookAgent.h"
#include "engine/io/Json.h"
#include "engine/scene/Stage.h"
#include "platform/MessageBridge.h"
#include "platform/Platform.h"
#include "tavix/Classes/TxAdsManager.h"
#include "tavix/Classes/TxAppsLinked.h"
#include "tavix/Classes/TxFacebook.h"
#include "tavix/Classes/TxGame.h"

using namespace engine;

namespace quorvel::fuzz {
namespace {

/// Answers from the lines `player "ID" "NAME" "PICTURE"` and `friend "ID" "NAME" "PICTURE"`, and a Graph call with the
/// line that is labelled with its tag.
class ScriptedKit : public platform::SocialKit {
public:
    static void install(const Lines& lines, bool loggedIn) {
        platform::Platform::getInstance().social = std::make_shared<ScriptedKit>(lines, loggedIn);
        FacebookAgent::getInstance().fetchFriends();
    }

    // lines_ is declared ahead of player_, so it is ready when player_ is read from it. Without a
    // player line every field of the player is empty.
    ScriptedKit(Lines lines, bool loggedIn)
        : lines_(std::move(lines)), player_(userOf(lines_.first("player").value_or(""))), loggedIn_(loggedIn) {}

    void login(const Permissions& /*read*/) override {
        // The state changes with the answer, not with the call: isLoggedIn() keeps its old value
        // until the stage runs this.
        answer([this](platform::SocialListener& listener) {
            loggedIn_ = true;
            listener.onLogin(true, {});
            listener.onGetUserInfo(player_);
        });
    }
    bool isLoggedIn() const override { return loggedIn_; }
    std::string userId() const override { return player_.userId; }

    void fetchFriends() override {
        answer([](platform::SocialListener& listener) { listener.onFetchFriends(true, {}); });
    }
    std::vector<platform::SocialUser> friends() const override {
        std::vector<platform::SocialUser> users;
        for (const std::string& line : lines_.all("friend")) users.push_back(userOf(line));
        return users;
    }

    void api(const platform::GraphCall& call) override {
        require(call.path.find_first_of("?&#") == std::string::npos && call.path.find("..") == std::string::npos,
                "an answer has changed the path of a Graph call");
        // A tag without a line gets no answer at all, not a failure, so the caller is left
        // waiting. The tag is copied, since the call may be gone when the answer is told.
        if (const auto json = lines_.first(call.tag))
            answer([tag = call.tag, json](platform::SocialListener& listener) { listener.onAPI(tag, *json); });
    }

private:
    static platform::SocialUser userOf(const std::string& line) {
        std::vector<std::string> parts;
        // The odd parts are those within quotes: "7" "Ann" "a.png" splits into an empty part, 7, a
        // blank, Ann, a blank, a.png and an empty part. The resize fills up a short line with
        // empty texts, so the indexes below hold whatever the input says.
        split(parts, line, '"');
        parts.resize(6);
        return {.userId = parts[1], .name = parts[3], .pictureURL = parts[5]};
    }

    // Leaves the answer to the stage instead of telling it inside the call that asks, so the stage
    // has to be stepped, as Rig::skip does, before it arrives.
    static void answer(std::function<void(platform::SocialListener&)> tell) {
        Stage::getInstance().after(0, [tell = std::move(tell)] { tell(FacebookAgent::getInstance()); });
    }

    Lines lines_;
    platform::SocialUser player_;
    bool loggedIn_;
};

/// The game server, answering from the lines "member", "board", "progress" and "results".
void serve(Rig& rig, const Lines& lines) {
    rig.picture = lines.first("picture").value_or(rig.picture);
    // The lines are copied into the closure, because the rig may ask it after the caller's own are
    // gone. A missing line gives nullopt, and Rig::route then lets the request fail.
    rig.server = [lines](const HttpRequest& request) -> std::optional<std::string> {
        const auto has = [&](const std::string& part) { return request.url.find(part) != std::string::npos; };
        // An empty body still counts as an answer, so a post succeeds whatever the input holds.
        if (request.method == HttpMethod::Post) return "";
        if (has(SERVER_PATH_MEMBER)) return lines.first("member");
        if (has(SERVER_KEY_LEVEL_LIST)) return lines.first("progress");
        return lines.first(has("&number=") ? "board" : "results");
    };
}

void askTheHostEverything() {
    Node* scene = Stage::getInstance().runningScene();
    TxAdsManager::getInstance().showInterstitial(scene, [] {});
    TxAdsManager::getInstance().loadFacebookNative();

    TxFacebook& social = TxFacebook::getInstance();
    // Puts what was answered into a new request, so that outside data also takes the way out. The
    // null callback ends the chain there.
    const auto sendBack = [](const ValueMap& answer) { TxFacebook::getInstance().sendRequest(answer, nullptr); };
    social.login([] {}, [] {});
    social.share(scene, "picture", [] {});
    social.sendRequest(ValueMap(), sendBack);
    social.getAppRequest(sendBack);
    social.deleteRequest("id", "data", sendBack);
}

// The getters all run before the first view is shown. One may give null: show then leaves an empty
// scene, and the tap falls on that.
void showEveryPromotion(Rig& rig) {
    TxAppsLinked& apps = TxAppsLinked::getInstance();
    for (const RefPtr<Node>& view :
         {apps.getMoreIconDefault(), apps.getMoreGameIntersDefault(), apps.getMoreGamePageViewIntersDefault(),
          apps.getMoreGamePageViewIconDefault(), apps.getMoreGamePageViewRewardDefault(),
          apps.getMoreGameListViewRewardDefault(), apps.getMoreGameListViewIconDefault()}) {
        const Vec2 middle = Stage::getInstance().visibleRect().center();
        if (view) view->setPosition(middle);
        rig.show(view);
        rig.tap(middle);
    }
}

}  // namespace

// A line "message JSON" is one answer.
void bridgeAnswers(Rig& rig, std::string_view input) {
    const Lines lines(input);
    if (lines.first("video")) {
        rig.show(LayerStoreCoin::create());
        rig.press("btnVideo");
    }
    // The requests go first, so that callbacks are waiting when the messages come in.
    askTheHostEverything();
    for (const std::string& json : lines.all("message")) platform::MessageBridge::getInstance().receive(json);
    Rig::skip(0.5F);
    rig.check();

    if (!TxAdsManager::getInstance().isNativeAdAvailable("default")) return;
    rig.openMission();
    rig.show(TxAppsLinked::getInstance().getMoreGameListViewRewardWithNativeAd());
}

void gameServerAnswers(Rig& rig, std::string_view input) {
    const Lines lines(input);
    serve(rig, lines);
    ScriptedKit::install(lines, lines.first("player").has_value());
    SaveLoadData& saved = SaveLoadData::getInstance();
    // Progress and coins are saved before the server's data is loaded, so that the answer meets a
    // player who already has some.
    if (lines.first("veteran")) {
        saved.saveLevelComplete(Rig::kLevel);
        saved.saveCoin(100);
    }
    saved.loadDataGameOnServer();
    Rig::skip(1);

    if (lines.first("member")) rig.show(LayerSetting::create());
    if (lines.first("results") || lines.first("progress")) rig.showMap();
    if (!lines.first("board")) return;
    rig.openMission();
    rig.press("btn_global");
    rig.press("btn_challenge");
    if (!lines.first("challenge")) return;
    rig.press("btn_ok");
    rig.winLevel();
    rig.press("btn_replay");
}

void socialAnswers(Rig& rig, std::string_view input) {
    const Lines lines(input);
    serve(rig, lines);
    const bool logsIn = lines.first("login").has_value();
    // With a login line the kit starts logged out, which leaves the button on the map a login to
    // do. Otherwise the player is logged in from the start.
    ScriptedKit::install(lines, !logsIn);
    if (logsIn) {
        rig.showMap();
        rig.press("btnFacebook");
        rig.press("btnSetting");
    }
    FacebookAgent::getInstance().getRequestFriendsInviteMe();
    FacebookAgent::getInstance().getRequestGifts(SaveLoadData::getInstance(), [](const auto& /*gifts*/) {});
    Rig::skip(1);

    if (lines.first("board")) rig.openMission();
    if (!lines.first("installed_game")) return;
    rig.show(InboxNode::create());
    rig.press("btnInbox");
    rig.press("btnRecieve");
}

// The whole input is the answer.
void configurationAnswers(Rig& rig, std::string_view input) {
    // Every request that reaches the server gets the whole input, posts included. The closure
    // holds a view, not a copy, so the input must outlive the last request.
    rig.server = [input](const HttpRequest& /*request*/) { return std::string(input); };
    TxGame::getInstance().requestData();
    Rig::skip(0.5F);
    // Parsed again just to choose the screens. Input that is no JSON becomes a null Value and
    // skips the store.
    const Value answer = parseJson(input).value_or(Value());

    if (answer["customjson"].isMap()) {
        rig.show(LayerStoreCoin::create());
        rig.openMission();
        rig.press("itemLike/button");
    }
    if (TxAppsLinked::getInstance().getTotalAppLink() == 0) return;
    rig.show(MoreGameNode::create());
    rig.press("btnDownload");
    showEveryPromotion(rig);
}

}  // namespace quorvel::fuzz
