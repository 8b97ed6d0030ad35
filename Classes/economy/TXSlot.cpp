/*
 * Runs one reel as a small state machine that spin advances by the frame's time. It turns until
 * stopped is called, runs on until the chosen picture passes the bottom edge, rolls back to the
 * middle line and rests. setSlotSize has to come before addItem, since pictures go into the window
 * it builds.
 */
#include "Classes/economy/TXSlot.h"

#include <algorithm>
#include <cmath>

#include "Classes/services/Sound.h"
#include "engine/core/Random.h"
#include "engine/scene/Shapes.h"
#include "tavix/Classes/Txlog.h"

using namespace engine;

namespace quorvel {
namespace {

// Points a second.
constexpr float kSpinSpeed = 2000;
constexpr float kSettleSpeed = 600;

}  // namespace

RefPtr<TXSlot> TXSlot::create() {
    return make<TXSlot>();
}

RefPtr<TXSlot> TXSlot::create(Size size) {
    RefPtr<TXSlot> reel = create();
    reel->setSlotSize(size);
    return reel;
}

void TXSlot::setSlotSize(Size size) {
    removeAllChildren();
    items_.clear();
    state_ = State::Spinning;
    stopIndex_ = -1;

    setSize(size);
    addChild(make<ColorLayer>(kWhite))->setSize(size);
    const std::vector<Vec2> corners{{0, 0}, {size.width, 0}, size.corner(), {0, size.height}};
    window_ = addChild(make<ClippingNode>(make<Polygon>(corners, kWhite)));
}

void TXSlot::addToLayer(Node& layer) {
    layer.addChild(RefPtr(this));
}

void TXSlot::addItem(const RefPtr<Sprite>& picture) {
    if (!picture || !window_) return;
    picture->setScale(size().width / picture->size().width);
    // In a reel 200 high the pictures start at 0, 100, 200 and so on.
    picture->setPosition({size().width / 2, items_.size() * spacing()});
    window_->addChild(picture);
    items_.push_back(picture);
}

void TXSlot::start() {
    stopAllActions();
    state_ = State::Spinning;
    // While this is -1, a call of stopped changes nothing.
    stopIndex_ = -1;
    const int steps = Random::shared().between(-1, static_cast<int>(items_.size()) - 2);
    // Starts on a whole step: after 2 steps item 2 is on the bottom edge and item 3 on the middle
    // line.
    moveStripTo(std::max(steps, 0) * spacing());
}

void TXSlot::stopAtItem(int index, float delaySeconds) {
    stopIndex_ = index;
    after(delaySeconds, [this] { stopped(); });
}

void TXSlot::stopped() {
    // The index is checked here, so runDown and rollBack can use it unchecked.
    if (state_ == State::Spinning && stopIndex_ >= 0 && stopIndex_ < std::ssize(items_)) state_ = State::Stopping;
}

void TXSlot::spin(float seconds) {
    switch (state_) {
        case State::Spinning: return moveStripTo(travelled_ + kSpinSpeed * seconds);
        case State::Stopping: return runDown(kSpinSpeed * seconds);
        case State::Settling: return rollBack(kSettleSpeed * seconds);
        case State::Resting: return;
    }
}

void TXSlot::runDown(float distance) {
    // Where the item would be after this frame. With a spacing of 100, an item at 30 that moves 33
    // comes to -3, and has 103 to roll back.
    const float height = items_[stopIndex_]->position().y - distance;
    if (height >= 0) return moveStripTo(travelled_ + distance);

    state_ = State::Settling;
    Sound::share().PlaySoundEffect("sfx/sounds_spin_out.mp3");
    // A long frame takes the item no further than out of sight.
    overrun_ = spacing() - std::max(height, -spacing());
    rollBack(0);
}

void TXSlot::rollBack(float distance) {
    overrun_ = std::max(overrun_ - distance, 0.F);
    // For item 4 and a spacing of 100, this ends at 300, which puts the item at 100, the middle
    // line.
    moveStripTo((stopIndex_ - 1) * spacing() + overrun_);
    if (overrun_ > 0) return;
    state_ = State::Resting;
    Txlog::d("stop at %d", stopIndex_);
}

void TXSlot::moveStripTo(float travelled) {
    const float length = items_.size() * spacing();
    if (length <= 0) return;
    // Adding the length keeps the value from going negative. Item 0 of five rests at -100, which
    // becomes 400; its height of -400 then wraps round to 100.
    travelled_ = std::fmod(travelled + length, length);
    for (int i = 0; i < std::ssize(items_); ++i) {
        const float height = i * spacing() - travelled_;
        items_[i]->setY(height <= -spacing() ? height + length : height);
    }
}

}  // namespace quorvel
