/*
 * Fills a winner's and a loser's panel, then sends ten coins along a curve between the panels and
 * the balance badge. setUpInfo works out whether the panel belongs to the player, and showBet puts
 * the badge back to the balance from before the bet. When the last coin lands, showFinalBalance
 * replaces that with the saved balance. No coins are added or taken here; the saved balance is
 * only read.
 */
#include "Classes/social/LayerChallengeResult.h"

#include <cmath>

#include "Classes/screens/LevelEnd.h"
#include "Classes/screens/SceneChange.h"
#include "Classes/services/Sound.h"
#include "Classes/social/LayerChallenge.h"
#include "Classes/state/SaveLoadData.h"
#include "engine/core/Text.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ImageView.h"

using namespace engine;

namespace quorvel {
namespace {

constexpr float kReplayDelay = 0.2F;

// The room that a panel's amount and its coin make for each other.
constexpr int kLongestShortWin = 99;
constexpr Vec2 kLongWinCoinShift{20, 0};
constexpr Vec2 kLossShift{-55, 0};
constexpr float kLoserPlaceX = 370;

constexpr int kFlyingCoins = 10;
constexpr float kCoinScale = 0.6F;
constexpr float kPauseBeforeFlight = 0.5F;
// The coins leave one after another: the tenth starts after 9 * 0.05 = 0.45 seconds and lands at
// 0.95.
constexpr float kCoinInterval = 0.05F;
constexpr float kFlightTime = 0.5F;
constexpr float kFlightTension = 0.000005F;
constexpr Vec2 kLosersPurse{190, -90};
constexpr Vec2 kWinnersFace{-170, 150};
constexpr Vec2 kWinBend{-1.F / 4, -1.F / 5};
constexpr Vec2 kLossBend{0, -1.F / 5};

}  // namespace

RefPtr<LayerChallengeResult> LayerChallengeResult::create() {
    return makeAndInit<LayerChallengeResult>();
}

bool LayerChallengeResult::init() {
    if (!openLayout("cos/mainUI/layer_endgame_challenge.csb", {.name = kName})) return false;
    // A layout may do without the badge of the balance; the coins fly all the same.
    balance_ = layout().find<Label>("coinBg/lbCoin");
    const Widget* map = onTap("board/backBtn", &LayerChallengeResult::closeBtnCallBack);
    const Widget* replay = onTap("board/btn_replay", &LayerChallengeResult::replayBtnCallBack);
    // Without a way out it does not open: the win is paid without it, and the win dialog leads on.
    return map || replay;
}

void LayerChallengeResult::setUpInfo(int panel, const std::string& picture, const std::string& name, int score,
                                     int amount, bool playerWon) {
    const bool winner = panel == kWinnerPanel;
    Sound::share().PlaySoundEffect(playerWon ? "success" : "failed");
    setText("board/lb_ribbon", playerWon ? "You Win" : "You Lose");
    if (Node* box = part(winner ? "board/Panel_1" : "board/Panel_2")) {
        if (auto* label = engine::part<Label>(box, "lb_name")) label->setText(name);
        if (auto* label = engine::part<Label>(box, "lb_score")) label->setNumber(score);
        auto* avatar = engine::part<ImageView>(box, "img_avatar");
        if (avatar && !picture.empty()) avatar->setPicture(picture);

        // The player owns the upper panel after a win and the lower one after a loss, which is
        // when the two flags agree. On that panel `amount` is a bet in coins; on the other it is a
        // place and is written as "No. 3", without the coin picture.
        const bool own = winner == playerWon;
        if (Node* coin = engine::part(box, "img_coin")) coin->setVisible(own);
        if (own) {
            showBet(*box, amount, playerWon);
        } else if (auto* place = engine::part<Label>(box, "lb_coin")) {
            place->setText(format("No. %d", amount));
            if (!winner) place->setX(kLoserPlaceX);
        }
    }

    // The flight starts half a second after the time that the layout gives for "in".
    layout().after(layout().secondsOf("in") + kPauseBeforeFlight,
                   [this, playerWon] { playerWon ? animationCoinWin() : animationCoinLose(); });
}

void LayerChallengeResult::showBet(Node& panel, int bet, bool won) {
    const int gain = LayerChallenge::kWinFactor * bet;
    // The win was paid when it was decided. Until the coins land the badge shows the balance before the bet, so it
    // changes by what the panel says.
    const std::int64_t balance = SaveLoadData::getInstance().loadCoin();
    // With 1000 coins and a bet of 25, a win has left 1125 and a loss 975. Taking off the gain of
    // 125, or adding the bet of 25, gives 1000 in both cases.
    if (balance_) balance_->setText(std::to_string(won ? balance - gain : balance + bet));

    auto* change = engine::part<Label>(&panel, "lb_coin");
    if (won) {
        if (change) change->setText(format("+%d", gain));
        Node* coin = engine::part(&panel, "img_coin");
        // A bet of 15 wins 75 and leaves the coin in place; a bet of 20 wins 100, whose third
        // digit needs the room. The shift is added to the present position, so it must be applied
        // once per panel.
        if (coin && gain > kLongestShortWin) coin->setPosition(coin->position() + kLongWinCoinShift);
    } else if (change) {
        change->setText(format("- %d", bet));
        change->setPosition(change->position() + kLossShift);
    }
}

void LayerChallengeResult::animationCoinWin() {
    // The coins are children of the layout, so the purse's position can serve as an end of their
    // path.
    if (const Node* purse = part("coinBg")) flyCoins(kLosersPurse, purse->position(), kWinBend);
}

void LayerChallengeResult::animationCoinLose() {
    if (const Node* purse = part("coinBg")) flyCoins(purse->position(), kWinnersFace, kLossBend);
}

void LayerChallengeResult::flyCoins(Vec2 from, Vec2 to, Vec2 bend) {
    // The bend grows with the distance. From (0, 0) to (300, 400) the length is 500, so kWinBend
    // moves the midpoint (150, 200) by (-125, -100) to (25, 100).
    const Vec2 middle = (from + to) / 2 + bend * std::hypot(to.x - from.x, to.y - from.y);
    const Action flight = splineTo(kFlightTime, {from, middle, to}, kFlightTension);
    for (int i = 0; i < kFlyingCoins; ++i) {
        Sprite* coin = layout().addChild(Sprite::create("coinFront.png"));
        if (!coin) return;
        coin->setPosition(from);
        coin->setScale(kCoinScale);
        // Hidden until its own delay is over, or the waiting coins would lie in a heap at the
        // start. The toggle in the sequence then shows it.
        coin->setVisible(false);
        const auto land = [this, last = i == kFlyingCoins - 1] {
            Sound::share().PlaySoundEffect("sfx/sounds_pay_coin.mp3");
            // Each landing makes a sound, but the badge waits for the last coin.
            if (last) showFinalBalance();
        };
        coin->run(sequence(delay(i * kCoinInterval), toggleVisibility(), flight, call(land), removeSelf()));
    }
}

void LayerChallengeResult::showFinalBalance() {
    if (!balance_) return;
    balance_->setNumber(SaveLoadData::getInstance().loadCoin());
    balance_->run(sequence(scaleTo(0.1F, 1.1F), scaleTo(0.1F, 1.F)));
}

void LayerChallengeResult::replayBtnCallBack() {
    playClick();
    removeBoard();
    // The board goes at once, and the level is replayed only after the short delay.
    closeAfter(kReplayDelay, replayLevel);
}

void LayerChallengeResult::closeBtnCallBack() {
    playClick();
    removeBoard();
    close(goToNamedMap);
}

}  // namespace quorvel
