// The keys of a full-screen promotion on a device without touch: left and right choose between closing it and opening
// the app, and the confirm key acts.
//
// It has no content, and so cannot be created as it is. A screen derives from it, and supplies that in init().
#pragma once

#include "engine/scene/Node.h"

namespace quorvel {

class TxAppsLinkedMoreInters : public engine::Node {
public:
    TxAppsLinkedMoreInters() { setKeysEnabled(true); }

    virtual bool init() { return false; }

    void left() { selectOther(); }
    void right() { selectOther(); }
    void press();
    /// Makes the selected option pulse.
    void animation();

protected:
    /// The options are nodes of this layer, and the index is one of TxAppsLinked's list.
    void setOptions(engine::Node& closeOption, engine::Node& appOption, int appIndex);

    void onKeyReleased(engine::Key key) override;
    void onControllerReleased(engine::ControllerButton button) override;

private:
    enum Selection { kClose, kApp };

    void selectOther();

    engine::WeakPtr<engine::Node> closeOption_;
    engine::WeakPtr<engine::Node> appOption_;
    Selection selection_ = kClose;
    int appIndex_ = -1;
};

}  // namespace quorvel
