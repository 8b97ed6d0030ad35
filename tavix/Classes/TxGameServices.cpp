/*
 * Forwards each call to the host as one named message, with a map where there is something to
 * tell, and keeps no state of its own.
 */
#include "tavix/Classes/TxGameServices.h"

#include "platform/MessageBridge.h"

namespace quorvel {

using namespace engine;
using platform::MessageBridge;

void TxGameServices::connect() {
    MessageBridge::getInstance().send("connect");
}

void TxGameServices::submitScore(const std::string& leaderboard, int score) {
    if (score <= 0) return;
    // The host gets the board under the key "leaderBoardName", here and in
    // showLeaderBoardIntent(), so a new spelling has to be made in both and on the host's side.
    MessageBridge::getInstance().send("submitScore", ValueMap{{"leaderBoardName", leaderboard}, {"score", score}});
}

void TxGameServices::unlockAchievement(const std::string& achievement) {
    MessageBridge::getInstance().send("unlockAchievement", ValueMap{{"achievementName", achievement}});
}

void TxGameServices::showLeaderBoardIntent(const std::string& leaderboard) {
    MessageBridge::getInstance().send("showLeaderBoard", ValueMap{{"leaderBoardName", leaderboard}});
}

void TxGameServices::showAchievementIntent() {
    MessageBridge::getInstance().send("showAchievement");
}

}  // namespace quorvel
