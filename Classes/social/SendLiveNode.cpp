#include "Classes/social/SendLiveNode.h"

using namespace engine;

namespace quorvel {

RefPtr<SendLiveNode> SendLiveNode::create() {
    return makeAndInit<SendLiveNode>();
}

bool SendLiveNode::init() {
    if (!openLayout("cos/gameserverUI/server_send_live.csb", {.name = kName, .z = 1})) return false;
    onTap("mainNode/btnClose", &SendLiveNode::btnCloseCallBack);
    onTap("mainNode/btnSendLive", &SendLiveNode::btnSendLiveCallBack);
    return true;
}

void SendLiveNode::btnCloseCallBack() {
    playClick();
    close();
}

}  // namespace quorvel
