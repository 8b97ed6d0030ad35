/*
 * Brings a level on screen and takes it down again. enter() creates the layer, makes its scene the
 * running one and then starts the level, in that order because newGame() adds the HUD to the
 * layer's parent. From there the shared ViewController, which has been given the board and the
 * HUD, runs the play. What remains here is the back key, which closes whatever is open on top, and
 * the release of textures on exit.
 */
#include "Classes/play/LayerGamePlay.h"

#include "Classes/economy/LayerStoreItem.h"
#include "Classes/play/Hud.h"
#include "Classes/play/MainGame.h"
#include "Classes/play/TutorialUseItem.h"
#include "Classes/play/ViewController.h"
#include "Classes/screens/LayerPause.h"
#include "Classes/screens/LayerQuitLevel.h"
#include "Classes/screens/MissionInfo.h"
#include "Classes/screens/SceneChange.h"
#include "Classes/services/Kit.h"
#include "Classes/services/Overlays.h"
#include "Classes/services/Sound.h"
#include "Classes/services/VisibleRect.h"
#include "engine/core/Text.h"
#include "engine/io/Files.h"
#include "engine/render/Pictures.h"
#include "engine/scene/Sprite.h"
#include "tavix/Classes/Txlog.h"

using namespace engine;

namespace quorvel {
namespace {

constexpr int kBoardZ = 1;
constexpr int kHudZ = 5;
constexpr int kLevelsPerBackground = 50;
constexpr char kFirstBackground[] = "bg_1.png";

// Released in onExit(). A background other than the first is not listed, and is released there by
// the name of its frame.
constexpr std::array kTexturesOfALevel{
    "fonts/move_font.png",
    "res/particle/break_land.png",
    "Levels/tiles.png",
    "fonts/scoreFont.png",
    "res/resource.png",
    "res/particle/GameEffect/res_game_effect.png",
    "res/particle/GameEffect/res_break_fruit_effect.png",
    "res/particle/new/All effects0.png",
    kFirstBackground,
    "fonts/mission_score.png",
    "fonts/mission_label.png",
};

RefPtr<Sprite> backgroundOf(int level) {
    // Integer division: levels below 50 give bg_1.png, and 50 to 99 give bg_2.png.
    const std::string file = format("bg_%d.png", level / kLevelsPerBackground + 1);
    const RefPtr<Sprite> own = Files::getInstance().exists(file) ? Sprite::create(file) : nullptr;
    // Covers both a file that does not exist and one that yields no sprite.
    return own ? own : Sprite::create(kFirstBackground);
}

/// One that is closing, or waits for what a button has begun.
bool isBusyDialog(const RefPtr<Node>& node) {
    const auto* dialog = dynamic_cast<const Dialog*>(node.get());
    return dialog && !dialog->takesTaps();
}

}  // namespace

bool LayerGamePlay::enter(const RefPtr<Level>& level, bool showMission) {
    // A null level ends here, before any scene is changed.
    const auto layer = level ? create() : nullptr;
    if (!layer) return false;
    layer->replaceScene();
    layer->newGame(level, showMission);
    // newGame() returns nothing, so the HUD tells whether it succeeded. The scene has already been
    // replaced by now, which is why a failure leads to the map and not back.
    if (layer->hud_) return true;
    goToMap();
    return false;
}

RefPtr<LayerGamePlay> LayerGamePlay::create() {
    return makeAndInit<LayerGamePlay>();
}

bool LayerGamePlay::init() {
    setName("LayerGamePlay");
    Pictures::getInstance().removeTexture("fonts/ribbon_font.png");
    Sound::share().PlayMusicF("music_ingame");
    Kit::resetRandom();
    setKeysEnabled(true);

    MainGame* game = addChild(MainGame::create(), kBoardZ);
    // Without a board there is nothing to play on, so the whole layer fails and enter() returns
    // false.
    if (!game) return false;
    ViewController::getInstant().setGame(game);
    return true;
}

void LayerGamePlay::replaceScene() {
    changeScene(this, 0);
}

void LayerGamePlay::newGame(const RefPtr<Level>& level, bool showMission) {
    // The HUD is a sibling of this layer, not its child, so the layer must already have a parent.
    // A HUD that is still there is used again.
    if (!hud_) hud_ = parent()->addChild(Hud::create(), kHudZ);
    if (!hud_ || !level) return;

    if (Sprite* background = addChild(backgroundOf(level->getLevelMap()), 0, "background")) {
        background->setPosition(VisibleRect::center());
    }

    ViewController& controller = ViewController::getInstant();
    // The controller gets its HUD before the level, so that the HUD is in place when the game is
    // set up.
    controller.setHud(hud_);
    controller.newGame(level);
    if (!showMission) return;
    // The level starts from that dialog, so without it there is nothing to do here.
    if (!parent()->addChild(MissionInfo::createWithLevel(level), MissionInfo::kZ, SceneOverlayTag::Mission)) goToMap();
}

void LayerGamePlay::onExit() {
    // Asks for the picture store only if there is one, so that leaving the scene does not create
    // it anew.
    if (Pictures* pictures = Pictures::existing()) {
        for (const char* texture : kTexturesOfALevel) pictures->removeTexture(texture);
        if (const auto* background = child<Sprite>("background")) pictures->removeTexture(background->frame()->name);
    }
}

void LayerGamePlay::onKeyReleased(Key key) {
    if (key == Key::D) return Txlog::d("%s", Pictures::getInstance().describe().c_str());

    const ViewController* controller = ViewController::of(hud_);
    // F5 does nothing here, and neither does any other key but D while the item tutorial is
    // showing. All remaining keys count as back.
    if (key == Key::F5 || (controller && controller->getTutorialItem()->isVisible())) return;
    goBack();
}

// Handles one thing per key press, and the order of the checks decides which: an overlay that can
// lie on top of another has to be asked about first.
void LayerGamePlay::goBack() {
    using Tag = SceneOverlayTag;
    const Node& scene = *parent();
    // The key is swallowed while the coin shop is open or a dialog is closing or waiting, so that
    // a second press cannot act on what lies beneath.
    if (isAnyOverlayOpen({Tag::CoinShop}) || std::ranges::any_of(scene.children(), isBusyDialog)) return;

    // The item shop has the mission dialog's tag, and is closed before anything under it.
    if (auto* shop = scene.childByTag<LayerStoreItem>(Tag::ItemShop)) return shop->backKey();
    if (isAnyOverlayOpen({Tag::Mission})) return goToMap();
    // Back answers the question with no, and comes before the pause check so that a pause dialog
    // beneath stays open.
    if (auto* question = scene.child<LayerQuitLevel>(LayerQuitLevel::kName)) return question->noCallback();
    if (auto* pause = scene.childByTag<LayerPause>(Tag::Pause)) return pause->hide();
    if (isAnyOverlayOpen({Tag::Loss})) return goToTitle();
    if (isAnyOverlayOpen({Tag::Win})) return goToMap();

    // A level that has ended has its own dialog on the way.
    const ViewController* controller = ViewController::of(hud_);
    if (controller && !controller->isEndGame()) LayerPause::open(*this);
}

}  // namespace quorvel
