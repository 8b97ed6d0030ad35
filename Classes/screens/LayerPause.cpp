/*
 * Holds a running level under a dialog and leads out of it by resuming, replaying or going to the
 * map. The two ways that give up the level first wait for the running turn, then let
 * LayerQuitLevel ask if leaving costs something. When it has nothing to ask they act at once;
 * otherwise its "yes" carries on. Where no layout loads, open takes the route to the map without a
 * dialog.
 */
#include "Classes/screens/LayerPause.h"

#include "Classes/play/ViewController.h"
#include "Classes/screens/LayerQuitLevel.h"
#include "Classes/screens/LevelEnd.h"
#include "Classes/screens/SceneChange.h"
#include "Classes/services/Overlays.h"
#include "Classes/services/Sound.h"
#include "Classes/services/VisibleRect.h"
#include "tavix/Classes/TxAdsManager.h"
#include "tavix/Classes/TxAppsLinked.h"
#include "tavix/Classes/TxUtils.h"

using namespace engine;

namespace quorvel {
namespace {

constexpr int kZ = 6;
constexpr int kPromotionZ = 10;
constexpr float kResumeDelay = 0.6F;
constexpr float kLeaveDelay = 0.4F;
constexpr char kWithPromotion[] = "cos/mainUI/layer_pause_1.csb";
constexpr char kPlain[] = "cos/mainUI/layer_pause.csb";

// The same steps as menuAction, for when there is no dialog to close first.
void leaveForTheMap() {
    stopHud();
    removeBoard();
    goToMap();
}

}  // namespace

RefPtr<LayerPause> LayerPause::create() {
    return makeAndInit<LayerPause>();
}

void LayerPause::open(Node& owner) {
    if (const auto pause = create()) return pause->addToCurrentScene();
    quorvel::afterTheTurn(owner, [] {
        // True means that a question is on show and decides from here on; false means that leaving
        // is free, so it happens now.
        if (!LayerQuitLevel::askFirst({}, nullptr)) leaveForTheMap();
    });
}

bool LayerPause::init() {
    RefPtr<Node> promotion = TxAppsLinked::getInstance().getMoreGameInters();
    const Opening opening{.name = "LayerPause", .z = 1, .at = VisibleRect::top()};
    // The plain pause stands in for one with a promotion that cannot be loaded, and has no place for the promotion.
    if (!promotion || !openLayout(kWithPromotion, opening)) {
        promotion = nullptr;
        if (!openLayout(kPlain, opening)) return false;
    }
    // Hidden only once a layout is open, so a failed pause leaves the game in view.
    ViewController::getInstant().hideGame();
    onTap("board/continueBtn", &LayerPause::resumeCallback);
    onTap("board/replayBtn", &LayerPause::replayCallback);
    onTap("board/menuBtn", &LayerPause::menuCallback);
    onTap("board/rateBtn", &LayerPause::rateCallback);
    onTap("board/soundBtn", &LayerPause::soundCallback);
    onTap("board/musicBtn", &LayerPause::musicCallback);
    showSwitches();

    // The banner shows while the level is held; hide takes it away again.
    TxAdsManager::getInstance().setBannerVisible(true);
    TxAppsLinked::getInstance().setPageIndexColor(kWhite);
    Node* board = promotion ? part("board") : nullptr;
    const Node* place = board ? part("board/bgMore") : nullptr;
    if (place) {
        promotion->setPosition(place->position());
        board->addChild(promotion, kPromotionZ, "MoreGameInters");
    }
    return true;
}

void LayerPause::addToCurrentScene() {
    Stage::getInstance().runningScene()->addChild(RefPtr(this), kZ, SceneOverlayTag::Pause);
}

void LayerPause::resumeCallback() {
    playClick();
    hide();
}

void LayerPause::hide() {
    TxAdsManager::getInstance().setBannerVisible(false);
    // The overlays are checked when the delay is over, not at the tap, so a level that ends in
    // between is noticed.
    closeAfter(kResumeDelay, [] {
        // The turn that was running may have ended the level behind this dialog.
        if (!isAnyOverlayOpen({SceneOverlayTag::Loss, SceneOverlayTag::Win})) ViewController::getInstant().showGame();
    });
}

void LayerPause::replayCallback() {
    playClick();
    afterTheTurn([this] {
        if (!LayerQuitLevel::askFirst(LayerQuitLevel::kReplay, this)) replayAction();
    });
}

void LayerPause::replayAction() {
    stopHud();
    closeAfter(kLeaveDelay, replayLevel);
}

void LayerPause::menuCallback() {
    playClick();
    afterTheTurn([this] {
        if (!LayerQuitLevel::askFirst({}, this)) menuAction();
    });
}

void LayerPause::afterTheTurn(std::function<void()> leave) {
    // Taps are released before `leave` runs, so a "No" to the question returns to a dialog whose
    // buttons work. The free function needs its namespace here, because this method hides its
    // name.
    holdTaps(true);
    quorvel::afterTheTurn(*this, [this, leave = std::move(leave)] {
        holdTaps(false);
        leave();
    });
}

void LayerPause::menuAction() {
    stopHud();
    // Unlike a replay, the way to the map takes the board down before the dialog closes.
    removeBoard();
    closeAfter(kLeaveDelay, goToMap);
}

void LayerPause::rateCallback() {
    TxUtils::getInstance().rateGame();
}

void LayerPause::soundCallback() {
    playClick();
    Sound::share().SoundOnOff();
    showSwitches();
}

void LayerPause::musicCallback() {
    playClick();
    Sound::share().MusicOnOff();
    // Asked for after the switch has changed, whichever way it went.
    Sound::share().PlayMusicF("music_ingame");
    showSwitches();
}

// A cross marks what is off, so each one shows the opposite of its switch.
void LayerPause::showSwitches() {
    setShown("soundBtn/iconCross", !Sound::share().isSoundOn);
    setShown("musicBtn/cross", !Sound::share().isMusicOn);
}

}  // namespace quorvel
