/*
 * Opens the starter pack through PackOffer and consults the saved purchase flag, so a player who
 * already has the pack sees a notice in place of its value.
 */
#include "Classes/economy/LayerNewPack.h"

#include "Classes/services/MyPurchase.h"
#include "Classes/state/SaveLoadData.h"

using namespace engine;

namespace quorvel {

RefPtr<LayerNewPack> LayerNewPack::create() {
    return makeAndInit<LayerNewPack>();
}

bool LayerNewPack::init() {
    const Pack pack{CoinOfferProducts::kStarterPack, CoinOfferProducts::kStarterPackCoins};
    if (!openOffer("cos/mainUI/layer_selectlevel_new_pack.csb", kName, pack)) return false;
    if (SaveLoadData::getInstance().loadBuyNewPack()) {
        setText("board/value", "You've already buy this pack");
        // The dialog still opens for such a player, but only to inform.
        disableBuying();
    }
    return true;
}

}  // namespace quorvel
