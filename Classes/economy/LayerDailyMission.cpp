/*
 * Lists the day's unclaimed missions under the next meal's reward, and pays coins when a row is
 * claimed. fillList gathers the state from DailyEvents, the two create methods turn it into a Row,
 * and addRow clones the template and binds the claim to its button. A claim removes its row, adds
 * the coins and records the claim in DailyEvents, so that the next fill leaves it out. shownDate_
 * is the day the rows were made for: when it no longer matches, the rows are made again.
 */
#include "Classes/economy/LayerDailyMission.h"

#include <algorithm>

#include "Classes/economy/DailyMissionKinds.h"
#include "Classes/economy/MealTimeBonus.h"
#include "Classes/services/Kit.h"
#include "Classes/services/Sound.h"
#include "Classes/state/DailyEvents.h"
#include "Classes/state/SaveLoadData.h"
#include "Classes/state/SaveLoadTime.h"
#include "engine/core/Text.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/ScrollView.h"
#include "tavix/Classes/NativeAdRow.h"
#include "tavix/Classes/TxAdsManager.h"

using namespace engine;

namespace quorvel {
namespace {

constexpr float kOpeningTime = 0.5F;
constexpr float kAdHiddenBeyond = 86;

// A claim button shows only the coins until it can be pressed; then they make room for its caption.
constexpr float kCoinsAloneY = 40;
constexpr float kCoinsBelowCaptionY = 28;
constexpr int kWaitingOpacity = 170;

}  // namespace

// What one list row displays, whether it stands for a mission or a meal. The text and picture are
// borrowed pointers, while the status is built for the row and owned by it.
struct LayerDailyMission::Row {
    const char* text;
    const char* picture;
    int coins;
    std::string status;
    bool claimable;
    float percentDone;
};

RefPtr<LayerDailyMission> LayerDailyMission::create() {
    return makeAndInit<LayerDailyMission>();
}

bool LayerDailyMission::init() {
    if (!openLayout("cos/mainUI/layer_dailymission.csb", {.name = kName, .z = 1})) return false;
    const Widget* closer = onTap("mainNode/btnClose", &LayerDailyMission::btnCloseCallBack);
    // A layout may do without the backdrop, which is only a second way to close.
    const Widget* backdrop = onTap(layout().child<Widget>("bgBlack"), [this] { btnCloseCallBack(); });
    list_ = part<ListView>("mainNode/listView");
    ImageView* pattern = list_ ? part<ImageView>("itemMission") : nullptr;
    // The map's back key leaves the list open, so it opens only with a way to close it.
    if (!pattern || (!closer && !backdrop)) return false;
    // Kept for as long as the dialog lives, since refillList needs it again. From here on list_
    // and rowTemplate_ are set, and the other methods use them without a test.
    rowTemplate_ = pattern->detach();

    fillList();
    schedule("newDay", 0, [this](float) {
        if (DailyEvents::dayInPlay() != shownDate_) refillList();
    });
    showAction();
    return true;
}

void LayerDailyMission::fillList() {
    DailyEvents& daily = DailyEvents::getInstance();
    // Comes before the slots are read below, so that they are the current day's missions.
    daily.initDailyMission();
    shownDate_ = DailyEvents::dayInPlay();
    // Finds the first meal whose hour is not yet past, which needs the table sorted by hour. A
    // meal at 12 is found at 11 and throughout the hour from 12, but no longer at 13.
    const auto nextMeal = std::ranges::lower_bound(MealTimeBonus, daily.getCurrentHour(), {}, &Meal::hour);
    if (nextMeal != MealTimeBonus.end() && !daily.isMealTaken(nextMeal->flag)) createRewardItem(*nextMeal);
    for (int slot = 0; slot < daily.getTotalMissionDaily(); ++slot) {
        if (!daily.isDailyMissionCompleted(slot)) createMissionItem(slot, daily.getMissionAtIndex(slot));
    }
    showWhetherAllDone();
}

// Clones are recognised by the template's name, so anything else in the list stays.
void LayerDailyMission::refillList() {
    while (Node* row = list_->find("itemMission")) list_->removeItem(*row);
    fillList();
}

void LayerDailyMission::createMissionItem(int slot, int kind) {
    const DailyMissionKind& mission = DailyMissionKind::of(kind);
    // Progress beyond the target counts as the target: 130 red fruits of 120 show as (120/120) and
    // can be claimed. For the timed mission, 600 seconds played leave 1200 to show and fill a
    // third of the bar. The fallback kind has target 0, so its row is claimable at once for 0
    // coins, and std::max below avoids dividing by zero.
    const int done = std::clamp(mission.progress(), 0, mission.target);
    const Row content{.text = mission.text,
                      .picture = mission.picture,
                      .coins = mission.coins,
                      .status = mission.timed ? DailyEvents::convertSecondToMinute(mission.target - done)
                                              : format("(%d/%d)", done, mission.target),
                      .claimable = done == mission.target,
                      .percentDone = 100.F * done / std::max(mission.target, 1)};
    addRow(content, [this, coins = mission.coins, slot](Node& row) { claimMissionCallback(row, coins, slot); });
}

void LayerDailyMission::createRewardItem(const Meal& meal) {
    const DailyEvents& daily = DailyEvents::getInstance();
    // For a meal at 12, 11:20 gives 60 - 20 = 40 minutes, and 12:05 gives -5, which becomes 0 and
    // makes the row claimable.
    const int minutesLeft = std::max((meal.hour - daily.getCurrentHour()) * 60 - daily.getCurrentMinutes(), 0);
    const Row content{.text = meal.missionText,
                      .picture = meal.picture,
                      .coins = meal.coins,
                      .status = "still: " + Kit::convertSecondTo_HHMMSS(minutesLeft * 60),
                      .claimable = minutesLeft == 0,
                      .percentDone = minutesLeft == 0 ? 100.F : 0.F};
    // Fixed when the row is made, so a claim after midnight still counts for the day on which the
    // meal was offered.
    const int date = SaveLoadTime::getInstance().getDate();
    addRow(content, [this, meal, date](Node& row) { claimMealRewardCallback(row, meal.coins, meal.flag, date); });
}

void LayerDailyMission::addRow(const Row& content, std::function<void(Node& row)> claim) {
    const RefPtr<ImageView> row = rowTemplate_->clone<ImageView>();
    // In the list first, so that what the row lacks is said once for the layout rather than once a row.
    list_->addItem(row);
    if (content.claimable) row->setPicture("ui_row_lit.png");
    if (auto* picture = engine::part<ImageView>(row.get(), "picture")) picture->setPicture(content.picture);
    if (auto* label = engine::part<Label>(row.get(), "lbMission")) label->setText(content.text);
    if (auto* label = engine::part<Label>(row.get(), "lbRemain")) label->setText(content.status);
    if (auto* label = engine::part<Label>(row.get(), "lbReward")) label->setNumber(content.coins);
    if (auto* bar = engine::part<LoadingBar>(row.get(), "bar")) bar->setPercent(content.percentDone);

    // std::ref passes the row itself to the claim: without it bind_front would try to store a copy
    // of the node.
    Widget* button = onTap(engine::part<Widget>(row.get(), "btnOk"), std::bind_front(std::move(claim), std::ref(*row)));
    if (!button) return;
    button->setTouchEnabled(content.claimable);
    if (!content.claimable) button->setOpacity(kWaitingOpacity);
    if (Node* caption = engine::part(button, "text")) caption->setVisible(content.claimable);
    if (auto* coins = engine::part<Label>(button, "text_coin")) {
        coins->setNumber(content.coins);
        coins->setY(content.claimable ? kCoinsBelowCaptionY : kCoinsAloneY);
    }
}

void LayerDailyMission::addNativeAdToList(ListView& list) {
    if (insertNativeAdRow(list, "cos/mainUI/ad_native_event.csb")) followNativeAdRow(list, kAdHiddenBeyond);
}

void LayerDailyMission::showWhetherAllDone() {
    setShown("allDone", !list_->find("itemMission"));
}

// The ad joins the list only when the list appears. If closing has begun by then it is left out,
// since btnCloseCallBack has already hidden the native ad.
void LayerDailyMission::showAction() {
    list_->setVisible(false);
    after(kOpeningTime, [this] {
        if (isClosing()) return;
        list_->setVisible(true);
        addNativeAdToList(*list_);
    });
}

void LayerDailyMission::hideAction() {
    list_->setVisible(false);
    close();
}

// When this returns false the old rows are gone, the tapped one among them, so the caller must
// return without touching its row.
bool LayerDailyMission::isShowingToday() {
    if (DailyEvents::dayInPlay() == shownDate_) return true;
    refillList();
    return false;
}

void LayerDailyMission::claimMissionCallback(Node& row, int coins, int slot) {
    // A row of yesterday's would mark one of today's missions done.
    if (!isShowingToday()) return;
    removeClaimedRow(row);
    SaveLoadData::getInstance().addCoins(coins);
    // Completion is stored by slot, not by kind, which is why a row from another day must not get
    // this far.
    DailyEvents::getInstance().saveDailyMissionCompleted(slot, true);
}

void LayerDailyMission::claimMealRewardCallback(Node& row, int coins, int meal, int date) {
    DailyEvents& daily = DailyEvents::getInstance();
    removeClaimedRow(row);
    // The map's popup may have served it since the row was made.
    if (!daily.isMealTaken(meal, date)) SaveLoadData::getInstance().addCoins(coins, /*send=*/true);
    // Must follow the test above: marking the meal first would make it look taken, and nothing
    // would be paid.
    daily.takeMeal(meal, date);
}

// The list may hold the last reference to the row, so callers do not use it afterwards. The test
// for an empty list has to follow the removal, or the last row would still be counted.
void LayerDailyMission::removeClaimedRow(Node& row) {
    Sound::share().PlaySoundEffect("sound_buycomplete");
    list_->removeItem(row);
    showWhetherAllDone();
}

void LayerDailyMission::btnCloseCallBack() {
    playClick();
    hideAction();
    TxAdsManager::getInstance().setNativeAdVisible(false);
}

}  // namespace quorvel
