// The inbox: a row for each friend who has accepted an invitation, with a reward to claim.
//
// A friend pays once, however many notices come and however often they are delivered.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "Classes/services/Dialog.h"
#include "agents/FacebookAgent.h"

namespace engine {
class ListView;
}

namespace quorvel {

class ReceiveRequestNode : public Dialog, public CallbackTarget {
public:
    using Request = FacebookAgent::FBRequestRESULT;

    static constexpr char kName[] = "ReceiveRequestNode";
    static constexpr int kInviteReward = 200;

    static engine::RefPtr<ReceiveRequestNode> create();
    bool init();

    /// The first notice of each friend whose reward is still due. Those of paid friends are deleted on the network.
    static std::vector<Request> siftNotices(const std::vector<Request>& notices);

    void loadDataUserInstalled(const std::vector<Request>& notices);
    void createReceiveItem(const Request& request, const std::string& message);

    void btnReceiveCoinCallBack(engine::Node& row, const Request& request);
    void btnCloseCallBack();

private:
    engine::ListView* listView_ = nullptr;  // A layout may do without.
    engine::Node* itemTemplate_ = nullptr;
    std::set<std::string> listedFriends_;
};

}  // namespace quorvel
