/*
 * Shows how to use an item, with a hand that either bobs over its button or travels from there to
 * a cell. The HUD, the board's origin and the steps must be set before show(), which converts the
 * button's place into the overlay's space and lets the item decide between tap and drag.
 */
#include "Classes/play/TutorialUseItem.h"

#include <algorithm>

#include "Classes/play/Hud.h"
#include "Classes/services/VisibleRect.h"

namespace quorvel {

using namespace engine;

namespace {

constexpr float kFadeSeconds = 0.1F;
constexpr float kButtonWindow = 1.5F;
/// From the fingertip to the middle of the hand, upright and tilted.
constexpr Vec2 kUprightHand{0, 50};
constexpr Vec2 kTiltedHand{30, 30};
constexpr float kHandTilt = 45;
constexpr float kHandSpeed = 480;
constexpr float kRestOnCell = 0.3F;

}  // namespace

RefPtr<TutorialUseItem> TutorialUseItem::create() {
    return make<TutorialUseItem>();
}

TutorialUseItem::TutorialUseItem() : TutorialOverlay("TutorialUseItem", kFadeSeconds) {
    hand_ = addChild(Sprite::createOrBlank("handTutItem.png"), 0, "hand");
}

bool TutorialUseItem::show() {
    const auto next = std::ranges::find_if(steps_, [this](const auto& step) { return hud_->hasItem(step.name); });
    if (next == steps_.end()) {
        steps_.clear();
        return false;
    }
    step_ = *next;
    // The steps passed over are erased along with the one taken, so they do not come back later.
    steps_.erase(steps_.begin(), next + 1);
    open();

    // The overlay is scaled with the board, and the item bar is not.
    const Vec2 button = toLocal(hud_->toWorld(hud_->getPositionItem(step_.name)));
    // Dividing by the parent's scale keeps the hole's size on screen: at scale 0.5 it is cut at 3
    // instead of 1.5.
    cutHole(button, Vec2{kButtonWindow, kButtonWindow} / parent()->scale().x);
    hand_->stopAllActions();
    if (Hud::isUsedByTap(step_.name)) {
        showTap(button);
    } else {
        showDrag(button, firstPoint_ + centreInWindow(step_.cell));
    }
    showText(step_.text, VisibleRect::top().y - kTextBelowTop);
    return true;
}

void TutorialUseItem::showTap(Vec2 button) {
    hand_->setRotation(0);
    hand_->setPosition(button + kUprightHand);
    hand_->run(bob());
}

void TutorialUseItem::showDrag(Vec2 button, Vec2 cell) {
    cutHole(cell);
    hand_->setRotation(kHandTilt);
    hand_->setPosition(button);
    // The speed is constant, so 240 units take half a second. After a rest on the cell the hand
    // jumps back to the button and starts over.
    hand_->run(forever(sequence(moveTo(button.distanceTo(cell) / kHandSpeed, cell + kTiltedHand), delay(kRestOnCell),
                                place(button + kTiltedHand))));
}

}  // namespace quorvel
