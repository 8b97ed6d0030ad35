#include "Classes/social/SendLiveNode.h"

using namespace engine;

namespace quorvel {

RefPtr<SendLiveNode> SendLiveNode::create() {
    return makeAndInit<SendLiveNode>();
}

bool SendLiveNode::init() {
    if (!openLayout("cos/gameserverUI/server_send_live.csb", {.name = kName, .z = 1})) return false;
    // The map's back key would take the map away with it, so it opens only with its own way out.
    if (!onTap("mainNode/btnClose", &SendLiveNode::btnCloseCallBack)) return false;
    onTap("mainNode/btnSendLive", &SendLiveNode::btnSendLiveCallBack);
    return true;
}

void SendLiveNode::btnCloseCallBack() {
    playClick();
    close();
}

}  // namespace quorvel
