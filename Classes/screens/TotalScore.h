// The player's total of best scores, on the leaderboard of the device's games service.
#pragma once

namespace quorvel {

void submitTotalScore();
/// Submits the total first, so that the leaderboard is up to date.
void showTotalScoreLeaderboard();

}  // namespace quorvel
