// Asks the player to rate the game. While the configuration rewards reviews, a player who has not rated before is
// promised coins, and a second press claims them. A player rates once, so a later prompt promises nothing.
//
// The coins are owed from the rating on. The close button declines them; if the prompt goes any other way (the back
// key, the game closed or killed), they are paid as it goes, or when the map next opens.
#pragma once

#include "Classes/services/Dialog.h"

namespace quorvel {

class NodeRateGame : public Dialog {
public:
    static constexpr char kName[] = "NodeRateGame";

    static engine::RefPtr<NodeRateGame> create();
    bool init();

    void btnRateCallback();
    void btnCloseCallback();
    void onExit() override;

    /// Pays the coins of a rating that has neither claimed nor declined them.
    static void payOwedReward();

private:
    void claim();
    void showClaim();

    /// Whether this prompt promises the reward.
    bool rewarded_ = false;
    bool mayClaim_ = false;
};

}  // namespace quorvel
