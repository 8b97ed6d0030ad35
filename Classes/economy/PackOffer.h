// What the two pack offers share: a dialog that sells one product, and closes once it is paid for.
//
// MyPurchase hands the pack over. The buy button serves once: after a failure the offer has to be opened again.
#pragma once

#include "Classes/economy/ShopDialog.h"
#include "agents/IAPAgent.h"

namespace quorvel {

class PackOffer : public ShopDialog, public CallbackTarget {
public:
    /// Presents the offer as a setback: the music stops.
    void addToCurrentScene();

protected:
    struct Pack {
        const char* product;
        int coins;
    };

    bool openOffer(const std::string& path, std::string name, Pack pack);
    void disableBuying();

private:
    void buyBtnCallback();
    void payResut(IAPAgent::IAPPurchareResult result);
    void closeBtnCallBack();

    Pack pack_{};
};

}  // namespace quorvel
