// The saved game's mirror on the game server.
//
// An install holds one user's progress. When it meets a user whose progress it does not hold, it asks the server:
//
//   - no results there: the progress stays, and is now that user's, with no less than the server's balance (unless it
//     is another account's, which is wiped);
//   - results of this device, and no account's progress here: the two are merged;
//   - otherwise the account has changed: the install is wiped, and takes the server's progress.
//
// Nothing changes until every answer has come, and then all of it in one frame, which is one transaction.

#include <algorithm>
#include <memory>
#include <utility>

#include "Classes/state/DailyEvents.h"
#include "Classes/state/GameServerRequest.h"
#include "Classes/state/SaveLoadData.h"
#include "Classes/ux/Constants.h"
#include "Classes/ux/JsonUtils.h"
#include "Classes/ux/common.h"
#include "agents/FacebookAgent.h"
#include "agents/IAPAgent.h"
#include "agents/ProtocolUser.h"
#include "engine/io/Store.h"
#include "tavix/Classes/TxAdsManager.h"
#include "tavix/Classes/TxUtils.h"

namespace quorvel {
namespace {

struct User {
    std::string id;
    bool loggedIn;

    bool operator==(const User&) const = default;
};

struct LevelResult {
    int level, score, stars;
};
using LevelResults = std::vector<LevelResult>;

SaveLoadData& save() {
    return SaveLoadData::getInstance();
}

ProtocolUser& server() {
    return ProtocolUser::getInstance();
}

std::string deviceId() {
    return TxUtils::getInstance().getDeviceId();
}

User currentUser() {
    return {.id = save().getCurrentUserId(), .loggedIn = FacebookAgent::getInstance().isLoggedIn()};
}

bool holdsProgressOf(const User& user) {
    return user.loggedIn ? stored::kOwningAccount.load() == user.id : !save().getDeviceId().empty();
}

bool holdsAnAccount() {
    return !stored::kOwningAccount.load().empty();
}

/// Whether results on the server would wipe the install, rather than join it.
bool isChangingAccount(const User& user) {
    return !holdsProgressOf(user) && (user.loggedIn || holdsAnAccount());
}

/// An answer is stale once the player has logged in or out, or another check has got there first.
bool awaitsProgressOf(const User& user) {
    return user == currentUser() && !holdsProgressOf(user);
}

void recordOwner(const User& user) {
    save().setUserFacebookId(user.id);
    save().setDeviceId(deviceId());
}

std::string textIn(const ServerRow& row, const char* key) {
    const auto found = row.find(key);
    return found != row.end() ? found->second : "";
}

int numberIn(const ServerRow& row, const char* key) {
    return strTo<int>(textIn(row, key));
}

LevelResults resultsIn(const ServerRows& rows) {
    LevelResults results;
    for (const ServerRow& row : rows) {
        const int level = numberIn(row, SERVER_KEY_LEVEL);
        if (level < 0 || level > kLevelCount) continue;
        results.push_back(
            {level, numberIn(row, SERVER_KEY_SCORE), std::min(numberIn(row, SERVER_KEY_STAR), kMaxStars)});
    }
    return results;
}

ServerRow rowOfLevel(int level) {
    return {{SERVER_KEY_LEVEL, toStr(level)},
            {SERVER_KEY_SCORE, toStr(save().loadBestScore(level))},
            {SERVER_KEY_STAR, toStr(save().loadNumberStar(level))}};
}

/// Returns the highest level among them.
int takeResults(const LevelResults& results) {
    int highest = 0;
    for (const auto& [level, score, stars] : results) {
        save().saveBestScore(level, score);
        save().saveNumberStar(level, stars);
        highest = std::max(highest, level);
    }
    return highest;
}

/// The larger of this install's balance and the one in the user record, whose last row counts. No balance has been
/// posted from here yet, so the server's is the one that the player had before; what was earned here since cannot be
/// told from what is counted there already.
void keepTheLargerBalance(int here, const ServerRows& record) {
    const int there = record.empty() ? 0 : std::max(numberIn(record.back(), SERVER_KEY_COIN), 0);
    save().saveCoin(std::max(here, there));
}

void takeUserRecord(const User& user, const ServerRows& record) {
    for (const ServerRow& row : record) {
        save().saveCoin(std::max(numberIn(row, SERVER_KEY_COIN), 0));
        if (!user.loggedIn) save().setNameFacebook(textIn(row, SERVER_KEY_NAME));
    }
    if (user.loggedIn) {
        server().updateDataUser(save(), deviceId(),
                                {{SERVER_KEY_FBID, user.id}, {SERVER_KEY_NAME, save().getNameFacebook()}});
    }
}

/// The packs bought, the coins that a pack still on its way was offered for, the payments already granted, and the
/// balances that the server has still to hear of, whoever they belong to.
std::vector<std::string> purchaseKeys() {
    return {stored::kStarterPackBought.key(), stored::kTimedPackBought.key(), stored::kTimedPackPromise.key(),
            IAPAgent::kPaidTransactionsKey, stored::kOwedBalances.key()};
}

engine::ValueMap owedBalances() {
    return JsonUtils::getValueMapFromJsonString(stored::kOwedBalances.load());
}

/// None is the end of the user's debt.
void owe(const std::string& userId, std::optional<int> coins) {
    engine::ValueMap owed = owedBalances();
    if (coins) {
        owed[userId] = *coins;
    } else if (owed.erase(userId) == 0) {
        return;
    }
    if (owed.empty()) return engine::Store::getInstance().remove(stored::kOwedBalances.key());
    stored::kOwedBalances.save(JsonUtils::toJsonString(owed));
}

/// What was paid for with real money belongs to the install, whoever plays; and so does what the day has paid and
/// counted, so that a change of player pays nothing twice in a day.
void wipeAllButPurchases() {
    const std::string name = save().getNameFacebook();
    const bool adsRemoved = TxAdsManager::getInstance().isRemovedAds();
    const KeptEntries purchases(purchaseKeys());
    const KeptEntries dayState(today::claimStateKeys());

    save().deleteAllLocalData();

    purchases.restore();
    dayState.restore();
    save().setNameFacebook(name);
    if (adsRemoved) TxAdsManager::getInstance().setRemoveAds(true);
    save().saveFirstPlayGame(true);

    // These two hold copies of what has just gone.
    if (auto* friends = GameServerRequest::existing()) friends->clearRequestData();
    if (auto* events = DailyEvents::existing()) events->initDailyMission();
}

void restore(const User& user, const LevelResults& results, const ServerRows& record) {
    if (isChangingAccount(user)) {
        wipeAllButPurchases();
        save().saveLevelComplete(takeResults(results));
        takeUserRecord(user, record);
    } else {
        const int wonHere = save().loadLevelComplete();
        const int coinsHere = save().loadCoin();
        if (const int wonThere = takeResults(results); wonThere > wonHere) save().saveLevelComplete(wonThere);
        if (wonHere == 0) takeUserRecord(user, record);
        keepTheLargerBalance(coinsHere, record);
    }
    recordOwner(user);
}

void linkDeviceTo(const User& user) {
    server().updateDataUser(save(), deviceId(), {{SERVER_KEY_FBID, user.id}}, [user](bool linked) {
        if (!linked || user != currentUser()) return;
        server().updateDataUser(save(), user.id, {{SERVER_KEY_NAME, save().getNameFacebook()}});
    });
}

void resultsArrived(const User& user, const LevelResults& results, const GuardedCallback<bool>& done) {
    const auto finish = [user, done] {
        if (user.loggedIn && user == currentUser()) linkDeviceTo(user);
        done(true);
    };
    if (!awaitsProgressOf(user)) return finish();
    // Without results there is nothing to merge but the balance, which a purchase before the first win has posted.
    const bool keepsProgress = results.empty() && !(user.loggedIn && holdsAnAccount());
    server().getDataUser(save(), user.id, [=](bool ok, const ServerRows& record) {
        if (!ok) return done(false);
        if (!awaitsProgressOf(user)) return finish();
        if (keepsProgress) {
            keepTheLargerBalance(save().loadCoin(), record);
            recordOwner(user);
        } else {
            restore(user, results, record);
        }
        finish();
    });
}

}  // namespace

void SaveLoadData::loadDataGameOnServer(Asker asker, std::function<void(bool)> done) {
    const GuardedCallback<bool> tell(asker, std::move(done));
    saveFirstPlayGame(true);
    const User user = currentUser();
    if (user.id.empty() || holdsProgressOf(user)) return tell(false);

    const ServerRow everyLevel{{SERVER_KEY_MULTY, "1"}};
    server().getDataGame(this, user.id, everyLevel, [user, tell](bool ok, const ServerRows& rows) {
        if (!ok) return tell(false);
        resultsArrived(user, resultsIn(rows), tell);
    });
}

void SaveLoadData::loadDataGameOnServer() {
    loadDataGameOnServer(this, {});
}

void SaveLoadData::loadDataUserOnServer(Asker asker, std::function<void(bool)> done) {
    const GuardedCallback<bool> tell(asker, std::move(done));
    const User user = currentUser();
    server().getDataUser(this, user.id, [user, tell](bool ok, const ServerRows& record) {
        if (ok && user == currentUser()) takeUserRecord(user, record);
        tell(ok);
    });
}

void SaveLoadData::loadDataUserOnServer() {
    loadDataUserOnServer(this, {});
}

void SaveLoadData::saveDataGameToServer() {
    postOwedBalances();
    const User user = currentUser();
    // Until the check has settled whose they are, posted results would come back as a reason to wipe the install.
    if (user.id.empty() || isChangingAccount(user)) return;

    for (const int level : getLevelSentToServerFail()) {
        if (levelsOnTheirWay_.contains(level)) continue;
        postLevel(level, user.id);
        return saveCoin(loadCoin(), true);
    }
}

void SaveLoadData::postCoins(int coins) {
    const User user = currentUser();
    if (!user.id.empty() && holdsProgressOf(user)) postBalance(user.id, coins);
}

void SaveLoadData::postBalance(const std::string& userId, int coins) {
    owe(userId, coins);
    if (const auto waiting = balancesOnTheirWay_.find(userId); waiting != balancesOnTheirWay_.end()) {
        waiting->second = coins;
        return;
    }
    balancesOnTheirWay_.emplace(userId, std::nullopt);
    // Once, though a server may answer twice; and whether or not it arrived: a failed post is not tried again, but a
    // balance made since it went is still to go.
    const auto answered = std::make_shared<bool>(false);
    server().sendDataUser(this, userId, {{SERVER_KEY_COIN, toStr(coins)}}, [this, userId, answered](bool) {
        if (std::exchange(*answered, true)) return;
        const auto post = balancesOnTheirWay_.extract(userId);
        if (!post.empty() && post.mapped()) return postBalance(userId, *post.mapped());
        owe(userId, std::nullopt);
    });
}

void SaveLoadData::postOwedBalances() {
    if (std::exchange(owedBalancesPosted_, true)) return;
    for (const auto& [userId, coins] : owedBalances()) {
        // One made in this run has taken its place already.
        if (!balancesOnTheirWay_.contains(userId) && coins.isNumber()) postBalance(userId, coins.asInt());
    }
}

void SaveLoadData::postLevel(int level, const std::string& userId) {
    const ServerRow posted = rowOfLevel(level);
    levelsOnTheirWay_.insert(level);
    server().sendDataGame(this, userId, posted, [this, level, posted](bool arrived) {
        levelsOnTheirWay_.erase(level);
        std::vector<int> unsent = getLevelSentToServerFail();
        if (std::erase(unsent, level) == 0) return;
        // The player may have done better still while the post was on its way.
        if (!arrived || posted != rowOfLevel(level)) unsent.push_back(level);
        saveUnsentLevels(unsent);
    });
}

}  // namespace quorvel
