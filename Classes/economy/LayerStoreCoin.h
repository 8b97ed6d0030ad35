// The coin shop: packs for real money, and a few coins for watching a video.
//
// The packs are the rows of its layout, and a row's amount names its product. What has been paid for or watched is
// handed over even if the shop has closed by then.
#pragma once

#include "Classes/economy/ShopDialog.h"
#include "agents/IAPAgent.h"

namespace quorvel {

class LayerStoreCoin : public ShopDialog, public CallbackTarget {
public:
    static constexpr char kName[] = "LayerStoreCoin";

    static engine::RefPtr<LayerStoreCoin> create();
    bool init();
    /// Above every other dialog, with the tag SceneOverlayTag::CoinShop.
    void addToCurrentScene();
    void hide() { close(); }

    /// The sign is the scene's, and leaves by itself should the store never answer.
    static void setWaitingNodeVisible(bool visible);

private:
    void setUpRow(engine::Node& row, bool onOffer);
    void updateCountdown();

    void buyCallback(const engine::Node& row);
    void payResut(IAPAgent::IAPPurchareResult result);
    void btnVideoCallback();
    void backCallback();
};

}  // namespace quorvel
