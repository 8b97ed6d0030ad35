/*
 * Sends the saved total to a single leaderboard, either on its own or just before that same
 * leaderboard is shown to the player.
 */
#include "Classes/screens/TotalScore.h"

#include "Classes/state/SaveLoadData.h"
#include "tavix/Classes/TxGameServices.h"

namespace quorvel {

void submitTotalScore() {
    TxGameServices::getInstance().submitScore(kHighScoreLeaderboard, SaveLoadData::getInstance().getTotalScore());
}

void showTotalScoreLeaderboard() {
    submitTotalScore();
    TxGameServices::getInstance().showLeaderBoardIntent(kHighScoreLeaderboard);
}

}  // namespace quorvel
