/*
 * Turns a decided level into saved results and gives the end dialogs their ways out. recordWin and
 * recordLoss share the controller's record, whose end is set by whichever comes first and decides
 * what later calls may do. recordWin can run again as bonus time raises the score, so counters and
 * coins go in as differences; recordLoss works once. The ways out look the controller up afresh
 * and cope when it has gone, while afterTheTurn holds an action back until the turn is over.
 */
#include "Classes/screens/LevelEnd.h"

#include <algorithm>
#include <array>

#include "Classes/play/Hud.h"
#include "Classes/play/LayerGamePlay.h"
#include "Classes/play/MainGame.h"
#include "Classes/play/ViewController.h"
#include "Classes/screens/LayerGameOVer.h"
#include "Classes/screens/SceneChange.h"
#include "Classes/screens/TotalScore.h"
#include "Classes/social/LayerChallenge.h"
#include "Classes/state/DailyEvents.h"
#include "Classes/state/SaveLoadData.h"
#include "engine/core/Text.h"
#include "engine/core/Value.h"
#include "platform/GameAnalytics.h"
#include "tavix/Classes/TxAdsManager.h"

namespace quorvel {
namespace {

using End = ViewController::Record::End;

constexpr int kCoinsAStar = 10;
/// Longer than any real cascade: a board that cascades for ever does not keep the player in the level.
constexpr float kLongestTurnWait = 10;
constexpr char kTurnWaitKey[] = "afterTheTurn";

Hud* runningHud() {
    const ViewController* controller = ViewController::existing();
    return controller ? controller->getHud() : nullptr;
}

/// The day's counters that a level adds to, won or lost.
const std::array kLevelCounters{&daily::kRedFruit, &daily::kAcorns, &daily::kHoneyJars, &daily::kScore,
                                &daily::kGrass,    &daily::kCrates, &daily::kCages,     &daily::kChocolate};

// The order must match kLevelCounters entry for entry, since countForToday pairs the two by index.
// Walls, blocks and cages are counted as total less what is left: 12 at the start and 5 standing
// give 7.
std::vector<int> countsOfTheLevel(const ViewController& controller) {
    const Level& level = *controller.getLevel();
    return {controller.collected(Jewel::redJewel()),
            controller.getNumberJewel8(),
            controller.getNumberJewel9(),
            controller.getScore(),
            level.getTotalWall() - level.countWall(),
            level.getTotalBlock() - level.countBlock(),
            level.getTotalCage() - level.countCage(),
            controller.getCountChocolate()};
}

/// Adds what the level has done since it was last counted.
void countForToday(ViewController& controller) {
    ViewController::Record& record = controller.record;
    SaveLoadData& saved = SaveLoadData::getInstance();
    const std::vector<int> counts = countsOfTheLevel(controller);
    // Entries that are new here start at zero, so the first recording adds the full counts.
    record.today.resize(counts.size());
    for (std::size_t i = 0; i < counts.size(); ++i) {
        // Adds the growth only: 12 fruits at the first recording and 15 at the second add 12, then
        // 3.
        saved.addDaily(*kLevelCounters.at(i), counts[i] - record.today[i]);
        record.today[i] = counts[i];
    }
    // The third star may come only with bonus time, so this is tested at each recording and the
    // flag keeps it to one count.
    if (!record.threeStarsCounted && starsEarned(controller) == kMaxStars) {
        saved.addDaily(daily::kThreeStarWins, 1);
        record.threeStarsCounted = true;
    }
}

// Wins and losses both come here, so the win number counts finished levels, lost ones too. The
// event text must hold one %d, which takes the level number.
void countFinishedLevel(const char* event, int level) {
    SaveLoadData& saved = SaveLoadData::getInstance();
    saved.setWinNumber(saved.getWinNumber() + 1);
    platform::GameAnalytics::addDesignEvent(engine::format(event, level));
}

/// A challenge is won by a score above the rival's. Its payout is the bet back and five times as much.
void settleChallenge(ViewController& controller) {
    const Hud* hud = controller.getHud();
    ViewController::Record& record = controller.record;
    // A tie does not pay. The flag is set only on payment, so a score that is still too low now
    // can win at a later recording.
    if (!hud || !hud->isChallenge || record.challengePaid || controller.getScore() <= hud->challengeScore) return;
    // With a factor of 5, a bet of 100 brings 600.
    SaveLoadData::getInstance().addCoins((1 + LayerChallenge::kWinFactor) * hud->myChallengeNumber);
    record.challengePaid = true;
}

/// Whether a swap or an item is still playing out on that board, and has not yet ended the level.
bool isTurnRunning(const MainGame* board) {
    const ViewController* controller = ViewController::existing();
    // A controller that has moved on to another board does not count, so a wait for the old board
    // ends.
    return board && controller && controller->getGamelayer() == board &&
           controller->phase() == ViewController::Phase::Playing && controller->isTurnRunning();
}

}  // namespace

int recordWin(ViewController& controller) {
    ViewController::Record& record = controller.record;
    // A lost level cannot become a won one; the coins so far are returned and nothing is saved.
    if (record.end == End::Lost || !controller.getLevel()) return record.coins;
    SaveLoadData& saved = SaveLoadData::getInstance();
    const int level = controller.getLevel()->getLevelMap();
    const int score = controller.getScore();
    const int stars = starsEarned(controller);
    if (record.end == End::None) {
        record.end = End::Won;
        // Taken before the first save below overwrites it, so that later recordings still compare
        // with the best from before this play.
        record.bestBefore = saved.loadBestScore(level);
        countFinishedLevel("GameLayer:Level%d:WinGame", level);
    }

    countForToday(controller);
    saved.saveTotalTimePlayDaily(engine::Value(controller.getTimePlayDaily()).asInt());
    // A first result on a level has no earlier best to beat and is not counted.
    if (!record.newBestCounted && record.bestBefore > 0 && score > record.bestBefore) {
        saved.addDaily(daily::kBestScores, 1);
        record.newBestCounted = true;
    }

    // Both stored values, best score and stars, must be read before the saves below replace them.
    const int storedBest = saved.loadBestScore(level);
    // Pays for new stars only: 1 stored and 3 earned give 10 * (3 - 1) = 20, and once 3 are stored
    // the next recording gives 0. The clamp keeps a poorer replay, say 2 after 3, at 0 instead of
    // -10.
    const int coins = kCoinsAStar * (stars - std::clamp(saved.loadNumberStar(level), 0, stars));
    saved.saveLevelComplete(level);
    saved.saveNumberStar(level, stars);
    saved.saveBestScore(level, score);
    saved.addCoins(coins);
    record.coins += coins;
    settleChallenge(controller);

    // A result that bonus time has bettered goes again.
    if (score > storedBest) saved.setLevelSentToServerFail(level);
    saved.saveDataGameToServer();
    submitTotalScore();
    return record.coins;
}

void recordLoss(ViewController& controller) {
    ViewController::Record& record = controller.record;
    // A level already won costs no life, and a second call takes no second one.
    if (record.end != End::None || !controller.getLevel()) return;
    record.end = End::Lost;
    takeLife();
    countForToday(controller);
    countFinishedLevel("GameLayer:Level%d:GameOver", controller.getLevel()->getLevelMap());
    SaveLoadData::getInstance().saveDataGameToServer();
}

bool isLevelEndRecorded() {
    const ViewController* controller = ViewController::existing();
    return controller && controller->record.end != End::None;
}

bool isChallengePayoutAtStake() {
    const ViewController* controller = ViewController::existing();
    return controller && challengeHud() && controller->record.end != End::Lost && !controller->record.challengePaid;
}

void afterTheTurn(engine::Node& owner, std::function<void()> then) {
    const ViewController* controller = ViewController::existing();
    // Held weakly, as the board may be removed during the wait; a null board counts as no turn
    // running, which ends the wait.
    const engine::WeakPtr<MainGame> board = controller ? controller->getGamelayer() : nullptr;
    if (!isTurnRunning(board.get())) return then();
    // The action of this second call is dropped, not queued.
    if (owner.isScheduled(kTurnWaitKey)) return;
    owner.schedule(kTurnWaitKey, 0, [&owner, board, then = std::move(then), waited = 0.0F](float seconds) mutable {
        waited += seconds;
        if (isTurnRunning(board.get()) && waited < kLongestTurnWait) return;
        // The key must be free before the action runs, or a new wait that it starts on this owner
        // would be ignored.
        owner.unschedule(kTurnWaitKey);
        then();
    });
}

void showLevelEndAd() {
    TxAdsManager::getInstance().showInterstitial();
}

void takeLife() {
    DailyEvents& events = DailyEvents::getInstance();
    events.setCurrentLife(events.getCurrentLife() - 1);
}

int starsEarned(const ViewController& controller) {
    const Hud* hud = controller.getHud();
    // Without a HUD there are no stars, and recordWin then pays no coins.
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

void openLossDialog() {
    if (const auto dialog = LayerGameOVer::create()) return dialog->addToCurrentScene();
    goToMap();
}

void replayLevel() {
    const ViewController* controller = ViewController::existing();
    // Only the number is taken from this level. The new game gets a freshly created one, since the
    // played one has lost walls, blocks and cages.
    const Level* level = controller ? controller->getLevel() : nullptr;
    // The board may have gone already, so staying here would leave the player with nothing to tap.
    if (!level || !LayerGamePlay::enter(Level::create(level->getLevelMap()), /*showMission=*/true)) goToMap();
}

}  // namespace quorvel
