/*
 * Opens the popup, ties its buttons to their callbacks and keeps the tick-all button in step with
 * the rows. The rows' own ticks are the only state: a timer reads them again and again, so no row
 * has to report a change.
 */
#include "Classes/social/AskLiveNode.h"

#include <algorithm>

#include "engine/ui/ScrollView.h"
#include "tavix/Classes/Txlog.h"

using namespace engine;

namespace quorvel {
namespace {

constexpr float kRefreshInterval = 0.2F;
constexpr char kRowTick[] = "cb_checked";

}  // namespace

RefPtr<AskLiveNode> AskLiveNode::create() {
    return makeAndInit<AskLiveNode>();
}

AskLiveNode::~AskLiveNode() {
    Txlog::d("AskLiveNode destructor");
}

bool AskLiveNode::init() {
    if (!openLayout("cos/gameserverUI/server_ask_live.csb", {.name = kName, .z = 1})) return false;
    const Widget* closer = onTap("mainNode/btnClose", &AskLiveNode::btnCloseCallback);
    onTap("mainNode/btnCheckAll", &AskLiveNode::btnCheckAllCallback);
    onTap("mainNode/btnSend", &AskLiveNode::btnSendCallback);
    listView_ = part<ListView>("mainNode/listView");
    // Without its close button the popup could not be shut, and updateUI() relies on the list
    // being there.
    if (!closer || !listView_) return false;
    updateUI();
    schedule("updateUI", kRefreshInterval, [this](float) { updateUI(); });
    return true;
}

// A row without a tick counts as unticked, and an empty list counts as all ticked.
void AskLiveNode::updateUI() {
    const auto isTicked = [](const RefPtr<Node>& row) {
        const Node* tick = engine::part(row.get(), kRowTick);
        return tick && tick->isVisible();
    };
    setShown("btnCheckAll/cb_checked_1", std::ranges::all_of(listView_->items(), isTicked));
}

// Only ever ticks, never unticks. The button's own tick follows at the next refresh, within about
// 0.2 seconds.
void AskLiveNode::btnCheckAllCallback() {
    playClick();
    for (const RefPtr<Node>& row : listView_->items()) {
        if (Node* tick = engine::part(row.get(), kRowTick)) tick->setVisible(true);
    }
}

void AskLiveNode::btnCloseCallback() {
    playClick();
    close();
}

}  // namespace quorvel
