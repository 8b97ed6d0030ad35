// The steps of a turn, in the order they run.
#include "Classes/play/Hud.h"
#include "Classes/play/MainGame.h"
#include "Classes/play/TutorialNode.h"
#include "Classes/play/TutorialUseItem.h"
#include "Classes/play/ViewController.h"
#include "Classes/services/Sound.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"

using namespace engine;

namespace quorvel {
namespace {

constexpr float kPauseBeforeMachines = 0.3F;
constexpr int kHighestUnpraisedCombo = 3;
constexpr int kHighestPraise = 5;
/// A board that has cascaded so often in one turn will not settle: its level has too few kinds of fruit. With four
/// kinds, the fewest that a level may have, the longest seen in all the levels was 60.
constexpr int kLongestCascade = 200;

}  // namespace

// A legal swap changes the level at once and lets the animation catch up. A refused one leaves the
// level, the moves and the bombs as they were, and its wobble ends in invalidSwapHandle().
void ViewController::swipeHandler(const RefPtr<Swap>& swap) {
    if (level_->isPossibleSwap(*swap)) {
        turnRunning_ = true;
        level_->performSwap(*swap);
        game_->animateSwap(swap);

        // Bombs count down here and not for items, so an item gives the player a turn without a
        // tick. Whether one has gone off is asked in matchesEndGame(), once the board has settled.
        const JewelList bombs = level_->jewelsBomb();
        Level::reduceBomb(bombs, 1);
        game_->updateJewelsBomb(bombs);

        // A level without moves stays at 0 here and does not slip to -1.
        if (move_ > 0) --move_;
        hud_->updateMove(move_);
    } else {
        game_->animateInvalidSwap(*swap);
        Sound::share().PlaySoundEffect("unswap");
    }
    tutorial_->hide();
}

void ViewController::invalidSwapHandle() {
    // reduceTime() skips the end test while input is off. A refused swap leads to no nextTurn(),
    // so a clock that ran out during the wobble has to be dealt with here.
    if (level_->getMaximunTime() > 0 && time_ <= 0) matchesEndGame();
    setInput(!isEndGame());
}

void ViewController::matchHandle(const RefPtr<Swap>& swap) {
    const Combination combination = swap->combination();
    countCombination(*swap);

    const ChainList chains = takeOffBoard(Level::editChains(level_->removeMatchForSwap(*swap)));
    animateRemoval(combination, chains);
    // Only a combination still shows the cages that it has opened: it breaks them after its staging.
    if (combination != Combination::None) watchCaged(chains);
    hud_->updateMission(*level_);
}

// Takes the pieces out of the level's data before any picture moves. Animate the chains that this
// returns, not those passed in.
ChainList ViewController::takeOffBoard(const ChainList& chains) {
    level_->removeJewels(chains);
    return level_->updateTiles(chains);
}

void ViewController::animateRemoval(Combination combination, const ChainList& chains) {
    // Ordinary turns count here too, but win() starts again from 0, so the limit in
    // matchesPreWinGame() measures bonus time alone.
    ++removalsInARow_;
    switch (combination) {
        case Combination::AllAll: return game_->animateMatchedJewels_All_All(chains, 0);
        case Combination::AllOther: return game_->animateMatchedJewels_All_Other(chains, 0);
        case Combination::TwoLines: return game_->animateMatchedJewels_Hori_Vert(chains, 0);
        case Combination::AroundOther: return game_->animateMatchedJewels_Around_HoriOrVert(chains, 0);
        case Combination::None: return game_->animateMatchedJewels(chains, 0);
    }
}

void ViewController::addJewelsSpecial(const ChainList& chains) {
    const JewelList specials = level_->createSpecialJewels(chains);
    // With nothing to animate, no animation end would call the next step, so it is called
    // directly. The other steps do the same; without it the turn would hang with input off.
    if (specials.empty()) return fallingHandle();
    watch(specials);
    game_->animateNewSpecialJewel(specials);
}

void ViewController::fallingHandle() {
    if (!level_) return;

    // fallCrossDown() is asked only when nothing falls straight down. When neither moves a piece,
    // the board has come to rest.
    ColumnLists columns = level_->fallStraightDown();
    if (columns.empty()) columns = level_->fallCrossDown();
    if (columns.empty()) {
        // machinesActive_ starts false and matchesHandle() sets it, so the first settling after
        // the deal looks for runs straight away. Later ones go through the pair swaps, type
        // changes and group moves first.
        if (machinesActive_) return game_->continueWith(&ViewController::matchesSwapJewelPairs, kPauseBeforeMachines);
        return matchesHandle();
    }

    level_->createJewelsMission(columns, getNumberJewel8(), getNumberJewel9());
    game_->animateFallingJewels(columns);
    // matchesHandle() looks for runs only around watched pieces, so a fallen piece that is left
    // out could sit in a run unnoticed.
    for (const JewelList& column : columns) watch(column);
}

void ViewController::newJewelHandle() {
    const ColumnLists columns = level_->topUpJewels();
    if (columns.empty()) return matchesHandle();
    level_->createJewelsMission(columns, getNumberJewel8(), getNumberJewel9());
    game_->animateNewJewels(columns);
}

void ViewController::matchesSwapJewelPairs() {
    const JewelList swapped = level_->performSwapPairs();
    // On a board where none of the three machine steps finds work, they pass straight through to
    // matchesHandle() within one call.
    if (swapped.empty()) return matchesChangeJewelType();
    watch(swapped);
    game_->animateSwapPairs(swapped);
}

void ViewController::matchesChangeJewelType() {
    const JewelList changed = level_->performJewelChangeType();
    if (changed.empty()) return matchesMoveJewelGroup();
    watch(changed);
    game_->animateChangeJewelTypes(changed);
}

void ViewController::matchesMoveJewelGroup() {
    const JewelList moved = level_->perforMoveJewelForllowPathGroup();
    if (moved.empty()) return matchesHandle();
    watch(moved);
    game_->animateMoveJewelGroup(moved);
}

void ViewController::matchesHandle() {
    // The exchange empties the list as it hands it over, so pieces watched from here on gather for
    // the next look.
    ChainList chains = Level::editChains(level_->removeMatches(std::exchange(checkJewels_, {})));
    // Only a look that finds runs raises cascade_. The 200th still plays, as 200 is not above the
    // limit; the 201st is dropped.
    if (!chains.empty() && ++cascade_ > kLongestCascade) {
        // The runs that are left stay where they are. A level that does it once will again: it is said once.
        if (!std::exchange(saidUnsettled_, true)) {
            logFault(format("Levels/level%d.tmx", level_->getLevelMap()),
                     format("the board has not settled after %d cascades, and the turn ends", kLongestCascade));
        }
        // With no chains the board counts as settled, and the turn closes in the usual way below.
        chains.clear();
    }
    if (chains.empty()) {
        removeJewelMission();
    } else {
        // Has to run before animateRemoval(), which breaks the cage pictures that watchCaged()
        // goes by.
        watchCaged(chains);
        animateRemoval(Combination::None, takeOffBoard(chains));
    }
    hud_->updateMission(*level_);
    machinesActive_ = true;
}

// Runs once no runs are left. Pieces that have arrived are counted and removed, which keeps the
// turn going; only when there are none does it move on to its closing steps.
void ViewController::removeJewelMission() {
    const auto arrived = level_->removeJewelMision();
    if (!arrived) {
        matchCreateSocola();
        return scrollMapHandle();
    }
    countCollectibles(*arrived);
    level_->removeJewels(*arrived);
    game_->animateRemoveJewelMission(*arrived);
}

void ViewController::matchCreateSocola() {
    if (const auto grown = level_->createSocolo()) game_->animateNewSocola(*grown);
    // Cleared after createSocolo() has run, and also when nothing grew, so that the mark does not
    // carry over into the next turn.
    level_->setRemoveSocola(false);
}

void ViewController::scrollMapHandle() {
    const auto formerBottomRow = level_->matchScrollMap();
    if (!formerBottomRow) return nextTurn();
    // After a scroll these pieces are no longer the bottom row and may form runs with new
    // neighbours.
    watch(*formerBottomRow);
    game_->animateScrollMap();
}

void ViewController::nextTurn() {
    turnRunning_ = false;
    cascade_ = 0;
    if (phase_ == Phase::Dealing) phase_ = Phase::Playing;
    // Must come before the reset on the next line, which wipes the multiplier that the praise is
    // worked out from.
    praiseCombo();
    level_->resetComboMultiplier();

    // In bonus time this call starts the next bonus step, and the return below leaves input off.
    // It also comes before the search for swaps, so a finished level is not shuffled.
    matchesEndGame();
    if (isEndGame()) return;

    level_->detectPossibleSwap();
    if (level_->getPossibleSwaps().empty()) shuffle();
    // Asked again because shuffle() can itself end the level. Otherwise input would come back on
    // under the closing dialog.
    if (isEndGame()) return;

    setInput(true);
    // At most one of the three appears: the item tutorial is tried only if the first shows
    // nothing, and the swap hint only if neither does.
    if (!tutorial_->show() && !tutorialItem_->show()) game_->startMentionSwap();
}

void ViewController::praiseCombo() {
    // A multiplier of 7 gives 7 - 3 = 4, and 8 or more gives 5. At 3 or less the result is 0 or
    // negative.
    const int praise = std::min(level_->ComboMultiplier() - kHighestUnpraisedCombo, kHighestPraise);
    if (praise < TextEffectCode::kPraise) return;
    Sound::share().PlaySoundEffect(format("combo%d", praise));
    game_->animationTextEffect(praise);
}

// The selection goes first, since its piece may be among those removed. The old pictures are taken
// away before the new pieces get theirs.
void ViewController::shuffle() {
    dropSelection();
    game_->removeJewelsNormalSprites(level_->removeJewelsNornalState());
    game_->addSpriteForJewels(level_->shuffle(true));
    if (level_->getPossibleSwaps().empty()) endForWantOfSwaps();
}

bool ViewController::takesInput() const {
    // The touch listener is the only record of whether the board is at rest, so input must be
    // switched through setInput(). Without a game scene the answer is false.
    return game_ && game_->getTouchListener()->isEnabled();
}

void ViewController::setInput(bool on) {
    game_->getTouchListener()->setEnabled(on);
}

void ViewController::dropSelection() {
    game_->hideSelectionIndicatorForJewel();
    game_->setSwipeFromColumn(-1);
}

void ViewController::watch(const JewelList& jewels) {
    // A piece can both fall and be moved by a machine before the next look; addOnce() keeps it in
    // the list once.
    for (const auto& jewel : jewels) addOnce(checkJewels_, jewel);
}

// A piece freed from its cage stays in its cell, so no falling step would watch it, though it may
// now complete a run.
void ViewController::watchCaged(const ChainList& chains) {
    for (const auto& chain : chains) {
        for (const auto& jewel : chain->getJewels()) {
            // A marker stands in a cell too, but is not the piece of it.
            const Cell cell = jewel->getCell();
            if (level_->hasCagePicture(cell) && jewel == level_->jewelAt(cell)) addOnce(checkJewels_, jewel);
        }
    }
}

}  // namespace quorvel
