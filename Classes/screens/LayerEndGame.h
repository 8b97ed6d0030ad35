// The dialog of a won level. Creating it records the result, so no way of closing it can lose anything.
//
// In a challenge it stays hidden, and opens the challenge's result screen instead.
#pragma once

#include <string>

#include "Classes/services/Dialog.h"
#include "agents/CallbackRegistry.h"

namespace quorvel {

class LayerEndGame : public Dialog, public CallbackTarget {
public:
    /// For the level that the turn controller holds.
    static engine::RefPtr<LayerEndGame> create();
    bool init();
    void addToCurrentScene();

    void nextCallback();
    void replayCallback();
    void menuCallback();
    void rateCallback();
    void ldCallback();
    void shareCallback();
    void shareFacebook(const std::string& picturePath);
    void showRateAlert();

private:
    void recordResult(int score, int stars);
    void setUpSharePanel();
    void celebrate(int stars);
    void leave(std::function<void()> destination);

    /// The picture's full path; empty when it could not be made.
    std::string saveSharePicture() const;
    bool isShareBonusOnOffer() const;
    void payShareBonus();

    int levelNumber_ = 1;
    bool shareBonus_ = false;
};

}  // namespace quorvel
