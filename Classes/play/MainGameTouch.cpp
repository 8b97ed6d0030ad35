// The player's side of a turn: selecting, swapping, the hint, and placing a pending colour-all piece.
#include <algorithm>

#include "Classes/board/Level.h"
#include "Classes/play/BoardEffects.h"
#include "Classes/play/FindJewels.h"
#include "Classes/play/Hud.h"
#include "Classes/play/MainGame.h"
#include "Classes/play/TutorialNode.h"
#include "Classes/play/TutorialUseItem.h"
#include "Classes/play/ViewController.h"
#include "Classes/services/Overlays.h"
#include "Classes/services/VisibleRect.h"
#include "Classes/ux/Constants.h"
#include "engine/core/Random.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"

using namespace engine;

namespace quorvel {
namespace {

constexpr float kSwapTime = 0.2F;
constexpr char kHintTimer[] = "hint";
constexpr float kHintInterval = 3;
// In units a second: a flight of 400 units takes half a second.
constexpr float kColourAllSpeed = 800;
constexpr float kUnrollTime = 0.2F;

/// A barrier belongs to the cell on its left, or the cell above it.
bool isBarrierBetween(const Level& level, Cell a, Cell b) {
    const bool sideBySide = a.row == b.row;
    // The smaller column and the larger row pick the owner. For (2, 4) and (3, 4) that is (2, 4),
    // asked for its horizontal barrier; for (3, 4) and (3, 5) it is (3, 5), asked for its vertical
    // one.
    const Tile1* owner = level.tileAt({std::min(a.column, b.column), std::max(a.row, b.row)});
    return owner && (sideBySide ? owner->isBarrierHort() : owner->isBarrierVert());
}

int signOf(int number) {
    return std::clamp(number, -1, 1);
}

}  // namespace

// The checks run from what blocks the whole board down to the single cell. A tutorial step with
// text alone is closed by the touch, which is then used up and selects nothing.
bool MainGame::onTouchBegan(const Touch& touch) {
    ViewController* turn = controller();
    if (!turn || !level_ || isAnyOverlayOpen({SceneOverlayTag::Mission, SceneOverlayTag::Loss})) return false;
    if (turn->getTutorialItem()->isVisible()) return false;
    if (turn->getTutorial()->showsTextOnly()) {
        turn->getTutorial()->hide();
        return false;
    }

    // A touch stops the hint timer. The paths that end without a swap because a cell is locked
    // start it again, so the wait begins anew.
    stopMentionSwap();
    const std::optional<Cell> cell = touchedCell(touch);
    if (!cell || !level_->isInWindow(*cell)) return false;
    if (isLocked(*cell)) {
        startMentionSwap();
        return false;
    }
    Jewel* jewel = level_->jewelAt(*cell);
    if (!jewel) return true;
    // While a colour-all piece is pending, a tap picks its target instead of selecting.
    if (turn->magicAllJewel) {
        matchJewelAllBoosters(*jewel);
        return false;
    }

    // A selection is there while swipeFromColumn_ is not negative. So two taps on neighbouring
    // cells swap just as a drag does, and a tap farther off moves the selection.
    if (swipeFromColumn_ >= 0 && areNeighbours(*cell, selectedCell())) {
        swapTowards(*cell);
    } else {
        select(*jewel);
    }
    return true;
}

// swapTowards() ends the selection, so the first cell that a drag enters decides the swap and the
// rest of the drag is ignored.
void MainGame::onTouchMoved(const Touch& touch) {
    if (swipeFromColumn_ < 0) return;
    stopMentionSwap();
    const std::optional<Cell> cell = touchedCell(touch);
    if (!cell || cell->column >= kMaxColumns || cell->row >= level_->getmaxNumRow()) return;
    if (isLocked(*cell)) {
        startMentionSwap();
    } else if (*cell != selectedCell()) {
        swapTowards(*cell);
    }
}

std::optional<Cell> MainGame::touchedCell(const Touch& touch) const {
    Cell cell;
    if (!convertPoint(parentNode_->toLocal(touch.location), cell.column, cell.row)) return std::nullopt;
    return cell;
}

// A cell without a tile does not count as locked. trySwap() turns it down when it finds no jewel
// there.
bool MainGame::isLocked(Cell cell) const {
    const Tile1* tile = level_->tileAt(cell);
    return tile && !tile->allowsSwap();
}

void MainGame::select(const Jewel& jewel) {
    // The cell is remembered rather than the jewel, and trySwap() looks up afresh what stands in
    // it.
    swipeFromColumn_ = jewel.getColumn();
    swipeFromRow_ = jewel.getRow();
    showSelectionIndicatorForJewel(jewel);
    if (ViewController* turn = controller()) turn->getFindJewels()->find(selectedCell());
}

/// A diagonal counts as sideways.
void MainGame::swapTowards(Cell cell) {
    const Cell way = cell - selectedCell();
    // Whatever the distance, the step is one cell. From (3, 4) to (5, 6) the way is (2, 2) and the
    // step (1, 0); from (3, 4) to (3, 2) it is (0, -1). The selection is cleared afterwards,
    // because trySwap() still reads it.
    trySwap(signOf(way.column), way.column == 0 ? signOf(way.row) : 0);
    hideSelectionIndicatorForJewel();
    swipeFromColumn_ = -1;
}

void MainGame::trySwap(int columnStep, int rowStep) {
    const Cell cell = selectedCell() + Cell{columnStep, rowStep};
    Jewel* target = level_->jewelAt(cell);
    Jewel* source = level_->jewelAt(selectedCell());
    // A swap needs a jewel on both sides and a target that is neither locked nor in a row before
    // the level's start row. Otherwise nothing moves and the hint timer starts.
    if (!target || !source || cell.row < level_->getStartNumRows() || isLocked(cell)) return startMentionSwap();

    ViewController* turn = controller();
    // While a tutorial step is on show, any swap but its own is dropped without a sign.
    if (turn && turn->getTutorial()->isSwap(cell, selectedCell())) turn->swipeHandler(Swap::create(target, source));
}

void MainGame::setSwipeFromColumn(int column) {
    swipeFromColumn_ = column;
    // Takes the highlight off but leaves the preview in FindJewels alone, unlike
    // hideSelectionIndicatorForJewel().
    if (column < 0) selectionSprite_->removeFromParent();
}

void MainGame::showSelectionIndicatorForJewel(const Jewel& jewel) {
    selectionSprite_->removeFromParent();
    Sprite* sprite = jewel.getSprite();
    if (!sprite) return;
    selectionSprite_->setFrame(jewel.jewelHighLightedFrame());
    selectionSprite_->setPosition(sprite->size().center());
    // As a child of the jewel's sprite the highlight follows its movement. It has to leave the
    // previous jewel first, and it does so even when the new one has no sprite to carry it.
    sprite->addChild(selectionSprite_);
}

void MainGame::hideSelectionIndicatorForJewel() {
    selectionSprite_->removeFromParent();
    if (ViewController* turn = controller()) turn->getFindJewels()->clear();
}

// Both swaps aim at cells, not at the other sprite, which may still be landing.

void MainGame::animateSwap(const RefPtr<Swap>& swap) {
    touchListener_->setEnabled(false);
    for (const Jewel* jewel : {swap->getJewelA(), swap->getJewelB()}) {
        if (Sprite* sprite = jewel->getSprite()) startMotion(*sprite, moveTo(kSwapTime, centreOf(jewel->getCell())));
    }
    after(kSwapTime, [this, swap] {
        if (ViewController* turn = controller()) turn->matchHandle(swap);
    });
}

void MainGame::animateInvalidSwap(const Swap& swap) {
    startMentionSwap();
    const Jewel& a = *swap.getJewelA();
    const Jewel& b = *swap.getJewelB();
    // With a barrier in between the sprites stay put, and touch is not switched off, as no
    // callback follows.
    if (isBarrierBetween(*level_, a.getCell(), b.getCell())) return;

    touchListener_->setEnabled(false);
    const auto bounce = [](const Jewel& jewel, const Jewel& off) {
        if (!jewel.getSprite()) return;
        // The cells are unchanged by an invalid swap, so the sprite goes to the other jewel's cell
        // and back to its own. Both legs take 0.4 seconds, the time after which the controller
        // carries on.
        startMotion(*jewel.getSprite(),
                    sequence(moveTo(kSwapTime, centreOf(off.getCell())), moveTo(kSwapTime, centreOf(jewel.getCell()))));
    };
    bounce(a, b);
    bounce(b, a);
    continueWith(&ViewController::invalidSwapHandle, 2 * kSwapTime);
}

void MainGame::startMentionSwap() {
    schedule(kHintTimer, kHintInterval, [this](float seconds) { mentionSwap(seconds); });
}

void MainGame::stopMentionSwap() {
    unschedule(kHintTimer);
}

void MainGame::mentionSwap(float /*seconds*/) {
    if (isAnyOverlayOpen({SceneOverlayTag::Mission, SceneOverlayTag::Loss, SceneOverlayTag::CoinShop})) return;
    // A pick needs a list that is not empty, so a board without possible swaps gives no hint.
    if (!level_ || level_->getPossibleSwaps().empty()) return;
    const Swap& swap = *Random::shared().pick(level_->getPossibleSwaps());
    Sprite* a = swap.getJewelA()->getSprite();
    Sprite* b = swap.getJewelB()->getSprite();
    if (!a || !b) return;
    // The pulse takes 0.6 seconds and ends at scale 1, so repeated hints do not change the size.
    for (Sprite* sprite : {a, b}) sprite->run(sequence(scaleTo(0.15F, 1.2F), scaleTo(0.3F, 0.8F), scaleTo(0.15F, 1)));
    playSound("find_tip");
}

void MainGame::presentPendingColourAll() {
    ViewController* turn = controller();
    // A sprite on the pending piece marks it as presented, which makes a second call harmless.
    if (!turn || !turn->magicAllJewel || turn->magicAllJewel->getSprite()) return;
    Jewel& pending = *turn->magicAllJewel;
    Hud& hud = *turn->getHud();

    Sprite* sprite = hud.addChild(make<Sprite>(pending.jewelFrame()), 100, "pendingColourAll");
    pending.setSprite(sprite);
    sprite->setPosition(VisibleRect::top() + Vec2{-125, -150});
    sprite->setScale(6);
    sprite->run(sequence(delay(0.2F), scaleTo(0.1F, {1, 5}), scaleTo(0.1F, 1)));

    Layout* hint = hud.addChild(Layout::load("cos/mainUI/layer_tutorial_tut.csb"), 90, "magicAllHint");
    if (!hint) return;
    hint->play("withPiece");
    // Kept so that playPendingColourAll() can roll the hint up. If the layout fails to load, the
    // piece is on show all the same and can still be played.
    magicAllHint_ = hint;
    magicAllHint_->setPosition(VisibleRect::top() + Vec2{0, -100});
    magicAllHint_->setScale({1, 0});
    magicAllHint_->run(scaleTo(kUnrollTime, 1));
    if (auto* text = part<Label>(hint, "level1/text_1")) {
        text->setText("Choose any color to remove all of them.");
    }
}

// A tap on something that isn't a jewel leaves the piece pending and touch on.
void MainGame::matchJewelAllBoosters(Jewel& target) {
    ViewController* turn = controller();
    Sprite* flier = turn && turn->magicAllJewel ? turn->magicAllJewel->getSprite() : nullptr;
    if (!flier || !target.isJewel()) return;
    touchListener_->setEnabled(false);
    // The flier hangs under the HUD and not under the board, so the target's centre is turned into
    // world coordinates.
    const Vec2 goal = parentNode_->toWorld(centreOf(target.getCell()));
    const float seconds = flier->position().distanceTo(goal) / kColourAllSpeed;
    flier->run(sequence(moveTo(seconds, goal), removeSelf()));
    // The callback holds a reference to the target for the length of the flight.
    after(seconds, [this, target = RefPtr(&target)] { playPendingColourAll(target); });
}

/// The piece never enters the grid: it shares the target's cell for the one swap that uses both up.
void MainGame::playPendingColourAll(const RefPtr<Jewel>& target) {
    if (magicAllHint_) magicAllHint_->run(sequence(scaleTo(kUnrollTime, {1, 0}), removeSelf()));
    ViewController* turn = controller();
    // The exchange empties the pending slot before the match starts, so the piece is played once
    // and later taps select again.
    const RefPtr<Jewel> piece = turn ? std::exchange(turn->magicAllJewel, nullptr) : nullptr;
    if (!piece) return;
    // It takes the place of the swap that a tutorial may be showing.
    turn->getTutorial()->hide();
    piece->setCell(target->getCell());
    // The flier has removed itself, so the piece needs a new sprite, placed by the cell it has
    // just been given.
    addSpriteJewel(*piece, centreOf(piece->getCell()));
    turn->matchHandle(Swap::create(target, piece));
}

}  // namespace quorvel
