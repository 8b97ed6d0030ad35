/*
 * Builds the Graph calls that read the player's profile and app requests or post new ones, and
 * sorts out the answers. A read leaves through callGraph with a tag; onAPI receives the tag with
 * the JSON and picks the matching parser. The parsers update me_, answer an invitation with a post
 * of their own, or hand a list to a callback stored before the call. What the senders put into
 * "data" and "message" is what the parsers look for, so both sides have to change together.
 */
#include "Classes/ux/JsonUtils.h"
#include "Classes/ux/common.h"
#include "agents/FacebookAgent.h"
#include "agents/GraphId.h"

namespace quorvel {

using namespace engine;

namespace {

// The tags of the calls. The last two are also the "message" of the app requests that they look for.
constexpr char kMyInfo[] = "my_info";
constexpr char kInvitations[] = "invite_play_game";
constexpr char kInstalledGame[] = "installed_game";
constexpr char kGifts[] = "gifts";

// Stands between a gift's text and its sender's id, and onAPI_Gifts splits at it again.
// postAppRequest also joins the app id and secret with it, as the Graph API prescribes, so it
// cannot be changed for gifts alone.
constexpr char kSeparator = '|';

// The three reads differ in nothing but the tag: each asks for the same list, and the parser
// behind the tag picks out its own kind.
platform::GraphCall readAppRequests(const char* tag) {
    return {.path = "/me/apprequests", .method = "GET", .tag = tag};
}

ValueVector appRequestsIn(const std::string& json) {
    return valueAt(JsonUtils::getValueMapFromJsonString(json), "data").asVector();
}

// Keeps the old value when the answer lacks the field or holds something other than text, so a
// partial profile blanks nothing.
void takeText(std::string& field, const Value& value) {
    if (value.isText()) field = value.asString();
}

}  // namespace

void FacebookAgent::getRequestMyInfo() {
    callGraph({.path = "/me",
               .method = "GET",
               .params = {{"fields", "id,name,first_name,last_name,email,picture,installed"}},
               .tag = kMyInfo});
}

void FacebookAgent::getRequestFriendsInviteMe() {
    callGraph(readAppRequests(kInvitations));
}

void FacebookAgent::getRequestFriendsInstalledGame(Asker asker, RequestsCallback callback) {
    if (!isLoggedIn()) return;
    installedGameCallback_ = {asker, std::move(callback)};
    callGraph(readAppRequests(kInstalledGame));
}

void FacebookAgent::getRequestGifts(Asker asker, RequestsCallback callback) {
    if (!isLoggedIn()) return;
    giftsCallback_ = {asker, std::move(callback)};
    callGraph(readAppRequests(kGifts));
}

void FacebookAgent::deleteRequest(const std::string& requestId) {
    if (isPlainId(requestId)) callGraph({.path = requestId, .method = "DELETE", .tag = "delete_request"});
}

void FacebookAgent::sendInstalledGameForFriendInviteMe(const std::string& friendId) {
    postAppRequest(friendId, kInstalledGame, getUserID());
}

void FacebookAgent::sendGift(const std::string& friendId, const std::string& giftText) {
    postAppRequest(friendId, kGifts, giftText + kSeparator + getUserID());
}

void FacebookAgent::postAppRequest(const std::string& friendId, const std::string& message, const std::string& data) {
    if (!isPlainId(friendId)) return;
    callGraph({.path = "/" + friendId + "/apprequests",
               .method = "POST",
               .params = {{"access_token", appId_ + kSeparator + appSecret_}, {"data", data}, {"message", message}}});
}

void FacebookAgent::onAPI(const std::string& tag, const std::string& json) {
    // An answer that was under way at the logout belongs to an account that has been forgotten.
    if (!isLoggedIn()) return;
    // The tags differ, so at most one handler runs. Answers to posts and deletions match none of
    // them and end here.
    if (tag == kMyInfo) onAPI_MyInfo(json);
    if (tag == kInvitations) onAPI_friendInviteMe(json);
    if (tag == kInstalledGame) onAPI_friendInstalledGame(json);
    if (tag == kGifts) onAPI_Gifts(json);
}

void FacebookAgent::onAPI_MyInfo(const std::string& json) {
    const Value info = JsonUtils::getValueMapFromJsonString(json);
    takeText(me_.userId, info["id"]);
    takeText(me_.name, info["name"]);
    takeText(me_.firstName, info["first_name"]);
    takeText(me_.lastName, info["last_name"]);
    takeText(me_.email, info["email"]);
    takeText(me_.pictureURL, info["picture"]["data"]["url"]);
    if (!info["installed"].isNull()) me_.isInstalled = info["installed"].asBool();
}

void FacebookAgent::onAPI_friendInviteMe(const std::string& json) {
    for (const Value& request : appRequestsIn(json)) {
        // Only the kit's own invitations have no message.
        if (request.asMap().contains("message")) continue;
        sendInstalledGameForFriendInviteMe(request["from"]["id"].asString());
        // Removed once answered, or the next read would find the invitation again and send the
        // friend another notice.
        deleteRequest(request["id"].asString());
    }
}

void FacebookAgent::onAPI_friendInstalledGame(const std::string& json) {
    std::vector<FBRequestRESULT> notices;
    for (const Value& request : appRequestsIn(json)) {
        if (request["message"].asString() != kInstalledGame) continue;
        notices.push_back({.data = request["data"].asString(), .requestId = request["id"].asString()});
    }
    // Called even when no notice matched, so an empty list is an answer too.
    installedGameCallback_(notices);
}

void FacebookAgent::onAPI_Gifts(const std::string& json) {
    std::vector<FBRequestRESULT> gifts;
    for (const Value& request : appRequestsIn(json)) {
        if (request["message"].asString() != kGifts) continue;
        std::vector<std::string> parts;
        split(parts, request["data"].asString(), kSeparator);
        std::erase(parts, "");
        // Makes both parts exist whatever the data held: "rose|42" gives the text "rose" and the
        // sender "42", while "rose" alone leaves the sender empty.
        parts.resize(2);
        gifts.push_back({.data = parts[1], .giftText = parts[0], .requestId = request["id"].asString(), .isGift = 1});
    }
    giftsCallback_(gifts);
}

}  // namespace quorvel
