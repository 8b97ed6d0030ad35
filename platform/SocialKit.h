// The social network's kit: login, friends, Graph calls and its own dialogs. Every answer comes later, on the main
// thread, to the listener. This base is a kit that is never logged in and never answers.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace platform {

struct SocialUser {
    std::string userId;
    std::string name;
    std::string firstName;
    std::string lastName;
    std::string email;
    std::string pictureURL;
    bool isInstalled = false;

    bool operator==(const SocialUser&) const = default;
};

struct SocialShare {
    enum class Kind { Link = 1, Photo = 2 };

    Kind kind = Kind::Link;
    std::string link;
    std::string title;
    std::string text;
    std::string image;
};

struct GraphCall {
    std::string path;
    std::string method;
    std::map<std::string, std::string> params;
    /// Comes back with the answer.
    std::string tag;

    bool operator==(const GraphCall&) const = default;
};

class SocialListener {
public:
    virtual ~SocialListener() = default;

    virtual void onLogin(bool loggedIn, const std::string& message) = 0;
    virtual void onGetUserInfo(const SocialUser& user) = 0;
    virtual void onFetchFriends(bool ok, const std::string& message) = 0;
    virtual void onAPI(const std::string& tag, const std::string& json) = 0;
    virtual void onSharedSuccess(const std::string& message) = 0;
    virtual void onSharedFailed(const std::string& message) = 0;
    virtual void onSharedCancel() = 0;

    virtual void onPermission(bool /*granted*/, const std::string& /*message*/) {}
    virtual void onRequestInvitableFriends(const std::vector<SocialUser>& /*friends*/) {}
    virtual void onInviteFriendsWithInviteIdsResult(bool /*ok*/, const std::string& /*message*/) {}
    virtual void onInviteFriendsResult(bool /*ok*/, const std::string& /*message*/) {}
};

class SocialKit {
public:
    using Permissions = std::vector<std::string>;

    virtual ~SocialKit() = default;

    virtual void setListener(SocialListener* /*listener*/) {}
    virtual void init() {}

    virtual void login(const Permissions& /*read*/) {}
    virtual void logout() {}
    virtual bool isLoggedIn() const { return false; }
    virtual std::string userId() const { return {}; }
    virtual std::string accessToken() const { return {}; }
    virtual void requestReadPermissions(const Permissions& /*permissions*/) {}
    virtual void requestPublishPermissions(const Permissions& /*permissions*/) {}

    virtual void fetchFriends() {}
    /// As of the last fetch.
    virtual std::vector<SocialUser> friends() const { return {}; }
    virtual void api(const GraphCall& /*call*/) {}

    virtual void share(const SocialShare& /*share*/) {}
    virtual void shareDialog(const SocialShare& /*share*/) {}
    virtual void inviteFriends(const std::string& /*appLinkUrl*/, const std::string& /*pictureUrl*/) {}
};

}  // namespace platform
