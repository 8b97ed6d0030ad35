// The sign-in calendar: 25 gifts, claimed in order, one a day. DailyEvents knows which is next, and whether it is due;
// an open calendar follows it over midnight.
//
// Days are counted from 0 here, and from 1 on the screen.
#pragma once

#include "Classes/services/Dialog.h"

namespace quorvel {

class LayerDailyBonus : public Dialog {
public:
    static constexpr char kName[] = "LayerDailyBonus";

    static engine::RefPtr<LayerDailyBonus> create();
    bool init();

    void backCallback();
    /// Nothing is bound to these: a day cannot be bought, and claimDayCallback does the claiming.
    void buyCallback() {}
    void claimCallback() {}

private:
    void onExit() override;
    void createDailyNode();
    static void setButtonAndValueByDay(engine::Node& cell, int day);
    /// The days claimed, and whether today's is due.
    void showProgress();
    void setSignInNumber(int number);
    void showDue(bool due);
    void showAction();
    void hideAction();

    void claimDayCallback();
    static void reward(int day);

    bool due_ = false;
    int shownDate_ = 0;
};

}  // namespace quorvel
