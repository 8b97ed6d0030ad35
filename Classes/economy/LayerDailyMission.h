// Today's missions that are still to be claimed, below the next meal's reward.
//
// A row shows how things stood when the list was opened, and leaves the list when it has paid. At the turn of the UTC
// day the list is made again from the new day's missions, and yesterday's rows pay nothing. A meal's row pays the meal
// of the local date on which it was made.
#pragma once

#include "Classes/services/Dialog.h"

namespace engine {
class ListView;
}

namespace quorvel {

struct Meal;

class LayerDailyMission : public Dialog {
public:
    static constexpr char kName[] = "LayerDailyMission";

    static engine::RefPtr<LayerDailyMission> create();
    bool init();

private:
    struct Row;

    void fillList();
    void refillList();
    /// Makes the list again if the day has turned since it was made.
    bool isShowingToday();
    void createMissionItem(int slot, int kind);
    void createRewardItem(const Meal& meal);
    void addRow(const Row& content, std::function<void(engine::Node& row)> claim);
    void addNativeAdToList(engine::ListView& list);
    void showWhetherAllDone();
    void showAction();
    void hideAction();

    void claimMissionCallback(engine::Node& row, int coins, int slot);
    void claimMealRewardCallback(engine::Node& row, int coins, int meal, int date);
    void removeClaimedRow(engine::Node& row);
    void btnCloseCallBack();

    engine::ListView* list_ = nullptr;
    engine::RefPtr<engine::Node> rowTemplate_;
    int shownDate_ = 0;
};

}  // namespace quorvel
