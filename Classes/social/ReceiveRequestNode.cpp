/*
 * Lists the friends who accepted an invitation, one row each, and pays a reward when a row's
 * button is tapped. Notices come from Facebook, are sifted, and become rows cloned from a hidden
 * pattern in the layout. Two records prevent repeats: listedFriends_ stops a second row for a
 * friend while the popup is open, and GameServerRequest remembers whose reward was paid. Each
 * collected row also lowers the badge on the InboxNode that holds the popup.
 */
#include "Classes/social/ReceiveRequestNode.h"

#include "Classes/services/Sound.h"
#include "Classes/social/InboxNode.h"
#include "Classes/social/PlayerPicture.h"
#include "Classes/state/GameServerRequest.h"
#include "Classes/state/SaveLoadData.h"
#include "engine/core/Text.h"
#include "engine/ui/ScrollView.h"

using namespace engine;

namespace quorvel {
namespace {

constexpr float kSpinnerTurnTime = 3;

}  // namespace

RefPtr<ReceiveRequestNode> ReceiveRequestNode::create() {
    return makeAndInit<ReceiveRequestNode>();
}

bool ReceiveRequestNode::init() {
    if (!openLayout("cos/gameserverUI/server_receive_request.csb", {.name = kName})) return false;
    const Widget* closer = onTap("Node_1/btnClose", &ReceiveRequestNode::btnCloseCallBack);
    // A layout may do without the list, and the answers are then let go.
    listView_ = layout().find<ListView>("Node_1/listView");
    itemTemplate_ = part("Node_1/item");
    // It needs the pattern of a row, and its own way out: the map's back key would take the map away with it.
    if (!closer || !itemTemplate_) return false;
    // The pattern itself must not show among the rows. Its clones are made visible one by one.
    itemTemplate_->setVisible(false);
    FacebookAgent::getInstance().getRequestFriendsInstalledGame(
        this, [this](const std::vector<Request>& notices) { loadDataUserInstalled(notices); });
    return true;
}

// Keeps the first notice of each friend whose reward is still due. Notices A, A, B with B already
// paid give one A: B's notice is deleted on Facebook, while the second A is only left out.
std::vector<ReceiveRequestNode::Request> ReceiveRequestNode::siftNotices(const std::vector<Request>& notices) {
    std::vector<Request> due;
    std::set<std::string> friends;
    for (const Request& notice : notices) {
        if (GameServerRequest::getInstance().isReceiveCoinFromFriendInvited(notice.data)) {
            FacebookAgent::getInstance().deleteRequest(notice.requestId);
        } else if (friends.insert(notice.data).second) {
            due.push_back(notice);
        }
    }
    return due;
}

void ReceiveRequestNode::loadDataUserInstalled(const std::vector<Request>& notices) {
    if (!listView_) return;
    for (const Request& notice : siftNotices(notices)) {
        // The answer that the bar was still waiting for arrives here as well.
        if (listedFriends_.insert(notice.data).second)
            createReceiveItem(notice, format("Accepted your invite (+%d coin).", kInviteReward));
    }
}

// Needs both the list and the pattern; init guarantees the pattern, and loadDataUserInstalled
// returns early without a list.
void ReceiveRequestNode::createReceiveItem(const Request& request, const std::string& message) {
    const FacebookAgent::FBGraphUser sender = FacebookAgent::getInstance().getFriendWithUserId(request.data);
    const RefPtr<Node> row = itemTemplate_->clone();
    row->setVisible(true);
    // In the list first, so that what the row lacks is said once for the layout rather than once a row.
    listView_->addItem(row);
    if (auto* label = engine::part<Label>(row.get(), "labelName")) label->setText(sender.name);
    if (auto* label = engine::part<Label>(row.get(), "labelMessage")) label->setText(message);
    onTap(engine::part<Widget>(row.get(), "btnRecieve"),
          [this, row = row.get(), request] { btnReceiveCoinCallBack(*row, request); });
    setShown("empty", false);

    if (Node* spinner = engine::part(engine::part(row.get(), "avatar"), "loading"))
        spinner->run(forever(rotateBy(kSpinnerTurnTime, 360)));
    // May run at once for a cached picture, or later, so it finds the avatar through the row it is
    // given. On an empty path the spinner keeps turning.
    const auto showPicture = [id = sender.userId](Node& row, const std::string& path) {
        if (path.empty()) return;
        Node* avatar = engine::part(&row, "avatar");
        if (!avatar) return;
        if (Node* spinner = engine::part(avatar, "loading")) {
            spinner->setVisible(false);
            spinner->stopAllActions();
        }
        showPlayerPicture(*avatar, id, path);
        // Here a picture keeps its shape.
        if (Node* picture = avatar->child(id)) picture->setScale(picture->scale().x);
    };
    fetchPlayerPicture(this, *row, sender.userId, sender.pictureURL, showPicture);
}

void ReceiveRequestNode::btnReceiveCoinCallBack(Node& row, const Request& request) {
    Sound::share().PlaySoundEffect("sound_buycomplete");
    listView_->removeItem(row);
    setShown("empty", listView_->items().empty());

    GameServerRequest& invitations = GameServerRequest::getInstance();
    // Gifts are not paid here, and the paid mark is tested again at the tap, so one friend brings
    // the reward only once. The same payment raises the count that InviteNode shows.
    if (request.isGift == 0 && !invitations.isReceiveCoinFromFriendInvited(request.data)) {
        SaveLoadData::getInstance().addCoins(kInviteReward);
        invitations.setFriendInvitedReceiveCoin(request.data);
        invitations.setTotalFriendInvited(invitations.getNumberFriendInvited() + 1);
    }
    FacebookAgent::getInstance().deleteRequest(request.requestId);
    // The badge falls at once, without asking Facebook again. Under any other parent there is no
    // badge to change.
    if (auto* bar = dynamic_cast<InboxNode*>(parent())) bar->changeLabelInbox(bar->getNumberInboxTotal() - 1);
}

void ReceiveRequestNode::btnCloseCallBack() {
    playClick();
    close();
}

}  // namespace quorvel
