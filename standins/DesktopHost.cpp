/*
 * Plays the device's part for the game. JSON messages come in through receive(), are logged and
 * kept by note(), and when online go on to answerOnline(), whose replies return to the game as
 * JSON through MessageBridge. Calls to static methods come through findMethod() instead, and read
 * the same flags and Memory that messages and opened addresses change. Offline, messages and
 * addresses are still recorded, but nothing is answered.
 */
#include "standins/DesktopHost.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/Store.h"
#include "standins/Cards.h"
#include "standins/Cast.h"
#include "standins/Token.h"

namespace standins {

using namespace engine;
using platform::Message;
using platform::MessageBridge;

namespace {

// Both keys live in Memory and not in the Store, so the device's id and its installed apps outlast
// a "deleteAllLocalData".
constexpr char kDeviceIdKey[] = "deviceId";
constexpr char kInstalledKey[] = "installedApps";
constexpr std::string_view kStorePage = "market://details?id=";

/// The parameters that are fit for the log. The others may hold ids and addresses from the settings.
constexpr std::string_view kLoggedParams[] = {"achievementName", "eventName", "image",
                                              "leaderBoardName", "message",   "score"};

/// The messages whose answer has nothing to tell but that it has come.
constexpr std::pair<std::string_view, const char*> kAcknowledgements[] = {
    {"showAdmobInters", "interstitialDidDismissScreenComplete"},
    {"showMopubInters", "interstitialDidDismissScreenComplete"},
    {"facebookShare", "facebookShareSuccess"},
    {"facebookShareLink", "facebookShareSuccess"},
    {"facebookSendRequest", "facebookSendRequestSuccess"},
    {"facebookGetAppRequest", "facebookGetAppRequestSuccess"},
    {"facebookDeleteRequest", "facebookDeleteRequestSuccess"},
};

ValueMap profile() {
    ValueVector friends;
    for (const Person& person : kFriends) friends.emplace_back(ValueMap{{"id", person.id}, {"name", person.name()}});
    return {{"userProfile", ValueMap{{"userId", kPlayer.id}, {"fullName", kPlayer.name()}}}, {"friendList", friends}};
}

ValueMap nativeAd(const Value& name) {
    const SampleApp& app = kSampleApps.front();
    const auto picture = [&](const char* kind) {
        // A picture that cannot be resolved leaves an empty path, so the ad has the same keys
        // either way.
        return Files::getInstance().resolve("standins/" + std::string(app.key) + kind).value_or("");
    };
    const ValueMap ad{{"headline", app.name},
                      {"body", "A stand-in for an advertisement"},
                      {"callToAction", "Install"},
                      {"iconPath", picture("_icon.png")},
                      {"imagePath", picture("_wide.png")}};
    return {{"name", name.isText() ? name : Value("default")}, {"nativeAdData", ad}};
}

}  // namespace

// Both references are kept, not copied: the answers and the memory must outlive the host.
DesktopHost::DesktopHost(const Answers& answers, Memory& memory, bool offline)
    : answers_(answers), memory_(memory), offline_(offline), videoReady_(!offline) {}

// An empty id counts as none, so setting "" makes the next call create and store a fresh one.
std::string DesktopHost::deviceId() {
    if (memory_.get(kDeviceIdKey).asString().empty()) setDeviceId(randomToken());
    return memory_.get(kDeviceIdKey).asString();
}

void DesktopHost::setDeviceId(const std::string& id) {
    memory_.set(kDeviceIdKey, id);
}

// Text that does not parse as a message is dropped without a trace. A "myLog" returns before
// note(), which keeps log lines out of the journal, and the wipe comes before the offline check
// because it needs no network.
void DesktopHost::receive(const std::string& json) {
    const std::optional<Message> message = Message::fromJson(json);
    if (!message) return;
    if (message->name == "myLog") {
        logInfo(message->params["logType"].asString() + ": " + message->params["logMessage"].asString());
        return;
    }
    note(*message);
    if (message->name == "deleteAllLocalData") Store::getInstance().clear();
    if (!offline_) answerOnline(*message);
}

// Parameters in a list are logged in full, those in a map only if kLoggedParams names their key.
// The journal gets the whole message either way.
void DesktopHost::note(const Message& message) {
    std::string line = "host: " + message.name;
    for (const Value& argument : message.params.asVector()) line += " " + argument.asString();
    for (const auto& [key, value] : message.params.asMap()) {
        if (std::ranges::count(kLoggedParams, key) > 0) line += " " + value.asString();
    }
    logInfo(line);
    messages_.add(message);
}

// A name that matches nothing here, such as "facebookLogout" beyond its flag, gets no reply. A new
// message that the game waits on needs its line here or in kAcknowledgements.
void DesktopHost::answerOnline(const Message& message) {
    const std::string& name = message.name;
    for (const auto& [asked, answer] : kAcknowledgements) {
        if (name == asked) reply(answer, ValueMap());
    }
    if (name == "showAdmobReward" || name == "showMopubReward") showVideo();
    if (name == "loadAdmobNative" || name == "loadFacebookNative")
        reply("loadNativeSuccess", nativeAd(message.params["name"]));
    if (name == "showLeaderBoard") showNote("This is where the games service would show its leaderboard.");
    if (name == "facebookLogout") profileLoaded_ = false;
    if (name == "facebookLogin" || name == "facebookLoadProfile") {
        profileLoaded_ = true;
        reply("facebookLoginSuccess", profile());
    }
}

// The lambda owns the name and the parameters, so it does not matter to it when Answers runs it. A
// failure goes out under the same name with null parameters, which is all that tells it from a
// success.
void DesktopHost::reply(std::string name, Value params) const {
    answers_.give(Service::OtherMessages, [name = std::move(name), params = std::move(params)](bool ok) {
        MessageBridge::getInstance().receive(Message{name, ok ? params : Value()}.toJson());
    });
}

void DesktopHost::showVideo() const {
    showCard("cos/standins/video.csb", "Rewarded video", [this](bool finished) {
        answers_.give(Service::Video, [finished](bool ok) {
            // The reward needs both the video watched to its end and a service that succeeds.
            // Finished with ok gives true and 20; finished without ok, or closed early, gives
            // false and 0. The game is told in each case.
            const bool complete = finished && ok;
            const ValueMap outcome{{"isComplete", complete}, {"rewardValue", complete ? kVideoReward : 0}};
            MessageBridge::getInstance().receive(Message{"showRewardAdComplete", outcome}.toJson());
        });
    });
}

// Class, name and signature must all match, otherwise the result is an empty StaticMethod. The
// methods found hold this host and read its state when they are called, not when they are looked
// up, so they must not be called after it is gone.
platform::StaticMethod DesktopHost::findMethod(const platform::MethodId& id) {
    using Arguments = const ValueVector&;
    constexpr std::string_view kUtils = "com/tavix/lib/TxUtils";
    const auto isInstalled = [this](Arguments package) {
        return !package.empty() && memory_.lists(kInstalledKey, package[0]);
    };
    // This goes straight to note() and not through receive(), so a notification is journalled like
    // a message but never answered.
    const auto notify = [this](Arguments arguments) {
        note({"showNotification", arguments});
        return Value();
    };
    const std::pair<platform::MethodId, platform::StaticMethod> methods[] = {
        {{kUtils, "getDeviceId", "()Ljava/lang/String;"}, [this](Arguments) { return deviceId(); }},
        {{kUtils, "isAppInstalled", "(Ljava/lang/String;)Z"}, isInstalled},
        {{kUtils, "isNetworkAvailable", "()Z"}, [this](Arguments) { return !offline_; }},
        {{kUtils, "isRewardAdReady", "()Z"}, [this](Arguments) { return videoReady_; }},
        {{kUtils, "isLoggedIn", "()Z"}, [this](Arguments) { return profileLoaded_; }},
        {{"com/tavix/lib/TxFacebook", "isLoggedIn", "()Z"}, [this](Arguments) { return profileLoaded_; }},
        {{"com/tavix/lib/TxAdsManager", "isIntersReady", "()Z"}, [this](Arguments) { return !offline_; }},
        {{"com/tavix/lib/TxNotification", "showNotification", "(Ljava/lang/String;II)V"}, notify},
    };
    for (const auto& [known, method] : methods) {
        if (known == id) return method;
    }
    return {};
}

bool DesktopHost::openUrl(const std::string& url) {
    // Recorded before any decision, so takeOpenedUrls() also gives addresses opened offline and
    // those refused below.
    openedUrls_.add(url);
    if (offline_) return true;
    if (!url.starts_with(kStorePage)) return false;

    const std::string package = url.substr(kStorePage.size());
    const auto* app = std::ranges::find(kSampleApps, package, &SampleApp::package);
    if (app == kSampleApps.end()) {
        showNote("This is where the store would open its page.");
        return true;
    }
    // Memory::add() appends without looking, so this check keeps the list free of duplicates.
    // Opening the same page twice leaves one entry but shows the note both times.
    if (!memory_.lists(kInstalledKey, package)) memory_.add(kInstalledKey, package);
    showNote(std::string(app->name) + " now counts as installed.");
    return true;
}

}  // namespace standins
