#include "Classes/screens/LayerQuitLevel.h"

#include "Classes/play/ViewController.h"
#include "Classes/screens/LayerPause.h"
#include "Classes/screens/LevelEnd.h"
#include "Classes/screens/SceneChange.h"
#include "Classes/services/Overlays.h"
#include "Classes/state/DailyEvents.h"
#include "engine/scene/Stage.h"

using namespace engine;

namespace quorvel {
namespace {

constexpr int kZ = 7;
constexpr int kLayoutZ = 10;
// The files' names are crossed.
constexpr char kChallengeLayout[] = "cos/mainUI/layer_gameplay_quit.csb";
constexpr char kOrdinaryLayout[] = "cos/mainUI/layer_gameplay_quit_challenge.csb";

bool leavingCostsALife() {
    const ViewController* controller = ViewController::existing();
    const Level* level = controller ? controller->getLevel() : nullptr;
    const bool moveMade = level && controller->getMove() != level->getMaximunMove();
    return moveMade && DailyEvents::getInstance().getBonusLifeMax() < DailyEvents::kFullLives;
}

}  // namespace

RefPtr<LayerQuitLevel> LayerQuitLevel::create() {
    return makeAndInit<LayerQuitLevel>();
}

bool LayerQuitLevel::askFirst(const std::string& action, LayerPause* pause) {
    // One question at a time, however the taps fall.
    if (Stage::getInstance().runningScene()->child<LayerQuitLevel>(kName)) return true;
    // A level whose end is on record has nothing left to lose but a challenge's payout, which bonus time may make.
    if (!isChallengePayoutAtStake() && (isLevelEndRecorded() || !leavingCostsALife())) return false;
    const auto question = create();
    if (!question) return false;
    question->setAction(action);
    question->setPauseDialog(pause);
    question->addToCurrentScene();
    return true;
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
    // The board that this question hid comes back, unless a pause or the level's end is still on show over it.
    close([] {
        if (!isAnyOverlayOpen({SceneOverlayTag::Pause, SceneOverlayTag::Loss, SceneOverlayTag::Win}))
            ViewController::getInstant().showGame();
    });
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
