/*
 * Sends both exits of a result dialog through leave(), which removes the board at once but hands
 * the scene change to close(), so that a second call during the closing changes no scene.
 */
#include "Classes/screens/ResultDialog.h"

#include "Classes/screens/LevelEnd.h"
#include "Classes/screens/SceneChange.h"
#include "Classes/social/FriendScoreNode.h"

namespace quorvel {

void ResultDialog::addLeaderboard(Level* level) {
    addChild(FriendScoreNode::createWithLevel(level, false), 1, "friendScore");
}

void ResultDialog::replayCallback() {
    leave(replayLevel);
}

void ResultDialog::menuCallback() {
    leave(goToMap);
}

void ResultDialog::leave(std::function<void()> destination) {
    playClick();
    removeBoard();
    close(std::move(destination));
}

}  // namespace quorvel
