// Asks the player to rate the game. While the configuration rewards reviews, a second press claims coins, once.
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

    bool mayClaim_ = false;
};

}  // namespace quorvel
