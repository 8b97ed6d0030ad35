/*
 * Fills the bottom bar with item buttons and turns touches on them into uses of the items. Each
 * button carries its item's name as its user object, and the item, its stock and its look are
 * found from that name. A touch on an item that is out of stock opens the shop, a tap item is used
 * at once, and the others start a drag that previews its target on each move and is applied on
 * release. The controller is looked up anew for each touch event, and the conditions for a drop
 * are checked again each time, because they can change during a drag.
 */
#include <optional>

#include "Classes/economy/LayerStoreItem.h"
#include "Classes/play/FindJewels.h"
#include "Classes/play/Hud.h"
#include "Classes/play/MainGame.h"
#include "Classes/play/TutorialNode.h"
#include "Classes/play/TutorialUseItem.h"
#include "Classes/play/ViewController.h"
#include "Classes/services/Overlays.h"
#include "Classes/services/Sound.h"
#include "Classes/services/VisibleRect.h"
#include "Classes/state/Config1.h"
#include "Classes/state/SaveLoadData.h"
#include "engine/core/Text.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"

namespace quorvel {

using namespace engine;

namespace {

// The button at place n stands at x = -280 + 140 * n, so the third one, n = 2, is at 0.
constexpr Vec2 kFirstButton{-280, 5};
constexpr float kButtonPitch = 140;

// The result is dereferenced unchecked. That holds for buttons from addItemButton(), whose user
// object is the name of an item taken from the same Config1.
const StoreItem& itemOf(const Node& button) {
    return *Config1::getInstance().getStoreItemByName(button.userObject());
}

int owned(const StoreItem& item) {
    return SaveLoadData::getInstance().loadItemAmount(item.Item_id);
}

bool isUnlocked(const StoreItem& item) {
    return SaveLoadData::getInstance().loadUnclockItem(item.Item_id);
}

void countUse() {
    SaveLoadData::getInstance().addDaily(daily::kItemsUsed, 1);
}

// Boosters are left out, and the items that add moves or seconds appear only in a level that has
// that kind of limit.
bool belongsOnBar(const StoreItem& item, const Level& level) {
    if (item.booster) return false;
    if (item.Item_Name == ITEM_NAME_MOVES) return level.getMaximunMove() > 0;
    if (item.Item_Name == ITEM_NAME_SECONDS) return level.getMaximunTime() > 0;
    return true;
}

enum class ButtonState { Locked, Empty, Stocked };

void showState(const Node& button, ButtonState state) {
    showPart(&button, "img_lock", state == ButtonState::Locked);
    // An empty button keeps its picture beside the "buy" part; only a locked one hides it.
    showPart(&button, "image", state != ButtonState::Locked);
    showPart(&button, "buy", state == ButtonState::Empty);
    showPart(&button, "use", state == ButtonState::Stocked);
}

bool mayTouch(const ViewController& controller, std::string_view itemName) {
    using Tag = SceneOverlayTag;
    if (controller.getTutorial()->holdsPlay()) return false;
    if (isAnyOverlayOpen({Tag::Mission, Tag::Pause, Tag::Loss, Tag::CoinShop})) return false;
    const TutorialUseItem& tutorial = *controller.getTutorialItem();
    // While an item's tutorial step is on show, the item that it names is the only one that may be
    // touched.
    return !tutorial.isVisible() || tutorial.getTutName() == itemName;
}

void endTutorialStep(const ViewController& controller) {
    if (controller.getTutorialItem()->isVisible()) controller.getTutorialItem()->hide();
}

void openShop(Node& button) {
    Sound::playClick();
    const auto shop = LayerStoreItem::create(button.userObject(), &button);
    if (!shop) return;
    shop->addCoinNode(VisibleRect::leftTop());
    shop->addToCurrentScene();
}

/// A drag is void once the clock has run out under it, or the back key has paused the level.
bool canDrop(const ViewController* controller, const Node& button) {
    // Either limit is enough: 0 seconds with 12 moves passes, while 0 seconds with 0 moves does
    // not.
    if (!controller || (controller->getTime() <= 0 && controller->getMove() <= 0)) return false;
    return controller->takesInput() && mayTouch(*controller, button.userObject());
}

/// The cell under the finger, if an item may be dropped there.
std::optional<Cell> dropCell(const ViewController& controller, const Touch& touch) {
    const MainGame& board = *controller.getGamelayer();
    Cell cell;
    if (!board.convertPoint(board.getParentNode()->toLocal(touch.location), cell.column, cell.row)) return {};
    if (!controller.getLevel()->isInWindow(cell)) return {};
    const TutorialUseItem& tutorial = *controller.getTutorialItem();
    // During a tutorial step any other cell counts as no cell, so a drop there uses nothing and
    // the step stays open.
    if (tutorial.isVisible() && tutorial.getCoord() != cell) return {};
    return cell;
}

}  // namespace

void Hud::loadData(const Level& level) {
    // The pointer is cleared before the list goes, so a second call returns here and neither
    // touches the removed list nor adds the buttons twice.
    ListView* list = std::exchange(itemList_, nullptr);
    if (!list) return;
    itemContainer_->setPosition(kFirstButton);
    // The list's first item is the model of the buttons. A part that it lacks is said once, by the first copy that
    // looks it up: the copies come from the same loading of the layout.
    if (const Node* model = list->item(0); !model) {
        reportMissingPart(list, "listView/[0]");
    } else {
        for (const RefPtr<StoreItem>& item : Config1::getInstance().getStoreItems()) {
            if (belongsOnBar(*item, level)) addItemButton(*model, *item);
        }
    }
    // The model belongs to the list, so the list may go only after the last copy has been made.
    list->removeFromParent();
}

void Hud::addItemButton(const Node& model, const StoreItem& item) {
    // Counted before the new button is added, so the first gets place 0. Items that do not belong
    // on the bar leave no gap, but locked ones take a place.
    const auto place = static_cast<float>(itemContainer_->children().size());
    Node* button = itemContainer_->addChild(model.clone(), 0, format("item%d", item.Item_id));
    button->setUserObject(item.Item_Name);
    button->setX(place * kButtonPitch);
    // A locked button gets no touch listener, so it neither opens the shop nor starts a drag.
    if (!isUnlocked(item)) return showState(*button, ButtonState::Locked);

    setupButtonItem(button, item);
    button->listenToTouches({
        .began = [this, button](const Touch& touch) { return onTouchBegan(*button, touch); },
        .moved = [this, button](const Touch& touch) { onTouchMoved(*button, touch); },
        .ended = [this, button](const Touch& touch) { onTouchEnded(*button, touch); },
        .cancelled = [this](const Touch&) { endDrag(); },
    });
}

void Hud::setupButtonItem(Node* button, const StoreItem& item) {
    if (!button) return;
    const int count = owned(item);
    showState(*button, count > 0 ? ButtonState::Stocked : ButtonState::Empty);
    if (auto* amount = part<Label>(button, "itemAmount")) amount->setNumber(count);
    if (auto* picture = part<ImageView>(button, "image")) picture->setPicture(item.Item_Img);
}

Node* Hud::itemButton(std::string_view name) const {
    for (const RefPtr<Node>& button : itemContainer_->children()) {
        if (button->userObject() == name) return button.get();
    }
    return nullptr;
}

void Hud::updateItem(std::string_view name, int amount) {
    Node* button = itemButton(name);
    if (!button) return;
    // A negative amount takes items away. The button is then drawn from the stored count: with 1
    // owned and an amount of -1, it changes from "use" to "buy".
    SaveLoadData::getInstance().addItems(itemOf(*button).Item_id, amount);
    setupButtonItem(button, itemOf(*button));
}

bool Hud::isUsedByTap(std::string_view name) {
    return name == ITEM_NAME_REFRESH || name == ITEM_NAME_MOVES || name == ITEM_NAME_SECONDS;
}

bool Hud::hasItem(std::string_view name) const {
    const Node* button = itemButton(name);
    return button && isUnlocked(itemOf(*button)) && owned(itemOf(*button)) > 0;
}

Vec2 Hud::getPositionItem(std::string_view name) const {
    const Node* button = itemButton(name);
    // Built from the bar's resting place and not its current one, so the answer is the same while
    // the bar is still sliding. For the third button it is the bottom point plus (0, 5).
    return button ? VisibleRect::bottom() + itemContainer_->position() + button->position() : Vec2{};
}

// Returns true only for a drag; after false the button hears no more of this touch. The stock is
// checked before takesInput(), so the shop can be opened even while the board takes no input.
bool Hud::onTouchBegan(Node& button, const Touch& touch) {
    const ViewController* controller = ViewController::of(this);
    if (!controller || !button.containsWorldPoint(touch.location)) return false;
    if (!mayTouch(*controller, button.userObject())) return false;

    const StoreItem& item = itemOf(button);
    if (owned(item) <= 0) {
        openShop(button);
        return false;
    }
    if (!controller->takesInput()) return false;
    if (isUsedByTap(item.Item_Name)) {
        useByTap(button, item);
        return false;
    }
    dragSprite_->setPicture(item.Item_Img);
    dragSprite_->setPosition(toLocal(touch.location));
    dragSprite_->setVisible(true);
    return true;
}

void Hud::useByTap(Node& button, const StoreItem& item) {
    // Dereferenced without a check because onTouchBegan() has just found the controller.
    ViewController& controller = *ViewController::of(this);
    // First, because more moves or time start a turn, which may show the next step.
    endTutorialStep(controller);
    countUse();
    if (item.Item_Name == ITEM_NAME_REFRESH) {
        // A tap picks no cell, so (0, 0) is passed. The stock is not lowered here, unlike for the
        // two items below.
        controller.matchItem(item.Item_Name, &button, {0, 0});
        return;
    }
    // Taken before the grant, so the bar already shows the lower count when the turn starts.
    updateItem(item.Item_Name, -1);
    if (item.Item_Name == ITEM_NAME_MOVES) {
        controller.plusMove(ViewController::kExtraMoves);
    } else {
        controller.plusTime(ViewController::kExtraSeconds);
    }
}

void Hud::onTouchMoved(Node& button, const Touch& touch) {
    const ViewController* controller = ViewController::of(this);
    // This may happen on many moves of one drag, which does no harm, as endDrag() only hides the
    // sprite and clears the preview.
    if (!canDrop(controller, button)) return endDrag();

    dragSprite_->setPosition(toLocal(touch.location));
    if (const std::optional<Cell> cell = dropCell(*controller, touch)) {
        controller->getFindJewels()->findUseItem(button.userObject(), *cell);
    } else {
        controller->getFindJewels()->clear();
    }
}

void Hud::onTouchEnded(Node& button, const Touch& touch) {
    // Comes before the checks so that the sprite and the boxes go on every path, a void drop
    // included.
    endDrag();
    ViewController* controller = ViewController::of(this);
    if (!canDrop(controller, button)) return;
    const std::optional<Cell> cell = dropCell(*controller, touch);
    if (!cell) return;

    // Even if its cell turns out to be empty: no other drop could end the step.
    endTutorialStep(*controller);
    // Counted only if the controller reports that the item was used; a drop that it turns down
    // leaves the daily count alone.
    if (controller->matchItem(button.userObject(), &button, *cell)) countUse();
}

void Hud::endDrag() {
    dragSprite_->setVisible(false);
    if (const ViewController* controller = ViewController::of(this)) controller->getFindJewels()->clear();
}

}  // namespace quorvel
