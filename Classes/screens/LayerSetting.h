// The level map's settings: the player's name, music and sound, rating, the leaderboard, and the way to the title.
#pragma once

#include "Classes/screens/NameField.h"
#include "Classes/services/Dialog.h"
#include "agents/CallbackRegistry.h"

namespace quorvel {

class LayerSetting : public Dialog, public CallbackTarget {
public:
    static constexpr char kName[] = "LayerSetting";

    static engine::RefPtr<LayerSetting> create();
    bool init();

    void btnCloseCallBack();
    void btnMainMenuCallBack();
    void btnRateCallBack();
    void btnLeaderBoardCallBack();
    void btnMusicCallBack();
    void btnSoundCallBack();
    void btnEditNameCallBack();
    void textFieldEvent(engine::TextField::Event event) { name_.textFieldEvent(event); }
    /// Ends the typing of a name, if there is any.
    void finishEditing() { name_.finish(); }

private:
    void showName();
    void showSwitches();

    NameField name_;
};

}  // namespace quorvel
