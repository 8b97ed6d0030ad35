// The dialog of a won level. The result has been recorded when the win was decided; creating the dialog records what
// bonus time has added to it, so no way of closing it can lose anything.
//
// In a challenge it stays hidden, and opens the challenge's result screen instead; it shows itself when that screen
// cannot open.
#pragma once

#include <string>

#include "Classes/screens/ResultDialog.h"
#include "agents/CallbackRegistry.h"

namespace quorvel {

class LayerEndGame : public ResultDialog, public CallbackTarget {
public:
    /// For the level that the turn controller holds.
    static engine::RefPtr<LayerEndGame> create();
    bool init();
    void addToCurrentScene();

    void nextCallback();
    void rateCallback();
    void ldCallback();
    void shareCallback();
    void shareFacebook(const std::string& picturePath);
    void showRateAlert();

private:
    void celebrate(int stars);

    void setUpSharePanel();
    void showShareHeadline();
    engine::Widget* shareButton() const;
    /// The picture's full path; empty when it could not be made.
    std::string saveSharePicture() const;
    bool isShareBonusOnOffer() const;
    /// Once a day, for a share made while the bonus was on offer. Whether it paid.
    static bool payShareBonus(bool offered);
    void showSharePaid();

    int levelNumber_ = 1;
    bool shareBonus_ = false;
    engine::Node* sharePanel_ = nullptr;
};

}  // namespace quorvel
