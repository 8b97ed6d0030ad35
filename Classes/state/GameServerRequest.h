// What the social screens remember about friends between runs: who was invited, who was sent a life or sent one, and
// whose invite reward has been paid. Friends are known by their user ids.
#pragma once

#include <map>
#include <string>

#include "engine/core/Singleton.h"
#include "engine/core/Value.h"

namespace quorvel {

class GameServerRequest : public engine::Singleton<GameServerRequest> {
public:
    /// A friend is on a list when the flag is true.
    using FriendList = std::map<std::string, bool>;

    static constexpr int kInvitesToRemoveAds = 5;

    GameServerRequest();

    void saveFriendInvited(const engine::ValueVector& ids);
    const FriendList& getFriendInvitRequestedList() const { return _FriendInvitedList; }
    bool getFriendInvitedById(const std::string& id) const { return _FriendInvitedList.contains(id); }
    int getTotalFriendInviteDaily() const { return static_cast<int>(_FriendInviteDaily.size()); }

    void saveGiftLiveSentFriends(const engine::ValueVector& ids);
    bool isGiftLiveSentFriend(const std::string& id) const { return _FriendGiftLive.contains(id); }
    int getTotalGiftLiveSent() const { return static_cast<int>(_FriendGiftLive.size()); }

    void saveGiftLiveRecieveFromFriends(const engine::ValueVector& ids);
    bool isGiftLiveRecieveFromFriend(const std::string& id) const { return _FriendRecieveLive.contains(id); }
    /// How many of these app requests are from friends who sent a life today.
    int getTotalFriendReceiveLife(const engine::ValueVector& requests) const;

    void resetFriendGiftLiveDaily();
    void resetFriendInviteDaily();
    void resetFriendReceiveLifeDaily();
    /// Empties every list.
    void clearRequestData();

    // Invite rewards.

    bool isReceiveCoinFromFriendInvited(const std::string& id) const;
    void setFriendInvitedReceiveCoin(const std::string& id);
    /// How many have been collected.
    int getNumberFriendInvited() const;
    void setTotalFriendInvited(int count);
    int getNumberFriendInvitedNotReceiveCoin() const { return 0; }
    /// Removes the ads for good once enough have been collected.
    void checkAndRemoveAds();

private:
    void loadFriendInvitedRequest();
    void loadFriendGiftLiveSent();
    void loadFriendsGiftLiveRecieve();

    // NOLINTBEGIN(bugprone-reserved-identifier): the log calls them by these names.
    FriendList _FriendInviteDaily;
    FriendList _FriendInvitedList;
    FriendList _FriendGiftLive;
    FriendList _FriendRecieveLive;
    // NOLINTEND(bugprone-reserved-identifier)
};

}  // namespace quorvel
