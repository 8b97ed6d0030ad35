// The timed pack. Opening it while no offer is running starts one of four hours, until the pack has been bought.
#pragma once

#include "Classes/economy/PackOffer.h"

namespace quorvel {

class LayerAskBuy : public PackOffer {
public:
    static constexpr char kName[] = "LayerAskBuy";

    static engine::RefPtr<LayerAskBuy> create();
    bool init();
    /// The seconds that are left of the offer. Finding none ends it, so that the next opening starts another.
    static int getTimeLimitAskBuy();
    /// Whether opening the dialog would start no offer: one is running, or the pack has been bought. An offer that has
    /// run out, even while the game was closed, is ended first.
    static bool isShowedAskBuy();

private:
    void updateCountdown();
};

}  // namespace quorvel
