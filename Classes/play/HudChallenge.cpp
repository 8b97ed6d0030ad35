#include "Classes/play/Hud.h"
#include "engine/core/Text.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"

namespace quorvel {

using namespace engine;

void Hud::setUpChallengeInfo(const std::string& avatar, const std::string& name, int opponentNumber, int myNumber,
                             int opponentScore) {
    isChallenge = true;
    challengeAvatar = avatar;
    challengeName = name;
    challengeNumber = opponentNumber;
    myChallengeNumber = myNumber;
    challengeScore = opponentScore;

    topBar_->child("menuBtn")->setVisible(false);
    Node& panel = *topBarRoot_->child("panel_challenge");
    panel.setVisible(true);
    bindPauseButton(panel, "menuBtn_1");
    panel.child<Label>("lb_name")->setText(name);
    panel.child<Label>("lb_no")->setText(format("No. %d", opponentNumber));
    panel.child<Label>("lb_score")->setNumber(opponentScore);
    if (!avatar.empty()) panel.child<ImageView>("img_ava")->setPicture(avatar);
}

}  // namespace quorvel
