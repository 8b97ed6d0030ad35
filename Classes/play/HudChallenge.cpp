#include "Classes/play/Hud.h"
#include "engine/core/Text.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"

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

    Node* panel = part(topBarRoot_, "panel_challenge");
    // The pause button moves onto the panel, so it stays where it is while there is no panel to take it.
    if (!panel) return;
    if (Node* pause = part(topBar_, "menuBtn")) pause->setVisible(false);
    panel->setVisible(true);
    bindPauseButton(panel, "menuBtn_1");
    if (auto* label = part<Label>(panel, "lb_name")) label->setText(name);
    if (auto* label = part<Label>(panel, "lb_no")) label->setText(format("No. %d", opponentNumber));
    if (auto* label = part<Label>(panel, "lb_score")) label->setNumber(opponentScore);
    auto* picture = avatar.empty() ? nullptr : part<ImageView>(panel, "img_ava");
    if (picture) picture->setPicture(avatar);
}

}  // namespace quorvel
