// One step of removal: all of its chains, their sounds, and the staging of the four combinations.
#include <algorithm>

#include "Classes/board/Level.h"
#include "Classes/play/BoardEffects.h"
#include "Classes/play/MainGame.h"
#include "Classes/play/ViewController.h"
#include "engine/core/Text.h"

using namespace engine;

namespace quorvel {
namespace {

constexpr int kHighestNote = 12;
constexpr float kStagingStep = 0.2F;
constexpr float kStagingTime = 2 * kStagingStep;
constexpr float kStagedScale = 2.5F;

/// Each match of a cascade sounds a note higher.
void playMatchSound(int multiplier) {
    // The first two matches of a cascade have no extra note: a multiplier of 3 gives
    // jewel_bonus_2, and from 13 on it stays at jewel_bonus_12.
    const int note = std::min(multiplier - 1, kHighestNote);
    if (note > 1) playSound(format("jewel_bonus_%d", note));
    playSound("jewel_score");
}

// Null for an index past the end, so the stagings can ask for pieces that the list may not hold.
// The chain still owns the piece.
Jewel* pieceOf(const ChainList& chains, size_t chain, size_t piece) {
    if (chain >= chains.size() || piece >= chains[chain]->getJewels().size()) return nullptr;
    return chains[chain]->getJewels()[piece].get();
}

/// The two swapped pieces meet, and swell.
void stage(const Jewel* staying, const Jewel* moving) {
    if (!staying || !moving) return;
    // Both sprites head for the cell of the staying piece: 0.2 seconds to meet and 0.2 to swell,
    // which together make kStagingTime.
    for (Sprite* sprite : {staying->getSprite(), moving->getSprite()}) {
        if (!sprite) continue;
        bringToFront(*sprite);
        startMotion(*sprite,
                    sequence(moveTo(kStagingStep, centreOf(staying->getCell())), scaleTo(kStagingStep, kStagedScale)));
    }
}

}  // namespace

void MainGame::animateMatchedJewels(const ChainList& chains, float minimumWait) {
    float wait = minimumWait;
    bool boomed = false;
    bool zapped = false;
    for (const RefPtr<Chain>& chain : chains) {
        // Each chain starts from 0 and the longest wins, so one chain does not stretch the flash
        // of another. clearCombination instead hands the wait on from chain to chain.
        wait = std::max(wait, clearChain(*chain, 0));
        // The exchange is reached only for a fitting chain and marks the sound as played, so
        // several blasts in one step make one bang.
        if (chain->getChainType() == ChainType::Around && !std::exchange(boomed, true)) playSound("bomb");
        if (chain->hasMarker() && !std::exchange(zapped, true)) playSound("elec");
    }
    if (!boomed && !zapped) playMatchSound(level_->ComboMultiplier());
    finishRemoval(chains, wait);
}

void MainGame::animateMatchedJewels_All_All(const ChainList& chains, float minimumWait) {
    stage(pieceOf(chains, 0, 0), pieceOf(chains, 0, 1));
    clearCombination(chains, "sound_eat_all", kStagingTime, minimumWait);
}

void MainGame::animateMatchedJewels_Hori_Vert(const ChainList& chains, float minimumWait) {
    stage(pieceOf(chains, 1, 1), pieceOf(chains, 0, 1));
    clearCombination(chains, "elec", kStagingTime, minimumWait);
}

void MainGame::animateMatchedJewels_Around_HoriOrVert(const ChainList& chains, float minimumWait) {
    const Jewel* staying = pieceOf(chains, 0, 0);
    Jewel* moving = pieceOf(chains, 0, 1);
    stage(staying, moving);
    // If the chain has a second piece it also has a first, so staying is not null here. From now
    // on the effects of the moving piece are placed by the cell where the two met.
    if (moving) moving->setCell(staying->getCell());

    // The first chain only names the two pieces, which the blasts hold too; but it has worn the walls under them.
    ChainList blasts = chains;
    if (!blasts.empty()) {
        // Runs after the same 0.4 seconds as the blasts. The capture keeps hold of the chain,
        // which is erased from the list right after.
        after(kStagingTime, [this, swapped = blasts.front()] { updateTiles(*swapped); });
        blasts.erase(blasts.begin());
    }
    clearCombination(blasts, "elec", kStagingTime, minimumWait);
}

void MainGame::animateMatchedJewels_All_Other(const ChainList& chains, float minimumWait) {
    float wait = 0;
    for (size_t i = 0; const RefPtr<Jewel> jewel = pieceOf(chains, 0, i); ++i) {
        // Specials have to stand ahead of the plain pieces: the first one of the Normal group ends
        // the loop, as the end of the chain does.
        if (jewel->is(JewelGroup::Normal)) break;
        if (!jewel->getSprite()) continue;
        after(wait, [this, jewel] { updateJewel(*jewel); });
        // One pop follows another. Three specials pop at 0, 1 and 2 times kPopTime, and the
        // removal starts at 4 times, a beat after the last pop has ended.
        wait += kPopTime;
    }
    clearCombination(chains, "sound_eat_all", wait + kPopTime, minimumWait);
}

void MainGame::clearCombination(const ChainList& chains, const char* sound, float staging, float minimumWait) {
    // The list is copied, so its chains live until the staging is over. The sound is copied only
    // as a pointer, so its text has to last as long, as the literals of the callers do.
    after(staging, [=, this] {
        playSound(sound);
        float wait = minimumWait;
        bool boomed = false;
        for (const RefPtr<Chain>& chain : chains) {
            wait = clearChain(*chain, wait);
            if (chain->getChainType() == ChainType::Around && !std::exchange(boomed, true)) playSound("bomb");
        }
        finishRemoval(chains, wait);
    });
}

/// Returns `wait`, raised to the seconds that the chain's effects need. A line's flash lasts as long.
float MainGame::clearChain(Chain& chain, float wait) {
    updateTiles(chain);
    // The first handler to return true ends the search. If none takes the chain, wait comes back
    // unchanged.
    for (const auto clear : {&MainGame::ClearChainNormal, &MainGame::ClearChainColumnOrRow, &MainGame::ClearChainAround,
                             &MainGame::ClearChainAll, &MainGame::ClearChainBlockFalling}) {
        if ((this->*clear)(chain, wait)) break;
    }
    return wait;
}

void MainGame::finishRemoval(const ChainList& chains, float wait) {
    after(wait, [this, chains] {
        // Specials are handed over before the scores, and the controller is looked up afresh for
        // each call.
        if (ViewController* turn = controller()) turn->addJewelsSpecial(chains);
        if (ViewController* turn = controller()) turn->plusScores(chains);
    });
}

void MainGame::animateRemoveJewelMission(const Chain& chain) {
    float wait = 0;
    // burst alone neither scores nor counts a piece. If all of them fly to their counters, wait
    // stays 0 and the falling starts without a pause.
    for (const RefPtr<Jewel>& jewel : chain.getJewels()) burst(*jewel, wait);
    continueWith(&ViewController::fallingHandle, wait);
}

}  // namespace quorvel
