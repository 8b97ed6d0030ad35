/*
 * Loads the bottom bar, gives each button a handler that opens a popup as a child of the bar, and
 * asks Facebook for the notices of friends who installed the game. The answer arrives later and
 * passes through ReceiveRequestNode::siftNotices before it becomes the badge's number. After that,
 * ReceiveRequestNode lowers the same number through changeLabelInbox whenever a reward is
 * collected.
 */
#include "Classes/social/InboxNode.h"

#include <algorithm>
#include <functional>
#include <string_view>

#include "Classes/economy/MoreGameNode.h"
#include "Classes/screens/GiftButton.h"
#include "Classes/screens/LayerSetting.h"
#include "Classes/services/Kit.h"
#include "Classes/services/Sound.h"
#include "Classes/services/VisibleRect.h"
#include "Classes/social/AskLiveNode.h"
#include "Classes/social/InviteNode.h"
#include "Classes/social/ReceiveRequestNode.h"
#include "Classes/social/SendLiveNode.h"
#include "Classes/state/GameServerRequest.h"
#include "platform/MessageBridge.h"
#include "tavix/Classes/TxGame.h"

using namespace engine;

namespace quorvel {
namespace {

constexpr int kAskLivesOdds = 6;

}  // namespace

RefPtr<InboxNode> InboxNode::create() {
    return makeAndInit<InboxNode>();
}

InboxNode::~InboxNode() {
    if (auto* bridge = platform::MessageBridge::existing()) bridge->reset();
}

bool InboxNode::init() {
    Layout* root = addChild(Layout::load("cos/gameserverUI/layer_selectlevel_bottombar.csb"), 1, "InboxNode");
    if (!root) return false;
    root->setPosition(VisibleRect::leftBottom());

    auto* inbox = engine::part<Widget>(root, "mainNode/btnInbox");
    btnInbox_ = inbox;
    if (inbox) inbox->onTap([this] { btnInboxCallBack(); });
    // Only the layout itself is required. A button that it lacks is left unbound, and the bar
    // still opens.
    const auto bind = [root](std::string_view path, std::function<void()> handler) {
        if (auto* button = engine::part<Widget>(root, path)) button->onTap(std::move(handler));
    };
    bind("btnInvite", [this] { btnInviteCallBack(); });
    bind("btnSendLive", [this] { btnSendLiveCallBack(); });
    bind("btnSetting", [this] { btnSettingCallBack(); });
    bind("btnGift", [this] { btnGiftCallBack(); });
    setUpGiftButton(*root, TxGame::getInstance().isRewardMoreGame());

    GameServerRequest::getInstance().checkAndRemoveAds();
    // Counting is not free of effects: siftNotices also deletes the notices whose reward was
    // already taken. The inbox popup sifts by the same rule, so badge and rows count alike.
    FacebookAgent::getInstance().getRequestFriendsInstalledGame(this, [this](const auto& notices) {
        changeLabelInbox(static_cast<int>(ReceiveRequestNode::siftNotices(notices).size()));
    });
    return true;
}

void InboxNode::changeLabelInbox(int count) {
    // Stored before the button is looked at, so the number holds even without a badge to show it.
    // A count of -1 is kept as 0, and the next subtraction starts from there.
    numberInboxTotal_ = std::max(count, 0);
    if (!btnInbox_) return;
    // A layout may do without the badge.
    if (Node* circle = btnInbox_->find("circle_red")) circle->setVisible(count > 0);
    if (auto* total = btnInbox_->find<Label>("lbInboxTotal")) {
        total->setVisible(count > 0);
        total->setNumber(numberInboxTotal_);
    }
}

void InboxNode::btnInboxCallBack() {
    Sound::playClick();
    openOnce<ReceiveRequestNode>(*this, ReceiveRequestNode::kName);
}

void InboxNode::btnInviteCallBack() {
    openOnce<InviteNode>(*this, InviteNode::kName);
    Sound::playClick();
}

void InboxNode::btnSendLiveCallBack() {
    Sound::playClick();
    openOnce<SendLiveNode>(*this, SendLiveNode::kName);
}

void InboxNode::btnSettingCallBack() {
    Sound::playClick();
    openOnce<LayerSetting>(*this, LayerSetting::kName);
}

void InboxNode::btnGiftCallBack() {
    Sound::playClick();
    addChild(MoreGameNode::create(), kPopupZ);
}

void InboxNode::showAskLiveNode(const ValueVector& friends) {
    if (Kit::randomInt(0, kAskLivesOdds - 1) != 0 || friends.empty()) return;
    openOnce<AskLiveNode>(*this, AskLiveNode::kName);
    // Looked up by name after opening, so that a popup which failed to open is simply not filled.
    if (auto* popup = child<AskLiveNode>(AskLiveNode::kName)) popup->initWithData(friends);
}

}  // namespace quorvel
