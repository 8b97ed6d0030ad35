/*
 * Plays the social network for the game without sending anything to one. Most calls end in
 * answer(), which reports to the listener whether the service succeeded, while an invitation takes
 * effect at once. The login, the inbox and the friends who joined by invitation are kept in
 * memory_, and the calls affect one another through it: an invitation fills the inbox that api()
 * reads and deletes from.
 */
#include "standins/Social.h"

#include <algorithm>

#include "Classes/ux/JsonUtils.h"
#include "engine/core/Log.h"
#include "standins/Cards.h"
#include "standins/Token.h"

namespace standins {

using namespace engine;
using platform::SocialListener;
using platform::SocialUser;

namespace {

constexpr char kLoginKey[] = "loggedInAs";
constexpr char kInboxKey[] = "appRequests";
constexpr char kJoinedKey[] = "friendsWhoJoined";

constexpr char kNoNetwork[] = "The social network is not available";

// A failed Graph call has no callback of its own: this record reaches onAPI as JSON, just as a
// good answer does.
ValueMap graphError(const char* message) {
    return {{"error", ValueMap{{"message", message}}}};
}

ValueMap graphRecord(const SocialUser& user) {
    return {{"id", user.userId},
            {"name", user.name},
            {"first_name", user.firstName},
            {"last_name", user.lastName},
            {"installed", user.isInstalled},
            {"picture", ValueMap{{"data", ValueMap{{"url", user.pictureURL}}}}}};
}

}  // namespace

// The listener is looked up when the answer is given. If there is none by then, tell does not run
// at all, and neither do the changes of state it would make.
void Social::answer(Service service, std::function<void(SocialListener&, bool ok)> tell) {
    answers_.give(service, [this, tell = std::move(tell)](bool ok) {
        if (listener_) tell(*listener_, ok);
    });
}

// A friend with no levels won counts as installed only once inviteFriends() has listed the id.
SocialUser Social::userOf(const Person& person) const {
    return {.userId = std::string(person.id),
            .name = person.name(),
            .firstName = std::string(person.firstName),
            .lastName = std::string(person.lastName),
            .pictureURL = person.pictureUrl(),
            .isInstalled = person.levelsWon > 0 || memory_.lists(kJoinedKey, person.id)};
}

SocialUser Social::player() const {
    SocialUser user = userOf(kPlayer);
    // The id is the one stored at login, not the one that the cast gives the player.
    user.userId = userId();
    user.isInstalled = true;
    return user;
}

std::string Social::userId() const {
    return memory_.get(kLoginKey).asString();
}

void Social::login(const Permissions& /*read*/) {
    answer(Service::Login, std::bind_front(&Social::finishLogin, this));
}

void Social::finishLogin(SocialListener& listener, bool ok) {
    if (!ok) return listener.onLogin(false, kNoNetwork);
    // Only an inbox that was never written is null, so a player who deletes the first request does
    // not get it again at the next login.
    if (memory_.get(kInboxKey).isNull()) receiveAppRequest(kFriends.front().id);
    // Stored before the listener is told, because player() below reads the id back from here.
    memory_.set(kLoginKey, account_);
    listener.onLogin(true, {});
    listener.onGetUserInfo(player());
}

// The inbox and the friends who joined stay, and the next login finds them again.
void Social::logout() {
    memory_.set(kLoginKey, "");
    friends_.clear();
}

void Social::requestReadPermissions(const Permissions& /*permissions*/) {
    answer(Service::Login, [](SocialListener& listener, bool ok) { listener.onPermission(ok, {}); });
}

// The login is checked when the answer is given, so a logout in between makes the fetch fail. A
// failure leaves the list empty, and a success fills it before the listener hears.
void Social::fetchFriends() {
    answer(Service::Friends, [this](SocialListener& listener, bool ok) {
        friends_.clear();
        if (!ok || !isLoggedIn()) return listener.onFetchFriends(false, kNoNetwork);
        for (const Person& person : kFriends) friends_.push_back(userOf(person));
        listener.onFetchFriends(true, {});
    });
}

void Social::api(const platform::GraphCall& call) {
    graphCalls_.add(call);
    // Whether the call fails is settled before perform(), so that a failing DELETE leaves the
    // inbox alone. The answer's text is fixed here too, which is why the callback below ignores
    // its own flag.
    const bool fails = answers_.mannerOf(Service::Graph).fails;
    const std::string json = quorvel::JsonUtils::toJsonString(fails ? graphError(kNoNetwork) : perform(call));
    answer(Service::Graph, [tag = call.tag, json](SocialListener& listener, bool) { listener.onAPI(tag, json); });
}

// The order of the tests matters: whatever passes them all is a DELETE, and its whole path is
// taken as the id of a request in the inbox.
ValueMap Social::perform(const platform::GraphCall& call) {
    if (!isLoggedIn()) return graphError("Not logged in");
    if (call.method == "GET" && call.path == "/me") return graphRecord(player());
    if (call.method == "GET" && call.path == "/me/apprequests") return {{"data", memory_.get(kInboxKey).asVector()}};
    // The friends never look at theirs.
    if (call.method == "POST" && call.path.ends_with("/apprequests")) return {{"request", randomToken()}};
    if (call.method != "DELETE") return graphError("Unknown path");

    ValueVector inbox = memory_.get(kInboxKey).asVector();
    const bool found =
        std::erase_if(inbox, [&](const Value& request) { return request["id"] == Value(call.path); }) > 0;
    memory_.set(kInboxKey, std::move(inbox));
    // Deleting the same id twice gives true and then false.
    return {{"success", found}};
}

// Without a message the data is left out too, even if some was given.
void Social::receiveAppRequest(std::string_view from, const std::string& message, const std::string& data) {
    ValueMap request{{"id", randomToken()}, {"from", ValueMap{{"id", from}}}};
    if (!message.empty()) request.insert({{"message", message}, {"data", data}});
    memory_.add(kInboxKey, std::move(request));
}

void Social::share(const platform::SocialShare& share) {
    logInfo(share.kind == platform::SocialShare::Kind::Photo ? "social: a photo is shared"
                                                             : "social: a link is shared");
    answer(Service::Share, [](SocialListener& listener, bool ok) {
        ok ? listener.onSharedSuccess({}) : listener.onSharedFailed(kNoNetwork);
    });
}

void Social::inviteFriends(const std::string& /*appLinkUrl*/, const std::string& /*pictureUrl*/) {
    // Takes the first friend, in the cast's order, who has not installed the game. With two such
    // friends, two calls bring in one each, and a third only shows the note.
    const auto* invited =
        std::ranges::find_if(kFriends, [this](const Person& person) { return !userOf(person).isInstalled; });
    if (invited == kFriends.end()) return showNote("All your friends are playing already.");
    // From here on userOf() reports this friend as installed, so the next invitation passes to
    // another. The friends_ list changes only at the next fetch.
    memory_.add(kJoinedKey, invited->id);
    receiveAppRequest(invited->id, "installed_game", std::string(invited->id));
    showNote(invited->name() + " accepted your invitation. Look in your inbox!");
}

}  // namespace standins
