/*
 * Shows the number of invited friends as a label and as a bar, and hands a tap on the invite
 * button to Facebook. The figures are read once, when the popup opens.
 */
#include "Classes/social/InviteNode.h"

#include "Classes/state/GameServerRequest.h"
#include "agents/FacebookAgent.h"
#include "engine/ui/LoadingBar.h"
#include "tavix/Classes/TxAdsManager.h"

using namespace engine;

namespace quorvel {

RefPtr<InviteNode> InviteNode::create() {
    return makeAndInit<InviteNode>();
}

bool InviteNode::init() {
    GameServerRequest& invitations = GameServerRequest::getInstance();
    // Runs ahead of the isRemovedAds test below, so the label is chosen after the check.
    invitations.checkAndRemoveAds();
    if (!openLayout("cos/gameserverUI/server_invite_friend.csb", {.name = kName, .z = 1})) return false;
    // The map's back key would take the map away with it, so it opens only with its own way out.
    if (!onTap("mainNode/btnClose", &InviteNode::btnCloseCallBack)) return false;
    onTap("mainNode/btnInvite", btnInviteCallBack);

    // The bar multiplies by a float first, so fractions survive: 1 of 3 would give 33.3 percent,
    // not 33.
    const int invited = invitations.getNumberFriendInvited();
    setText("mainNode/lbFriendInvited", std::to_string(invited));
    if (auto* bar = part<LoadingBar>("mainNode/bar"))
        bar->setPercent(100.F * invited / GameServerRequest::kInvitesToRemoveAds);
    if (TxAdsManager::getInstance().isRemovedAds()) setText("mainNode/lbAdsRemoved", "(Ads is removed.)");
    return true;
}

void InviteNode::btnInviteCallBack() {
    FacebookAgent::getInstance().inviteFriends();
}

void InviteNode::btnCloseCallBack() {
    playClick();
    close();
}

}  // namespace quorvel
