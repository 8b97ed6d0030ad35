// Setting a level up, and starting it.
#include "Classes/play/ViewController.h"

#include "Classes/play/FindJewels.h"
#include "Classes/play/Hud.h"
#include "Classes/play/MainGame.h"
#include "Classes/play/TutorialNode.h"
#include "Classes/play/TutorialUseItem.h"
#include "Classes/screens/SelectBoosters.h"
#include "Classes/services/Sound.h"
#include "Classes/services/VisibleRect.h"
#include "Classes/state/Config1.h"
#include "Classes/state/DailyEvents.h"
#include "Classes/state/SaveLoadData.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"

using namespace engine;

namespace quorvel {
namespace {

constexpr int kTutorialsZ = 100;
constexpr int kPreviewZ = 99;
constexpr int kChallengeIntroZ = 1600;

Action sound(const char* name) {
    // The action keeps the bare pointer, so the name must outlive it, as a string literal does.
    return call([name] { Sound::share().PlaySoundEffect(name); });
}

}  // namespace

// The stored play time is loaded together with the day it is counted for, which getTimePlayDaily()
// compares later.
ViewController::ViewController()
    : timePlayDaily_(static_cast<float>(SaveLoadData::getInstance().loadTotalTimePlayDaily())),
      timePlayDate_(DailyEvents::dayInPlay()) {}

void ViewController::plusTimePlayDaily(float seconds) {
    // Reading through the getter first drops a past day's time, so the seconds are added to
    // today's count.
    timePlayDaily_ = getTimePlayDaily() + seconds;
}

// The controller outlives levels and days: a later day's play time starts from nothing, as midnight has cleared the
// stored count, so that a level played over midnight brings none of the day before into it.
float ViewController::getTimePlayDaily() {
    if (const int today = DailyEvents::dayInPlay(); today != timePlayDate_) {
        timePlayDaily_ = 0;
        timePlayDate_ = today;
    }
    return timePlayDaily_;
}

ViewController* ViewController::of(const Node* node) {
    ViewController* controller = existing();
    if (!controller) return nullptr;
    for (; node; node = node->parent()) {
        // Climbs the parents until it meets the game or the HUD. A node that hangs elsewhere, or
        // nowhere yet, gets null, and callers have to allow for that.
        if (node == controller->game_.get() || node == controller->hud_.get()) return controller;
    }
    return nullptr;
}

// Prepares a level without starting it; start() follows. The counters must be reset before
// fillHud(), which shows the moves and the time from them. Input is switched off here and not
// switched on again.
void ViewController::newGame(RefPtr<Level> level) {
    level_ = std::move(level);
    addOverlays();
    setInput(false);
    level_->resetComboMultiplier();
    layOutBoard();
    resetCounters();
    unlockTutorialItems();
    game_->stopMentionSwap();
    fillHud();
}

void ViewController::addOverlays() {
    // Both tutorials hang under this one node and go with it. The preview hangs under the game, so
    // it is removed by itself. Without this, a second level would stack its overlays on those of
    // the first.
    if (tutParentNode_) tutParentNode_->removeFromParent();
    if (findJewels_) findJewels_->removeFromParent();

    tutParentNode_ = hud_->addChild(make<Node>(), kTutorialsZ);
    tutorial_ = tutParentNode_->addChild(TutorialNode::create());
    tutorialItem_ = tutParentNode_->addChild(TutorialUseItem::create());
    // Has to be set before the first show(), which asks the HUD for the item and its button.
    tutorialItem_->setHud(hud_);
    findJewels_ = game_->addChild(FindJewels::create(), kPreviewZ);
}

void ViewController::layOutBoard() {
    // The board gets its level first, because addTile() reads the grid from it.
    game_->setLevel(level_.get());
    game_->newGame();
    game_->addTile();
    game_->addPortal(level_->getPortals());
    game_->addMachineSwapJewels(level_->getSwapPairs());
    game_->addMachineChangeJewelType(level_->getMachienChangeJewels());
    game_->addMovePathGroup(level_->getMovepathGroup());
}

void ViewController::resetCounters() {
    phase_ = Phase::Dealing;
    score_ = 0;
    move_ = level_->getMaximunMove();
    time_ = level_->getMaximunTime();
    countChocolate_ = 0;
    collected_ = {};
    combined_ = {};
    checkJewels_.clear();
    machinesActive_ = false;
    turnRunning_ = false;
    cascade_ = 0;
    saidUnsettled_ = false;
    continuedOnce = false;
    // A colour-all piece left over from the last level must not turn the first tap of this one
    // into its target.
    magicAllJewel = nullptr;
    record = {};
}

void ViewController::unlockTutorialItems() {
    for (const ItemTutorialStep& step : level_->loadTutorialItem()) {
        // A step whose name the configuration does not know unlocks nothing.
        if (const StoreItem* item = Config1::getInstance().getStoreItemByName(step.name)) {
            SaveLoadData::getInstance().saveUnclockItem(item->Item_id, true);
        }
    }
}

void ViewController::fillHud() {
    hud_->loadData(*level_);
    hud_->updateScore(0, level_->getTargetScore());
    hud_->updatelevel(level_->getLevelMap());
    hud_->updateTarget(level_->getTargetScore());
    hud_->updateCoin();
    hud_->setMission(*level_);
    // A limit of zero or less gets no label. If a level has both limits, the time is written first
    // and the moves after it.
    if (time_ > 0) {
        hud_->setTimeLabel();
        hud_->updateTime(time_);
    }
    if (move_ > 0) {
        hud_->setMoveLabel();
        hud_->updateMove(move_);
    }
    hud_->updateMission(*level_);
}

void ViewController::setUpChallengeInfo(const std::string& avatar, const std::string& name, int opponentNumber,
                                        int myNumber, int opponentScore) {
    if (hud_) hud_->setUpChallengeInfo(avatar, name, opponentNumber, myNumber, opponentScore);
}

void ViewController::start() {
    // Without a booster dialog the level starts with no boosters. The dialog is forgotten
    // afterwards, so its choice is not used for another start.
    start(selectBoosters_ ? selectBoosters_->getBoosters() : Boosters{});
    selectBoosters_ = nullptr;
}

void ViewController::start(const Boosters& boosters) {
    if (!level_ || !game_) return;

    level_->shuffle(false);
    level_->removejewels100();
    matchesBoosters(boosters);
    // The sprites come after the shuffle, the removal and the boosters, so they show the grid as
    // those steps left it.
    game_->addSpriteForJewels(level_->getAllJewels());
    game_->animateScrollMap();
    setUpTutorials();
    // The clock runs only in levels with a time limit.
    if (time_ > 0) hud_->startUpdateTime();
    if (hud_->isChallenge) animationChallenge();
}

void ViewController::setUpTutorials() {
    tutorial_->setJewelsCoord(level_->loadTutorial());
    tutorial_->setTutTexts(level_->loadTutorialText());

    const auto& itemSteps = level_->loadTutorialItem();
    // The list is copied into the overlay, which uses its steps up, so the loop below still sees
    // them all.
    tutorialItem_->setTutList(itemSteps);
    // Levels without item steps end here: no tutorial is recorded for them and no item is updated.
    if (itemSteps.empty()) return;
    unlockTutorialItems();
    SaveLoadData::getInstance().saveTutItem(level_->getLevelMap(), true);
    for (const ItemTutorialStep& step : itemSteps) hud_->updateItem(step.name, 1);
}

void ViewController::showGame() {
    if (hud_) hud_->showHud();
    if (game_) game_->showGame();
    if (tutParentNode_) tutParentNode_->setVisible(true);
}

void ViewController::hideGame() {
    if (hud_) hud_->hideHud();
    if (game_) game_->hideGame();
    if (tutParentNode_) tutParentNode_->setVisible(false);
}

// Draws the jewels and the tiles again from the level as it stands, without touching score, moves
// or phase.
void ViewController::reloadResource() {
    if (!level_ || !game_) return;
    game_->reloadJewels(level_->getAllJewels());
    game_->reloadTiles();
}

void ViewController::animationChallenge() {
    const auto intro = Layout::load("cos/mainUI/layer_gameplay_challenge.csb");
    if (!intro || !game_) return;

    intro->setPosition(VisibleRect::center());
    intro->play("in");
    auto* opponent = part<ImageView>(intro.get(), "mainNode/ava2/img");
    // Without an avatar the picture of the layout stays.
    if (opponent && hud_ && !hud_->challengeAvatar.empty()) opponent->setPicture(hud_->challengeAvatar);

    // Runs beside the removal below. The sounds come 0.5, 0.9 and 2.1 seconds after the start.
    intro->run(sequence(delay(0.5F), sound("sound_bonus"), delay(0.4F), sound("sfx/sound_start_challenge.mp3"),
                        delay(1.2F), sound("sound_bonus")));
    // The intro removes itself once its own animation is over, so nobody has to keep a pointer to
    // it.
    intro->run(sequence(delay(intro->secondsOf("in")), removeSelf()));
    game_->root()->addChild(intro, kChallengeIntroZ, "challengeIntro");
}

}  // namespace quorvel
