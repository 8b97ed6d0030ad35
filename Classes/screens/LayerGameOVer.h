// The dialog of a lost level. Creating it takes the life and counts the level for the day; no result is stored.
#pragma once

#include "Classes/services/Dialog.h"

namespace quorvel {

class LayerGameOVer : public Dialog {
public:
    /// For the level that the turn controller holds.
    static engine::RefPtr<LayerGameOVer> create();
    bool init();
    void addToCurrentScene();

    void replayCallback();
    void menuCallback();

private:
    void fillPromotionSlot();
    void leave(std::function<void()> destination);
};

}  // namespace quorvel
