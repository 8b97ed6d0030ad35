// The map's bottom bar while the player is logged in. A badge on its inbox counts the invitation rewards that wait.
//
// Its popups are its own children, so they go when it goes.
#pragma once

#include "agents/CallbackRegistry.h"
#include "engine/core/Value.h"
#include "engine/scene/Node.h"

namespace quorvel {

class InboxNode : public engine::Node, public CallbackTarget {
public:
    static engine::RefPtr<InboxNode> create();
    bool init();
    ~InboxNode() override;

    void btnInboxCallBack();
    void btnInviteCallBack();
    void btnSendLiveCallBack();
    void btnSettingCallBack();
    void btnGiftCallBack();

    /// A count below 1 hides the badge.
    void changeLabelInbox(int count);
    int getNumberInboxTotal() const { return numberInboxTotal_; }

    /// One time in six, opens the popup that asks for lives, unless the list is empty.
    void showAskLiveNode(const engine::ValueVector& friends);

private:
    engine::Node* btnInbox_ = nullptr;
    int numberInboxTotal_ = 0;
};

}  // namespace quorvel
