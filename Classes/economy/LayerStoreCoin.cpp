/*
 * Builds the coin shop from its layout and ties each pack row to a purchase. A tap reads the coin
 * amount from the row, puts up a waiting sign and hands MyPurchase a callback; the answer takes
 * the sign down and, on success, refreshes the HUD. The video button goes through MyPurchase as
 * well, once an ad is ready. No coins are added here: the callbacks only change what is on view.
 */
#include "Classes/economy/LayerStoreCoin.h"

#include "Classes/play/Hud.h"
#include "Classes/play/ViewController.h"
#include "Classes/services/GameServerUI.h"
#include "Classes/services/Kit.h"
#include "Classes/services/MyPurchase.h"
#include "Classes/services/VisibleRect.h"
#include "Classes/state/SaveLoadData.h"
#include "Classes/ux/Constants.h"
#include "Classes/ux/common.h"
#include "engine/core/Text.h"
#include "engine/scene/Stage.h"
#include "engine/ui/ScrollView.h"
#include "tavix/Classes/TxAdsManager.h"
#include "tavix/Classes/Txlog.h"

using namespace engine;

namespace quorvel {
namespace {

// The item shop sits at 30, so this shop lies above it when both are on the scene.
constexpr int kShopZ = 31;
constexpr int kWaitingZ = kShopZ + 1;
constexpr int kToastZ = 20;
constexpr float kNoVideoToastHeight = 150;

constexpr char kWaitingName[] = "WaitingNode";
constexpr float kLongestWait = 10;
constexpr float kCountdownInterval = 0.5F;
/// Room for the countdown, which is a label of its own.
constexpr std::size_t kCountdownBlanks = 18;

Node& scene() {
    return *Stage::getInstance().runningScene();
}

}  // namespace

RefPtr<LayerStoreCoin> LayerStoreCoin::create() {
    return makeAndInit<LayerStoreCoin>();
}

bool LayerStoreCoin::init() {
    // This comes before the layout is opened, so it is done even when the shop then fails to open.
    SaveLoadData::getInstance().saveDataGameToServer();
    if (!openLayout("cos/mainUI/layer_storecoin.csb", {.name = kName, .z = 1})) return false;
    const auto* packs = part<ListView>("board/mylish");
    if (!packs) return false;

    const Widget* closer = onTap("board/backBtn", &LayerStoreCoin::backCallback);
    // A layout may do without the backdrop, which is only a second way to close.
    const Widget* backdrop = onTap(layout().child<Widget>("Panel_1"), [this] { backCallback(); });
    // The back key leaves the shop open, so it opens only with a way to close it.
    if (!closer && !backdrop) return false;
    onTap("btnVideo", &LayerStoreCoin::btnVideoCallback);

    // Read once for the whole dialog: the info text, the limit label and the rows all follow this
    // one answer.
    const bool onOffer = Kit::getTimeLimit() > 0;
    if (onOffer) setText("board/infoText", "Limit offer end in:" + std::string(kCountdownBlanks, ' '));
    setShown("board/limitTime", onOffer);
    updateCountdown();
    schedule("countdown", kCountdownInterval, [this](float) { updateCountdown(); });
    for (const RefPtr<Node>& row : packs->items()) setUpRow(*row, onOffer);
    return true;
}

// Without an offer there is no old price to compare with, so that label is hidden and the price
// moves to the middle of the button: on a button 80 high it goes to y 40.
void LayerStoreCoin::setUpRow(Node& row, bool onOffer) {
    Widget* button = onTap(engine::part<Widget>(&row, "buyBtn"), [this, &row] { buyCallback(row); });
    if (!button || onOffer) return;
    if (Node* before = engine::part(button, "normal_price")) before->setVisible(false);
    if (Node* price = engine::part(button, "price")) price->setY(button->size().height / 2);
}

void LayerStoreCoin::addToCurrentScene() {
    scene().addChild(RefPtr<Node>(this), kShopZ, SceneOverlayTag::CoinShop);
}

void LayerStoreCoin::updateCountdown() {
    // Without an offer this does nothing, and init has hidden the label.
    if (const int left = Kit::getTimeLimit(); left > 0) setText("board/limitTime", Kit::convertSecondTo_HHMMSS(left));
}

// The sign is found by its name on the running scene, so a second purchase reuses it instead of
// stacking another. Hiding never loads one.
void LayerStoreCoin::setWaitingNodeVisible(bool visible) {
    Node* sign = scene().child(kWaitingName);
    if (!sign && visible)
        sign = scene().addChild(Layout::load("cos/mainUI/panel_waiting.csb"), kWaitingZ, kWaitingName);
    if (!sign) return;
    sign->setVisible(visible);
    if (!visible) return;

    sign->setPosition(VisibleRect::center());
    sign->stopAllActions();  // The time of an earlier purchase must not cut this one's short.
    // Once this has removed the sign, a late answer from the store finds none and the hiding call
    // returns early.
    sign->run(sequence(delay(kLongestWait), removeSelf()));
}

void LayerStoreCoin::buyCallback(const Node& row) {
    const auto* amount = engine::part<Label>(&row, "itemCoin");
    if (!amount) return;
    setWaitingNodeVisible(true);
    // The label serves as data: a row that reads "500" asks for coinPack(500) and 500 coins.
    // Changing the text in the layout therefore changes what is bought.
    const int coins = strTo<int>(amount->text());
    MyPurchase::getInstance().buyCoin(this, CoinOfferProducts::coinPack(coins), coins,
                                      [this](auto result, const auto& /*product*/) { payResut(result); });
}

void LayerStoreCoin::payResut(IAPAgent::IAPPurchareResult result) {
    // Done before the result is looked at, so that a failed purchase takes the sign down too.
    setWaitingNodeVisible(false);
    if (result != IAPAgent::IAPPurchareResult::Success) return;
    // There may be no HUD.
    if (Hud* hud = ViewController::getInstant().getHud()) hud->updateCoin();
}

void LayerStoreCoin::btnVideoCallback() {
    playClick();
    Txlog::d("hehe");
    TxAdsManager& ads = TxAdsManager::getInstance();
    if (!ads.isRewardAdReady()) {
        GameServerUI::showToast(*this, "No free coin at this time, try again later", kToastZ, kNoVideoToastHeight);
        return;
    }
    MyPurchase::getInstance().watchForCoins(this, [this](bool completed, int reward) {
        const std::string message = completed ? format("You recieved %d free coin", reward)
                                              : "You haven't recieved coin because closed video soon!";
        GameServerUI::showToast(*this, message, kToastZ);
    });
}

void LayerStoreCoin::backCallback() {
    playClick();
    hide();
}

}  // namespace quorvel
