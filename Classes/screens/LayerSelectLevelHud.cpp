/*
 * Builds the bars around the level map and keeps them current. The first step is loading the top
 * bar and, below, either the inbox or the logged-out bar; from then on a half-second schedule
 * reads coins, lives, offers and badges anew from the saved state. Two delayed checks follow: the
 * gift for the number of levels won after 0.4 seconds, and one popup after a second. A login swaps
 * the lower bar at once, while the account's progress and picture arrive separately, in either
 * order, and reach the map through the parent node.
 */
#include "Classes/screens/LayerSelectLevelHud.h"

#include <array>

#include "Classes/economy/LayerAskBuy.h"
#include "Classes/economy/LayerBonus.h"
#include "Classes/economy/LayerDailyBonus.h"
#include "Classes/economy/LayerDailyMission.h"
#include "Classes/economy/LayerNewPack.h"
#include "Classes/economy/LayerSlotMachine.h"
#include "Classes/economy/LayerStoreCoin.h"
#include "Classes/economy/MoreGameNode.h"
#include "Classes/screens/GiftButton.h"
#include "Classes/screens/LayerAsk.h"
#include "Classes/screens/LayerSelectLevel.h"
#include "Classes/screens/LayerSetting.h"
#include "Classes/screens/NodeRateGame.h"
#include "Classes/services/GameServerUI.h"
#include "Classes/services/Kit.h"
#include "Classes/services/Sound.h"
#include "Classes/services/VisibleRect.h"
#include "Classes/social/InboxNode.h"
#include "Classes/state/Config1.h"
#include "Classes/state/DailyEvents.h"
#include "Classes/state/SaveLoadData.h"
#include "Classes/ux/Constants.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/ui/ImageView.h"
#include "tavix/Classes/TxGame.h"
#include "tavix/Classes/Txlog.h"

using namespace engine;

namespace quorvel {
namespace {

// Order among the children of this node: the gift popup at 20 lies over the bars, its toast at 40
// over the popup, and the two offers at 100 over both.
constexpr int kBarZ = 1;
constexpr int kBonusZ = 1;
constexpr int kBarAfterLoginZ = 2;
constexpr int kGiftZ = 20;
constexpr int kToastZ = 40;
constexpr int kOfferZ = 100;

constexpr float kGiftCheckDelay = 0.4F;
constexpr float kRefreshInterval = 0.5F;
constexpr float kPopupDelay = 1;
constexpr float kGiftShowTime = 2;
constexpr float kGiftCloseTime = 0.5F;
constexpr float kGiftToastHeight = 150;

// A gift bound to one exact number of levels won. The item's name is what bonusItem looks up in
// the store's list, while itemId is the number under which checkBonusItem saves the unlock, so
// both must mean the same item.
struct UnlockGift {
    int levelsWon;
    const char* item;
    int amount;
    int itemId;
};

// Rows may stand in any order, since checkBonusItem goes through them all. A number of levels may
// stand in one row only: the mark of a given gift is kept per number, so a second row with the
// same one would give nothing.
constexpr std::array LevelUnlockGifts = std::to_array<UnlockGift>({
    {4, ITEM_NAME_MOVES, 2, BoosterItemIds::Moves},
    {6, ITEM_NAME_BREAKER, 3, BoosterItemIds::Breaker},
    {7, ITEM_NAME_MAGIC_BOMB, 2, BoosterItemIds::MagicBomb},
    {8, ITEM_NAME_REFRESH, 3, BoosterItemIds::Refresh},
    {9, ITEM_NAME_MAGIC_ALL, 2, BoosterItemIds::MagicAll},
    {10, ITEM_NAME_SECONDS, 2, BoosterItemIds::Seconds},
    {15, ITEM_NAME_BLAST_COLUMN, 2, BoosterItemIds::BlastColumn},
    {17, ITEM_NAME_BLAST_ROW, 2, BoosterItemIds::BlastRow},
    {23, ITEM_NAME_BIG_BOMB, 2, BoosterItemIds::BigBomb},
});

}  // namespace

RefPtr<LayerSelectLevelHud> LayerSelectLevelHud::create() {
    return makeAndInit<LayerSelectLevelHud>();
}

// False when the layout of the top bar, or of the logged-out bar, cannot be loaded.
bool LayerSelectLevelHud::init() {
    Sound::share().PlayMusicF("music_ingame");
    // Owed prizes are settled before updateUI, so whatever they add to the saved state is already
    // in the first texts.
    LayerSlotMachine::payOwedPrize();
    NodeRateGame::payOwedReward();
    if (!addTopBar()) return false;
    if (FacebookAgent::getInstance().isLoggedIn()) {
        bottomBar_ = addChild(InboxNode::create(), kBarZ);
    } else if (!addLoggedOutBar()) {
        return false;
    }

    after(kGiftCheckDelay, [this] { checkBonusItem(); });
    // Called directly as well, so that the first values do not wait for the schedule's first turn.
    updateUI();
    schedule("updateUI", kRefreshInterval, [this](float) { updateUI(); });
    showNodeRateGame();
    return true;
}

bool LayerSelectLevelHud::addTopBar() {
    topBar_ = addChild(Layout::load("cos/mainUI/layer_selectlevel_topbar.csb"), kBarZ);
    if (!topBar_) return false;
    topBar_->setPosition(VisibleRect::top());
    bind(*topBar_, "btnSignIn", &LayerSelectLevelHud::btnSignInCallBack);
    bind(*topBar_, "btnSlot", &LayerSelectLevelHud::btnWheelCallBack);
    bind(*topBar_, "btnDailyEvents", &LayerSelectLevelHud::btnDailyEventsCallBack);
    bind(*topBar_, "btnNewpack", &LayerSelectLevelHud::btnNewPackCallBack);
    bind(*topBar_, "btnAskBuy", &LayerSelectLevelHud::btnAskBuyCallBack);
    bind(*topBar_, "btnCoinAdd", &LayerSelectLevelHud::btnCoinAddCallback);
    bind(*topBar_, "btnLifeAdd", &LayerSelectLevelHud::btnLifeAddCallback);

    // Both are decided once, when the bar is built; the regular refresh changes the panel's
    // countdown but not whether these two are shown.
    show("btnNewpack", !SaveLoadData::getInstance().loadBuyNewPack());
    show("panel", Kit::getTimeLimit() > 0);
    return true;
}

bool LayerSelectLevelHud::addLoggedOutBar() {
    bottomBar_ = addChild(Layout::load("cos/mainUI/layer_selectlevel_bottombar.csb"), kBarZ);
    if (!bottomBar_) return false;
    bottomBar_->setPosition(VisibleRect::leftBottom());
    bind(*bottomBar_, "btnSetting", &LayerSelectLevelHud::btnSettingCallBack);
    bind(*bottomBar_, "btnFacebook", &LayerSelectLevelHud::btnFacebookCallBack);
    bind(*bottomBar_, "btnGift", &LayerSelectLevelHud::btnGiftCallBack);
    setUpGiftButton(*bottomBar_, TxGame::getInstance().isRewardMoreGame() && !MoreGameNode::isOutOfGame());
    return true;
}

// A button that the layout lacks is passed over, so the rest of the bar still works. The tap keeps
// a bare pointer to this node, which suits bars that are its children.
void LayerSelectLevelHud::bind(const Node& bar, std::string_view button, void (LayerSelectLevelHud::*handler)()) {
    if (auto* widget = part<Widget>(&bar, button)) widget->onTap([this, handler] { (this->*handler)(); });
}

void LayerSelectLevelHud::show(std::string_view path, bool shown) const {
    showPart(topBar_, path, shown);
}

void LayerSelectLevelHud::showBadge(std::string_view button, bool shown) const {
    // Below the button, so that a button which is missing is said once, and not again for its badge.
    if (Node* badge = part(part(topBar_, button), "badge")) badge->setVisible(shown);
}

void LayerSelectLevelHud::setText(std::string_view label, const std::string& text) const {
    if (auto* node = part<Label>(topBar_, label)) node->setText(text);
}

// Finds the map only while the bars are its direct child. Under another parent, or none, the
// result is null, so an answer that comes late must check it before use.
LayerSelectLevel* LayerSelectLevelHud::map() const {
    return dynamic_cast<LayerSelectLevel*>(parent());
}

void LayerSelectLevelHud::updateUI() {
    updateOffers();
    setText("lbCoin", std::to_string(SaveLoadData::getInstance().loadCoin()));
    updateLives();
    updateBadges();
}

void LayerSelectLevelHud::updateOffers() {
    if (const int left = Kit::getTimeLimit(); left > 0) setText("limitTime", Kit::convertSecondTo_HHMMSS(left));

    // Asking ends an offer that has run out, also while the game was closed, so that the next one can start. The
    // button shows for as long as one runs, whatever the day, and also when it started while the map was open.
    const int left = LayerAskBuy::getTimeLimitAskBuy();
    const SaveLoadData& saved = SaveLoadData::getInstance();
    // An offer must have time left, have been shown, and not have been bought. A purchase
    // therefore hides the button at the next refresh, even with time still on the clock.
    const bool running = left > 0 && saved.isShowedAskBuy() && !saved.isAskBuyBought();
    show("btnAskBuy", running);
    if (running) setText("lbTime", Kit::convertSecondTo_HHMMSS(left));
}

// With 3 lives of a maximum of 5, and kFullLives above 5, the labels show 3 and the time to the
// next life; with 5 of 5 they show 5 and Full. A maximum of kFullLives or more counts as endless:
// the label then shows the maximum in place of the lives, and Full whatever their number.
void LayerSelectLevelHud::updateLives() {
    DailyEvents& daily = DailyEvents::getInstance();
    const int lives = daily.getCurrentLife();
    const int maximum = daily.getBonusLifeMax();
    const bool endless = maximum >= DailyEvents::kFullLives;
    const bool full = endless || lives >= maximum;
    setText("lbLifeTime", full ? "Full" : DailyEvents::convertSecondToMinute(daily.getTimeToAddLife()));
    setText("lbLifeTotal", std::to_string(endless ? maximum : lives));
}

void LayerSelectLevelHud::updateBadges() {
    DailyEvents& daily = DailyEvents::getInstance();
    showBadge("btnSignIn", daily.isDailySignInBonus());
    showBadge("btnSlot", daily.isFreeSpinDue());

    // With 5 missions and 2 of them complete, the badge shows 3. At 0 it is hidden, though its
    // text is still written.
    const int missionsLeft = daily.getTotalMissionDaily() - daily.getTotalMissionComplete();
    showBadge("btnDailyEvents", missionsLeft != 0);
    setText("lbNumberEvents", std::to_string(missionsLeft));
}

// At most one popup opens, because each case returns before the next is tried. What is due is read
// when the delay ends, not when this is called, so a bonus taken in between no longer counts.
void LayerSelectLevelHud::showNodeRateGame() {
    after(kPopupDelay, [this] {
        if (LayerBonus::isRewared()) return openOnce<LayerBonus>(*this, LayerBonus::kName, kBonusZ);
        if (DailyEvents::getInstance().isDailySignInBonus()) {
            return openOnce<LayerDailyBonus>(*this, LayerDailyBonus::kName);
        }
        LayerAsk::getInstance().ask(1);
    });
}

// With 7 levels won, the rows for 4 and 6 save their items as unlocked, the row for 7 gives its
// gift, and the rows from 8 on do nothing. Another call at 7 finds the mark that bonusItem has set
// and gives nothing more. The item of row 7 is itself saved as unlocked once 8 levels are won.
void LayerSelectLevelHud::checkBonusItem() {
    SaveLoadData& saved = SaveLoadData::getInstance();
    const int won = saved.loadLevelComplete();
    Txlog::w("\n\n\n\nlevel complete %d", won);
    for (const UnlockGift& gift : LevelUnlockGifts) {
        if (won == gift.levelsWon && !saved.loadBonusItemNumber(won)) bonusItem(gift.item, gift.amount);
        if (won > gift.levelsWon) saved.saveUnclockItem(gift.itemId, true);
    }
}

void LayerSelectLevelHud::bonusItem(const std::string& itemName, int amount) {
    const StoreItem* item = Config1::getInstance().getStoreItemByName(itemName);
    // Leaves before the mark is set, so a gift whose item is not in the list stays due and is
    // tried again at the next check with the same number of levels.
    if (!item) return logFault("storeItem.json", "has no such gift as " + itemName);

    Sound::share().PlaySoundEffect("sound_booster_unlock");
    SaveLoadData& saved = SaveLoadData::getInstance();
    // The mark goes under the current number of levels won, the same key that checkBonusItem asks
    // for. Any other caller would thus use up the gift of that number too.
    saved.saveBonusItemNumber(saved.loadLevelComplete(), true);
    saved.addItems(item->Item_id, amount);
    showGift(*item, amount);
}

// Display alone: bonusItem has already added the items, so a popup that cannot be loaded costs the
// player nothing. A missing picture or label is likewise passed over.
void LayerSelectLevelHud::showGift(const StoreItem& item, int amount) {
    Layout* popup = addChild(Layout::load("cos/mainUI/layer_selectlevel_bonusitem.csb"), kGiftZ, "unlockGift");
    if (!popup) return;
    popup->setPosition(VisibleRect::center());
    if (auto* picture = part<ImageView>(popup, "mainNode/item")) picture->setPicture(item.Item_Img);
    if (auto* name = part<Label>(popup, "itemName")) name->setText(item.displayName);
    if (auto* count = part<Label>(popup, "itemAmount")) count->setText(format("x%d", amount));
    popup->play("in");

    const std::string message = format("You received %d item %s", amount, item.displayName.c_str());
    // Runs two seconds after showGift has returned, when its item may be gone; that is why the
    // finished message is copied in. The popup's pointer still holds, as the popup itself runs the
    // sequence.
    const auto close = [this, popup, message] {
        GameServerUI::showToast(*this, message, kToastZ, kGiftToastHeight);
        popup->play("out");
    };
    // The popup stays for 2 seconds, then the toast appears as the closing animation starts, and
    // 0.5 seconds later the popup is removed. A longer closing animation needs a longer
    // kGiftCloseTime, or it is cut off.
    popup->run(sequence(delay(kGiftShowTime), call(close), delay(kGiftCloseTime), removeSelf()));
}

// The result says whether a calendar was found, not whether it has closed. Other popups are not
// looked for here, so with one of those open the key is left to the caller.
bool LayerSelectLevelHud::back() {
    auto* calendar = child<LayerDailyBonus>(LayerDailyBonus::kName);
    if (calendar) calendar->backCallback();
    return calendar != nullptr;
}

// Uses the same name as the popup that showNodeRateGame opens, so a tap and the delayed opening
// cannot put up two calendars.
void LayerSelectLevelHud::btnSignInCallBack() {
    Sound::playClick();
    openOnce<LayerDailyBonus>(*this, LayerDailyBonus::kName);
}

void LayerSelectLevelHud::btnWheelCallBack() {
    Sound::playClick();
    openOnce<LayerSlotMachine>(*this, LayerSlotMachine::kName);
}

void LayerSelectLevelHud::btnDailyEventsCallBack() {
    Sound::playClick();
    openOnce<LayerDailyMission>(*this, LayerDailyMission::kName);
}

void LayerSelectLevelHud::btnNewPackCallBack() {
    openOnce<LayerNewPack>(*this, LayerNewPack::kName, kOfferZ);
}

void LayerSelectLevelHud::btnAskBuyCallBack() {
    openOnce<LayerAskBuy>(*this, LayerAskBuy::kName, kOfferZ);
}

void LayerSelectLevelHud::btnCoinAddCallback() {
    Sound::playClick();
    openOnce<LayerStoreCoin>(*this, LayerStoreCoin::kName);
}

void LayerSelectLevelHud::btnLifeAddCallback() {
    Sound::playClick();
}

void LayerSelectLevelHud::btnSettingCallBack() {
    Sound::playClick();
    openOnce<LayerSetting>(*this, LayerSetting::kName);
}

void LayerSelectLevelHud::btnGiftCallBack() {
    Sound::playClick();
    addChild(MoreGameNode::create(), kPopupZ);
}

// The login answers in two parts: loginResult swaps the lower bar, and userInfoReuslt takes over
// the account's name, progress and picture.
void LayerSelectLevelHud::btnFacebookCallBack() {
    Sound::playClick();
    FacebookAgent::getInstance().login(
        this, [this](bool ok, const std::string& message) { loginResult(ok, message); },
        [this](const FacebookAgent::FBGraphUser& user) { userInfoReuslt(user); });
}

void LayerSelectLevelHud::loginResult(bool ok, const std::string& /*message*/) {
    FacebookAgent& social = FacebookAgent::getInstance();
    if (ok) {
        // The member is cleared before the bar is removed, so it does not point at a removed node
        // at any moment. After this the inbox takes its place.
        if (bottomBar_) std::exchange(bottomBar_, nullptr)->removeFromParent();
        bottomBar_ = addChild(InboxNode::create(), kBarAfterLoginZ);
    } else if (social.isLoggedIn()) {
        // A login may fail and still leave a session open. Ending it keeps isLoggedIn in step with
        // the bar, which still offers the login.
        social.logout();
    }
}

void LayerSelectLevelHud::userInfoReuslt(const FacebookAgent::FBGraphUser& user) {
    SaveLoadData& saved = SaveLoadData::getInstance();
    saved.setNameFacebook(user.name);
    // The id is copied because the answer comes after this method has returned, when the user it
    // was given may no longer exist.
    saved.loadDataGameOnServer(this, [this, id = user.userId](bool ok) {
        if (!ok || !map()) return;
        map()->reloadLevel();
        // A picture that came first has put the avatar where the old progress ended.
        if (!FacebookAgent::getInstance().getPicturePath(id).empty()) map()->changeAvatar(true);
    });
    // If the progress comes first, the path is still empty there, and this answer moves the avatar
    // by the new progress. If the picture comes first, the avatar is moved here by the old
    // progress and once more after the reload.
    FacebookAgent::getInstance().savePictureFromUrl(this, user.userId, user.pictureURL,
                                                    [this](bool ok, const std::string& /*path*/) {
                                                        if (ok && map()) map()->changeAvatar(true);
                                                    });
}

}  // namespace quorvel
