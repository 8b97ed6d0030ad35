/*
 * Sends the social network requests to the host as named messages and brings the answers back to
 * the callers' callbacks. A request that expects an answer registers a handler through await(),
 * stores its callback in a member and only then sends. The matching answer method ends in
 * finish(), which removes the handler and runs the callback. There is one stored callback for each
 * kind of answer, so a second request of that kind replaces the first one's callback; login shares
 * its slot with loading the profile, and share() with shareLink().
 */
#include "tavix/Classes/TxFacebook.h"

#include "engine/scene/Stage.h"
#include "platform/Host.h"
#include "platform/MessageBridge.h"
#include "tavix/Classes/Txlog.h"

namespace quorvel {

using namespace engine;
using platform::MessageBridge;

namespace {

// TxUtils::inviteFacebook() writes out this group and the text of kSendRequestAnswer itself, to
// listen for the same answer. A change to either must be made there too.
constexpr char kGroup[] = "TxFacebook";
constexpr char kLoginAnswer[] = "facebookLoginSuccess";
constexpr char kShareAnswer[] = "facebookShareSuccess";
constexpr char kSendRequestAnswer[] = "facebookSendRequestSuccess";
constexpr char kAppRequestAnswer[] = "facebookGetAppRequestSuccess";
constexpr char kDeleteRequestAnswer[] = "facebookDeleteRequestSuccess";

Node* runningScene() {
    return Stage::getInstance().runningScene();
}

// The registration and the callback go before the callback runs, so that it can ask again.

void finish(const char* name, TxFacebook::Callback& held) {
    MessageBridge::getInstance().removeHandler(kGroup, name);
    // The slot is emptied by the exchange, before the call. Were it cleared afterwards, a callback
    // that logs in again would lose the function it had just stored.
    if (const auto callback = std::exchange(held, nullptr)) callback();
}

void finish(const char* name, TxFacebook::MapCallback& held, const Value& answer) {
    MessageBridge::getInstance().removeHandler(kGroup, name);
    // An answer that is no map still removes the handler, but the callback stays in its slot
    // without running until the next request of that kind overwrites it. When it does run, the
    // exchange has already emptied the slot, so it too may ask again.
    if (held && answer.isMap()) std::exchange(held, nullptr)(answer.asMap());
}

}  // namespace

void TxFacebook::await(const std::string& name, Answer answer, Node* target) {
    // Binds the answer method and this object, which leaves the node and the value for the bridge
    // to fill in.
    MessageBridge::getInstance().addHandler(kGroup, name, std::bind_front(answer, this), target);
}

void TxFacebook::askForProfile(const std::string& message, Node* target, Callback success) {
    // The handler and the callback are both in place before the message goes out, so even an
    // answer that arrives during send() finds them. The other requests keep this order as well.
    await(kLoginAnswer, &TxFacebook::loginSuccess, target);
    loginCallback_ = std::move(success);
    MessageBridge::getInstance().send(message);
}

void TxFacebook::login(Callback success, Callback /*failure*/) {
    if (Node* scene = runningScene()) askForProfile("facebookLogin", scene, std::move(success));
}

void TxFacebook::loadProfile(Callback success, Callback failure) {
    if (Node* scene = runningScene()) loadProfile(scene, std::move(success), std::move(failure));
}

void TxFacebook::loadProfile(Node* target, Callback success, Callback /*failure*/) {
    askForProfile("facebookLoadProfile", target, std::move(success));
}

void TxFacebook::logout() {
    MessageBridge::getInstance().send("facebookLogout");
}

bool TxFacebook::isLoggedIn() const {
    // Asks the host anew each time and does not look at userId_, which stays filled after
    // logout().
    return platform::callStatic({"com/tavix/lib/TxFacebook", "isLoggedIn", "()Z"}).asBool();
}

void TxFacebook::share(Node* target, const std::string& imageUrl, Callback success) {
    await(kShareAnswer, &TxFacebook::shareSuccess, target);
    shareCallback_ = std::move(success);
    MessageBridge::getInstance().send("facebookShare", ValueMap{{"imageUrl", imageUrl}});
}

void TxFacebook::shareLink(Node* target, const std::string& contentUrl, const std::string& title,
                           const std::string& imageUrl, const std::string& description, Callback success) {
    const ValueMap content{{"contentUrl", contentUrl},
                           {"contentTitle", title},
                           {"imageURL", imageUrl},
                           {"contentDescription", description}};
    await(kShareAnswer, &TxFacebook::shareSuccess, target);
    shareCallback_ = std::move(success);
    MessageBridge::getInstance().send("facebookShareLink", content);
}

void TxFacebook::invite() {
    MessageBridge::getInstance().send("facebookInvite");
}

void TxFacebook::sendRequest(const Value& request, MapCallback callback) {
    // Tested before await(), so that without a scene neither a handler nor a callback is left
    // behind for a message that was never sent.
    if (!runningScene()) return;
    await(kSendRequestAnswer, &TxFacebook::sendRequestSuccess, runningScene());
    requestCallback_ = std::move(callback);
    MessageBridge::getInstance().send("facebookSendRequest", request);
}

void TxFacebook::getAppRequest(MapCallback callback) {
    if (Node* scene = runningScene()) getAppRequest(scene, std::move(callback));
}

void TxFacebook::getAppRequest(Node* target, MapCallback callback) {
    await(kAppRequestAnswer, &TxFacebook::getAppRequestSuccess, target);
    appRequestCallback_ = std::move(callback);
    MessageBridge::getInstance().send("facebookGetAppRequest");
}

void TxFacebook::deleteRequest(const std::string& id, const std::string& data, MapCallback callback) {
    if (!runningScene()) return;
    await(kDeleteRequestAnswer, &TxFacebook::deleteRequestSuccess, runningScene());
    deleteRequestCallback_ = std::move(callback);
    MessageBridge::getInstance().send("facebookDeleteRequest", ValueMap{{"id", id}, {"data", data}});
}

void TxFacebook::readProfile(const Value& answer) {
    const Value& profile = answer["userProfile"];
    // Without a profile the friends are not read either, and the user and friends of an earlier
    // answer stay in place.
    if (profile.isNull()) {
        Txlog::i(" TxFacebook::loginSuccess - valueMap[userProfile].isNull()");
        return;
    }
    userId_ = profile["userId"].asString();
    fullName_ = profile["fullName"].asString();
    for (const Value& entry : answer["friendList"].asVector()) {
        if (!entry.isMap()) continue;
        // The list grows with each answer while the map overwrites by id. Two answers with the
        // same three friends leave six ids but three names, so the list can't serve as a count of
        // friends.
        friendIds_.push_back(entry["id"].asString());
        friendNames_[friendIds_.back()] = entry["name"].asString();
    }
}

void TxFacebook::loginSuccess(Node* /*target*/, const Value& answer) {
    if (answer.isMap()) readProfile(answer);
    // Reached even when the answer was no map or held no profile. The callback thus says that the
    // host has answered, not that getUserId() has a new value.
    finish(kLoginAnswer, loginCallback_);
}

void TxFacebook::shareSuccess(Node* /*target*/, const Value& /*answer*/) {
    finish(kShareAnswer, shareCallback_);
}

void TxFacebook::sendRequestSuccess(Node* /*target*/, const Value& answer) {
    finish(kSendRequestAnswer, requestCallback_, answer);
}

void TxFacebook::getAppRequestSuccess(Node* /*target*/, const Value& answer) {
    // This one is dropped whatever the answer holds.
    MapCallback callback = std::exchange(appRequestCallback_, nullptr);
    // The member is already empty, so finish() works on the local copy: it removes the handler,
    // and runs the callback only for a map.
    finish(kAppRequestAnswer, callback, answer);
}

void TxFacebook::deleteRequestSuccess(Node* /*target*/, const Value& answer) {
    finish(kDeleteRequestAnswer, deleteRequestCallback_, answer);
}

}  // namespace quorvel
