/*
 * Turns changes to the saved game into writes to the store, and holds the queue of level results
 * that the server has yet to get. Amounts go through a bounded sum, and scores and stars through a
 * comparison with the stored value, so repeated or late calls cannot lower a record. The queue
 * holds level numbers only; the sync code reads score and stars when it posts.
 */
#include "Classes/state/SaveLoadData.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "Classes/state/DailyEvents.h"
#include "Classes/ux/Constants.h"
#include "Classes/ux/JsonUtils.h"
#include "Classes/ux/common.h"
#include "agents/FacebookAgent.h"
#include "agents/ProtocolUser.h"
#include "tavix/Classes/TxUtils.h"

using namespace engine;

namespace quorvel {
namespace {

// The sum is made in 64 bits, so it cannot overflow before it is clamped: 5 and -8 give 0, and
// INT_MAX and 1 give INT_MAX.
int boundedSum(int a, int b) {
    return static_cast<int>(std::clamp<std::int64_t>(std::int64_t{a} + b, 0, INT_MAX));
}

void add(const StoredPacked& entry, int amount) {
    entry.save(boundedSum(entry.load(), amount));
}

void keepTheBest(const StoredPacked& entry, int value) {
    if (value > entry.load()) entry.save(value);
}

}  // namespace

void SaveLoadData::saveCoin(int coins, bool send) {
    stored::kCoins.save(coins);
    // The local write stands even when postCoins declines, as it does until the install holds the
    // current user's progress.
    if (send) postCoins(coins);
}

void SaveLoadData::addCoins(int amount, bool send) {
    saveCoin(boundedSum(loadCoin(), amount), send);
    // Comes after the save, so the listener finds the new balance. Spending does not call it.
    if (amount > 0) gained();
}

bool SaveLoadData::spendCoins(int price, bool send) {
    // A negative price would add coins once negated below, so it is refused. A price of 0
    // succeeds.
    if (price < 0 || price > loadCoin()) return false;
    addCoins(-price, send);
    return true;
}

void SaveLoadData::addItems(int item, int amount) {
    add(stored::kItemAmount[item], amount);
    if (amount > 0) gained();
}

void SaveLoadData::addDaily(const StoredPacked& counter, int amount) {
    // What is done after midnight counts towards the new day.
    if (auto* events = DailyEvents::existing()) events->noticeNewDay();
    add(counter, amount);
}

void SaveLoadData::saveBestScore(int level, int score) {
    keepTheBest(stored::kBestScore[level], score);
}

void SaveLoadData::saveNumberStar(int level, int stars) {
    keepTheBest(stored::kStars[level], stars);
}

int SaveLoadData::getTotalScore() const {
    int total = 0;
    // Levels count from 1, and the cap keeps a stored level above kLevelCount from reaching past
    // the last one.
    for (int level = std::min(loadLevelComplete(), kLevelCount); level > 0; --level) {
        total = boundedSum(total, loadBestScore(level));
    }
    return total;
}

void SaveLoadData::saveLevelComplete(int level) {
    gained();
    saveCompleteNewMission(true);
    saveCurrentMissionPlaying(level + 1);
    // Replaying level 3 when 7 is the highest won still sets the current level to 4, but opens
    // nothing new.
    if (level <= loadLevelComplete()) return;
    stored::kHighestLevelWon.save(level);
    saveNextMission(true);
}

std::string SaveLoadData::getCurrentUserId() const {
    FacebookAgent& social = FacebookAgent::getInstance();
    return social.isLoggedIn() ? social.getUserID() : TxUtils::getInstance().getDeviceId();
}

std::string SaveLoadData::getUserFacebookId() const {
    return FacebookAgent::getInstance().isLoggedIn() ? stored::kOwningAccount.load() : "";
}

void SaveLoadData::setUserFacebookId(const std::string& id) {
    if (FacebookAgent::getInstance().isLoggedIn()) stored::kOwningAccount.save(id);
}

void SaveLoadData::deleteAllLocalData() {
    TxUtils::getInstance().deleteAllLocalData();
}

std::vector<int> SaveLoadData::getLevelSentToServerFail() const {
    std::vector<int> levels;
    for (const Value& level : JsonUtils::getValueVectorFromJsonString(stored::kUnsentLevels.load())) {
        // One entry of another kind makes the whole queue read as empty.
        if (level.kind() != Value::Kind::Int) return {};
        levels.push_back(level.asInt());
    }
    return levels;
}

void SaveLoadData::setLevelSentToServerFail(int level) {
    std::vector<int> levels = getLevelSentToServerFail();
    // A level already queued keeps its place, which preserves the oldest-first order.
    if (std::ranges::find(levels, level) != levels.end()) return;
    levels.push_back(level);
    saveUnsentLevels(levels);
}

void SaveLoadData::clearLevelSentToServerFail() {
    saveUnsentLevels({});
}

void SaveLoadData::saveUnsentLevels(const std::vector<int>& levels) {
    stored::kUnsentLevels.save(JsonUtils::toJsonString(ValueVector(levels.begin(), levels.end())));
}

}  // namespace quorvel
