/*
 * Clones one button for each booster that suits the level and handles the taps on them. The level
 * must be set before loadResource, which creates the tutorial ahead of the buttons because they
 * ask it which booster is being taught. An unlocked button carries its item's name as user object;
 * a tap finds the item by that name, then toggles it in chosen_ or opens the store when there is
 * none to use.
 */
#include "Classes/screens/SelectBoosters.h"

#include <algorithm>

#include "Classes/board/Level.h"
#include "Classes/economy/LayerStoreItem.h"
#include "Classes/play/TutorialBoosters.h"
#include "Classes/services/Overlays.h"
#include "Classes/services/Sound.h"
#include "Classes/state/Config1.h"
#include "Classes/state/SaveLoadData.h"
#include "engine/core/Text.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "platform/GameAnalytics.h"

using namespace engine;

namespace quorvel {
namespace {

constexpr int kButtonsARow = 3;
constexpr float kColumnPitch = 150;
constexpr float kRowPitch = 90;
constexpr int kTutorialZ = 1001;
constexpr float kTutorialDelay = 0.7F;
/// Where the mission dialog has its play button, seen from the picker.
constexpr Vec2 kPlayButton{0, -250};

// Exactly one of the two parts shows, so a chosen booster hides its amount.
void showChosen(const Node& button, bool chosen) {
    showPart(&button, "CheckBox_2", chosen);
    showPart(&button, "itemAmount", !chosen);
}

// An unlocked booster shows either the use or the buy part, depending on the amount; a locked one
// shows neither, whatever the amount.
void showState(const Node& button, bool unlocked, int amount) {
    showPart(&button, "image", unlocked);
    showPart(&button, "img_lock", !unlocked);
    showPart(&button, "use", unlocked && amount > 0);
    showPart(&button, "buy", unlocked && amount <= 0);
}

}  // namespace

RefPtr<SelectBoosters> SelectBoosters::create() {
    auto picker = make<SelectBoosters>();
    picker->setName("SelectBoosters");
    return picker;
}

bool SelectBoosters::loadResource() {
    // Owns the model, so it has to live until the loop below has made its last clone.
    const RefPtr<Layout> file = Layout::load("cos/objectUI/itemButton.csb");
    const Widget* model = part<Widget>(file.get(), "Button_1");
    // Without the model of its buttons the picker offers nothing, and the level is played without boosters.
    const Boosters offered = model ? offeredBoosters() : Boosters{};
    // Comes before the buttons, since addButton and available() read tutorial_, and before the
    // return for a missing model, so that the tutorial node is created in that case too.
    if (!setUpTutorial(offered)) return false;
    if (!model) return true;

    Node* row = nullptr;
    for (int index = 0; index < std::ssize(offered); ++index) {
        const int column = index % kButtonsARow;
        if (column == 0) {
            const int rowsAbove = index / kButtonsARow;
            row = addChild(make<Node>());
            // The row starts one column to the left, which centres its three buttons at x -150, 0
            // and 150. Index 4 is column 1 of the second row: x 0, y -90.
            row->setPosition({-kColumnPitch, -kRowPitch * static_cast<float>(rowsAbove)});
        }
        const RefPtr<Widget> button = model->clone<Widget>();
        button->setPosition({kColumnPitch * static_cast<float>(column), 0});
        addButton(*row, button, *offered[index]);
    }
    return true;
}

// Drops the items that the level has no use for: with 25 moves and no time limit, the moves
// booster stays and the seconds booster goes. The list is a copy, so the configuration keeps its
// own, but the items in it are shared.
SelectBoosters::Boosters SelectBoosters::offeredBoosters() const {
    Boosters boosters = Config1::getInstance().getStoreItems();
    std::erase_if(boosters, [this](const RefPtr<StoreItem>& item) {
        if (item->Item_Name == ITEM_NAME_MOVES && level_->getMaximunMove() <= 0) return true;
        if (item->Item_Name == ITEM_NAME_SECONDS && level_->getMaximunTime() <= 0) return true;
        return !item->booster;
    });
    return boosters;
}

bool SelectBoosters::setUpTutorial(const Boosters& offered) {
    tutorial_ = addChild(TutorialBoosters::create(), kTutorialZ);

    // A tutorial of a booster that has no button could never be followed, and would bar all the others.
    const BoosterTutorial& tutorial = level_->getStringTutBooster();
    const auto taught = std::ranges::find(offered, tutorial.name, [](const auto& item) { return item->Item_Name; });
    if (taught != offered.end()) {
        // Teaching a booster also unlocks it. This has to be saved before addButton asks, or the
        // taught button would come up locked and take no tap.
        SaveLoadData::getInstance().saveUnclockItem((*taught)->Item_id, true);
        tutorial_->setTut(tutorial);
    }
    return true;
}

void SelectBoosters::addButton(Node& row, const RefPtr<Widget>& button, const StoreItem& item) {
    row.addChild(button, 0, format("booster%d", item.Item_id));
    // A locked button gets neither item name nor handler, and returning here also keeps the
    // tutorial from pointing at it.
    if (!SaveLoadData::getInstance().loadUnclockItem(item.Item_id)) {
        showState(*button, /*unlocked=*/false, 0);
        button->setTouchEnabled(false);
        return;
    }
    button->setUserObject(item.Item_Name);
    // Captures a plain reference: a RefPtr to the button inside its own handler would keep the
    // button alive for good.
    button->onTap([this, &tapped = *button] { itemCallback(tapped); });
    setupButtonItem(button.get(), item);
    if (isTaught(item)) {
        // The button's position is relative to its row, and the tutorial is a child of the picker,
        // so the two are added: for index 4, (-150, -90) and (150, 0) give (0, -90).
        after(kTutorialDelay, [this, at = row.position() + button->position()] { tutorial_->show(at); });
    }
}

void SelectBoosters::setupButtonItem(Node* button, const StoreItem& item) {
    const int amount = available(item);
    showState(*button, /*unlocked=*/true, amount);
    showChosen(*button, false);
    if (auto* label = part<Label>(button, "itemAmount")) label->setNumber(amount);
    if (auto* picture = part<ImageView>(button, "image")) picture->setPicture(item.Item_Img);
}

void SelectBoosters::itemCallback(Node& button) {
    StoreItem* item = Config1::getInstance().getStoreItemByName(button.userObject());
    if (!item || locked_ || isAnyOverlayOpen({SceneOverlayTag::CoinShop})) return;
    Sound::share().PlaySoundEffect("sounds_add_booster");
    // A tutorial allows one tap: on its booster, once it has pointed at it.
    const bool askedFor = isTaught(*item) && tutorial_->isVisible() && !tutorial_->isShowPlay();
    if (!tutorial_->getTutName().empty() && !askedFor) return;

    platform::GameAnalytics::addDesignEvent(
        format("SelectBooster:Level%d:%s", level_->getLevelMap(), item->Item_Name.c_str()));
    tutorial_->showPlay(kPlayButton);
    // Looks for the item among the chosen first: a second tap takes it out, and no booster is in
    // the list twice. The stored amount is not touched either way.
    if (std::erase(chosen_, item) > 0) {
        showChosen(button, false);
    } else if (available(*item) > 0) {
        chosen_.emplace_back(item);
        showChosen(button, true);
    } else {
        openOnScene<LayerStoreItem>(item->Item_Name, &button);
    }
}

void SelectBoosters::lock() {
    locked_ = true;
    // Cancels the delayed show() that addButton may have started. The buttons keep their handlers,
    // and itemCallback turns their taps away by locked_.
    stopAllActions();
}

bool SelectBoosters::isTaught(const StoreItem& item) const {
    return item.Item_Name == tutorial_->getTutName();
}

// The taught booster counts as one more than the player owns: with 0 stored it shows 1 and can be
// chosen, where any other would open the store.
int SelectBoosters::available(const StoreItem& item) const {
    return SaveLoadData::getInstance().loadItemAmount(item.Item_id) + (isTaught(item) ? 1 : 0);
}

}  // namespace quorvel
