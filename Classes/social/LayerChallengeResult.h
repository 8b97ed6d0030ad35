// Stands in for the win dialog when the level was a challenge: the winner above, the loser below, and the coins flying
// from one to the other. A won challenge has been paid when the win was recorded; this screen only shows it.
#pragma once

#include <string>

#include "Classes/services/Dialog.h"

namespace quorvel {

class LayerChallengeResult : public Dialog {
public:
    static constexpr char kName[] = "LayerChallengeResult";
    static constexpr int kWinnerPanel = 1;
    static constexpr int kLoserPanel = 2;

    static engine::RefPtr<LayerChallengeResult> create();
    bool init();

    /// Fills one panel. `amount` is the bet on the player's panel, and the place on the board on the opponent's.
    void setUpInfo(int panel, const std::string& picture, const std::string& name, int score, int amount,
                   bool playerWon);

    void animationCoinWin();
    void animationCoinLose();

    void replayBtnCallBack();
    void closeBtnCallBack();

private:
    void showBet(engine::Node& panel, int bet, bool won);
    /// `bend` is how far the middle of the path lies off the straight line, in lengths of that line.
    void flyCoins(engine::Vec2 from, engine::Vec2 to, engine::Vec2 bend);
    void showFinalBalance();

    engine::Label* balance_ = nullptr;  // A layout may do without.
};

}  // namespace quorvel
