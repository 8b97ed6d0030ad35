/*
 * Shows a coin pack for a limited time and counts that time down. The offer lives in SaveLoadData
 * as a flag, an end time and a count, so it runs on while the dialog is closed. Reading the time
 * left is also what ends an offer, which is why isShowedAskBuy does so before it looks at the
 * flag.
 */
#include "Classes/economy/LayerAskBuy.h"

#include "Classes/services/Kit.h"
#include "Classes/services/MyPurchase.h"
#include "Classes/state/DailyEvents.h"
#include "Classes/state/SaveLoadData.h"

using namespace engine;

namespace quorvel {
namespace {

constexpr int kOfferSeconds = 4 * 60 * 60;
constexpr float kCountdownInterval = 0.5F;

// A player who has been made so many offers gets the larger pack.
constexpr int kOffersBeforeLargePack = 3;
constexpr int kLargePackCoins = 4000;
constexpr char kLargePackPrice[] = "8,99";

void startOffer() {
    SaveLoadData& saved = SaveLoadData::getInstance();
    saved.setShowedAskBuy(true);
    // An absolute end time, 14,400 seconds ahead, so no running counter has to be saved.
    saved.setTimeShowAskBuy(Kit::getCurrentTime() + kOfferSeconds);
    saved.setDaySetShowAskBuy(DailyEvents::getInstance().getCurrentDay());
    saved.setNumberShowAskBuy(saved.getNumberShowAskBuy() + 1);
}

}  // namespace

RefPtr<LayerAskBuy> LayerAskBuy::create() {
    return makeAndInit<LayerAskBuy>();
}

bool LayerAskBuy::init() {
    const SaveLoadData& saved = SaveLoadData::getInstance();
    // Read before startOffer raises the count: an opening that starts an offer with 2 stored shows
    // the ordinary pack, and with 3 stored the large one.
    const bool large = saved.getNumberShowAskBuy() >= kOffersBeforeLargePack;
    const Pack pack{CoinOfferProducts::kTimedPack, large ? kLargePackCoins : CoinOfferProducts::kTimedPackCoins};
    if (!openOffer("cos/mainUI/layer_selectlevel_ask_buy.csb", kName, pack)) return false;

    // Comes after openOffer, so that a dialog that failed to open uses up no offer.
    if (!isShowedAskBuy()) startOffer();
    if (large) {
        setText("board/price_0", kLargePackPrice);
        setText("board/levelLabel_0", std::to_string(pack.coins));
    }
    updateCountdown();
    schedule("countdown", kCountdownInterval, [this](float) { updateCountdown(); });
    return true;
}

int LayerAskBuy::getTimeLimitAskBuy() {
    SaveLoadData& saved = SaveLoadData::getInstance();
    const int left = Kit::timeLeftUntil(saved.getTimeShowAskBuy(), kOfferSeconds);
    if (left == 0) saved.setShowedAskBuy(false);
    return left;
}

bool LayerAskBuy::isShowedAskBuy() {
    getTimeLimitAskBuy();
    return SaveLoadData::getInstance().isShowedAskBuy();
}

void LayerAskBuy::updateCountdown() {
    setText("board/lbTime", Kit::convertSecondTo_HHMMSS(getTimeLimitAskBuy()));
}

}  // namespace quorvel
