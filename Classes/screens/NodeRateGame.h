// Asks the player to rate the game. While the configuration rewards reviews, a player who has not rated before is
// promised coins, and a second press claims them. A player rates once, so a later prompt promises nothing.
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

private:
    void claim();
    void showClaim();

    /// Whether this prompt promises the reward.
    bool rewarded_ = false;
    bool mayClaim_ = false;
};

}  // namespace quorvel
