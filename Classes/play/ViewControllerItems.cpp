// The player's aids, and the level's clock.
#include "Classes/play/Hud.h"
#include "Classes/play/ItemBlasts.h"
#include "Classes/play/MainGame.h"
#include "Classes/play/TutorialNode.h"
#include "Classes/play/ViewController.h"
#include "Classes/state/Config1.h"
#include "Classes/state/SaveLoadData.h"
#include "engine/core/Random.h"
#include "engine/core/Text.h"
#include "platform/GameAnalytics.h"

using namespace engine;

namespace quorvel {

// Works only on a resting board. The item is spent after it has taken effect, so an unknown name,
// an empty cell or a piece without a picture costs the player nothing.
bool ViewController::matchItem(std::string_view name, Node* button, Cell cell) {
    const StoreItem* item = Config1::getInstance().getStoreItemByName(name);
    if (!item || !takesInput()) return false;

    // A refresh ignores the cell. shuffle() does its work within the call and starts no chain of
    // steps, so turnRunning_ stays false and input stays on unless the shuffle ends the level.
    if (name == ITEM_NAME_REFRESH) {
        shuffle();
        spendItem(*item, button);
        return true;
    }

    const RefPtr<Jewel> jewel = level_->jewelAt(cell);
    // setOffItem() has to be the last test because it already removes pieces. When it gives false
    // it has changed nothing.
    if (!jewel || !jewel->getSprite() || !setOffItem(name, *jewel)) return false;

    game_->stopMentionSwap();
    setInput(false);
    turnRunning_ = true;
    dropSelection();
    spendItem(*item, button);
    platform::GameAnalytics::addDesignEvent(
        format("GameLayer:Level%d:%s", level_->getLevelMap(), item->Item_Name.c_str()));
    return true;
}

bool ViewController::setOffItem(std::string_view name, Jewel& jewel) {
    // Kept because a blaster item only lends its group to the piece for the blast. If the piece is
    // still in its cell afterwards, it gets this group back.
    const JewelGroup group = jewel.getJewelGroup();
    if (const auto blaster = blasterMadeBy(name)) {
        jewel.setJewelGroup(*blaster);
        matchesHandleItem(jewel);
    } else if (name == ITEM_NAME_BREAKER) {
        matchesHandleItem(jewel);
    } else if (name == ITEM_NAME_BIG_BOMB) {
        animateRemoval(Combination::None, takeOffBoard(Level::editChains(blastsOfBigBomb(*level_, jewel))));
        hud_->updateMission(*level_);
    } else {
        return false;
    }

    // A cage takes the blow for its piece, which stays what its picture shows.
    if (level_->jewelAt(jewel.getCell()) == &jewel) jewel.setJewelGroup(group);
    return true;
}

// Serves the breaker and the blaster items alike: what goes off depends on the group that the
// piece holds at the time of the call, so setOffItem() sets it first.
void ViewController::matchesHandleItem(Jewel& jewel) {
    animateRemoval(Combination::None, takeOffBoard(blastsOfPiece(*level_, jewel)));
    hud_->updateMission(*level_);
}

// The stock goes down before the button is set up again. A null button skips only the redraw, not
// the cost.
void ViewController::spendItem(const StoreItem& item, Node* button) {
    SaveLoadData::getInstance().addItems(item.Item_id, -1);
    if (button) hud_->setupButtonItem(button, item);
}

JewelList ViewController::matchesBoosters(const Boosters& boosters) {
    if (boosters.empty()) return {};
    SaveLoadData& saved = SaveLoadData::getInstance();
    saved.addDaily(daily::kBoostersUsed, static_cast<int>(boosters.size()));

    JewelList pool = level_->getAllJewels();
    // Pieces without a colour stay out of the pool, so no booster turns one of them into a
    // blaster.
    std::erase_if(pool, [](const auto& jewel) { return !jewel->hasColour(); });

    JewelList blasters;
    for (const auto& booster : boosters) {
        saved.addItems(booster->Item_id, -1);
        const std::string& name = booster->Item_Name;
        if (const auto group = blasterMadeBy(name); group && !pool.empty()) {
            blasters.push_back(Random::shared().pick(pool));
            blasters.back()->setJewelGroup(*group);
            // Without this a second booster could pick the same piece and overwrite the first
            // one's group.
            std::erase(pool, blasters.back());
        } else if (name == ITEM_NAME_MOVES) {
            game_->animationTextEffect(TextEffectCode::kFiveMoves);
            plusMove(kExtraMoves);
        } else if (name == ITEM_NAME_SECONDS) {
            game_->animationTextEffect(TextEffectCode::kThirtySeconds);
            plusTime(kExtraSeconds);
        } else if (name == ITEM_NAME_MAGIC_ALL) {
            magicAllJewel = Jewel::create(kColourAllType, JewelGroup::All);
        }
    }
    return blasters;
}

// After running out, this is the way back into play: with move_ at 0 and the phase Spent, five
// more moves give 5, and resume() starts a turn whose end test finds moves left.
void ViewController::plusMove(int moves) {
    move_ += moves;
    if (hud_) hud_->updateMove(move_);
    resume();
}

void ViewController::plusTime(float seconds) {
    time_ += seconds;
    if (hud_) hud_->updateTime(time_);
    resume();
}

void ViewController::resume() {
    // While the board is being dealt, or a turn runs, the next turn is on its way already.
    const bool atRest = takesInput() || (game_ && phase_ == Phase::Spent);
    if (!atRest) return;
    // Has to come before nextTurn(), which returns early while isEndGame() holds and would leave
    // input off.
    phase_ = Phase::Playing;
    nextTurn();
}

// The first test keeps a level without a clock at 0, and stops an expired clock from asking for
// the end again on later ticks. The last tick may take time_ a little below zero, so the end tests
// compare with <= 0.
void ViewController::reduceTime(float seconds) {
    if (time_ <= 0 || !tutorial_ || tutorial_->holdsPlay()) return;
    time_ -= seconds;
    // In the middle of a turn the end test waits for the turn's end.
    if (time_ <= 0 && takesInput()) matchesEndGame();
}

}  // namespace quorvel
