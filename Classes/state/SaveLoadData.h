// The player's saved game, and its mirror on the game server.
//
// Every value is read from the store when it is asked for and written when it changes; StoredKeys.h is the table of
// them. No operation reports an error: what was never written reads as the fallback.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Classes/state/StoredKeys.h"
#include "agents/CallbackRegistry.h"
#include "engine/core/Singleton.h"
#include "platform/BillingKit.h"

namespace quorvel {

class SaveLoadData : public engine::Singleton<SaveLoadData>, public CallbackTarget {
public:
    // Coins. With `send` the new balance is also posted to the game server.

    int loadCoin(int fallback = 0) const { return stored::kCoins.load(fallback); }
    void saveCoin(int coins, bool send = false);
    /// Adds to the balance, or takes from it. It stops at 0 and at the largest int.
    void addCoins(int amount, bool send = false);
    /// Pays the price; false, with nothing paid, when the balance is short of it.
    [[nodiscard]] bool spendCoins(int price, bool send = false);

    // Items, by their BoosterItemIds.

    int loadItemAmount(int item, int fallback = 0) const { return stored::kItemAmount[item].load(fallback); }
    void saveItemAmount(int item, int value) { stored::kItemAmount[item].save(value); }
    /// As addCoins.
    void addItems(int item, int amount);
    bool loadUnclockItem(int item, bool fallback = false) const { return stored::kItemUnlocked[item].load(fallback); }
    void saveUnclockItem(int item, bool value) { stored::kItemUnlocked[item].save(value); }
    /// Whether the gift for so many levels won has been given.
    bool loadBonusItemNumber(int won, bool fallback = false) const {
        return stored::kUnlockGiftGiven[won].load(fallback);
    }
    void saveBonusItemNumber(int won, bool value) { stored::kUnlockGiftGiven[won].save(value); }

    // Levels. A score or a number of stars is saved only when it beats the stored one.

    int loadBestScore(int level, int fallback = 0) const { return stored::kBestScore[level].load(fallback); }
    void saveBestScore(int level, int score);
    int loadNumberStar(int level, int fallback = 0) const { return stored::kStars[level].load(fallback); }
    void saveNumberStar(int level, int stars);
    /// The sum of the best scores of the levels won.
    int getTotalScore() const;
    /// The highest level won.
    int loadLevelComplete(int fallback = 0) const { return stored::kHighestLevelWon.load(fallback); }
    /// Records a win, and leaves word of it for the level map in the next three values.
    void saveLevelComplete(int level);
    bool loadCompleteNewMission(bool fallback = false) const { return stored::kJustWon.load(fallback); }
    void saveCompleteNewMission(bool value) { stored::kJustWon.save(value); }
    bool loadNextMission(bool fallback = false) const { return stored::kJustOpenedLevel.load(fallback); }
    void saveNextMission(bool value) { stored::kJustOpenedLevel.save(value); }
    int loadCurrentMissionPlaying(int fallback = 0) const { return stored::kCurrentLevel.load(fallback); }
    void saveCurrentMissionPlaying(int value) { stored::kCurrentLevel.save(value); }
    int loadCurrentPageMission(int fallback = 0) const { return stored::kCurrentPage.load(fallback); }
    void saveCurrentPageMission(int value) { stored::kCurrentPage.save(value); }
    int loadMapNumber(int fallback = 0) const { return stored::kMapPage.load(fallback); }
    void saveMapNumber(int value) { stored::kMapPage.save(value); }
    bool loadTutBoosters(int level, bool fallback = false) const {
        return stored::kBoosterTutorialShown[level].load(fallback);
    }
    void saveTutBoosters(int level, bool value) { stored::kBoosterTutorialShown[level].save(value); }
    bool loadTutItem(int level, bool fallback = false) const {
        return stored::kItemTutorialShown[level].load(fallback);
    }
    void saveTutItem(int level, bool value) { stored::kItemTutorialShown[level].save(value); }

    // Prompts, rewards and offers.

    bool loadFirstTimeConnectGameService(bool fallback = false) const { return stored::kGameServiceMet.load(fallback); }
    void saveFirstTimeConnectGameService(bool value) { stored::kGameServiceMet.save(value); }
    int loadPressedRateButton(int fallback = 0) const { return stored::kRateButtonPresses.load(fallback); }
    void savePressedRateButton(int value) { stored::kRateButtonPresses.save(value); }
    bool isPressedRate() const { return stored::kRated.load(); }
    void setPressedRate(bool value) { stored::kRated.save(value); }
    int getWinNumber() const { return stored::kLevelEnds.load(); }
    void setWinNumber(int value) { stored::kLevelEnds.save(value); }
    bool isPlayedChallenge() const { return stored::kChallengePlayed.load(); }
    void setPlayedChallenge(bool value) { stored::kChallengePlayed.save(value); }
    /// Meal 1 is lunch, 2 dinner.
    bool isRewardTime(int meal) const { return stored::kMealRewardTaken[meal].load(); }
    void saveRewardTime(int meal, bool value) { stored::kMealRewardTaken[meal].save(value); }
    bool isShareBonusToday() const { return stored::kShareBonusTaken.load(); }
    void saveShareBonusToday(bool value) { stored::kShareBonusTaken.save(value); }
    bool loadBuyNewPack() const { return stored::kStarterPackBought.load(); }
    void saveBuyNewPack(bool value) { stored::kStarterPackBought.save(value); }
    bool isAskBuyBought() const { return stored::kTimedPackBought.load(); }
    /// The timed offer is running, or its pack has been bought.
    bool isShowedAskBuy() const { return isAskBuyBought() || stored::kTimedOfferRunning.load(); }
    void setShowedAskBuy(bool value) { stored::kTimedOfferRunning.save(value); }
    int getTimeShowAskBuy() const { return stored::kTimedOfferEnd.load(); }
    void setTimeShowAskBuy(int value) { stored::kTimedOfferEnd.save(value); }
    int getDaySetShowAskBuy() const { return stored::kTimedOfferDay.load(); }
    void setDaySetShowAskBuy(int value) { stored::kTimedOfferDay.save(value); }
    int getNumberShowAskBuy() const { return stored::kTimedOffersStarted.load(); }
    void setNumberShowAskBuy(int value) { stored::kTimedOffersStarted.save(value); }

    // Today's counters.

    /// As addCoins: `addDaily(daily::kCombos, 1)`.
    void addDaily(const StoredPacked& counter, int amount);
    int loadCollectJewelRedDaily(int fallback = 0) const { return daily::kRedFruit.load(fallback); }
    void saveCollectJewelRedDaily(int value) { daily::kRedFruit.save(value); }
    int loadCollectJewel8Daily(int fallback = 0) const { return daily::kAcorns.load(fallback); }
    void saveCollectJewel8Daily(int value) { daily::kAcorns.save(value); }
    int loadCollectJewel9Daily(int fallback = 0) const { return daily::kHoneyJars.load(fallback); }
    void saveCollectJewel9Daily(int value) { daily::kHoneyJars.save(value); }
    int loadTotalScoreDaily(int fallback = 0) const { return daily::kScore.load(fallback); }
    void saveTotalScoreDaily(int value) { daily::kScore.save(value); }
    int loadTotalPlayWith3StarDaily(int fallback = 0) const { return daily::kThreeStarWins.load(fallback); }
    void saveTotalPlayWith3StarDaily(int value) { daily::kThreeStarWins.save(value); }
    int loadTotalBuyItemDaily(int fallback = 0) const { return daily::kItemsBought.load(fallback); }
    void saveTotalBuyItemDaily(int value) { daily::kItemsBought.save(value); }
    int loadTotalUseItemDaily(int fallback = 0) const { return daily::kItemsUsed.load(fallback); }
    void saveTotalUseItemDaily(int value) { daily::kItemsUsed.save(value); }
    int loadTotalUseBoostersDaily(int fallback = 0) const { return daily::kBoostersUsed.load(fallback); }
    void saveTotalUseBoostersDaily(int value) { daily::kBoostersUsed.save(value); }
    int loadTotalConboDaily(int fallback = 0) const { return daily::kCombos.load(fallback); }
    void saveTotalConboDaily(int value) { daily::kCombos.save(value); }
    int loadCollectJewelAllDaily(int fallback = 0) const { return daily::kRainbowFruit.load(fallback); }
    void saveCollectJewelAllDaily(int value) { daily::kRainbowFruit.save(value); }
    int loadTotalBreakGlassDaily(int fallback = 0) const { return daily::kGrass.load(fallback); }
    void saveTotalBreakGlassDaily(int value) { daily::kGrass.save(value); }
    int loadTotalScrollMapDaily(int fallback = 0) const { return daily::kRowsDug.load(fallback); }
    void saveTotalScrollMapDaily(int value) { daily::kRowsDug.save(value); }
    int loadTotalNewBestScoreDaily(int fallback = 0) const { return daily::kBestScores.load(fallback); }
    void saveTotalNewBestScoreDaily(int value) { daily::kBestScores.save(value); }
    int loadTotalCompleteMissionRemain15MovesDaily(int fallback = 0) const { return daily::kEarlyWins.load(fallback); }
    void saveTotalCompleteMissionRemain15MovesDaily(int value) { daily::kEarlyWins.save(value); }
    int loadCollectChocolateDaily(int fallback = 0) const { return daily::kChocolate.load(fallback); }
    void saveCollectChocolateDaily(int value) { daily::kChocolate.save(value); }
    int loadTotalBreakCageDaily(int fallback = 0) const { return daily::kCages.load(fallback); }
    void saveTotalBreakCageDaily(int value) { daily::kCages.save(value); }
    int loadTotalBreakBoxDaily(int fallback = 0) const { return daily::kCrates.load(fallback); }
    void saveTotalBreakBoxDaily(int value) { daily::kCrates.save(value); }
    int loadTotalTimePlayDaily(int fallback = 0) const { return daily::kSecondsPlayed.load(fallback); }
    void saveTotalTimePlayDaily(int value) { daily::kSecondsPlayed.save(value); }

    // Whose progress this is.

    /// The id that the server knows the player by: the account's while logged in, else the device's. May be empty.
    std::string getCurrentUserId() const;
    /// The account whose progress the install holds. While logged out it reads as empty and cannot be set.
    std::string getUserFacebookId() const;
    void setUserFacebookId(const std::string& id);
    /// Emptied at a logout, so that the next check brings back the device's own progress.
    std::string getDeviceId() const { return stored::kOwningDevice.load(); }
    void setDeviceId(const std::string& value) { stored::kOwningDevice.save(value); }
    std::string getNameFacebook() const { return stored::kDisplayName.load(); }
    void setNameFacebook(const std::string& value) { stored::kDisplayName.save(value); }
    bool isFirstPlayGame(bool fallback = false) const { return stored::kProgressChecked.load(fallback); }
    void saveFirstPlayGame(bool value) { stored::kProgressChecked.save(value); }
    void deleteAllLocalData();

    // The game server. A callback is made only while its asker lives. SaveLoadDataSync.cpp has the rules.

    /// The levels whose results the server has yet to get, oldest first.
    std::vector<int> getLevelSentToServerFail() const;
    void setLevelSentToServerFail(int level);
    void clearLevelSentToServerFail();
    /// Posts the first of them that is not on its way, and the coins with it. It leaves the queue when it has arrived.
    void saveDataGameToServer();

    /// Brings back the guest's progress as this device kept it, when the install holds an account's and nobody is
    /// logged in; a guest whose progress it never kept starts afresh, for the server to bring it back. An account's
    /// comes back with the check, which hears what the server has of it. Returns whether the progress on show changed.
    bool followThePlayer();
    /// Coins paid for with real money, which are the player's who plays when they are paid: while the check after a
    /// login is under way they go to that account, with whatever it brings, as far as they are left on show when it
    /// settles; a login given up before then leaves them where they are.
    void addPaidCoins(int coins);
    /// Posts a user's balance, one post at a time; until one has arrived, the latest stays owed, for the next start
    /// too.
    void postBalance(const std::string& userId, int coins);
    /// After a post that failed, which might still land late, the latest balance goes again once it no longer can: a
    /// time-out's length later.
    static constexpr float kLateLandingSeconds = 30;

    /// Fetches the current user's progress unless the install holds it. Always calls back once: with true when the
    /// server was asked and answered, or the progress of another player that the device kept has come back.
    void loadDataGameOnServer(Asker asker, std::function<void(bool)> done);
    void loadDataGameOnServer();
    /// Takes the coins, and while logged out the name, from the server. Without a user it does not call back.
    void loadDataUserOnServer(Asker asker, std::function<void(bool)> done);
    void loadDataUserOnServer();

    /// Told whenever the player gains something: coins, items or a won level. That is what the player is shown as
    /// done, and what must then be kept.
    void whenGained(std::function<void()> listener) { gainListener_ = std::move(listener); }

    /// What the billing service last said is for sale. Not stored.
    const std::vector<platform::Product>& getProducts() const { return products_; }
    void setProducts(std::vector<platform::Product> products) { products_ = std::move(products); }

private:
    void saveUnsentLevels(const std::vector<int>& levels);
    void postLevel(int level, const std::string& userId);
    /// Not before the install holds the current user's progress: a balance posted sooner would take the place of the
    /// server's, which the restore has yet to bring back.
    void postCoins(int coins);
    void postAgain(const std::string& userId);
    /// Those that are not on their way: left unanswered by an earlier run, or failed.
    void postOwedBalances();

    void gained() const {
        if (gainListener_) gainListener_();
    }

    std::set<int> levelsOnTheirWay_;
    std::function<void()> gainListener_;
    /// A post sets the balance, and a server may finish posts in any order; so a user has one on its way at most, and
    /// here the latest balance made meanwhile, which goes when that one has arrived, or a while after it failed.
    std::map<std::string, std::optional<int>> balancesOnTheirWay_;
    std::vector<platform::Product> products_;
};

}  // namespace quorvel
