// The slot machine. The day's first spin is free, each further one costs more, and every spin pays something.
//
// From the tap until the prize the screen takes no taps, so it cannot be left with a prize owing.
#pragma once

#include "Classes/services/Dialog.h"

namespace quorvel {

class TXSlotMachine;

class LayerSlotMachine : public Dialog {
public:
    static constexpr char kName[] = "LayerSlotMachine";

    static engine::RefPtr<LayerSlotMachine> create();
    /// Gives the prize of a spin that the end of the program has cut short, if there is one.
    static void payOwedPrize();
    bool init();

    /// Ends a spin without a prize. No spin of the game's ends so.
    void loseSpin();

private:
    void onExit() override;
    /// False when the layout has no place for the reels, or no mark for one of them.
    bool buildMachine();
    void showPrice();
    void setSpinning(bool spinning);

    void spinCallback();
    void rewardEffect();
    void winSpin();
    void backCallback();

    TXSlotMachine* machine_ = nullptr;
    int shownDate_ = 0;
};

}  // namespace quorvel
