#include "Classes/economy/LayerBonus.h"

#include "Classes/economy/MealTimeBonus.h"
#include "Classes/services/Sound.h"
#include "Classes/state/DailyEvents.h"
#include "Classes/state/SaveLoadData.h"
#include "Classes/state/SaveLoadTime.h"
#include "engine/ui/ImageView.h"

using namespace engine;

namespace quorvel {
namespace {

constexpr int kComebackCoins = 200;

/// What the last due test found, until a popup takes it.
struct Comeback : Singleton<Comeback> {
    bool due = false;
};

const Meal* dueMeal() {
    const int hour = SaveLoadTime::getInstance().getTime().tm_hour;
    for (const Meal& meal : MealTimeBonus) {
        if (meal.hour == hour && !DailyEvents::getInstance().isMealTaken(meal.flag)) return &meal;
    }
    return nullptr;
}

}  // namespace

bool LayerBonus::isRewared() {
    bool& comeback = Comeback::getInstance().due;
    comeback = SaveLoadTime::getInstance().isLongTimePlay();
    return comeback || dueMeal();
}

RefPtr<LayerBonus> LayerBonus::create() {
    return makeAndInit<LayerBonus>();
}

bool LayerBonus::init() {
    const bool comeback = std::exchange(Comeback::getInstance().due, false);
    meal_ = comeback ? nullptr : dueMeal();
    if (!comeback && !meal_) return false;
    offeredOn_ = SaveLoadTime::getInstance().getDate();
    if (!openLayout("cos/mainUI/layer_bonus.csb", {.name = kName})) return false;

    // The claim is the only way out: the bonus waits for a layout that has it.
    if (!onTap("board/buyBtn", &LayerBonus::buyBtnCallback)) return false;
    setDes(meal_ ? meal_->description : "A reward for your adventure");
    setCoin(meal_ ? meal_->coins : kComebackCoins);
    if (auto* picture = part<ImageView>("board/picture"); picture && meal_) picture->setPicture(meal_->picture);
    return true;
}

void LayerBonus::setCoin(int coins) {
    coins_ = coins;
    setText("board/lb_coin", std::to_string(coins));
}

void LayerBonus::buyBtnCallback() {
    Sound::share().PlaySoundEffect("sound_buycomplete");
    DailyEvents& daily = DailyEvents::getInstance();
    if (meal_) {
        // This popup can open beneath the missions list, which serves the same meal.
        if (!daily.isMealTaken(meal_->flag, offeredOn_)) SaveLoadData::getInstance().addCoins(coins_);
        daily.takeMeal(meal_->flag, offeredOn_);
    } else {
        // The return counts as paid only now, so a game closed before the claim still owes it.
        SaveLoadData::getInstance().addCoins(coins_);
        SaveLoadTime::getInstance().rememberVisit(offeredOn_);
    }
    closeBtnCallBack();
}

}  // namespace quorvel
