/*
 * Turns the level and score still held by the turn controller into the dialog of a lost level. The
 * loss is recorded first, then the layout is opened and filled, and the ad comes last. Once
 * created, the dialog is put on the running scene by addToCurrentScene, which also stops the
 * music.
 */
#include "Classes/screens/LayerGameOVer.h"

#include "Classes/play/ViewController.h"
#include "Classes/screens/LevelEnd.h"
#include "Classes/services/Sound.h"
#include "Classes/state/SaveLoadData.h"
#include "Classes/ux/Constants.h"
#include "engine/scene/Stage.h"
#include "tavix/Classes/TxAppsLinked.h"

using namespace engine;

namespace quorvel {

RefPtr<LayerGameOVer> LayerGameOVer::create() {
    return makeAndInit<LayerGameOVer>();
}

bool LayerGameOVer::init() {
    ViewController& controller = ViewController::getInstant();
    if (!controller.getLevel()) return false;
    const int levelNumber = controller.getLevel()->getLevelMap();

    // Comes before the layout is opened, so a dialog that cannot be built still leaves the loss
    // counted.
    recordLoss(controller);
    if (!openLayout("cos/mainUI/layer_gameover.csb", {.name = "LayerGameOVer", .z = 1})) return false;
    controller.hideGame();
    onTap("board/Button_2", &LayerGameOVer::replayCallback);
    onTap("board/Button_1", &LayerGameOVer::menuCallback);

    SaveLoadData& saved = SaveLoadData::getInstance();
    setText("board/Text_4", std::to_string(controller.getScore()));
    setText("board/Text_5", std::to_string(saved.loadBestScore(levelNumber)));
    addLeaderboard(controller.getLevel());
    fillPromotionSlot();

    showLevelEndAd();
    return true;
}

// Shows exactly one of the two nodes: "item" when the fetch filled it, "item_fail" otherwise. A
// layout without the slot skips the fetch.
void LayerGameOVer::fillPromotionSlot() {
    Node* slot = part("board/item");
    const bool promoted = slot && TxAppsLinked::getInstance().fetchMoreGameDataToNode(slot);
    setShown("board/item", promoted);
    setShown("board/item_fail", !promoted);
}

void LayerGameOVer::addToCurrentScene() {
    Stage::getInstance().runningScene()->addChild(RefPtr(this), kLevelEndZ, SceneOverlayTag::Loss);
    Sound::share().StopMusic();
    Sound::share().PlaySoundEffect("failed");
}

}  // namespace quorvel
