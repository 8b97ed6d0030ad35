// Counting towards the missions, the end test, and the bonus time that follows a win.
#include "Classes/play/Hud.h"
#include "Classes/play/MainGame.h"
#include "Classes/play/TutorialUseItem.h"
#include "Classes/play/ViewController.h"
#include "Classes/screens/ContinueOffer.h"
#include "Classes/screens/LayerEndGame.h"
#include "Classes/screens/LevelEnd.h"
#include "Classes/screens/SceneChange.h"
#include "Classes/services/Kit.h"
#include "Classes/services/Overlays.h"
#include "Classes/services/Sound.h"
#include "Classes/state/SaveLoadData.h"

using namespace engine;

namespace quorvel {
namespace {

constexpr float kPauseBeforeDialog = 1;
constexpr float kLookAgainAfter = 0.1F;
/// With so many moves to spare, a win counts towards a daily mission.
constexpr int kMovesOfAnEarlyWin = 15;
constexpr int kBlastersPerBonusStep = 10;
/// On a large board of few colours the cascades make specials as fast as bonus time sets them off. After so
/// many removals, which take over a minute, it leaves them be.
constexpr int kMostBonusRemovals = 60;
constexpr std::array kBonusBlasters{JewelGroup::Around, JewelGroup::Column, JewelGroup::Row};

void playTargetReached() {
    Sound::share().PlaySoundEffect("sound_target_full");
}

/// Adds to a counter, and chimes when that takes it to its target.
void countTowards(int target, int& counter, int amount = 1) {
    if (counter < target && counter + amount >= target) playTargetReached();
    counter += amount;
}

}  // namespace

void ViewController::plusScores(const ChainList& chains) {
    if (!level_) return;
    for (const auto& chain : chains) countTowards(level_->getTargetScore(), score_, chain->getScore());
    hud_->updateScore(score_, level_->getTargetScore());
}

void ViewController::plusJewelType(const Chain& chain) {
    for (const auto& jewel : chain.getJewels()) {
        if (!jewel->getSprite() || !jewel->isPlain() || !jewel->hasColour()) continue;
        const int colour = jewel->getJewelType();
        // Unlike the other counters, a colour chimes for every piece past its target too.
        if (++collected_[colour] >= level_->collectionTarget(colour) && isCollectJewel(colour)) playTargetReached();
    }
}

void ViewController::countCollectibles(const Chain& chain) {
    for (const auto& jewel : chain.getJewels()) {
        const int type = jewel->getJewelType();
        if (type == kCollectible8Type || type == kCollectible9Type) {
            countTowards(level_->collectionTarget(type), collected_[type]);
        }
    }
}

void ViewController::countCombination(const Swap& swap) {
    const Combination combination = swap.combination();
    if (combination == Combination::None) return;

    countTowards(level_->combinationTarget(combination), combined_[static_cast<int>(combination)]);
    if (!swap.getJewelA()->is(JewelGroup::Normal) && !swap.getJewelB()->is(JewelGroup::Normal)) {
        SaveLoadData::getInstance().addDaily(daily::kCombos, 1);
    }
}

bool ViewController::areMissionsMet() const {
    for (int type = 0; type < std::ssize(collected_); ++type) {
        if (collected_[type] < level_->collectionTarget(type)) return false;
    }
    for (int kind = 0; kind < std::ssize(combined_); ++kind) {
        if (combined_[kind] < level_->combinationTarget(static_cast<Combination>(kind))) return false;
    }
    return score_ >= level_->getTargetScore() && level_->checkClearAllBlock() && level_->checkClearAllWall() &&
           level_->checkScrollMapFollowLand();
}

void ViewController::matchesEndGame() {
    if (phase_ == Phase::Bonus) {
        if (move_ >= kMovesOfAnEarlyWin) SaveLoadData::getInstance().addDaily(daily::kEarlyWins, 1);
        return matchesPreWinGame();
    }
    if (isEndGame()) return;

    if (areMissionsMet()) {
        // A timed level is played to its last second.
        if (time_ <= 0) win();
    } else if (level_->checkBombExplosive()) {
        // Before running out: more moves or seconds could not save a level whose bomb has gone off.
        lose();
    } else if (move_ <= 0 && time_ <= 0) {
        runOut();
    }
}

void ViewController::end(Phase phase) {
    phase_ = phase;
    setInput(false);
    dropSelection();
    game_->stopMentionSwap();
    // The clock runs on under an item's tutorial, which would otherwise lie over the dialog that follows.
    if (tutorialItem_->isVisible()) tutorialItem_->hide();
}

void ViewController::win() {
    end(Phase::Bonus);
    removalsInARow_ = 0;
    hud_->stopUpdateTime();
    // On record at once: the player may leave during bonus time, which only adds to the score.
    recordWin(*this);
    game_->showMissionCompleteText();
}

void ViewController::runOut() {
    end(Phase::Spent);
    if (level_->getMaximunMove() > 0) {
        offerContinue<LayerOutOfMove>();
    } else if (level_->getMaximunTime() > 0) {
        offerMoreTime();
    }
}

template <class Offer>
void ViewController::offerContinue() {
    if (const auto offer = Offer::create()) return offer->addToCurrentScene();
    // An offer that cannot be shown is one that the player cannot take.
    recordLoss(*this);
    quorvel::openLossDialog();
}

void ViewController::offerMoreTime() {
    if (phase_ != Phase::Spent) return;
    if (isAnyOverlayOpen({SceneOverlayTag::ItemShop, SceneOverlayTag::Loss})) {
        // The offer waits for that dialog to go.
        return game_->continueWith(&ViewController::offerMoreTime, kLookAgainAfter);
    }
    offerContinue<LayerOutOfTime>();
}

void ViewController::lose() {
    end(Phase::Lost);
    recordLoss(*this);
    game_->continueWith(&ViewController::openLossDialog, kPauseBeforeDialog);
}

void ViewController::endForWantOfSwaps() {
    // Missions that are met on a timed level were only waiting for the clock.
    if (areMissionsMet()) return win();
    lose();
}

void ViewController::matchesPreWinGame() {
    level_->resetComboMultiplier();
    game_->stopMentionSwap();

    const bool longEnough = removalsInARow_ >= kMostBonusRemovals;
    const ChainList chains = longEnough ? ChainList{} : Level::editChains(level_->matchRemoveWinGame());
    if (!chains.empty()) {
        animateRemoval(Combination::None, takeOffBoard(chains));
    } else if (move_ > 0) {
        turnMovesIntoBlasters();
    } else {
        phase_ = Phase::Won;
        game_->continueWith(&ViewController::openWinDialog, kPauseBeforeDialog);
    }
}

void ViewController::turnMovesIntoBlasters() {
    removalsInARow_ = 0;
    JewelList blasters;
    while (move_ > 0 && std::ssize(blasters) < kBlastersPerBonusStep) {
        Jewel* jewel = level_->randomJewelNormal();
        if (!jewel) break;
        --move_;
        jewel->setJewelGroup(kBonusBlasters[Kit::randomInt(0, kBonusBlasters.size() - 1)]);
        blasters.emplace_back(jewel);
    }
    if (blasters.empty()) {
        // Nothing is left to convert, and nothing will fall.
        move_ = 0;
        hud_->updateMove(move_);
    }
    game_->updateJewels(blasters);
}

void ViewController::openWinDialog() {
    // What bonus time has added is stored here, so that it never depends on the dialog that shows it.
    recordWin(*this);
    if (const auto dialog = LayerEndGame::create()) return dialog->addToCurrentScene();
    goToMap();
}

void ViewController::openLossDialog() {
    quorvel::openLossDialog();
}

}  // namespace quorvel
