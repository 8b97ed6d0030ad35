// What the win and the loss dialog have in common: the level's leaderboard, and the buttons that leave the game scene.
#pragma once

#include "Classes/services/Dialog.h"

namespace quorvel {

class Level;

class ResultDialog : public Dialog {
public:
    void replayCallback();
    void menuCallback();

protected:
    void addLeaderboard(Level* level);
    /// Takes the board away at once, and goes there when the dialog has closed.
    void leave(std::function<void()> destination);
};

}  // namespace quorvel
