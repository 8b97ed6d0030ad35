// The dialog of a lost level. Creating it takes the life and counts the level for the day; no result is stored.
#pragma once

#include "Classes/screens/ResultDialog.h"

namespace quorvel {

class LayerGameOVer : public ResultDialog {
public:
    /// For the level that the turn controller holds.
    static engine::RefPtr<LayerGameOVer> create();
    bool init();
    void addToCurrentScene();

private:
    void fillPromotionSlot();
};

}  // namespace quorvel
