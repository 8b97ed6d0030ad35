/*
 * Runs the rating prompt on one button with two meanings: the first press records the rating and
 * calls rateGame, and on a rewarded prompt the next one claims the coins. The debt is kept in
 * stored::kRateRewardOwed and not in the dialog, so claiming, leaving and declining all settle the
 * same flag, and whichever comes first decides.
 */
#include "Classes/screens/NodeRateGame.h"

#include "Classes/services/Sound.h"
#include "Classes/state/SaveLoadData.h"
#include "Classes/state/StoredKeys.h"
#include "platform/GameAnalytics.h"
#include "tavix/Classes/TxGame.h"
#include "tavix/Classes/TxUtils.h"

using namespace engine;
using platform::GameAnalytics;

namespace quorvel {
namespace {

constexpr int kRewardCoins = 300;
constexpr float kOpeningDelay = 0.2F;
constexpr float kClaimDelay = 0.5F;

}  // namespace

RefPtr<NodeRateGame> NodeRateGame::create() {
    return makeAndInit<NodeRateGame>();
}

bool NodeRateGame::init() {
    if (!openLayout("cos/mainUI/node_rategame.csb", {.name = kName, .z = 1})) return false;
    reopenAfter(kOpeningDelay);
    onTap("mainNode/btnClose", &NodeRateGame::btnCloseCallback);
    onTap("mainNode/btnYes", &NodeRateGame::btnRateCallback);

    // A player rates once: a prompt that comes back after the rating carries no reward.
    rewarded_ = TxGame::getInstance().isRewardReview() && !SaveLoadData::getInstance().isPressedRate();
    setShown("mainNode/text", !rewarded_);
    setShown("mainNode/text_1", rewarded_);
    return true;
}

void NodeRateGame::btnRateCallback() {
    playClick();
    if (mayClaim_) return claim();

    SaveLoadData::getInstance().setPressedRate(true);
    // Saved before rateGame is called, so the debt is on record whatever becomes of the game from
    // there.
    if (rewarded_) stored::kRateRewardOwed.save(true);
    GameAnalytics::addProgressionEvent(GameAnalytics::Progression::Complete, "LayerAsk", "AskRate", "Press");
    TxUtils::getInstance().rateGame();
    // Set at once, though the Claim text comes half a second later: a quick second press claims
    // and does not rate again.
    mayClaim_ = rewarded_;
    if (mayClaim_) after(kClaimDelay, [this] { showClaim(); });
}

void NodeRateGame::showClaim() {
    setText("mainNode/btnYes/text", "Claim");
    setShown("mainNode/text", false);
    setShown("mainNode/text_1", false);
    setShown("mainNode/text_2", true);
}

void NodeRateGame::claim() {
    Sound::share().PlaySoundEffect("sound_buycomplete");
    // Must come before btnCloseCallback, which clears the debt and would leave nothing to pay.
    payOwedReward();
    btnCloseCallback();
}

void NodeRateGame::payOwedReward() {
    // Clearing the flag makes a second call harmless: after a claim, onExit comes here again and
    // adds nothing.
    if (!stored::kRateRewardOwed.load()) return;
    stored::kRateRewardOwed.save(false);
    SaveLoadData::getInstance().addCoins(kRewardCoins);
}

void NodeRateGame::onExit() {
    payOwedReward();
    Dialog::onExit();
}

void NodeRateGame::btnCloseCallback() {
    stored::kRateRewardOwed.save(false);
    playClick();
    GameAnalytics::addProgressionEvent(GameAnalytics::Progression::Fail, "LayerAsk", "AskRate", "Close");
    close();
}

}  // namespace quorvel
