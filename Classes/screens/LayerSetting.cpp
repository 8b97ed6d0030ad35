/*
 * Runs the settings dialog: the player's name, the music and sound switches, and the ways out to
 * rating, leaderboard and title. The layout and its name field must both be there before any
 * button is wired, or init fails. The name comes from the saved data, or else from the server by
 * the device's id. A switch changes Sound first, and showSwitches then draws both crosses from it,
 * so the icons keep no state of their own.
 */
#include "Classes/screens/LayerSetting.h"

#include "Classes/screens/SceneChange.h"
#include "Classes/screens/TotalScore.h"
#include "Classes/services/Sound.h"
#include "Classes/state/SaveLoadData.h"
#include "Classes/ux/Constants.h"
#include "agents/FacebookAgent.h"
#include "agents/ProtocolUser.h"
#include "tavix/Classes/TxUtils.h"

using namespace engine;

namespace quorvel {
namespace {

constexpr float kCursorGap = 5;

// A user with id 42 and no name becomes User42.
std::string nameIn(ServerRow user) {
    return user[SERVER_KEY_NAME].empty() ? "User" + user[SERVER_KEY_ID] : user[SERVER_KEY_NAME];
}

}  // namespace

RefPtr<LayerSetting> LayerSetting::create() {
    return makeAndInit<LayerSetting>();
}

bool LayerSetting::init() {
    SaveLoadData::getInstance().saveDataGameToServer();
    if (!openLayout("cos/mainUI/layer_setting.csb", {.name = kName, .z = 1})) return false;
    if (!name_.bind(layout(), kCursorGap, [this](TextField::Event event) { textFieldEvent(event); })) return false;
    showName();
    showSwitches();

    // While an account is logged in, the name is the account's, so neither the field nor its edit
    // button takes input.
    const bool nameIsOwn = !FacebookAgent::getInstance().isLoggedIn();
    name_.field().setEnabled(nameIsOwn);
    if (Widget* edit = onTap("mainNode/btnEdit", &LayerSetting::btnEditNameCallBack)) edit->setEnabled(nameIsOwn);
    onTap("mainNode/btnClose", &LayerSetting::btnCloseCallBack);
    onTap("bgBlack", &LayerSetting::btnCloseCallBack);
    onTap("mainNode/btnMainMenu", &LayerSetting::btnMainMenuCallBack);
    onTap("mainNode/btnLeaderBoard", &LayerSetting::btnLeaderBoardCallBack);
    onTap("mainNode/btnMusic", &LayerSetting::btnMusicCallBack);
    onTap("mainNode/btnSound", &LayerSetting::btnSoundCallBack);
    onTap("mainNode/btnRate", &LayerSetting::btnRateCallBack);
    return true;
}

void LayerSetting::showName() {
    TextField& field = name_.field();
    field.setText(SaveLoadData::getInstance().getNameFacebook());
    // A saved name is enough; the server is asked only when there is none.
    if (!field.text().empty()) return;

    const auto takeName = [&field](bool ok, const ServerRows& users) {
        // What the player has typed meanwhile is newer than the answer.
        if (!ok || users.empty() || !field.text().empty()) return;
        field.setText(nameIn(users.front()));
        // Saved as well, so the next opening finds a name and need not ask again.
        SaveLoadData::getInstance().setNameFacebook(field.text());
    };
    ProtocolUser::getInstance().getDataUser(this, TxUtils::getInstance().getDeviceId(), takeName);
}

void LayerSetting::showSwitches() {
    // The cross means off, hence the negation.
    setShown("btnMusic/icon_cross", !Sound::share().isMusicOn);
    setShown("btnSound/icon_cross", !Sound::share().isSoundOn);
}

void LayerSetting::btnCloseCallBack() {
    playClick();
    close();
}

void LayerSetting::btnMainMenuCallBack() {
    playClick();
    close(goToTitle);
}

void LayerSetting::btnRateCallBack() {
    playClick();
    TxUtils::getInstance().rateGame();
}

void LayerSetting::btnLeaderBoardCallBack() {
    playClick();
    showTotalScoreLeaderboard();
}

void LayerSetting::btnMusicCallBack() {
    playClick();
    Sound::share().MusicOnOff();
    Sound::share().PlayMusicF("music_ingame");
    showSwitches();
}

void LayerSetting::btnSoundCallBack() {
    playClick();
    Sound::share().SoundOnOff();
    showSwitches();
}

void LayerSetting::btnEditNameCallBack() {
    playClick();
    name_.edit();
}

}  // namespace quorvel
