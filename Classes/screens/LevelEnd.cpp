#include "Classes/screens/LevelEnd.h"

#include <algorithm>

#include "Classes/play/Hud.h"
#include "Classes/play/LayerGamePlay.h"
#include "Classes/play/MainGame.h"
#include "Classes/play/ViewController.h"
#include "Classes/screens/SceneChange.h"
#include "Classes/state/DailyEvents.h"
#include "Classes/state/SaveLoadData.h"
#include "tavix/Classes/TxAdsManager.h"

namespace quorvel {
namespace {

Hud* runningHud() {
    const ViewController* controller = ViewController::existing();
    return controller ? controller->getHud() : nullptr;
}

}  // namespace

void countLevelForToday(const ViewController& controller) {
    const Level& level = *controller.getLevel();
    SaveLoadData& saved = SaveLoadData::getInstance();
    saved.addDaily(daily::kRedFruit, controller.collected(Jewel::redJewel()));
    saved.addDaily(daily::kAcorns, controller.getNumberJewel8());
    saved.addDaily(daily::kHoneyJars, controller.getNumberJewel9());
    saved.addDaily(daily::kScore, controller.getScore());
    saved.addDaily(daily::kGrass, level.getTotalWall() - level.countWall());
    saved.addDaily(daily::kCrates, level.getTotalBlock() - level.countBlock());
    saved.addDaily(daily::kCages, level.getTotalCage() - level.countCage());
    saved.addDaily(daily::kChocolate, controller.getCountChocolate());
    if (starsEarned(controller) == kMaxStars) saved.addDaily(daily::kThreeStarWins, 1);
}

void countLevelEnd() {
    SaveLoadData& saved = SaveLoadData::getInstance();
    saved.setWinNumber(saved.getWinNumber() + 1);
    TxAdsManager::getInstance().showInterstitial();
}

void takeLife() {
    DailyEvents& events = DailyEvents::getInstance();
    events.setCurrentLife(events.getCurrentLife() - 1);
}

int starsEarned(const ViewController& controller) {
    const Hud* hud = controller.getHud();
    return hud ? std::min(hud->getNumStart(), kMaxStars) : 0;
}

const Hud* challengeHud() {
    const Hud* hud = runningHud();
    return hud && hud->isChallenge ? hud : nullptr;
}

void stopHud() {
    if (Hud* hud = runningHud()) hud->unscheduleUpdate();
}

void removeBoard() {
    const ViewController* controller = ViewController::existing();
    if (MainGame* board = controller ? controller->getGamelayer() : nullptr) board->removeFromParent();
}

void replayLevel() {
    const ViewController* controller = ViewController::existing();
    const Level* level = controller ? controller->getLevel() : nullptr;
    // The board may have gone already, so staying here would leave the player with nothing to tap.
    if (!level || !LayerGamePlay::enter(Level::create(level->getLevelMap()), /*showMission=*/true)) goToMap();
}

}  // namespace quorvel
