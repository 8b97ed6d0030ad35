// What the screens buy for real money through, and the coins of a video watched for them.
//
// The goods are handed over here and not by the screen, which may have closed by the time the payment is through: the
// coins, the end of the ads, and whatever else a pack brings. The screen's callback comes after that, if it is still
// there.
#pragma once

#include <map>
#include <string>

#include "agents/IAPAgent.h"
#include "engine/core/Singleton.h"
#include "tavix/Classes/TxAdsManager.h"

namespace quorvel {

/// The names that the billing kit knows the products by.
struct CoinOfferProducts {
    static constexpr char kStarterPack[] = "newbie";
    static constexpr int kStarterPackCoins = 5000;
    static constexpr char kTimedPack[] = "buy660coin";
    /// From the fourth offer on, the screen promises more.
    static constexpr int kTimedPackCoins = 2000;

    static std::string coinPack(int coins) { return "buy" + std::to_string(coins) + "coin"; }
};

class MyPurchase : public engine::Singleton<MyPurchase> {
public:
    void loadIAPPlugin();
    /// Buys any product, packs too, for the coins that the screen has promised. While progress cannot be saved, or the
    /// store is not there, it says so instead, and the screen hears of a failure at once.
    void buyCoin(Asker asker, const std::string& productName, int coins, IAPAgent::PurchaseCallback callback);
    /// Shows a rewarded video for coins, which are paid once, when its answer comes, whatever is on show by then. The
    /// screen is told after that, while it is on show.
    void watchForCoins(engine::Node* screen, TxAdsManager::RewardCallback told);

private:
    int coinsOf(const std::string& productName) const;
    void grant(const IAPAgent::IAPProduct& product) const;

    std::map<std::string, int> promisedCoins_;
};

}  // namespace quorvel
