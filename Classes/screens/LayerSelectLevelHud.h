// The bars over the level map: coins, lives and the ways to the shops and the daily screens above; the settings and
// the login, or the inbox, below. They also hand out the gifts that levels unlock, and open one popup by themselves.
//
// A popup is a child of the bars under its class's name, so none opens twice and the map's back key can find it.
#pragma once

#include <string>

#include "agents/FacebookAgent.h"
#include "engine/scene/Node.h"

namespace engine {
class Label;
}

namespace quorvel {

class LayerSelectLevel;
struct StoreItem;

class LayerSelectLevelHud : public engine::Node, public CallbackTarget {
public:
    static engine::RefPtr<LayerSelectLevelHud> create();
    bool init();

    void updateUI();
    /// Gives the gift of the number of levels won, if it has one, and unlocks the items of the numbers below it.
    void checkBonusItem();
    void bonusItem(const std::string& itemName, int amount);
    /// A second from now, opens the bonus or else the calendar or else a prompt, as far as one is due.
    void showNodeRateGame();
    /// True when the calendar was open, and has taken the key.
    bool back();

    void btnSignInCallBack();
    void btnWheelCallBack();
    void btnDailyEventsCallBack();
    void btnNewPackCallBack();
    void btnAskBuyCallBack();
    void btnCoinAddCallback();
    void btnLifeAddCallback();
    void btnSettingCallBack();
    void btnFacebookCallBack();
    void btnGiftCallBack();

    void loginResult(bool ok, const std::string& message);
    void userInfoReuslt(const FacebookAgent::FBGraphUser& user);

private:
    bool addTopBar();
    bool addLoggedOutBar();
    void updateOffers();
    void updateLives();
    void updateBadges();
    void showGift(const StoreItem& item, int amount);

    void bind(const engine::Node& bar, std::string_view button, void (LayerSelectLevelHud::*handler)());
    /// Of the top bar's parts.
    void show(std::string_view path, bool shown) const;
    void showBadge(std::string_view button, bool shown) const;
    void setText(std::string_view label, const std::string& text) const;
    LayerSelectLevel* map() const;

    engine::Node* topBar_ = nullptr;
    engine::Node* bottomBar_ = nullptr;
};

}  // namespace quorvel
