/*
 * Walks through a list of swap steps and answers which swaps are allowed meanwhile. show() takes
 * the front step and text off their lists together, and the column of the first coordinate doubles
 * as the state that holdsPlay(), showsTextOnly() and isSwap() read.
 */
#include "Classes/play/TutorialNode.h"

#include "Classes/services/VisibleRect.h"

namespace quorvel {

using namespace engine;

namespace {

constexpr float kFadeSeconds = 0.3F;
constexpr int kArrowTag = 2;
constexpr float kSway = 20;
constexpr float kSwaySeconds = 0.5F;

/// An empty list gives an empty value.
template <class T>
T takeFirst(std::vector<T>& list) {
    if (list.empty()) return {};
    T first = std::move(list.front());
    list.erase(list.begin());
    return first;
}

}  // namespace

RefPtr<TutorialNode> TutorialNode::create() {
    return make<TutorialNode>();
}

TutorialNode::TutorialNode() : TutorialOverlay("TutorialNode", kFadeSeconds) {
    arrow_ = addChild(Sprite::createOrBlank("tur_arrow.png"), 1, "arrow");
    arrow_->setTag(kArrowTag);
}

bool TutorialNode::show() {
    if (steps_.empty()) {
        // With the steps used up, this marker frees the board for any swap.
        coordA_.column = TutorialStepMarker::NoStep;
        return false;
    }
    open();
    const CellList cells = takeFirst(steps_);
    for (const Cell cell : cells) cutHole(centreInWindow(cell));

    arrow_->setVisible(!cells.empty());
    if (cells.empty()) {
        coordA_.column = TutorialStepMarker::TextOnly;
    } else {
        coordA_ = cells.front();
        coordB_ = cells.back();
        pointAtSwap();
    }
    // With fewer texts than steps, the remaining steps show an empty text.
    showText(takeFirst(texts_), VisibleRect::top().y - kTextBelowTop);
    return true;
}

void TutorialNode::pointAtSwap() {
    const bool vertical = coordA_.column == coordB_.column;
    const Vec2 sway = vertical ? Vec2{0, kSway} : Vec2{kSway, 0};
    arrow_->stopAllActions();
    arrow_->setRotation(vertical ? 90 : 0);
    // Starting half a sway early centres the movement: around a midpoint of 100 it runs from 90 to
    // 110.
    arrow_->setPosition((centreInWindow(coordA_) + centreInWindow(coordB_) - sway) / 2);
    arrow_->run(forever(sequence(moveBy(kSwaySeconds, sway), moveBy(kSwaySeconds, -sway))));
}

void TutorialNode::hide() {
    if (!isVisible()) return;
    coordA_.column = TutorialStepMarker::NoStep;
    arrow_->setVisible(false);
    close();
}

bool TutorialNode::isSwap(Cell a, Cell b) const {
    // The two cells match in either order. During a text-only step the marker column fits no cell
    // of the board, so no swap passes.
    return !holdsPlay() || (a == coordA_ && b == coordB_) || (a == coordB_ && b == coordA_);
}

}  // namespace quorvel
