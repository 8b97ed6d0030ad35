/*
 * Runs the reels together and decides the result. start draws a stop for each reel and returns the
 * outcome while they still turn; stop sends the reels to those stops and later calls the right or
 * the wrong callback. initMachine comes first, then addItem, which gives every reel the same
 * pictures in the same order, so that equal stops mean equal pictures.
 */
#include "Classes/economy/TXSlotMachine.h"

#include <algorithm>

#include "Classes/economy/TXSlot.h"
#include "engine/core/Random.h"
#include "engine/core/Singleton.h"
#include "tavix/Classes/Txlog.h"

using namespace engine;

namespace quorvel {
namespace {

constexpr int kMostItems = 13;
/// One spin in so many is made to match.
constexpr int kMatchModulus = 2;
// Seconds from the call of stop, so the reels halt one after another.
constexpr std::array<float, TXSlotMachine::kReels> kStopDelays{0.8F, 2, 3.5F};
// Also counted from stop: it falls between the first two delays above, so a callback must not take
// the reels to be at rest.
constexpr float kCallbackDelay = 0.9F;
constexpr Vec2 kFirstReelCorner{0, 100};
constexpr Vec2 kReelStep{150, 0};

struct InUse : Singleton<InUse> {
    WeakPtr<TXSlotMachine> machine;
};

}  // namespace

RefPtr<TXSlotMachine> TXSlotMachine::getInstance() {
    WeakPtr<TXSlotMachine>& inUse = InUse::getInstance().machine;
    RefPtr<TXSlotMachine> machine = inUse ? inUse.get() : create();
    // Only a weak reference is kept here, so the caller has to hold the machine or add it to a
    // layer.
    inUse = machine;
    return machine;
}

RefPtr<TXSlotMachine> TXSlotMachine::create() {
    return make<TXSlotMachine>();
}

// A removed node lives until the frame ends, and a screen that opens before then must not get this one.
void TXSlotMachine::onExit() {
    // The comparison keeps a machine that leaves late from clearing the entry of a newer one.
    if (InUse* inUse = InUse::existing(); inUse && inUse->machine == this) inUse->machine = nullptr;
}

void TXSlotMachine::initMachine() {
    for (int i = 0; i < kReels; ++i) {
        // A reel that exists is kept, so a repeated call adds no second set.
        if (reels_[i]) continue;
        const RefPtr<TXSlot> reel = TXSlot::create(reelSize_);
        reel->setPostion(kFirstReelCorner + kReelStep * i);
        reel->addToLayer(*this);
        reels_[i] = reel.get();
    }
}

TXSlot* TXSlotMachine::reel(int number) const {
    // Reels are numbered from 1: number 1 is reels_[0], and 0 is refused.
    if (number >= 1 && number <= kReels) return reels_[number - 1];
    Txlog::d("number slot is wrong");
    return nullptr;
}

void TXSlotMachine::setSlotPosition(int number, Vec2 corner) {
    if (TXSlot* slot = reel(number)) slot->setPostion(corner);
}

void TXSlotMachine::addToLayer(Node& layer) {
    layer.addChild(RefPtr(this));
}

void TXSlotMachine::addItem(std::string_view picture) {
    if (itemCount_ >= kMostItems) return;
    for (TXSlot* slot : reels_) slot->addItem(Sprite::create(picture));
    ++itemCount_;
}

int TXSlotMachine::start() {
    itemWin_ = kNoWin;
    for (TXSlot* slot : reels_) slot->start();
    scheduleUpdate();

    Random& random = Random::shared();
    // Needs at least one item, or the range is empty.
    const auto anyItem = [&] { return random.between(0, itemCount_ - 1); };
    if (random.between(0, kMatchModulus - 1) == 0) {
        stops_.fill(anyItem());
    } else {
        // Independent draws can match as well: with ten items and three reels, once in a hundred.
        std::ranges::generate(stops_, anyItem);
    }
    return outcome();
}

int TXSlotMachine::outcome() const {
    // Stops of 2, 2, 2 give 2, while 2, 2, 5 give kNoWin.
    return std::ranges::count(stops_, stops_.front()) == kReels ? stops_.front() : kNoWin;
}

void TXSlotMachine::update(float seconds) {
    for (TXSlot* slot : reels_) slot->spin(seconds);
}

void TXSlotMachine::stop() {
    for (int i = 0; i < kReels; ++i) reels_[i]->stopAtItem(stops_[i], kStopDelays[i]);
    itemWin_ = outcome();
    // The result is copied into the callback, so a later change of itemWin_ does not alter which
    // one is called.
    after(kCallbackDelay, [this, matched = itemWin_ != kNoWin] { matched ? rightCallBack() : wrongCallBack(); });
}

void TXSlotMachine::setUpWrongCallBack(Node* target, std::function<void()> callback) {
    wrong_ = {target, std::move(callback)};
}

void TXSlotMachine::setUpRightCallBack(Node* target, std::function<void()> callback) {
    right_ = {target, std::move(callback)};
}

void TXSlotMachine::wrongCallBack() const {
    wrong_("wrong");
}

void TXSlotMachine::rightCallBack() const {
    right_("right");
}

void TXSlotMachine::Callback::operator()(const char* kind) const {
    if (target && function) return function();
    Txlog::d("not set up for %s call back", kind);
}

}  // namespace quorvel
