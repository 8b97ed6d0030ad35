/*
 * Keeps four lists of friend ids, each held in memory and mirrored in a stored entry, along with a
 * paid flag for each friend and a count of rewards. The constructor fills the lists from the
 * store, and from then on each addition or clearing changes the memory and the entry together.
 * Three of the lists last a day and have a reset of their own, while the list of everyone ever
 * invited goes only with clearRequestData. The flags and the count are stored apart from the
 * lists, and no clearing here touches them.
 */
#include "Classes/state/GameServerRequest.h"

#include <algorithm>

#include "Classes/state/SaveLoadData.h"
#include "Classes/ux/Constants.h"
#include "Classes/ux/JsonUtils.h"
#include "engine/io/Json.h"
#include "tavix/Classes/TxAdsManager.h"
#include "tavix/Classes/TxUtils.h"
#include "tavix/Classes/Txlog.h"

using namespace engine;

namespace quorvel {
namespace {

using FriendList = GameServerRequest::FriendList;

/// A list is stored as a packed JSON array of ids. The two names are what the log calls it.
struct StoredList {
    StoredText entry;
    const char* title;
    const char* field;
};

// The quoted codes name the entries in the save, so changing one would leave a player's existing
// list unread.
constexpr StoredList kEverInvited{StoredText("J1fqSbu43TuR7Lrx"), "friend list", "_FriendInvitedList"};
constexpr StoredList kInvitedToday{StoredText("xzfegi11mdEEk36f"), "friend list", "_FriendInviteDaily"};
constexpr StoredList kSentALife{StoredText("vv2Uybt1STif65vc"), "friend gift list", "_FriendGiftLive"};
constexpr StoredList kGaveALife{StoredText("wupmfxbp2hqpkrh9"), "friend live recieve list", "_FriendRecieveLive"};

constexpr StoredText kUnusedList{"LxogusJXrCHdP9Yn"};
constexpr StoredInt kRewardsCollected{"on5Cttg4H45arK2x"};
constexpr char kRewardPaidSuffix[] = "Lbpqsdjbc97ppg6l";

std::string unpacked(const StoredList& stored) {
    return TxUtils::deCompress(stored.entry.load());
}

FriendList loadList(const StoredList& stored) {
    // Text that does not parse becomes a default Value, so a damaged entry is logged below rather
    // than stopping the load.
    const Value ids = parseJson(unpacked(stored)).value_or(Value());
    if (!ids.isVector()) Txlog::e("%s not array", stored.title);

    FriendList list;
    for (const Value& id : ids.asVector()) {
        // An element that is not text is left out, and is gone from the store too after the next
        // addition, which rewrites the entry from memory.
        if (!id.isText()) continue;
        Txlog::d("%s", id.asString().c_str());
        list[id.asString()] = true;
    }
    return list;
}

// Rewrites the whole entry from the merged list, so the list must have been loaded first or the
// ids stored earlier would be lost. Ids are keys, so a repeated one counts once: a and b with b
// and c added are saved as three ids.
void addToList(FriendList& list, const StoredList& stored, const ValueVector& newIds) {
    for (const Value& id : newIds) list[id.asString()] = true;

    std::vector<std::string> ids;
    for (const auto& [id, listed] : list) ids.push_back(id);
    const std::string json = JsonUtils::toJsonString(ids);
    Txlog::d("data = %s, %s.size()=%zu", json.c_str(), stored.field, list.size());
    stored.entry.save(TxUtils::compress(json));
}

void clearList(FriendList& list, const StoredList& stored) {
    list.clear();
    stored.entry.save("");
}

}  // namespace

GameServerRequest::GameServerRequest() {
    loadFriendInvitedRequest();
    loadFriendGiftLiveSent();
    loadFriendsGiftLiveRecieve();
}

void GameServerRequest::loadFriendInvitedRequest() {
    Txlog::e("%s data %s", kEverInvited.title, unpacked(kEverInvited).c_str());
    _FriendInvitedList = loadList(kEverInvited);
    _FriendInviteDaily = loadList(kInvitedToday);
}

void GameServerRequest::loadFriendGiftLiveSent() {
    Txlog::d("%s data %s", kSentALife.title, unpacked(kSentALife).c_str());
    _FriendGiftLive = loadList(kSentALife);
}

void GameServerRequest::loadFriendsGiftLiveRecieve() {
    Txlog::d("%s data %s", kGaveALife.title, unpacked(kGaveALife).c_str());
    _FriendRecieveLive = loadList(kGaveALife);
}

void GameServerRequest::saveFriendInvited(const ValueVector& ids) {
    // An invitation goes into both lists because the daily reset empties only the second.
    addToList(_FriendInvitedList, kEverInvited, ids);
    addToList(_FriendInviteDaily, kInvitedToday, ids);
}

void GameServerRequest::saveGiftLiveSentFriends(const ValueVector& ids) {
    addToList(_FriendGiftLive, kSentALife, ids);
}

void GameServerRequest::saveGiftLiveRecieveFromFriends(const ValueVector& ids) {
    addToList(_FriendRecieveLive, kGaveALife, ids);
}

// Counts requests, not friends: two requests from the same giver add 2.
int GameServerRequest::getTotalFriendReceiveLife(const ValueVector& requests) const {
    const auto isFromGiver = [this](const Value& request) {
        return isGiftLiveRecieveFromFriend(request["from"]["id"].asString());
    };
    return static_cast<int>(std::ranges::count_if(requests, isFromGiver));
}

void GameServerRequest::resetFriendGiftLiveDaily() {
    clearList(_FriendGiftLive, kSentALife);
}

void GameServerRequest::resetFriendInviteDaily() {
    clearList(_FriendInviteDaily, kInvitedToday);
}

void GameServerRequest::resetFriendReceiveLifeDaily() {
    clearList(_FriendRecieveLive, kGaveALife);
}

void GameServerRequest::clearRequestData() {
    resetFriendInviteDaily();
    clearList(_FriendInvitedList, kEverInvited);
    kUnusedList.save("");
    resetFriendGiftLiveDaily();
    resetFriendReceiveLifeDaily();
}

bool GameServerRequest::isReceiveCoinFromFriendInvited(const std::string& id) const {
    // The key is made from the friend's id and the suffix, so each friend has a flag of their own,
    // which still reads as paid after clearRequestData.
    return StoredBool(id, kRewardPaidSuffix).load();
}

void GameServerRequest::setFriendInvitedReceiveCoin(const std::string& id) {
    StoredBool(id, kRewardPaidSuffix).save(true);
}

int GameServerRequest::getNumberFriendInvited() const {
    return kRewardsCollected.load();
}

// Takes the new total, not an amount to add. The count that getNumberFriendInvited reads back is
// the one in kRewardsCollected.
void GameServerRequest::setTotalFriendInvited(int count) {
    SaveLoadData::getInstance().saveItemAmount(ITEM_SLOT_FRIENDS_INVITED, count);
    kRewardsCollected.save(count);
}

void GameServerRequest::checkAndRemoveAds() {
    // Reaching the threshold exactly is enough. The stored count is what is compared, so a new
    // total must be saved before this is called.
    if (getNumberFriendInvited() < kInvitesToRemoveAds) return;
    TxAdsManager::getInstance().setRemoveAds(true);
    SaveLoadData::getInstance().saveItemAmount(ITEM_SLOT_ADS_REMOVED, 1);
}

}  // namespace quorvel
