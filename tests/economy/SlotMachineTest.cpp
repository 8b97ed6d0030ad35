/*
 * Spins the slot machine and holds what it pays against what the reels show. The result is read
 * from the positions of the pictures on the three reels and the prize looked up in a table kept
 * here, so the check does not lean on the machine's own word. Belongings are compared as whole
 * maps, which catches a prize too many as well as one missing.
 */
#include <map>
#include <set>

#include "Classes/economy/LayerSlotMachine.h"
#include "Classes/economy/LayerStoreCoin.h"
#include "Classes/economy/TXSlot.h"
#include "Classes/economy/TXSlotMachine.h"
#include "Classes/ux/Constants.h"
#include "engine/core/Text.h"
#include "engine/render/Pictures.h"
#include "engine/scene/Stage.h"
#include "engine/ui/ImageView.h"
#include "tests/support/ShopTest.h"

using namespace engine;
using namespace testing;

namespace quorvel {
namespace {

// Stands for coins in the payout table and as the key beside the item numbers, which start at 1.
constexpr int kCoins = 0;
constexpr int kSymbols = 11;
/// What each result pays, from "no match" on: {item or coins, amount}.
constexpr std::pair<int, int> kPayouts[] = {{kCoins, 10}, {1, 1}, {kCoins, 20}, {3, 1}, {kCoins, 40}, {4, 1},
                                            {2, 1},       {6, 1}, {kCoins, 80}, {5, 1}, {9, 1},       {kCoins, 150}};

class SlotMachine : public ShopTest {
protected:
    void openMachine() {
        launchToMap();
        tap("btnSlot");
    }

    static void runFrames(float seconds, float frameTime) {
        for (float time = 0; time < seconds; time += frameTime) Stage::getInstance().step(frameTime);
    }
    static std::map<int, int> belongings() {
        std::map<int, int> all{{kCoins, coins()}};
        for (int item = 1; item <= BoosterItemIds::MagicAll; ++item) all[item] = saved().loadItemAmount(item);
        return all;
    }

    /// The symbol on a reel's middle line. The reel must be at rest, with one picture at each place of its strip.
    static int symbolOn(int reel) {
        std::map<float, int> byHeight;
        // Pictures are numbered in the order of the reel's items. Two at one height would share a
        // key, and the comparison below would fail for want of an entry.
        for (int i = 0; const auto& item : TXSlotMachine::getInstance()->reel(reel)->items()) {
            byHeight[item->position().y] = i++;
        }
        const int middle = byHeight.contains(180) ? byHeight[180] : -1;
        std::map<float, int> inOrder;
        // Places run from -1 to 9, heights from 0 to 1800. With symbol 0 in the middle at 180,
        // symbol 10 lies below at 0 and symbol 1 above at 360; adding kSymbols keeps the remainder
        // from going negative.
        for (int place = -1; place < kSymbols - 1; ++place)
            inOrder[180 + place * 180] = (middle + place + kSymbols) % kSymbols;
        EXPECT_EQ(byHeight, inOrder);
        return middle;
    }
    static int resultOnShow() {
        const std::set<int> symbols{symbolOn(1), symbolOn(2), symbolOn(3)};
        return symbols.size() == 1 ? *symbols.begin() : TXSlotMachine::kNoWin;
    }

    /// Checks that the spin costs that much and pays what the reels show, which it returns.
    int spin(int price, float frameTime = Stage::kFrameTime) {
        std::map<int, int> expected = belongings();
        expected[kCoins] -= price;
        tap("btnSpin");
        EXPECT_EQ(belongings(), expected);
        // The six extra frames are for long ones: at 20 seconds a frame, 7 seconds would be a
        // single step, while 127 make seven.
        runFrames(7 + 6 * frameTime, frameTime);

        const int result = resultOnShow();
        // No match comes first in the table, so symbol 1 is found at index 2 and pays 20 coins.
        expected[kPayouts[result + 1].first] += kPayouts[result + 1].second;
        EXPECT_EQ(belongings(), expected) << "result " << result << ", frames of " << frameTime;
        return result;
    }
};

TEST_F(SlotMachine, TheDaysFirstSpinIsFreeAndEachFurtherOneCostsTenMore) {
    openMachine();
    EXPECT_EQ(text("spinValue"), "FREE");
    spin(0);
    EXPECT_EQ(text("spinValue"), "10");
    spin(10);
    tapAndWait("btnBack");
    EXPECT_FALSE(isShown(LayerSlotMachine::kName));
    tap("btnSlot");
    EXPECT_EQ(text("spinValue"), "20");
    spin(20);

    comeBack(kDay);
    tap("btnSlot");
    EXPECT_EQ(text("spinValue"), "FREE");
    spin(0);
}

TEST_F(SlotMachine, EveryResultPaysWhatTheReelsShowAtAnyFrameTime) {
    constexpr float kFrameTimes[] = {1.F / 30, 0.07F, 0.09F, 0.25F, 0.99F, 3, 20};
    saved().saveCoin(1000000);
    openMachine();
    std::map<int, int> seen;
    // Each of the seven frame times gets 20 spins. The last spin costs 1390 coins and all together
    // 97300, which the purse covers.
    for (int spins = 0; spins < 140; ++spins) ++seen[spin(spins * 10, kFrameTimes[spins % std::size(kFrameTimes)])];
    EXPECT_THAT(seen, SizeIs(kSymbols + 1));
    EXPECT_NEAR(seen[TXSlotMachine::kNoWin], 70, 18);
}

TEST_F(SlotMachine, NothingTakesATapUntilThePrizeHasBeenShown) {
    openMachine();
    tap("btnSpin");
    tap("btnSpin");
    tap("btnBack");
    tap(find("btnSetting")->worldBox().center());
    key(Key::Back);
    wait(5.9F);
    EXPECT_FALSE(isShown("LayerSetting"));
    EXPECT_EQ(DailyEvents::getInstance().getDailySpin(), 1);
    EXPECT_FALSE(isShown("slotWin"));
    EXPECT_THAT(takeSounds(), Contains(HasSubstr("sounds_spin.")).Times(AllOf(Ge(57), Le(58))));

    wait(1.2F);
    const int result = resultOnShow();
    EXPECT_EQ(find<ImageView>("slotWin/item")->frame(),
              Pictures::getInstance().get(format("sm_item%d.png", result < 0 ? 12 : result + 1)));
    wait(2);
    EXPECT_FALSE(isShown("slotWin"));
    EXPECT_THAT(takeSounds(), Not(Contains(HasSubstr("sounds_spin."))));
    tap(Vec2{360, 20});
    EXPECT_FALSE(isShown(LayerSlotMachine::kName));
}

TEST_F(SlotMachine, ASpinThatIsCutShortPaysOnceOnTheNextMap) {
    openMachine();
    const std::map<int, int> before = belongings();
    tap("btnSpin");
    comeBack(0);
    const std::map<int, int> paid = belongings();
    // Even no match pays 10 coins and the day's first spin is free, so a paid spin cannot leave
    // things as they were.
    EXPECT_NE(paid, before);
    comeBack(0);
    EXPECT_EQ(belongings(), paid);
}

TEST_F(SlotMachine, TooFewCoinsOpenTheShopAndCountNoSpin) {
    saved().saveCoin(19);
    // After two spins the third costs 20, one more than the purse holds.
    DailyEvents::getInstance().setDailySpin(2);
    openMachine();
    tapAndWait("btnSpin");
    EXPECT_TRUE(isShown(LayerStoreCoin::kName));
    EXPECT_EQ(coins(), 19);
    EXPECT_EQ(DailyEvents::getInstance().getDailySpin(), 2);
}

TEST_F(SlotMachine, AMachineTellsHowASpinEndsAndForgetsAStopWhenItIsStartedAgain) {
    Node& screen = launchEmpty();
    const RefPtr<TXSlotMachine> machine = TXSlotMachine::getInstance();
    machine->initMachine();
    machine->addToLayer(screen);
    // A reel takes 13 pictures; the fourteenth is dropped.
    for (int i = 0; i < 14; ++i) machine->addItem("sm_item1.png");
    EXPECT_THAT(machine->reel(3)->items(), SizeIs(13));
    EXPECT_EQ(machine->reel(4), nullptr);

    std::vector<bool> told;
    std::vector<bool> won;
    machine->setUpRightCallBack(&screen, [&] { told.push_back(true); });
    machine->setUpWrongCallBack(&screen, [&] { told.push_back(false); });
    for (int i = 0; i < 8; ++i) {
        machine->start();
        machine->stop();
        // The outcome can be read right after stop(); the callbacks then have a second to report
        // the same.
        won.push_back(machine->getItemWin() != TXSlotMachine::kNoWin);
        wait(1);
    }
    EXPECT_EQ(told, won);

    machine->start();
    // Drops the sounds made so far, so the silence covers just the six seconds of a machine that
    // nobody stops.
    takeSounds();
    wait(6);
    EXPECT_THAT(takeSounds(), IsEmpty());
}

}  // namespace
}  // namespace quorvel
