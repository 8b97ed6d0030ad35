// The game's one door to the social network: the login, the friends, app requests, sharing, and a cache of pictures.
//
// Most actions first probe the network, and are dropped without an answer when the probe fails or when they need a
// login that is not there. Each kind of answer goes to whoever asked for that kind last.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "agents/CallbackRegistry.h"
#include "platform/SocialKit.h"

namespace engine {
class Node;
}

namespace quorvel {

class FacebookAgent : public engine::Singleton<FacebookAgent>, public platform::SocialListener, public CallbackTarget {
public:
    using FBGraphUser = platform::SocialUser;

    struct FBRequestRESULT {
        /// The id of the friend who sent it.
        std::string data;
        std::string giftText;
        std::string requestId;
        /// 0 for the notice that a friend has installed the game.
        int isGift = 0;

        bool operator==(const FBRequestRESULT&) const = default;
    };

    enum class FBShareRESULT { Cancelled = 0, Failed = 1, Succeeded = 2 };

    using LoginCallback = std::function<void(bool loggedIn, const std::string& message)>;
    using UserCallback = std::function<void(const FBGraphUser& user)>;
    using RequestsCallback = std::function<void(const std::vector<FBRequestRESULT>& requests)>;
    using ShareCallback = std::function<void(FBShareRESULT result, const std::string& message)>;
    using PictureCallback = std::function<void(bool saved, const std::string& path)>;

    void init(std::string appId, std::string appSecret);

    // The login.

    void login(Asker asker, LoginCallback onLogin, UserCallback onUser);
    /// Forgets the account altogether, so that the next one is not taken for it.
    void logout();
    bool isLoggedIn();
    std::string getUserID();
    std::string getAccessToken() const;
    /// Each of these two asks for the kind of permission that the other is named for.
    void requestPublishPermissions();
    void requestReadPermissions();

    // Friends.

    void fetchFriends();
    void getRequestMyInfo();
    /// The ids of all friends, or of those that are listed.
    std::vector<std::string> getOnlyFriendIDs(const std::vector<std::string>& among = {}) const;
    /// A friend, or the player; for anybody else a record with an empty id.
    FBGraphUser getFriendWithUserId(const std::string& userId) const;

    // App requests.

    void getRequestFriendsInviteMe();
    void getRequestFriendsInstalledGame(Asker asker, RequestsCallback callback);
    void getRequestGifts(Asker asker, RequestsCallback callback);
    void deleteRequest(const std::string& requestId);
    void sendInstalledGameForFriendInviteMe(const std::string& friendId);
    void sendGift(const std::string& friendId, const std::string& giftText);

    // Sharing and inviting.

    void sharePhoto(Asker asker, const std::string& title, const std::string& imagePath, ShareCallback callback);
    /// `settled` hears the share's first answer whatever has become of the asker by then: it is for what the share
    /// pays.
    void shareDialogPhoto(Asker asker, const std::string& title, const std::string& imagePath, ShareCallback callback,
                          ShareCallback settled = {});
    void shareLink(Asker asker, const std::string& link, const std::string& title, const std::string& text,
                   const std::string& image, ShareCallback callback);
    void shareDialogLink(Asker asker, const std::string& link, const std::string& title, const std::string& text,
                         const std::string& image, ShareCallback callback);
    void inviteFriends(const std::string& appLinkUrl, const std::string& pictureUrl);
    /// With the link and the picture of the settings.
    void inviteFriends();

    // Pictures. An id that is not plain letters, digits, '_' and '-' has none.

    void savePictureFromUrl(Asker asker, const std::string& userId, const std::string& url, PictureCallback callback);
    void savePictureFromUrl(const std::string& userId, const std::string& url);
    /// Then shows the picture on a sprite or an image view.
    void savePictureFromUrl(Asker asker, const std::string& userId, const std::string& url, engine::Node* node);
    /// Empty until the picture has been saved.
    std::string getPicturePath(const std::string& userId) const;
    /// Where the network keeps a user's small profile picture.
    static std::string smallPictureUrl(const std::string& userId);
    /// Downloads and decodes a picture, and keeps nothing.
    void getPictureFromUrl(const std::string& url);

    /// Runs the action if the network answers, and then fetches the friends if that has not been done.
    void checkInternetConntectedFaceBook(std::function<void()> action = {});

    // The kit's answers.

    void onLogin(bool loggedIn, const std::string& message) override;
    void onGetUserInfo(const FBGraphUser& user) override;
    void onFetchFriends(bool ok, const std::string& message) override;
    void onAPI(const std::string& tag, const std::string& json) override;
    void onSharedSuccess(const std::string& message) override;
    void onSharedFailed(const std::string& message) override;
    void onSharedCancel() override;

    std::string getAppId() const { return appId_; }
    void setAppId(std::string appId) { appId_ = std::move(appId); }
    std::string getAppSecret() const { return appSecret_; }
    void setAppSecret(std::string appSecret) { appSecret_ = std::move(appSecret); }
    std::string getUserId() const { return userId_; }
    void setUserId(std::string userId) { userId_ = std::move(userId); }
    bool getIsLoggedIn() const { return loggedIn_; }
    void setIsLoggedIn(bool loggedIn) { loggedIn_ = loggedIn; }
    bool getIsLoadFriend() const { return friendsRequested_; }
    void setIsLoadFriend(bool requested) { friendsRequested_ = requested; }
    FBGraphUser getMyUserInfo() const { return me_; }
    void setMyUserInfo(FBGraphUser me) { me_ = std::move(me); }

private:
    enum class ShareWay { Direct, Dialog };

    void onAPI_MyInfo(const std::string& json);
    void onAPI_friendInviteMe(const std::string& json);
    void onAPI_friendInstalledGame(const std::string& json);
    void onAPI_Gifts(const std::string& json);

    void forgetAccount();
    void whileLoggedIn(std::function<void()> action);
    void callGraph(platform::GraphCall call);
    void postAppRequest(const std::string& friendId, const std::string& message, const std::string& data);
    void share(ShareWay way, platform::SocialShare content, Asker asker, ShareCallback callback,
               ShareCallback settled = {});
    void onShared(FBShareRESULT result, const std::string& message);

    GuardedCallback<bool, const std::string&> loginCallback_;
    GuardedCallback<const std::vector<FBRequestRESULT>&> installedGameCallback_;
    GuardedCallback<const std::vector<FBRequestRESULT>&> giftsCallback_;
    GuardedCallback<const FBGraphUser&> userCallback_;
    GuardedCallback<FBShareRESULT, const std::string&> shareCallback_;
    ShareCallback shareSettled_;
    std::vector<FBGraphUser> friends_;
    std::string appId_;
    std::string appSecret_;
    std::string userId_;
    bool loggedIn_ = false;
    bool friendsRequested_ = false;
    FBGraphUser me_;
};

}  // namespace quorvel
