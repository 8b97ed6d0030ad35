// What cannot be written is not shown as done: the player is told, and a payment stays with the store until its goods
// are on disk.
#include <filesystem>

#include "Classes/services/SavingNotice.h"
#include "engine/io/Store.h"
#include "tests/support/FullDisk.h"
#include "tests/support/ShopTest.h"

using testing::Contains;
using testing::HasSubstr;

namespace quorvel {
namespace {

using testing_support::FullDisk;

class ProgressNotSaved : public ShopTest {
protected:
    /// Smaller than the store's log of writes, larger than the device's file.
    static constexpr rlim_t kRoom = 4096;
    static std::string notice(const std::string& fault) { return SavingNotice::textOf(fault); }
};

TEST_F(ProgressNotSaved, APaymentOnAFullDiskIsToldAgainAtTheNextStartAndNoMoreIsTaken) {
    launchToMap();
    tapAndWait("btnCoinAdd");
    const std::string words = notice("the disk can't be written");
    {
        const FullDisk full(kRoom);
        complete("pack3/buyBtn");
        EXPECT_TRUE(showsText(words));
        EXPECT_THAT(faults.takeFaults(), Contains(HasSubstr("progress is not being saved")));
        wait(SavingNotice::kSeconds);
        EXPECT_FALSE(showsText(words));

        tapAndWait("pack1/buyBtn");
        EXPECT_FALSE(isShown("StandInCard")) << "the coin shop";
        EXPECT_TRUE(showsText(words));
        EXPECT_FALSE(isShown("WaitingNode"));
        tapAndWait("board/backBtn");
        tapAndWait("btnNewpack");
        tapAndWait("buyBtn");
        EXPECT_FALSE(isShown("StandInCard")) << "an offer";
        EXPECT_EQ(coins(), kPurse + 1200);
        quit();
        faults.takeFaults();
    }
    open();
    launchToMap();
    EXPECT_EQ(coins(), kPurse + 1200);
    quit();
    open();
    EXPECT_EQ(coins(), kPurse + 1200) << "and no more than once";
}

TEST_F(ProgressNotSaved, AStoreThatCannotKeepAPaymentTakesNone) {
    launchToMap();
    tapAndWait("btnCoinAdd");
    {
        // Too little for the device's file, which holds what the store owes.
        const FullDisk full(16);
        complete("pack1/buyBtn");
        wait(1);
        EXPECT_EQ(coins(), kPurse);
        EXPECT_FALSE(isShown("WaitingNode"));
        EXPECT_THAT(faults.takeFaults(),
                    Contains(HasSubstr("device.json: can't be written, so the store takes no payment")));
        quit();
        faults.takeFaults();
    }
    open();
    launchToMap();
    wait(1);
    EXPECT_EQ(coins(), kPurse) << "as the last run showed";
}

using NoFolder = MapTest;

TEST_F(NoFolder, AFolderThatCannotBeMadeIsToldOverEveryScreen) {
    options.dataFolder = folder.write("a file", "") + "/data";
    launch();
    EXPECT_THAT(faults.takeFaults(), Contains(HasSubstr("progress is not being saved")));
    const std::string words = SavingNotice::textOf("the game's files can't be written");
    wait(0.2F);
    EXPECT_TRUE(showsText(words)) << "over the splash";
    wait(3);
    ASSERT_TRUE(isShown("Hud"));
    EXPECT_TRUE(showsText(words)) << "over the first level, which the splash has given way to";
    wait(SavingNotice::kSeconds);
    EXPECT_FALSE(showsText(words));
}

}  // namespace
}  // namespace quorvel

namespace quorvel {
namespace {

TEST_F(NoFolder, AWinIsToldAgainAndTheWholeRunIsKeptOnceTheFolderCanBeMade) {
    const std::string blocked = folder.write("a file", "");
    options.dataFolder = blocked + "/data";
    launch();
    EXPECT_THAT(faults.takeFaults(), Contains(HasSubstr("progress is not being saved")));
    const std::string words = SavingNotice::textOf("the game's files can't be written");
    waitFor("LayerGamePlay");
    waitForTurn();
    wait(SavingNotice::kSeconds);
    ASSERT_FALSE(showsText(words));
    autoplay();
    ASSERT_TRUE(isShown("LayerEndGame"));
    EXPECT_TRUE(showsText(words)) << "at the win";

    std::filesystem::remove(blocked);
    tap("nextBtn");
    awaitMap();
    EXPECT_EQ(engine::Store::getInstance().fault(), "") << "with the first write after";
    const int purse = saved().loadCoin();
    quit();
    launchToMap();
    EXPECT_EQ(saved().loadLevelComplete(), 1);
    EXPECT_EQ(saved().loadCoin(), purse);
}

}  // namespace
}  // namespace quorvel
