// A shop or reward dialog whose layout lacks what it cannot do without, or every way to close it, does not open: the
// lack is one line in the log, nothing is paid or spent, and the player stays where they were, back key and all.

#include <vector>

#include "Classes/ux/Constants.h"
#include "engine/core/Clock.h"
#include "tests/support/EditedLayout.h"
#include "tests/support/ShopTest.h"

using namespace engine;
using namespace testing;

namespace quorvel {
namespace {

struct Damage {
    const char* name;
    /// The layout, or the piece of layouts, that is changed; each text is replaced once.
    const char* file;
    testing_support::LayoutEdits edits;
    /// What the one line says is missing, in the layout that the dialog opens.
    const char* layout;
    const char* missing;
    const char* dialog;
    /// From the map. The meal's bonus opens by itself, at lunch.
    std::vector<const char*> taps;
    /// What is on show then, and the way back from it to the map.
    const char* place = "btnCoinAdd";
    std::vector<const char*> leave = {};
};

void PrintTo(const Damage& damage, std::ostream* out) {
    *out << damage.name;
}

const Damage kDamages[] = {
    {"MissionsWithoutTheirList",
     "cos/mainUI/layer_dailymission.csb",
     {{R"("name": "listView")", R"("name": "list")"}},
     "cos/mainUI/layer_dailymission.csb",
     "mainNode/listView",
     "LayerDailyMission",
     {"btnDailyEvents"}},
    {"MissionsWithoutTheirRow",
     "cos/mainUI/layer_dailymission.csb",
     {{R"("name": "itemMission")", R"("name": "row")"}},
     "cos/mainUI/layer_dailymission.csb",
     "itemMission",
     "LayerDailyMission",
     {"btnDailyEvents"}},
    {"MissionsWithNoWayOut",
     "cos/mainUI/layer_dailymission.csb",
     {{R"({"use": "backdrop"})", R"({"use": "backdrop", "name": "shade"})"},
      {R"({"use": "popIn"})", R"({"use": "popIn", "backdrop": "shade"})"},
      {R"({"use": "closeButton")", R"({"use": "closeButton", "name": "shut")"}},
     "cos/mainUI/layer_dailymission.csb",
     "mainNode/btnClose",
     "LayerDailyMission",
     {"btnDailyEvents"}},
    {"SlotMachineWithoutThePlaceOfItsReels",
     "cos/addonUI/layer_slotmachine.csb",
     {{R"("name": "layer")", R"("name": "reels")"}},
     "cos/addonUI/layer_slotmachine.csb",
     "machineNode/layer",
     "LayerSlotMachine",
     {"btnSlot"}},
    {"SlotMachineWithoutTheMarkOfAReel",
     "cos/addonUI/layer_slotmachine.csb",
     {{R"("name": "slot3")", R"("name": "third")"}},
     "cos/addonUI/layer_slotmachine.csb",
     "machineNode/slot3",
     "LayerSlotMachine",
     {"btnSlot"}},
    {"SlotMachineWithNoWayOut",
     "cos/addonUI/layer_slotmachine.csb",
     {{R"({"use": "backdrop"},)", ""}, {R"("name": "btnBack")", R"("name": "shut")"}},
     "cos/addonUI/layer_slotmachine.csb",
     "btnBack",
     "LayerSlotMachine",
     {"btnSlot"}},
    {"CoinShopWithNoWayOut",
     "cos/mainUI/layer_storecoin.csb",
     {{R"("name": "Panel_1")", R"("name": "shade")"},
      {R"("backdrop": "Panel_1")", R"("backdrop": "shade")"},
      {R"("name": "backBtn")", R"("name": "shut")"}},
     "cos/mainUI/layer_storecoin.csb",
     "board/backBtn",
     "LayerStoreCoin",
     {"btnCoinAdd"}},
    {"ItemShopWithoutItsCloseButton",
     "cos/mainUI/layer_storeitem.csb",
     {{R"({"use": "closeButton")", R"({"use": "closeButton", "name": "shut")"}},
     "cos/mainUI/layer_storeitem.csb",
     "btnClose",
     "LayerStoreItem",
     {"level4", "booster6"},
     "MissionInfo",
     {"MissionInfo/backBtn"}},
    {"PackOfferWithoutItsCloseButton",
     "cos/pieces/packOffer.csb",
     {{R"("name": "backBtn")", R"("name": "shut")"}},
     "cos/mainUI/layer_selectlevel_new_pack.csb",
     "board/backBtn",
     "LayerNewPack",
     {"btnNewpack"}},
    {"BonusWithoutItsClaim",
     "cos/mainUI/layer_bonus.csb",
     {{R"("name": "buyBtn")", R"("name": "claim")"}},
     "cos/mainUI/layer_bonus.csb",
     "board/buyBtn",
     "LayerBonus",
     {}},
    {"MoreGamesWithoutTheirList",
     "cos/addonUI/moregame_node.csb",
     {{R"("name": "listView")", R"("name": "list")"}},
     "cos/addonUI/moregame_node.csb",
     "mainNode/listView",
     "btnClose",
     {"btnGift"}},
    {"MoreGamesWithoutTheirRow",
     "cos/addonUI/moregame_node.csb",
     {{R"("name": "item")", R"("name": "row")"}},
     "cos/addonUI/moregame_node.csb",
     "listView/item",
     "btnClose",
     {"btnGift"}},
};

class DamagedLayout : public ShopTest, public WithParamInterface<Damage> {
protected:
    void SetUp() override {
        ShopTest::SetUp();
        saved().saveUnclockItem(BoosterItemIds::Moves, true);
        testing_support::writeEditedLayout(folder, GetParam().file, GetParam().edits);
    }
};

TEST_P(DamagedLayout, KeepsItsDialogShutAndThePlayerWhereTheyWere) {
    const Damage& damage = GetParam();
    // At lunch the map serves the meal's bonus by itself.
    if (damage.taps.empty()) Clock::getInstance().set(HeadlessGame::kDefaultStart + 3 * kHour + 60);
    launchToMap();
    wait(1);
    for (const char* button : damage.taps) tapAndWait(button);

    EXPECT_TRUE(isShown(damage.place));
    EXPECT_FALSE(isShown(damage.dialog));
    EXPECT_THAT(faults.takeFaults(), ElementsAre(std::string(damage.layout) + ": has no node " + damage.missing));
    EXPECT_EQ(coins(), kPurse);
    for (const char* button : damage.leave) tapAndWait(button);
    awaitMap();
    key(Key::Back);
    waitFor("playBtn");
}

INSTANTIATE_TEST_SUITE_P(Shops, DamagedLayout, ValuesIn(kDamages),
                         [](const TestParamInfo<Damage>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quorvel
