// The lives popup of the map's bottom bar. Lives never run out, so it sends none.
#pragma once

#include "Classes/services/Dialog.h"

namespace quorvel {

class SendLiveNode : public Dialog {
public:
    static constexpr char kName[] = "SendLiveNode";

    static engine::RefPtr<SendLiveNode> create();
    bool init();

    void btnSendLiveCallBack() { playClick(); }
    void btnCloseCallBack();
};

}  // namespace quorvel
