/*
 * Draws the sign-in calendar as a grid of cells and pays the gift of the next unclaimed day.
 * DailyEvents holds the number of days claimed and whether a gift is due; showProgress copies that
 * state to the cells, the labels and the claim button. It runs when the grid is built, when the
 * day turns, and both before and after a claim. The number of days claimed doubles as the index of
 * the next gift in the table, so the order of the table is the order of payment.
 */
#include "Classes/economy/LayerDailyBonus.h"

#include <array>

#include "Classes/economy/Prize.h"
#include "Classes/state/DailyEvents.h"
#include "Classes/ux/Constants.h"
#include "engine/core/Text.h"
#include "engine/render/Pictures.h"
#include "engine/ui/ScrollView.h"
#include "platform/GameAnalytics.h"

using namespace engine;

namespace quorvel {
namespace {

constexpr int kColumns = 5;
constexpr float kCellStep = 120;
constexpr float kTopRowY = 480;
constexpr float kOpeningTime = 0.5F;

struct SignInReward {
    Prize prize;
    const char* picture = nullptr;  ///< Coins have the layout's.
};

constexpr SignInReward coins(int amount) {
    return {{amount}};
}

constexpr SignInReward items(int amount, int item, const char* picture) {
    return {{amount, item}, picture};
}

// clang-format off
constexpr std::array SignInRewardTable{
    coins(20),  coins(40),  coins(60),  coins(80),  coins(100), items(6, BoosterItemIds::Breaker, "btnDailyItem1.png"),
    coins(140), coins(160), coins(180), coins(200), coins(220), items(5, BoosterItemIds::Moves, "btnDailyItem2.png"),
    coins(260), coins(280), coins(300), coins(320), coins(340), items(4, BoosterItemIds::MagicBomb, "btnDailyItem3.png"),
    coins(400), coins(460), coins(500), coins(600), coins(700), items(4, BoosterItemIds::BigBomb, "btnDailyItem4.png"),
    coins(800),
};
// clang-format on

}  // namespace

RefPtr<LayerDailyBonus> LayerDailyBonus::create() {
    return makeAndInit<LayerDailyBonus>();
}

bool LayerDailyBonus::init() {
    if (!openLayout("cos/mainUI/layer_dailybonus.csb", {.name = kName, .z = 1})) return false;
    onTap("mainNode/btnClose", &LayerDailyBonus::backCallback);
    // A layout may do without the backdrop, which is only a second way to close.
    onTap(layout().child<Widget>("bgBlack"), [this] { backCallback(); });
    createDailyNode();
    onTap("btnClaim", &LayerDailyBonus::claimDayCallback);
    // Over midnight, and at the turn of the month, it shows what the new day offers.
    schedule("newDay", 0, [this](float) {
        // showProgress stores the day it has drawn, so this stays false until the day turns again.
        if (DailyEvents::dayInPlay() != shownDate_) showProgress();
    });
    showAction();
    return true;
}

void LayerDailyBonus::onExit() {
    Pictures::getInstance().removeSheet("res/res_dailybonus.plist");
}

void LayerDailyBonus::createDailyNode() {
    // Without its days the calendar still counts them, and pays the day's gift.
    RefPtr<Node> pattern;
    // Taken out of the layout, the pattern serves only to be cloned and does not appear among the
    // cells itself.
    if (Node* found = part("dailyNode")) pattern = found->detach();
    auto* view = part<ScrollView>("scrollView");
    for (int day = 0; pattern && view && day < std::ssize(SignInRewardTable); ++day) {
        Node& cell = *view->content().addChild(pattern->clone(), 0, day);
        // Fills the grid row by row from the top. Day 7 falls in row 1, column 2, at (240, 360);
        // the last, day 24, falls in row 4 at y 0. The cell's tag is its day, by which
        // showProgress finds it again.
        const int row = day / kColumns;
        cell.setPosition({day % kColumns * kCellStep, kTopRowY - row * kCellStep});
        setButtonAndValueByDay(cell, day);
    }
    showProgress();
}

void LayerDailyBonus::showProgress() {
    DailyEvents& daily = DailyEvents::getInstance();
    shownDate_ = DailyEvents::dayInPlay();
    due_ = daily.isDailySignInBonus();
    const int claimed = daily.getSignInBonusDayNumber();
    setSignInNumber(claimed);
    const auto* view = part<ScrollView>("scrollView");
    for (int day = 0; view && day < std::ssize(SignInRewardTable); ++day) {
        const Node* cell = view->content().childByTag(day);
        if (!cell) break;
        // With 3 days claimed and a gift due, days 0 to 2 are covered and day 3 is marked as
        // today's. Once it is claimed, days 0 to 3 are covered and no cell is marked.
        if (Node* cover = engine::part(cell, "blackPanel")) cover->setVisible(day < claimed);
        if (Node* mark = engine::part(cell, "today")) mark->setVisible(due_ && day == claimed);
    }
    // After the last gift no cell is today's, and the claim button stays as it is.
    if (claimed < std::ssize(SignInRewardTable)) showDue(due_);
}

// The free function needs its engine:: prefix, because the dialog's own part would hide it. A
// piece that the cell lacks is skipped.
void LayerDailyBonus::setButtonAndValueByDay(Node& cell, int day) {
    const SignInReward& gift = SignInRewardTable[day];
    if (auto* label = engine::part<Label>(&cell, "lbDay")) label->setText(format("Day %d", day + 1));
    if (auto* label = engine::part<Label>(&cell, "lbValue")) label->setText(format("x %d", gift.prize.amount));
    if (Node* marker = engine::part(&cell, "pn")) marker->setVisible(gift.prize.isItem());
    auto* picture = engine::part<ImageView>(&cell, "btn");
    if (picture && gift.picture) picture->setPicture(gift.picture);
}

void LayerDailyBonus::setSignInNumber(int number) {
    if (auto* label = part<Label>("lbSignInNumber")) label->setNumber(number);
}

void LayerDailyBonus::showDue(bool due) {
    setShown("lbWaiting", due);
    setShown("lbTodaySignIn", !due);
    if (auto* button = part<Widget>("btnClaim")) button->setEnabled(due);
}

void LayerDailyBonus::showAction() {
    setShown("scrollView", false);
    // Closing within this half second leaves the list hidden, as hideAction put it.
    after(kOpeningTime, [this] { setShown("scrollView", !isClosing()); });
}

void LayerDailyBonus::hideAction() {
    setShown("scrollView", false);
    close();
}

void LayerDailyBonus::claimDayCallback() {
    // What is claimed is what the day offers now, not what it offered when the calendar was opened.
    showProgress();
    const int day = DailyEvents::getInstance().getSignInBonusDayNumber();
    if (!due_ || day >= std::ssize(SignInRewardTable)) return;
    playClick();

    DailyEvents& daily = DailyEvents::getInstance();
    // The day is stored as claimed before the gift is granted, and the redraw disables the button.
    // The local day keeps the old index: with 4 days claimed, 5 is stored and entry 4 pays 100
    // coins.
    daily.setSignInBonusDayNumber(day + 1);
    daily.setDailySignInBonusDay();
    showProgress();
    reward(day);
    platform::GameAnalytics::addDesignEvent("DailyBonus", day);
}

void LayerDailyBonus::reward(int day) {
    SignInRewardTable[day].prize.grant();
}

void LayerDailyBonus::backCallback() {
    // The button and the backdrop both lead here; a second tap during closing must not click and
    // close again.
    if (isClosing()) return;
    playClick();
    hideAction();
}

}  // namespace quorvel
