/*
 * Takes a purchase from order to goods. buyCoin turns away orders that could not be saved or
 * answered, notes the coins promised and passes the order to the IAP agent. The payment returns by
 * the handler that loadIAPPlugin sets, apart from the asker's callback, and grant() pays what
 * coinsOf finds under the product's name.
 */
#include "Classes/services/MyPurchase.h"

#include <cmath>

#include "Classes/services/SavingNotice.h"
#include "Classes/services/Sound.h"
#include "Classes/state/DailyEvents.h"
#include "Classes/state/SaveLoadData.h"
#include "Classes/ux/Constants.h"
#include "Classes/ux/common.h"
#include "engine/io/Store.h"
#include "platform/GameAnalytics.h"
#include "tavix/Classes/TxAdsManager.h"

namespace quorvel {
namespace {

constexpr float kCents = 100;
constexpr char kNoStore[] = "The store can't be reached:\nnothing can be bought now.";

// What either pack brings besides its coins, which grant() adds for all products alike.
void grantPack(const StoredBool& bought) {
    bought.save(true);
    DailyEvents::getInstance().setBonusLifeMax(DailyEvents::kFullLives);
}

void reportCoinPack(const IAPAgent::IAPProduct& product) {
    // Rounded, not cut off: a price like 4.99 has no exact binary form, and a result just under
    // 499 would lose a cent.
    const int cents = static_cast<int>(std::lround(product.priceValue * kCents));
    platform::GameAnalytics::addBusinessEvent(GA_CURRENCY_USD, cents, GA_ITEM_TYPE_COIN_PACK, product.name,
                                              GA_CART_SHOP, product.receipt, product.receiptCipheredPayload);
}

}  // namespace

void MyPurchase::loadIAPPlugin() {
    // Set before initIAP, so that a payment reported during the start finds its handler. It
    // captures this, so the object has to outlive the agent's use of it.
    IAPAgent::getInstance().setPaidHandler([this](const IAPAgent::IAPProduct& product) { grant(product); });
    IAPAgent::getInstance().initIAP();
}

void MyPurchase::buyCoin(Asker asker, const std::string& productName, int coins, IAPAgent::PurchaseCallback callback) {
    // The store would hand the payment over, and nothing could keep it: not the goods, nor the store's own word on a
    // device whose folder cannot be written.
    if (engine::Store& store = engine::Store::getInstance(); !store.trySaving()) {
        SavingNotice::show(store.fault());
        // The asker gets its answer on each refusal too, and no promise has been noted by then.
        if (callback) callback(IAPAgent::IAPPurchareResult::Failure, {});
        return;
    }
    // A store that is not there, as on a device without a network, would never answer, and the screen would wait.
    if (!IAPAgent::getInstance().isReady()) {
        SavingNotice::say(kNoStore);
        if (callback) callback(IAPAgent::IAPPurchareResult::Failure, {});
        return;
    }
    promisedCoins_[productName] = coins;
    // The map is gone when the game ends, so this pack's amount is stored as well, for coinsOf in
    // a later run. Both are noted before purchase(), so the payment finds them however soon it
    // comes.
    if (productName == CoinOfferProducts::kTimedPack) stored::kTimedPackPromise.save(coins);
    IAPAgent::getInstance().purchase(asker, productName, std::move(callback));
}

void MyPurchase::watchForCoins(engine::Node* screen, TxAdsManager::RewardCallback told) {
    // The paying callback captures neither the screen nor this, so the coins do not depend on
    // either still being there. A video that was not completed pays nothing.
    TxAdsManager::getInstance().showRewardAd(screen, std::move(told), [](bool completed, int reward) {
        if (completed) SaveLoadData::getInstance().addCoins(reward);
    });
}

int MyPurchase::coinsOf(const std::string& productName) const {
    // An amount promised in this run comes before any fixed one.
    if (const auto promise = promisedCoins_.find(productName); promise != promisedCoins_.end()) return promise->second;

    // The payment is for an order of an earlier run.
    if (productName == CoinOfferProducts::kStarterPack) return CoinOfferProducts::kStarterPackCoins;
    if (productName == CoinOfferProducts::kTimedPack)
        return stored::kTimedPackPromise.load(CoinOfferProducts::kTimedPackCoins);
    // Other products carry their amount in the name, read from the first digit on, so a name
    // ending in 500 gives 500. Without a digit the search returns npos, on which substr would
    // throw; the minimum makes it an empty string.
    return strTo<int>(productName.substr(std::min(productName.find_first_of("0123456789"), productName.size())));
}

void MyPurchase::grant(const IAPAgent::IAPProduct& product) const {
    Sound::share().PlaySoundEffect("sound_buycomplete");
    if (product.name == CoinOfferProducts::kStarterPack) {
        grantPack(stored::kStarterPackBought);
    } else if (product.name == CoinOfferProducts::kTimedPack) {
        grantPack(stored::kTimedPackBought);
    } else {
        reportCoinPack(product);
    }
    // Reached by packs and plain coin products alike, so each purchase adds its coins and turns
    // the ads off.
    SaveLoadData::getInstance().addPaidCoins(coinsOf(product.name));
    TxAdsManager::getInstance().setRemoveAds(true);
}

}  // namespace quorvel
