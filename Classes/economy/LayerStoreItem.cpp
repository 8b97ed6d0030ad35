/*
 * Sells one catalogue item in three tiers. init looks the item up and fills the buy buttons; buy
 * takes the coins first, then adds the items, refreshes the button that opened the shop and
 * closes. With too few coins the shop stays open and the coin shop is opened. The balance badge is
 * polled, so coins gained elsewhere show up in it without a message.
 */
#include "Classes/economy/LayerStoreItem.h"

#include "Classes/economy/LayerStoreCoin.h"
#include "Classes/play/Hud.h"
#include "Classes/play/ViewController.h"
#include "Classes/screens/MissionInfo.h"
#include "Classes/screens/SelectBoosters.h"
#include "Classes/services/Overlays.h"
#include "Classes/services/Sound.h"
#include "Classes/state/Config1.h"
#include "Classes/state/SaveLoadData.h"
#include "engine/core/Text.h"
#include "engine/ui/ImageView.h"
#include "platform/GameAnalytics.h"
#include "tavix/Classes/TxAdsManager.h"

using namespace engine;

namespace quorvel {
namespace {

constexpr int kShopZ = 30;
constexpr int kBalanceZ = 20;
constexpr float kBalanceInterval = 0.5F;

/// It shares the shop's tag, and lies below it.
MissionInfo* missionDialog() {
    return Stage::getInstance().runningScene()->childByTag<MissionInfo>(SceneOverlayTag::Mission);
}

}  // namespace

RefPtr<LayerStoreItem> LayerStoreItem::create(const std::string& itemName, Node* button) {
    return makeAndInit<LayerStoreItem>(itemName, button);
}

bool LayerStoreItem::init(const std::string& itemName, Node* button) {
    // An unknown name ends init here, before a layout is loaded. After init the other methods use
    // item_ without a check.
    item_ = Config1::getInstance().getStoreItemByName(itemName);
    if (!item_ || !openLayout("cos/mainUI/layer_storeitem.csb", {.name = kName, .z = 1})) return false;
    // Only a purchase would close it otherwise, and the player may have too few coins for one.
    if (!onTap("btnClose", &LayerStoreItem::backCallback)) return false;
    // Placed after the last check that can fail, so a shop that does not open leaves the ad as it
    // was. hide undoes it.
    TxAdsManager::getInstance().setNativeAdVisible(false);
    opener_ = button;

    setText("text_ribbon", item_->displayName);
    setText("lbDesciption", item_->description);
    if (auto* picture = part<ImageView>("imgItem")) picture->setPicture(item_->Item_Img);
    // The layout counts from 1 and the tiers from 0: tiers[0] fills btnBuy1, and a quantity of 3
    // is shown as "x3".
    for (int number = 1; const StoreItem::Tier& tier : item_->tiers) {
        setText(format("btnBuy%d/lbItemValue", number), format("x%d", tier.quantity));
        setText(format("btnBuy%d/lbCoinValue", number), std::to_string(tier.price));
        ++number;
    }
    onTap("btnBuy1", &LayerStoreItem::buy1Callback);
    onTap("btnBuy2", &LayerStoreItem::buy2Callback);
    onTap("btnBuy3", &LayerStoreItem::buy3Callback);
    return true;
}

void LayerStoreItem::addToCurrentScene() {
    Stage::getInstance().runningScene()->addChild(RefPtr<Node>(this), kShopZ, SceneOverlayTag::ItemShop);
}

void LayerStoreItem::addCoinNode(Vec2 position) {
    Node* badge = addChild(Layout::load("cos/objectUI/coinNode.csb"), kBalanceZ);
    if (!badge) return;
    badge->setPosition(position);
    // Stays null when the badge has no such label, and updateCoinNode then does nothing.
    balance_ = engine::part<Label>(badge, "coinLabel");
    updateCoinNode();
    schedule("balance", kBalanceInterval, [this](float) { updateCoinNode(); });
}

void LayerStoreItem::updateCoinNode() {
    if (balance_) balance_->setNumber(SaveLoadData::getInstance().loadCoin());
}

void LayerStoreItem::show() {
    layout().play("in");
}

void LayerStoreItem::hide() {
    close([] {
        // The ad comes back only where the mission dialog is on the scene, looked up when this
        // callback runs. Over a level it stays hidden.
        if (missionDialog()) TxAdsManager::getInstance().setNativeAdVisible(true);
    });
}

void LayerStoreItem::buy(StoreItem::Tier tier) {
    // Tested before any coins are taken, so a tap that lands once the loss overlay is open costs
    // nothing.
    if (isAnyOverlayOpen({SceneOverlayTag::Loss})) return;

    SaveLoadData& saved = SaveLoadData::getInstance();
    // This both tests the balance and takes the price, so everything below it may count on the
    // tier being paid for.
    if (!saved.spendCoins(tier.price)) {
        playClick();
        openOnScene<LayerStoreCoin>();
        return;
    }
    Sound::share().PlaySoundEffect("sound_buycomplete");
    platform::GameAnalytics::addResourceEvent(platform::GameAnalytics::Flow::Source, GA_CURRENCY_COIN,
                                              static_cast<float>(tier.quantity), GA_ITEM_TYPE_ITEM_PACK,
                                              item_->Item_Name);
    saved.addItems(item_->Item_id, tier.quantity);
    saved.addDaily(daily::kItemsBought, 1);
    // Comes after addItems, so that the button is set up again with the purchase already in the
    // saved data.
    refreshOpener();
    hide();
}

void LayerStoreItem::refreshOpener() {
    // The reference is weak: the button may have been null from the start, or have gone while the
    // shop was open.
    if (!opener_) return;
    // The mission dialog is asked first: when it is open, the button is taken to be one of its
    // booster picker's. Only otherwise does the HUD set the button up.
    if (const MissionInfo* mission = missionDialog()) {
        mission->getSelectBoosters()->setupButtonItem(opener_, *item_);
    } else if (Hud* hud = ViewController::getInstant().getHud()) {
        hud->setupButtonItem(opener_, *item_);
        hud->updateCoin();
    }
}

void LayerStoreItem::backCallback() {
    playClick();
    hide();
}

void LayerStoreItem::backKey() {
    backCallback();
}

}  // namespace quorvel
