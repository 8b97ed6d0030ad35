/*
 * Runs the title screen, where the player starts the game or changes the account whose progress it
 * shows. Creating it sends the saved progress to the server, drops the turn controller and asks
 * for the server's progress. Taps on the layout's two buttons lead either to the map or to a login
 * or logout. Both account changes end in restoreBeforePlay, which clears canPlay_ until the server
 * has answered, and playBtnCallBack refuses to start while it is clear.
 */
#include "Classes/screens/LayerMenu.h"

#include "Classes/economy/LayerStoreCoin.h"
#include "Classes/play/ViewController.h"
#include "Classes/screens/LayerSelectLevel.h"
#include "Classes/screens/SceneChange.h"
#include "Classes/services/Kit.h"
#include "Classes/services/Overlays.h"
#include "Classes/services/Sound.h"
#include "Classes/services/VisibleRect.h"
#include "Classes/social/LayerFacebookInfo.h"
#include "Classes/state/SaveLoadData.h"
#include "agents/IAPAgent.h"
#include "engine/render/Pictures.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Widget.h"
#include "tavix/Classes/TxAdsManager.h"
#include "tavix/Classes/TxPlatform.h"
#include "tavix/Classes/TxUtils.h"
#include "tavix/Classes/Txlog.h"

using namespace engine;

namespace quorvel {
namespace {

constexpr char kSheet[] = "res/res_title.plist";
constexpr int kLayoutTag = 1;
constexpr float kOpeningDelay = 0.5F;
constexpr int kLastOpeningFrame = 30;
constexpr Vec2 kTitleShift4x3{0, -10};
constexpr float kScale4x3 = 0.95F;

}  // namespace

RefPtr<LayerMenu> LayerMenu::create() {
    return makeAndInit<LayerMenu>();
}

RefPtr<Node> LayerMenu::createScene() {
    return sceneOf(create());
}

LayerMenu::~LayerMenu() {
    // Looks up the bridge with existing(), so that tearing the title down does not bring one into
    // being; the same holds for the pictures in onExit.
    if (auto* bridge = platform::MessageBridge::existing()) bridge->reset();
}

void LayerMenu::replaceScene() {
    changeScene(this);
}

bool LayerMenu::init() {
    SaveLoadData& saved = SaveLoadData::getInstance();
    IAPAgent::getInstance().refresh(
        this, [](bool /*ok*/, const auto& products) { SaveLoadData::getInstance().setProducts(products); });
    // The device's progress is sent before the load at the end of this method is asked for.
    saved.saveDataGameToServer();
    ViewController::destroyInstant();
    TxAdsManager::getInstance().setBannerVisible(true);
    Sound::share().PlayMusicF("music_menu");
    setKeysEnabled(true);

    if (Node* background = addChild(Sprite::create("bg_1.png"))) background->setPosition(VisibleRect::center());
    // A failure here is not free of effects: the save has been sent and the turn controller is
    // gone by now.
    if (!loadLayout()) return false;
    showLoggedIn(FacebookAgent::getInstance().isLoggedIn());
    // Only an empty name is filled from the game service; a name stored by a Facebook login stays.
    if (saved.getNameFacebook().empty()) saved.setNameFacebook(TxPlatform::getInstance().getGameServiceName());
    // Unlike restoreBeforePlay, this load leaves canPlay_ alone, so the player can start while it
    // runs.
    saved.loadDataGameOnServer();
    return true;
}

bool LayerMenu::loadLayout() {
    layout_ = addChild(Layout::load("cos/mainUI/layer_menu.csb"), 0, kLayoutTag);
    // Without its play button the title would hold the player with nothing to tap.
    auto* play = part<Widget>(layout_, "playBtn");
    if (!play) return false;
    layout_->setPosition(VisibleRect::center());
    if (Kit::getRatio() == Kit::kRatio4x3) {
        if (Node* title = part(layout_, "title")) title->setPosition(title->position() + kTitleShift4x3);
        layout_->setScale(kScale4x3);
    }
    // Hidden until the opening animation starts; play comes before setVisible, so that the layout
    // is not seen in its resting state first.
    layout_->setVisible(false);
    after(kOpeningDelay, [this] {
        layout_->play(0, kLastOpeningFrame);
        layout_->setVisible(true);
    });
    play->onTap([this] { playBtnCallBack(); });
    if (auto* social = part<Widget>(layout_, "fbBtn")) social->onTap([this] { fbBtnCallback(); });
    return true;
}

void LayerMenu::onEnter() {
    Pictures::getInstance().removeSheet("res/res.plist");
    Pictures::getInstance().addSheet(kSheet);
}

void LayerMenu::onExit() {
    if (Pictures* pictures = Pictures::existing()) pictures->removeSheet(kSheet);
}

// The key is not looked at: releasing any key brings up the question about leaving the game.
// playBtnCallBack switches keys off once the map is on its way.
void LayerMenu::onKeyReleased(Key /*key*/) {
    TxUtils::getInstance().exitAlert();
}

void LayerMenu::playBtnCallBack() {
    // A refused tap returns before the click sound, so it has no effect at all.
    if (isAnyOverlayOpen({SceneOverlayTag::Mission}) || !getCanPlay()) return;
    Sound::playClick();
    // A map page that cannot be built leaves the title as it was, its button still there to tap.
    if (!LayerSelectLevel::replaceSceneNew()) return;
    // Done only after the change of scene has begun; a second tap during it would otherwise build
    // another map.
    if (auto* play = part<Widget>(layout_, "playBtn")) play->setTouchEnabled(false);
    setKeysEnabled(false);
}

void LayerMenu::fbBtnCallback() {
    Sound::playClick();
    FacebookAgent& social = FacebookAgent::getInstance();
    // The two callbacks share the work: loginResult switches the button's text, while
    // userInfoReuslt stores the name and starts the restore. Play is therefore held from the
    // arrival of the user's data, not from the login itself.
    if (!social.isLoggedIn()) {
        social.login(
            this, [this](bool ok, const std::string& message) { loginResult(ok, message); },
            [this](const FacebookAgent::FBGraphUser& user) { userInfoReuslt(user); });
        return;
    }
    social.logout();
    fbLogoutSuccess();
    // With no owner on record, the restore takes the device for a new one and brings back its own progress.
    SaveLoadData::getInstance().setNameFacebook("");
    SaveLoadData::getInstance().setDeviceId("");
    restoreBeforePlay();
}

void LayerMenu::loginResult(bool ok, const std::string& /*message*/) {
    if (ok) {
        fbLoginSuccess();
    } else {
        fbLoginFail();
    }
}

void LayerMenu::fbLoginFail() {
    FacebookAgent& social = FacebookAgent::getInstance();
    // Without a session the button already reads as logged out. One that exists in spite of the
    // failure is ended, and the button follows.
    if (!social.isLoggedIn()) return;
    social.logout();
    showLoggedIn(false);
}

void LayerMenu::userInfoReuslt(const FacebookAgent::FBGraphUser& user) {
    FacebookAgent::getInstance().savePictureFromUrl(user.userId, user.pictureURL);
    SaveLoadData::getInstance().setNameFacebook(user.name);
    restoreBeforePlay();
}

void LayerMenu::restoreBeforePlay() {
    // Cleared before the request, so that an answer given at once still leaves it set. The answer
    // sets it whether the restore worked or not, since a failed one must not lock the player out.
    setCanPlay(false);
    SaveLoadData::getInstance().loadDataGameOnServer(this, [this](bool /*ok*/) { setCanPlay(true); });
}

// The button names what a tap will do: when logged in, "logoutText" shows and "fbText" is hidden,
// and the other way round when logged out.
void LayerMenu::showLoggedIn(bool loggedIn) {
    const Node* button = part(layout_, "fbBtn");
    if (Node* login = part(button, "fbText")) login->setVisible(!loggedIn);
    if (Node* logout = part(button, "logoutText")) logout->setVisible(loggedIn);
}

void LayerMenu::loginSuccess() {
    Txlog::d("LayerMenu::loginSuccess()");
}

void LayerMenu::btnQCallBack() {
    Sound::playClick();
    openOnce<LayerFacebookInfo>(*this, LayerFacebookInfo::kName);
}

void LayerMenu::moreBtnCallBack() {
    if (isAnyOverlayOpen({SceneOverlayTag::Mission})) return;
    openOnScene<LayerStoreCoin>();
}

}  // namespace quorvel
