#include "Classes/screens/LayerQuitLevel.h"

#include "Classes/play/ViewController.h"
#include "Classes/screens/LayerPause.h"
#include "Classes/screens/LevelEnd.h"
#include "Classes/screens/SceneChange.h"
#include "engine/scene/Stage.h"

using namespace engine;

namespace quorvel {
namespace {

constexpr int kZ = 7;
constexpr int kLayoutZ = 10;
// The files' names are crossed.
constexpr char kChallengeLayout[] = "cos/mainUI/layer_gameplay_quit.csb";
constexpr char kOrdinaryLayout[] = "cos/mainUI/layer_gameplay_quit_challenge.csb";

}  // namespace

RefPtr<LayerQuitLevel> LayerQuitLevel::create() {
    return makeAndInit<LayerQuitLevel>();
}

bool LayerQuitLevel::init() {
    if (!openLayout(challengeHud() ? kChallengeLayout : kOrdinaryLayout, {.name = kName, .z = kLayoutZ})) return false;
    layout().setName(kName);
    ViewController::getInstant().hideGame();
    onTap("mainNode/btnYes", &LayerQuitLevel::yesCallback);
    onTap("mainNode/btnNo", &LayerQuitLevel::noCallback);
    return true;
}

void LayerQuitLevel::addToCurrentScene() {
    Stage::getInstance().runningScene()->addChild(RefPtr(this), kZ);
}

void LayerQuitLevel::noCallback() {
    playClick();
    close();
}

void LayerQuitLevel::yesCallback() {
    playClick();
    holdTaps(true);
    // A turn that is still running may yet decide the level.
    afterTheTurn(*this, [this] {
        stopHud();
        removeBoard();
        // A level lost behind the question has taken its life already, and a won one costs none.
        if (!isLevelEndRecorded()) takeLife();
        close([this] { btnYesAction(); });
    });
}

void LayerQuitLevel::btnYesAction() {
    if (action_ == kReplay && pause_) return pause_->replayAction();
    goToMap();
}

}  // namespace quorvel
