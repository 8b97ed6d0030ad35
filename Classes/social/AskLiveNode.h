// The popup with a list of friends to tick. Lives never run out, so it lists nobody and asks for none.
#pragma once

#include "Classes/services/Dialog.h"
#include "engine/core/Value.h"

namespace engine {
class ListView;
}

namespace quorvel {

class AskLiveNode : public Dialog {
public:
    static constexpr char kName[] = "AskLiveNode";

    static engine::RefPtr<AskLiveNode> create();
    bool init();
    ~AskLiveNode() override;

    void initWithData(const engine::ValueVector& /*friends*/) {}
    /// Ticks the tick-all button exactly when every row is ticked.
    void updateUI();

    void btnCheckAllCallback();
    void btnSendCallback() { playClick(); }
    void btnCloseCallback();

private:
    engine::ListView* listView_ = nullptr;
};

}  // namespace quorvel
