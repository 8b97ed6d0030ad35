// What cannot be written is not shown as done: the player is told, and a payment stays with the store until its goods
// are on disk.
#include "Classes/services/SavingNotice.h"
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

TEST_F(ProgressNotSaved, APaymentOnAFullDiskIsToldAgainAtTheNextStart) {
    launchToMap();
    tapAndWait("btnCoinAdd");
    {
        const FullDisk full(kRoom);
        complete("pack3/buyBtn");
        EXPECT_TRUE(showsText(notice("the disk can't be written")));
        EXPECT_THAT(faults.takeFaults(), Contains(HasSubstr("progress is not being saved")));
        wait(SavingNotice::kSeconds);
        EXPECT_FALSE(showsText(notice("the disk can't be written")));
        complete("pack1/buyBtn");
        EXPECT_FALSE(showsText(notice("the disk can't be written"))) << "once is enough";
        quit();
        faults.takeFaults();
    }
    open();
    launchToMap();
    EXPECT_EQ(coins(), kPurse + 1200 + 200);
    quit();
    open();
    EXPECT_EQ(coins(), kPurse + 1200 + 200) << "and no more than once";
}

using NoFolder = GameTest;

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
