/*
 * Runs a two-way choice by keys or controller: left and right both swap the selection, as there
 * are only two options, and press acts on it. A derived screen passes its nodes to setOptions,
 * which starts the pulse; each later swap moves it.
 */
#include "tavix/Classes/TxAppsLinkedMoreInters.h"

#include "tavix/Classes/TxAppsLinked.h"
#include "tavix/Classes/Txlog.h"

using namespace engine;

namespace quorvel {
namespace {

constexpr float kPulseTime = 0.2F;
constexpr float kPulseLarge = 1.05F;
constexpr float kPulseSmall = 0.95F;

// Stopping and resetting first keeps pulses from piling up over repeated calls, and returns the
// option just left to its normal size.
void mark(Node* option, bool selected) {
    if (!option) return;
    option->stopAllActions();
    option->setScale(1);
    if (selected) option->run(forever(sequence(scaleTo(kPulseTime, kPulseLarge), scaleTo(kPulseTime, kPulseSmall))));
}

}  // namespace

void TxAppsLinkedMoreInters::setOptions(Node& closeOption, Node& appOption, int appIndex) {
    closeOption_ = &closeOption;
    appOption_ = &appOption;
    appIndex_ = appIndex;
    animation();
}

void TxAppsLinkedMoreInters::selectOther() {
    selection_ = selection_ == kClose ? kApp : kClose;
    animation();
}

void TxAppsLinkedMoreInters::animation() {
    mark(closeOption_, selection_ == kClose);
    mark(appOption_, selection_ == kApp);
}

void TxAppsLinkedMoreInters::press() {
    if (selection_ == kClose) return removeFromParent();
    const TxAppsLinked& apps = TxAppsLinked::getInstance();
    // The index is looked up at the press, since the list may have been replaced; one outside it
    // does nothing.
    if (const TxAppData* app = apps.getAppDataAt(appIndex_)) apps.openOtherApp(*app);
}

void TxAppsLinkedMoreInters::onKeyReleased(Key key) {
    if (key == Key::Left) left();
    if (key == Key::Right) right();
    if (key == Key::Enter) press();
    Txlog::d("index %d", selection_);
}

void TxAppsLinkedMoreInters::onControllerReleased(ControllerButton button) {
    Txlog::d("KeyUp:%d", static_cast<int>(button));
    if (button == ControllerButton::Left) left();
    if (button == ControllerButton::Right) right();
    if (button == ControllerButton::A) press();
    Txlog::d("index %d", selection_);
}

}  // namespace quorvel
