/*
 * Shows what is left of the level's limit, be it moves or time, in one label that both share. The
 * clock is a callback scheduled once a second: it takes the time off the controller, reads the
 * rest back, shows it and sounds the warning beeps. The controller owns the time, and this code
 * keeps no copy.
 */
#include <algorithm>

#include "Classes/play/Hud.h"
#include "Classes/play/ViewController.h"
#include "Classes/services/Kit.h"
#include "Classes/services/Overlays.h"
#include "Classes/services/Sound.h"
#include "Classes/services/VisibleRect.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"

namespace quorvel {

using namespace engine;

namespace {

constexpr int kMovesForNotice = 5;
constexpr int kNoticeFrames = 130;
constexpr char kClock[] = "clock";

/// The beeps of one tick, which come faster as the time runs out.
struct Warning {
    int upToSeconds;
    int beeps;
    float interval;
};
// Must stay sorted by upToSeconds, because warn() searches it with lower_bound.
constexpr std::array kWarnings = std::to_array<Warning>({
    {.upToSeconds = 3, .beeps = 7, .interval = 0.17F},
    {.upToSeconds = 5, .beeps = 3, .interval = 0.33F},
    {.upToSeconds = 7, .beeps = 2, .interval = 0.5F},
    {.upToSeconds = 9, .beeps = 1, .interval = 0},
});

void warn(Node& hud, int secondsLeft) {
    // Finds the first row whose bound is not below the time left. At 4 seconds that is the row for
    // 5: beeps at 0, 0.33 and 0.66 seconds. At 10 there is no such row, and no beep.
    const auto* warning = std::ranges::lower_bound(kWarnings, secondsLeft, {}, &Warning::upToSeconds);
    if (secondsLeft <= 0 || warning == kWarnings.end()) return;

    const auto beep = [] { Sound::share().PlaySoundEffect("sounds_time_warning"); };
    beep();
    for (int i = 1; i < warning->beeps; ++i) hud.after(static_cast<float>(i) * warning->interval, beep);
}

}  // namespace

void Hud::setMoveLabel() {
    showLimit(/*timed=*/false);
}

void Hud::setTimeLabel() {
    showLimit(/*timed=*/true);
}

void Hud::showLimit(bool timed) {
    if (Node* moves = part(topBar_, "text_move")) moves->setVisible(!timed);
    if (Node* time = part(topBar_, "text_time")) time->setVisible(timed);
}

void Hud::updateMove(int moves) {
    const ViewController* controller = ViewController::of(this);
    // Without a limit on moves the label belongs to the clock, so it must not be overwritten here.
    if (!controller || controller->getLevel()->getMaximunMove() <= 0) return;
    if (moveLabel_) moveLabel_->setNumber(moves);
    // An exact match, so that the notice comes at 5 and not again at 4 or 3. A count that jumps
    // past 5 shows none.
    if (moves == kMovesForNotice && !controller->isEndGame()) showFiveMovesNotice();
}

void Hud::showFiveMovesNotice() {
    Layout* notice = addChild(Layout::load("cos/mainUI/layer_gameplay_5move_left.csb"), 0, "fiveMovesNotice");
    if (!notice) return;
    notice->setPosition(VisibleRect::right());
    notice->play(0, kNoticeFrames);
}

void Hud::updateTime(float seconds) {
    // The fraction is cut off and a negative time shows as zero: 61.9 counts as 61, and -1 as 0.
    if (moveLabel_) moveLabel_->setText(Kit::convertSecondTo_MSS(std::max(0, static_cast<int>(seconds))));
}

void Hud::startUpdateTime() {
    schedule(kClock, 1, [this](float seconds) { scheduleUpdateTime(seconds); });
}

void Hud::stopUpdateTime() {
    unschedule(kClock);
}

void Hud::scheduleUpdateTime(float seconds) {
    using Tag = SceneOverlayTag;
    ViewController* controller = ViewController::of(this);
    // The tick is dropped but the schedule stays, so time stands still under these layers and runs
    // on once they close.
    if (!controller || isAnyOverlayOpen({Tag::Mission, Tag::Loss, Tag::Pause})) return;

    controller->reduceTime(seconds);
    updateTime(static_cast<float>(controller->getTime()));
    warn(*this, controller->getTime());
}

}  // namespace quorvel
