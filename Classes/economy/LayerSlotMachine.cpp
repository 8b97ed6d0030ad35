#include "Classes/economy/LayerSlotMachine.h"

#include <algorithm>
#include <array>

#include "Classes/economy/LayerStoreCoin.h"
#include "Classes/economy/Prize.h"
#include "Classes/economy/TXSlotMachine.h"
#include "Classes/services/Sound.h"
#include "Classes/services/VisibleRect.h"
#include "Classes/state/DailyEvents.h"
#include "Classes/state/SaveLoadData.h"
#include "Classes/state/StoredKeys.h"
#include "Classes/ux/Constants.h"
#include "engine/core/Text.h"
#include "engine/render/Pictures.h"
#include "engine/ui/ImageView.h"
#include "tavix/Classes/Txlog.h"

using namespace engine;

namespace quorvel {
namespace {

constexpr int kPriceStep = 10;
constexpr Size kReelSize{150, 360};
constexpr int kTickingTag = 1;
constexpr char kWinPopup[] = "slotWin";

// One spin, each time counted from the one before.
constexpr float kTickInterval = 0.1F;
constexpr float kUntilStop = 2;
constexpr float kUntilQuiet = 3.8F;
constexpr float kUntilPrize = 0.7F;
constexpr float kPrizeShowTime = 2;
constexpr float kPrizeCloseTime = 0.5F;

struct SlotReward {
    const char* picture;
    Prize prize;
};

/// The symbols of the reels, and what three of each pay.
constexpr std::array SlotRewardTable = std::to_array<SlotReward>({
    {"sm_item1.png", {1, BoosterItemIds::Breaker}},
    {"sm_item2.png", {20}},
    {"sm_item3.png", {1, BoosterItemIds::BlastColumn}},
    {"sm_item4.png", {40}},
    {"sm_item5.png", {1, BoosterItemIds::BlastRow}},
    {"sm_item6.png", {1, BoosterItemIds::Refresh}},
    {"sm_item7.png", {1, BoosterItemIds::Moves}},
    {"sm_item8.png", {80}},
    {"sm_item9.png", {1, BoosterItemIds::MagicBomb}},
    {"sm_item10.png", {1, BoosterItemIds::MagicAll}},
    {"sm_item11.png", {150}},
});
constexpr SlotReward kConsolation{"sm_item12.png", {10}};

constexpr int kNothingOwed = -2;

const SlotReward& rewardFor(int itemWin) {
    return itemWin >= 0 && itemWin < std::ssize(SlotRewardTable) ? SlotRewardTable[itemWin] : kConsolation;
}

/// Free while the day's free spin is due; then each spin costs a step more than the last.
int nextSpinPrice() {
    const DailyEvents& daily = DailyEvents::getInstance();
    return daily.isFreeSpinDue() ? 0 : std::max(daily.getDailySpin(), 1) * kPriceStep;
}

}  // namespace

RefPtr<LayerSlotMachine> LayerSlotMachine::create() {
    return makeAndInit<LayerSlotMachine>();
}

bool LayerSlotMachine::init() {
    if (!openLayout("cos/addonUI/layer_slotmachine.csb", {.name = kName, .z = 1})) return false;
    onTap("btnSpin", &LayerSlotMachine::spinCallback);
    const Widget* closer = onTap("btnBack", &LayerSlotMachine::backCallback);
    // A layout may do without the backdrop, which is only a second way to close.
    const Widget* backdrop = onTap(layout().child<Widget>("bgBlack"), [this] { backCallback(); });
    // The map's back key leaves the machine open, so it opens only with a way to close it.
    if (!closer && !backdrop) return false;
    showPrice();
    if (!buildMachine()) return false;
    // The first spin of a new day is free again, even with the machine open.
    schedule("newDay", 0, [this](float) {
        if (DailyEvents::dayInPlay() != shownDate_) showPrice();
    });
    return true;
}

void LayerSlotMachine::onExit() {
    Pictures::getInstance().removeSheet("res/slotmachine.plist");
}

bool LayerSlotMachine::buildMachine() {
    // Each reel is centred on its mark, in the window of the cabinet: a reel out of sight would spin unseen.
    std::array<Vec2, TXSlotMachine::kReels> corners;
    for (int reel = 1; reel <= TXSlotMachine::kReels; ++reel) {
        const Node* mark = part(format("machineNode/slot%d", reel));
        if (!mark) return false;
        corners[reel - 1] = mark->position() - kReelSize.center();
    }
    Node* place = part("machineNode/layer");
    if (!place) return false;

    const RefPtr<TXSlotMachine> machine = TXSlotMachine::getInstance();
    machine->setSlotSize(kReelSize);
    machine->initMachine();
    for (const SlotReward& symbol : SlotRewardTable) machine->addItem(symbol.picture);
    for (int reel = 1; reel <= TXSlotMachine::kReels; ++reel) machine->setSlotPosition(reel, corners[reel - 1]);
    machine->addToLayer(*place);
    machine_ = machine.get();
    return true;
}

void LayerSlotMachine::showPrice() {
    shownDate_ = DailyEvents::dayInPlay();
    const int price = nextSpinPrice();
    setText("btnSpin/spinValue", price == 0 ? "FREE" : std::to_string(price));
}

void LayerSlotMachine::setSpinning(bool spinning) {
    // The backdrop is held rather than disabled, which would let touches through to the map.
    holdTaps(spinning);
    for (const char* path : {"btnSpin", "btnBack"}) {
        if (auto* button = part<Widget>(path)) button->setEnabled(!spinning);
    }
}

void LayerSlotMachine::spinCallback() {
    if (!SaveLoadData::getInstance().spendCoins(nextSpinPrice())) return openOnScene<LayerStoreCoin>();

    DailyEvents& daily = DailyEvents::getInstance();
    daily.setDailySpin(daily.getDailySpin() + 1);
    showPrice();
    setSpinning(true);
    playClick();

    Txlog::i("spin start");
    today::kOwedSpinPrize.save(machine_->start());
    const auto tick = [] { Sound::share().PlaySoundEffect("sounds_spin"); };
    run(forever(sequence(delay(kTickInterval), call(tick))), kTickingTag);
    run(sequence(delay(kUntilStop), call([this] { machine_->stop(); }),           //
                 delay(kUntilQuiet), call([this] { stopActions(kTickingTag); }),  //
                 delay(kUntilPrize), call([this] { rewardEffect(); })));
}

void LayerSlotMachine::rewardEffect() {
    Sound::share().PlaySoundEffect("sfx/sounds_spin_win.mp3");
    winSpin();

    Layout* popup = child<Layout>(kWinPopup);
    if (!popup) popup = addChild(Layout::load("cos/addonUI/slotmachine_win.csb"), 1, kWinPopup);
    if (!popup) return;
    popup->setPosition(VisibleRect::center());
    if (auto* item = engine::part<ImageView>(popup, "Node_1/item"))
        item->setPicture(rewardFor(machine_->getItemWin()).picture);
    popup->play("in");
    popup->run(
        sequence(delay(kPrizeShowTime), call([popup] { popup->play("out"); }), delay(kPrizeCloseTime), removeSelf()));
}

void LayerSlotMachine::winSpin() {
    Txlog::i("win item %d", machine_->getItemWin());
    payOwedPrize();
    setSpinning(false);
}

void LayerSlotMachine::payOwedPrize() {
    const int outcome = today::kOwedSpinPrize.load(kNothingOwed);
    if (outcome == kNothingOwed) return;
    today::kOwedSpinPrize.save(kNothingOwed);
    rewardFor(outcome).prize.grant();
}

void LayerSlotMachine::loseSpin() {
    today::kOwedSpinPrize.save(kNothingOwed);
    Txlog::i("win item %d", machine_->getItemWin());
    setSpinning(false);
}

void LayerSlotMachine::backCallback() {
    playClick();
    removeFromParent();
}

}  // namespace quorvel
