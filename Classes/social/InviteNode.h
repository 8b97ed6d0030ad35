// The popup that invites friends, and shows how near their number is to removing the ads.
#pragma once

#include "Classes/services/Dialog.h"

namespace quorvel {

class InviteNode : public Dialog {
public:
    static constexpr char kName[] = "InviteNode";

    static engine::RefPtr<InviteNode> create();
    bool init();

    static void btnInviteCallBack();
    void btnCloseCallBack();
};

}  // namespace quorvel
