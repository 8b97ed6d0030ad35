#include "agents/FacebookAgent.h"

#include <algorithm>

#include "engine/io/Http.h"
#include "platform/Platform.h"

namespace quorvel {

using namespace engine;
using platform::SocialShare;

namespace {

platform::SocialKit& kit() {
    return *platform::Platform::getInstance().social;
}

SocialShare photo(const std::string& title, const std::string& imagePath) {
    return {.kind = SocialShare::Kind::Photo, .title = title, .image = imagePath};
}

}  // namespace

void FacebookAgent::init(std::string appId, std::string appSecret) {
    forgetAccount();
    kit().setListener(this);
    kit().init();
    appId_ = std::move(appId);
    appSecret_ = std::move(appSecret);
}

void FacebookAgent::forgetAccount() {
    friends_.clear();
    userId_.clear();
    me_ = {};
    loggedIn_ = false;
    friendsRequested_ = false;
}

void FacebookAgent::checkInternetConntectedFaceBook(std::function<void()> action) {
    const auto probed = [this, action = std::move(action)](const HttpResponse& response) {
        if (!response.succeeded) return;
        if (action) action();
        if (isLoggedIn() && !std::exchange(friendsRequested_, true)) fetchFriends();
    };
    Http::getInstance().send({.url = platform::settings().facebookProbeUrl}, probed);
}

void FacebookAgent::whileLoggedIn(std::function<void()> action) {
    if (!isLoggedIn()) return;
    checkInternetConntectedFaceBook([this, action = std::move(action)] {
        // The player may have logged out while the probe was under way.
        if (isLoggedIn()) action();
    });
}

void FacebookAgent::callGraph(platform::GraphCall call) {
    whileLoggedIn([call = std::move(call)] { kit().api(call); });
}

// The login.

void FacebookAgent::login(Asker asker, LoginCallback onLogin, UserCallback onUser) {
    loginCallback_ = {asker, std::move(onLogin)};
    userCallback_ = {asker, std::move(onUser)};
    checkInternetConntectedFaceBook([] { kit().login({"email", "user_friends"}); });
}

void FacebookAgent::logout() {
    kit().logout();
    forgetAccount();
}

bool FacebookAgent::isLoggedIn() {
    if (!loggedIn_) loggedIn_ = kit().isLoggedIn();
    return loggedIn_;
}

std::string FacebookAgent::getUserID() {
    if (userId_.empty()) userId_ = kit().userId();
    return userId_;
}

std::string FacebookAgent::getAccessToken() const {
    return kit().accessToken();
}

void FacebookAgent::requestPublishPermissions() {
    kit().requestReadPermissions({"public_profile", "user_friends"});
}

void FacebookAgent::requestReadPermissions() {
    kit().requestPublishPermissions({"publish_actions"});
}

void FacebookAgent::onLogin(bool loggedIn, const std::string& message) {
    loginCallback_(loggedIn, message);
    if (!loggedIn) return;
    getRequestFriendsInviteMe();
    friendsRequested_ = true;
    fetchFriends();
}

void FacebookAgent::onGetUserInfo(const FBGraphUser& user) {
    userCallback_(user);
}

// Friends.

void FacebookAgent::fetchFriends() {
    if (isLoggedIn()) kit().fetchFriends();
}

void FacebookAgent::onFetchFriends(bool /*ok*/, const std::string& /*message*/) {
    friends_ = kit().friends();
    getRequestMyInfo();
}

std::vector<std::string> FacebookAgent::getOnlyFriendIDs(const std::vector<std::string>& among) const {
    std::vector<std::string> ids;
    for (const FBGraphUser& user : friends_) {
        ids.insert(ids.end(), among.empty() ? 1 : std::ranges::count(among, user.userId), user.userId);
    }
    return ids;
}

FacebookAgent::FBGraphUser FacebookAgent::getFriendWithUserId(const std::string& userId) const {
    const auto found = std::ranges::find(friends_, userId, &FBGraphUser::userId);
    if (found != friends_.end()) return *found;
    return userId == me_.userId ? me_ : FBGraphUser();
}

// Sharing and inviting.

void FacebookAgent::share(ShareWay way, SocialShare content, Asker asker, ShareCallback callback,
                          ShareCallback settled) {
    if (!isLoggedIn()) return;
    shareCallback_ = {asker, std::move(callback)};
    shareSettled_ = std::move(settled);
    whileLoggedIn([way, content = std::move(content)] {
        way == ShareWay::Dialog ? kit().shareDialog(content) : kit().share(content);
    });
}

void FacebookAgent::sharePhoto(Asker asker, const std::string& title, const std::string& imagePath,
                               ShareCallback callback) {
    share(ShareWay::Direct, photo(title, imagePath), asker, std::move(callback));
}

void FacebookAgent::shareDialogPhoto(Asker asker, const std::string& title, const std::string& imagePath,
                                     ShareCallback callback, ShareCallback settled) {
    share(ShareWay::Dialog, photo(title, imagePath), asker, std::move(callback), std::move(settled));
}

void FacebookAgent::shareLink(Asker asker, const std::string& link, const std::string& title, const std::string& text,
                              const std::string& image, ShareCallback callback) {
    share(ShareWay::Direct, {SocialShare::Kind::Link, link, title, text, image}, asker, std::move(callback));
}

void FacebookAgent::shareDialogLink(Asker asker, const std::string& link, const std::string& title,
                                    const std::string& text, const std::string& image, ShareCallback callback) {
    share(ShareWay::Dialog, {SocialShare::Kind::Link, link, title, text, image}, asker, std::move(callback));
}

void FacebookAgent::onShared(FBShareRESULT result, const std::string& message) {
    if (const ShareCallback settled = std::exchange(shareSettled_, nullptr)) settled(result, message);
    shareCallback_(result, message);
}

void FacebookAgent::onSharedSuccess(const std::string& message) {
    onShared(FBShareRESULT::Succeeded, message);
}

void FacebookAgent::onSharedFailed(const std::string& message) {
    onShared(FBShareRESULT::Failed, message);
}

void FacebookAgent::onSharedCancel() {
    onShared(FBShareRESULT::Cancelled, {});
}

void FacebookAgent::inviteFriends(const std::string& appLinkUrl, const std::string& pictureUrl) {
    whileLoggedIn([appLinkUrl, pictureUrl] { kit().inviteFriends(appLinkUrl, pictureUrl); });
}

void FacebookAgent::inviteFriends() {
    inviteFriends(platform::settings().inviteAppLinkUrl, platform::settings().invitePictureUrl);
}

}  // namespace quorvel
