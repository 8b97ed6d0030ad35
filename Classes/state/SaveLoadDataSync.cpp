// The saved game's mirror on the game server.
//
// An install holds one player's progress at a time, and keeps the others' who have played on it as they left them, so
// that a change of player loses nothing and doubles nothing. When it meets a player whose progress it does not hold:
//
//   - the guest, whose progress it keeps: that comes back at once, without the server;
//   - an account whose progress it keeps: that comes back, with the server's results and balance, which another
//     device may have changed;
//   - an account without results on the server: the progress on show is that account's from now on, and the guest
//     starts afresh (unless it is another account's, which is put away);
//   - results of this device, and no other player's progress here: the two are merged;
//   - otherwise the player has changed: the progress on show is put away, and the server's is taken.
//
// Nothing changes until every answer has come, and then all of it in one frame, which is one transaction.

#include <algorithm>
#include <climits>
#include <cstdint>
#include <iterator>
#include <memory>
#include <set>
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
#include "engine/core/Log.h"
#include "engine/io/Store.h"
#include "engine/scene/Stage.h"
#include "tavix/Classes/TxAdsManager.h"
#include "tavix/Classes/TxAppsLinked.h"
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

engine::ValueMap objectIn(const StoredText& entry) {
    return JsonUtils::getValueMapFromJsonString(entry.load());
}

void saveObject(const StoredText& entry, const engine::ValueMap& object) {
    if (object.empty()) return engine::Store::getInstance().remove(entry.key());
    entry.save(JsonUtils::toJsonString(object));
}

/// The player whose progress is on show, or "" for nobody's yet. Saves from before it was kept say it in two entries,
/// which tell only whether the progress is the current player's.
std::string ownerOfProgress() {
    if (engine::Store::getInstance().has(stored::kProgressOwner.key())) return stored::kProgressOwner.load();
    const std::string device = save().getDeviceId();
    if (device.empty()) return "";
    const std::string account = stored::kOwningAccount.load();
    const User user = currentUser();
    if (!user.loggedIn || account == user.id) return user.id;
    return account.empty() ? device : account;
}

bool isAnAccount(const std::string& owner) {
    return !owner.empty() && owner != deviceId();
}

bool holdsProgressOf(const User& user) {
    return !user.id.empty() && ownerOfProgress() == user.id;
}

/// Whether results on the server would take the place of the progress on show, rather than join it.
bool isChangingAccount(const User& user) {
    return !holdsProgressOf(user) && (user.loggedIn || !ownerOfProgress().empty());
}

/// An answer is stale once the player has logged in or out, or another check has got there first.
bool awaitsProgressOf(const User& user) {
    return user == currentUser() && !holdsProgressOf(user);
}

void recordOwner(const User& user) {
    stored::kProgressOwner.save(user.id);
    save().setUserFacebookId(user.id);
    save().setDeviceId(deviceId());
}

int paidBeforeTheCheck(const std::string& userId) {
    const engine::ValueMap paid = objectIn(stored::kPaidBeforeCheck);
    const engine::Value& coins = engine::valueAt(paid, userId);
    return coins.isNumber() ? std::max(coins.asInt(), 0) : 0;
}

void forgetPaidBeforeTheCheck(const std::string& userId) {
    engine::ValueMap paid = objectIn(stored::kPaidBeforeCheck);
    if (paid.erase(userId) > 0) saveObject(stored::kPaidBeforeCheck, paid);
}

/// Coins noted for a login that was given up before its check settled stay where they were paid, on the progress on
/// show, which the player has kept: taken out of it later, they would be paid twice if it had spent them.
void forgetLoginsGivenUp(const User& user) {
    engine::ValueMap paid = objectIn(stored::kPaidBeforeCheck);
    if (std::erase_if(paid, [&](const auto& each) { return !user.loggedIn || each.first != user.id; }) > 0) {
        saveObject(stored::kPaidBeforeCheck, paid);
    }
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
            IAPAgent::kPaidTransactionsKey,   stored::kOwedBalances.key(),    stored::kPaidBeforeCheck.key()};
}

/// What belongs to the install, whoever plays: what was paid for with real money; what the day has paid and counted,
/// and the rewards that are paid once on a device, so that a change of player pays nothing twice; the name on show;
/// and the others' progress.
std::vector<std::string> installKeys() {
    std::vector<std::string> keys = purchaseKeys();
    std::ranges::copy(today::claimStateKeys(), std::back_inserter(keys));
    keys.insert(keys.end(), {stored::kDisplayName.key(), stored::kOthersProgress.key()});
    const std::string unlockGift = stored::kUnlockGiftGiven.key();
    for (const auto& [key, text] : engine::Store::getInstance().entries()) {
        if (key.starts_with(stored::kInstallRewardPrefix) || key.ends_with(TxAppsLinked::kRewardKeySuffix) ||
            key.starts_with(unlockGift)) {
            keys.push_back(key);
        }
    }
    return keys;
}

engine::ValueMap owedBalances() {
    return objectIn(stored::kOwedBalances);
}

/// None is the end of the user's debt.
void owe(const std::string& userId, std::optional<int> coins) {
    engine::ValueMap owed = owedBalances();
    if (coins) {
        owed[userId] = *coins;
    } else if (owed.erase(userId) == 0) {
        return;
    }
    saveObject(stored::kOwedBalances, owed);
}

/// Puts the progress on show away as `leaving`'s, less the coins that are not theirs, and brings back `arriving`'s as
/// this device kept it, or nothing. Returns whether it was kept. The caller says whose the progress is now.
bool changePlayer(const std::string& leaving, const std::string& arriving, int coinsNotLeaving = 0) {
    engine::Store& store = engine::Store::getInstance();
    const std::vector<std::string> kept = installKeys();
    const std::set<std::string, std::less<>> install(kept.begin(), kept.end());
    engine::ValueMap others = objectIn(stored::kOthersProgress);

    if (!leaving.empty()) {
        const bool wasOnRecord = leaving == ownerOfProgress();
        const int coins = save().loadCoin();
        save().saveCoin(std::max(coins - coinsNotLeaving, 0));
        engine::ValueMap progress;
        for (const auto& [key, text] : store.entries()) {
            if (!install.contains(key)) progress[key] = text;
        }
        // Progress that the server has not been asked about yet is merged with the server's when it comes back.
        progress[stored::kProgressOwner.key()] = wasOnRecord ? leaving : "";
        others[leaving] = std::move(progress);
        // The server hears what the leaving player has, as they may play elsewhere; unless it has yet to be told
        // what it has of them.
        if (wasOnRecord) save().postBalance(leaving, save().loadCoin());
        save().saveCoin(coins);
    }
    const auto found = others.find(arriving);
    const engine::Value progress = found != others.end() ? found->second : engine::Value();
    if (found != others.end()) others.erase(found);

    const bool adsRemoved = TxAdsManager::getInstance().isRemovedAds();
    const KeptEntries installEntries(kept);
    save().deleteAllLocalData();
    installEntries.restore();
    for (const auto& [key, text] : progress.asMap()) store.setString(key, text.asString());
    saveObject(stored::kOthersProgress, others);
    if (adsRemoved) TxAdsManager::getInstance().setRemoveAds(true);
    save().saveFirstPlayGame(true);

    // These two hold copies of what has just gone.
    if (auto* friends = GameServerRequest::existing()) friends->clearRequestData();
    if (auto* events = DailyEvents::existing()) events->initDailyMission();
    return progress.isMap();
}

/// The check has settled whose progress is on show, and the server hears its balance, which may have been made while
/// it was under way.
void settle(const User& user) {
    forgetPaidBeforeTheCheck(user.id);
    recordOwner(user);
    save().postBalance(user.id, save().loadCoin());
}

/// The results on the server are no reason to change the progress on show.
void keepProgress(const User& user, const ServerRows& record) {
    if (const std::string owner = ownerOfProgress(); user.loggedIn && !isAnAccount(owner)) {
        // The guest's progress is the account's from now on, and the guest starts afresh: no copy of it is left to
        // spend twice.
        engine::ValueMap others = objectIn(stored::kOthersProgress);
        others[deviceId()] = engine::ValueMap{{stored::kProgressOwner.key(), deviceId()}};
        saveObject(stored::kOthersProgress, others);
        if (owner == deviceId()) save().postBalance(owner, 0);
    }
    keepTheLargerBalance(save().loadCoin(), record);
    settle(user);
}

void restore(const User& user, const LevelResults& results, const ServerRows& record) {
    if (isChangingAccount(user)) {
        const std::string owner = ownerOfProgress();
        // No more than is left of them on show: what was spent meanwhile came out of them too.
        const int paid = std::min(paidBeforeTheCheck(user.id), std::max(save().loadCoin(), 0));
        const bool owesBalance = owedBalances().contains(user.id);
        const bool kept = changePlayer(owner.empty() ? deviceId() : owner, user.id, paid);
        const int wonHere = save().loadLevelComplete();
        const int coinsHere = save().loadCoin();
        if (const int wonThere = takeResults(results); !kept || wonThere > wonHere) save().saveLevelComplete(wonThere);
        takeUserRecord(user, record);
        // The server's balance is the latest, unless it has still to hear this device's.
        if (kept && (owesBalance || record.empty() || !record.back().contains(SERVER_KEY_COIN))) {
            save().saveCoin(coinsHere);
        }
        save().addCoins(paid);
    } else {
        const int wonHere = save().loadLevelComplete();
        const int coinsHere = save().loadCoin();
        if (const int wonThere = takeResults(results); wonThere > wonHere) save().saveLevelComplete(wonThere);
        if (wonHere == 0) takeUserRecord(user, record);
        keepTheLargerBalance(coinsHere, record);
    }
    settle(user);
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
    server().getDataUser(save(), user.id, [=](bool ok, const ServerRows& record) {
        if (!ok) return done(false);
        if (!awaitsProgressOf(user)) return finish();
        // Without results there is nothing to merge but the balance, which a purchase before the first win has posted.
        const bool kept = objectIn(stored::kOthersProgress).contains(user.id);
        if (results.empty() && !kept && !(user.loggedIn && isAnAccount(ownerOfProgress()))) {
            keepProgress(user, record);
        } else {
            restore(user, results, record);
        }
        finish();
    });
}

}  // namespace

bool SaveLoadData::followThePlayer() {
    const User user = currentUser();
    if (user.id.empty()) return false;
    forgetLoginsGivenUp(user);
    const std::string owner = ownerOfProgress();
    // From now on one entry says it, so that a change of player is one write however it is cut short.
    if (!engine::Store::getInstance().has(stored::kProgressOwner.key())) stored::kProgressOwner.save(owner);
    // An account may have played elsewhere since this device last had it: the check brings it back, with what the
    // server has of it. The guest plays only here.
    if (owner.empty() || owner == user.id || user.loggedIn) return false;
    if (changePlayer(owner, user.id) && stored::kProgressOwner.load() == user.id) {
        recordOwner(user);
    } else {
        // A guest whose progress this device never kept, or kept before the server had been asked about it: the check
        // brings back what the server has of it.
        stored::kProgressOwner.save("");
    }
    return true;
}

void SaveLoadData::addPaidCoins(int coins) {
    const User user = currentUser();
    if (isChangingAccount(user)) {
        engine::ValueMap paid = objectIn(stored::kPaidBeforeCheck);
        paid[user.id] = static_cast<int>(
            std::min<std::int64_t>(std::int64_t{paidBeforeTheCheck(user.id)} + std::max(coins, 0), INT_MAX));
        saveObject(stored::kPaidBeforeCheck, paid);
    }
    addCoins(coins, true);
}

void SaveLoadData::loadDataGameOnServer(Asker asker, std::function<void(bool)> done) {
    const GuardedCallback<bool> tell(asker, std::move(done));
    saveFirstPlayGame(true);
    const bool changed = followThePlayer();
    const User user = currentUser();
    if (user.id.empty() || holdsProgressOf(user)) return tell(changed);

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
    // Once, though a server may answer twice.
    const auto answered = std::make_shared<bool>(false);
    server().sendDataUser(this, userId, {{SERVER_KEY_COIN, toStr(coins)}}, [this, userId, answered](bool arrived) {
        if (std::exchange(*answered, true)) return;
        if (!arrived) {
            // It may still land, late, over whatever goes after it: the latest balance goes once it no longer can,
            // and until then the user's balance stays owed, for the next start too.
            engine::Stage::getInstance().after(kLateLandingSeconds, [userId] {
                if (SaveLoadData* saved = SaveLoadData::existing()) saved->postAgain(userId);
            });
            return;
        }
        const auto post = balancesOnTheirWay_.extract(userId);
        if (!post.empty() && post.mapped()) return postBalance(userId, *post.mapped());
        owe(userId, std::nullopt);
    });
}

void SaveLoadData::postAgain(const std::string& userId) {
    if (balancesOnTheirWay_.erase(userId) == 0) return;
    const engine::ValueMap owed = owedBalances();
    const engine::Value& coins = engine::valueAt(owed, userId);
    if (coins.isNumber()) postBalance(userId, coins.asInt());
}

void SaveLoadData::postOwedBalances() {
    for (const auto& [userId, coins] : owedBalances()) {
        // One is on its way already, or waits for a late one to have landed.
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
