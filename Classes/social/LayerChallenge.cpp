/*
 * Turns the opponent's place into the size of a bet step, lets the player move the bet between one
 * and ten steps, and pays it when the mission dialog starts the level. create() only loads the
 * layout and binds the way out; setUpInfo must follow, since step and bet are 0 until then. From
 * there on calculateBet is the one place that changes the bet and redraws what depends on it,
 * called by the two bet buttons and by a timer that follows the balance.
 */
#include "Classes/social/LayerChallenge.h"

#include <algorithm>
#include <cstdlib>

#include "Classes/economy/LayerStoreCoin.h"
#include "Classes/screens/MissionInfo.h"
#include "Classes/state/SaveLoadData.h"
#include "Classes/ux/Constants.h"
#include "engine/core/Text.h"
#include "engine/scene/Stage.h"
#include "engine/ui/ImageView.h"

using namespace engine;

namespace quorvel {
namespace {

constexpr int kStepAPlace = 5;
constexpr int kMostSteps = 10;
constexpr float kBalanceInterval = 0.5F;
constexpr int kShopZ = 14;
constexpr int kRulesZ = 1234;

class ChallengeRules : public Dialog {
public:
    static constexpr char kName[] = "ChallengeRules";

    static RefPtr<ChallengeRules> create() { return makeAndInit<ChallengeRules>(); }

    bool init() {
        if (!openLayout("cos/mainUI/layer_challenge_info.csb", {.name = kName})) return false;
        bool closes = false;
        for (const char* button : {"mainNode/btnClose", "mainNode/btnYes"}) {
            // The button is bound before the result is combined, so the second one gets its
            // handler even when the first already has one.
            const Widget* bound = onTap(button, [this] {
                playClick();
                close();
            });
            closes = closes || bound;
        }
        // Over the challenge the back key does nothing, so the rules open only with a way to close them.
        return closes;
    }
};

// Needs a running scene, because the pointer is dereferenced without a test.
Node& scene() {
    return *Stage::getInstance().runningScene();
}

}  // namespace

RefPtr<LayerChallenge> LayerChallenge::create() {
    return makeAndInit<LayerChallenge>();
}

bool LayerChallenge::init() {
    if (!openLayout("cos/mainUI/layer_missioninfo_challenge.csb", {.name = kName})) return false;
    // Over the mission dialog the back key does nothing, so the challenge opens only with a way to close it.
    return onTap("board/backBtn", &LayerChallenge::closeBtnCallBack) != nullptr;
}

void LayerChallenge::setUpInfo(const std::string& picture, const std::string& name, int number, int level, int score) {
    opponent_ = {picture, name, number, level, score};
    setText("img_info/lb_name", name);
    setText("img_info/lb_no", std::to_string(number));
    setText("img_info/lb_level", std::to_string(level));
    setText("img_info/lb_score", std::to_string(score));
    auto* avatar = part<ImageView>("img_info/img_avatar");
    if (avatar && !picture.empty()) avatar->setPicture(picture);

    // Bound here and not in init, so the bet cannot be touched before there is an opponent and a
    // step.
    onTap("board/btn_rule", &LayerChallenge::ruleBtnCallback);
    onTap("board/btn_sub", &LayerChallenge::subBtnCallback);
    onTap("board/btn_add", &LayerChallenge::addBtnCallback);
    onTap("board/btn_ok", &LayerChallenge::buyBtnCallback);
    onTap("coinBg/btnCoinAdd", &LayerChallenge::addCoinBtnCallback);

    // First place gives 5 * (6 - 1) = 25 coins a step, fifth place 5 * (6 - 5) = 5. Places outside
    // 1 to 5 count as the nearer end, so the step is never 0; opponent_ keeps the place as given.
    step_ = kStepAPlace * (kLastPlace + 1 - std::clamp(number, 1, kLastPlace));
    bet_ = step_;
    updateBalance();
    // The shop opens on the scene and does not report back here. Polling the balance lets bought
    // coins show up and enable the buttons.
    schedule("updateBalance", kBalanceInterval, [this](float) { updateBalance(); });
}

void LayerChallenge::updateBalance() {
    setText("coinBg/lbCoin", std::to_string(SaveLoadData::getInstance().loadCoin()));
    // A closing dialog keeps its last bet display. Otherwise a player who staked his last 25 coins
    // would see the alert about too few coins while it closes.
    if (!isClosing()) calculateBet(0);
}

void LayerChallenge::calculateBet(int delta) {
    // A delta of 0 only refreshes; anything else must be exactly one step, or the call is ignored.
    if (delta != 0 && std::abs(delta) != step_) return;
    const int highest = kMostSteps * step_;
    // With a step of 25 the bet stays within 25 and 250, so a step beyond either end changes
    // nothing.
    bet_ = std::clamp(bet_ + delta, step_, highest);
    setText("board/lb_coin", std::to_string(bet_));
    setText("img_result/lb_coinwin", format("+ %d", kWinFactor * bet_));
    setText("img_result/lb_coinlose", format("- %d", bet_));

    const bool affordable = SaveLoadData::getInstance().loadCoin() >= bet_;
    const auto enable = [this](std::string_view path, bool enabled) {
        if (auto* button = part<Widget>(path)) button->setEnabled(enabled);
    };
    enable("board/btn_sub", bet_ > step_);
    // The test is on the present bet, not the next one. With 30 coins and a step of 25 the bet can
    // go to 50; then adding and confirming are disabled, and subtracting leads back.
    enable("board/btn_add", affordable && bet_ < highest);
    enable("board/btn_ok", affordable);
    setShown("alert", !affordable || bet_ == highest);
    setText("alert/lbAlert", affordable ? "This is your max bet" : "You don't have enough coin!");
}

void LayerChallenge::addBtnCallback() {
    playClick();
    calculateBet(step_);
}

void LayerChallenge::subBtnCallback() {
    playClick();
    calculateBet(-step_);
}

void LayerChallenge::addCoinBtnCallback() {
    playClick();
    openOnce<LayerStoreCoin>(scene(), LayerStoreCoin::kName, kShopZ);
}

void LayerChallenge::ruleBtnCallback() {
    playClick();
    openOnce<ChallengeRules>(*this, ChallengeRules::kName, kRulesZ);
}

void LayerChallenge::buyBtnCallback() {
    playClick();
    SaveLoadData& saved = SaveLoadData::getInstance();
    // The buttons may be up to half a second behind the balance, so it is read again before
    // anything is started.
    if (saved.loadCoin() < bet_) return updateBalance();

    saved.setPlayedChallenge(true);
    auto* mission = scene().childByTag<MissionInfo>(SceneOverlayTag::Mission);
    // The order matters: the coins are taken only after the mission dialog has agreed, and the
    // level counts as a challenge only if they were really spent. A refusal costs nothing, but
    // this dialog closes all the same.
    accepted_ = mission && mission->playBtnCallBack(part("board/btn_ok")) && saved.spendCoins(bet_);
    // Only now, so that this dialog is still on the scene when the mission dialog starts the level and reads it.
    close();
    updateBalance();
}

void LayerChallenge::closeBtnCallBack() {
    playClick();
    close();
}

}  // namespace quorvel
