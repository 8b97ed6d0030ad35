// What cannot be written is not shown as done: the player is told, and a payment stays with the store until its goods
// are on disk.
#include <filesystem>

#include "Classes/services/SavingNotice.h"
#include "agents/IAPAgent.h"
#include "engine/io/Files.h"
#include "engine/io/Store.h"
#include "tests/support/FullDisk.h"
#include "tests/support/ShopTest.h"
#include "tests/support/Syncs.h"

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;

namespace quorvel {
namespace {

using testing_support::FullDisk;

// Runs the shop while the disk fails in some way: FullDisk limits how much a file may hold until
// it goes out of scope, so the blocks below decide which steps run without room.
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
        // The device's file still fits and records the payment, but the game's own store can't
        // write, so the coins show in this run and are owed at the next start.
        complete("pack3/buyBtn");
        EXPECT_TRUE(showsText(words));
        EXPECT_THAT(faults.takeFaults(), Contains(HasSubstr("progress is not being saved")));
        // The notice has to go first, so that the next sighting of the same words is a new one.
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
        // The game ends while the disk is still full, so that it can't save on its way out.
        quit();
        faults.takeFaults();
    }
    // With room again the first start hands over the 1200 coins from the store's record; the
    // second finds them saved and must not add them again.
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
        // Here not even the record of the payment can be written, so the purchase must end with no
        // coins and no waiting screen.
        complete("pack1/buyBtn");
        wait(1);
        EXPECT_EQ(coins(), kPurse);
        EXPECT_FALSE(isShown("WaitingNode"));
        EXPECT_THAT(faults.takeFaults(),
                    Contains(HasSubstr("device.json: can't be written, so the store takes no payment")));
        quit();
        faults.takeFaults();
    }
    // Room has come back, but a payment that was not taken must not turn up later.
    open();
    launchToMap();
    wait(1);
    EXPECT_EQ(coins(), kPurse) << "as the last run showed";
}

// An old notice gives way at once, whether it is in its time on show or just past it.
TEST_F(ProgressNotSaved, NewWordsTakeThePlaceOfANoticeOnShowOrGoing) {
    launchToMap();
    const struct {
        const char* name;
        float after;
    } moments[] = {{"on show", 1}, {"going", SavingNotice::kSeconds + 0.1F}};
    for (const auto& [name, after] : moments) {
        SCOPED_TRACE(name);
        SavingNotice::show("the first fault");
        wait(after);
        SavingNotice::show("the second fault");
        wait(0.1F);
        EXPECT_TRUE(showsText(notice("the second fault")));
        EXPECT_FALSE(showsText(notice("the first fault")));
        wait(SavingNotice::kSeconds / 2);
        // The repeat must not start the time again: at the last check the words have had kSeconds
        // and 0.6 s since they were first shown, but half of kSeconds and 0.5 s since the repeat.
        SavingNotice::show("the second fault");
        wait(SavingNotice::kSeconds / 2 + 0.5F);
        EXPECT_FALSE(showsText(notice("the second fault"))) << "the same words are not said again meanwhile";
    }
}

TEST_F(ProgressNotSaved, WhatTheStoreOwesIsOnTheDiskBeforeTheGameHearsOfThePayment) {
    launchToMap();
    tapAndWait("btnCoinAdd");
    // Set up after the shop has opened, so that the list holds the purchase's syncs alone, in the
    // order they were made.
    testing_support::Syncs syncs;
    tap("pack1/buyBtn");
    wait(0.6F);
    tap("StandInCard/btnFinish");
    wait(0.5F);
    const std::vector<std::string> synced = syncs.take();
    const auto record = std::ranges::find_if(
        synced, [&](const std::string& name) { return name.starts_with(options.dataFolder + "/device.json.part-"); });
    ASSERT_NE(record, synced.end());
    // Syncing a file does not by itself make its name in the folder last, so the folder must be
    // the very next sync.
    EXPECT_TRUE(std::next(record) != synced.end() && *std::next(record) == options.dataFolder) << "and its name";
    EXPECT_EQ(coins(), kPurse + 200);
    engine::Store::getInstance().setString("an ordinary write", "");
    wait(0.5F);
    // The list was emptied by the first take(), so whatever it holds now was synced after the
    // payment.
    EXPECT_THAT(syncs.take(), testing::IsEmpty()) << "for anything else, the payment's acknowledgement too";
}

TEST_F(ProgressNotSaved, AStoreThatCannotKeepAPaymentSaysSoAtOnce) {
    launchToMap();
    tapAndWait("btnCoinAdd");
    const FullDisk full(16);
    tap("pack1/buyBtn");
    wait(0.6F);
    tap("StandInCard/btnFinish");
    wait(0.5F);
    EXPECT_TRUE(showsText("No payment taken: the disk can't be written."));
    EXPECT_FALSE(isShown("WaitingNode"));
    EXPECT_EQ(coins(), kPurse);
    faults.takeFaults();
}

TEST_F(ProgressNotSaved, APaymentIsInTheStoreItselfBeforeTheStoreHearsThatItArrived) {
    namespace fs = std::filesystem;
    launchToMap();
    tapAndWait("btnCoinAdd");
    complete("pack1/buyBtn");
    ASSERT_EQ(coins(), kPurse + 200);
    // This write comes after the payment's goods and sits in the log alone, so it is the one that
    // may be lost.
    engine::Store::getInstance().setString("a later write", "");
    wait(0.1F);
    // What a power cut may leave: the log as it was at its last sync to the disk, here with its first frame damaged.
    const testing_support::TempFolder cut;
    fs::copy(options.dataFolder, cut.path(), fs::copy_options::recursive);
    const std::string log = cut.path() + "/store.sqlite-wal";
    std::string bytes = engine::Files::getInstance().read(log).value_or("");
    // SQLite's log has a header of 32 bytes and a header of 24 before each page, so this is byte
    // 100 of the first page.
    constexpr std::size_t kInFirstFrame = 32 + 24 + 100;
    ASSERT_GT(bytes.size(), kInFirstFrame);
    // One flipped bit breaks the frame's checksum, and since later checksums build on earlier
    // ones, the whole log is void. What survives must be in the database file.
    bytes[kInFirstFrame] ^= 1;
    ASSERT_TRUE(engine::Files::getInstance().write(log, bytes));
    quit();

    options.dataFolder = cut.path();
    launchToMap();
    // The server has the balance too, but not the rest.
    EXPECT_EQ(coins(), kPurse + 200);
    EXPECT_TRUE(adsRemoved());
    EXPECT_EQ(saved().loadLevelComplete(), 3);
    EXPECT_TRUE(engine::Store::getInstance().has(IAPAgent::kPaidTransactionsKey));
    EXPECT_FALSE(engine::Store::getInstance().has("a later write"));
    EXPECT_THAT(faults.takeFaults(), ElementsAre(HasSubstr("store.sqlite-wal: damaged, so the game goes on from before "
                                                           "its latest writes, and set aside as " +
                                                           log + ".damaged-1")));
    // The damaged log is kept byte for byte; comparing inside EXPECT_TRUE keeps the binary out of
    // a failure's message.
    EXPECT_TRUE(engine::Files::getInstance().read(log + ".damaged-1") == bytes);
}

TEST_F(ProgressNotSaved, AFolderRemovedUnderTheGameIsSaidTakesNoSaleAndIsNotMadeAgain) {
    namespace fs = std::filesystem;
    launchToMap();
    tapAndWait("btnCoinAdd");
    fs::remove_all(options.dataFolder);
    const std::string words = notice("the game's folder has been removed");
    engine::Store::getInstance().setString("a write", "");
    wait(0.1F);
    EXPECT_TRUE(showsText(words)) << "at the next commit";
    EXPECT_THAT(faults.takeFaults(),
                ElementsAre(HasSubstr("progress is not being saved: the game's folder has been removed")));
    // Until the first notice has gone, so that the next check sees one raised by the refused
    // purchase.
    wait(SavingNotice::kSeconds + 1);

    tapAndWait("pack1/buyBtn");
    EXPECT_FALSE(isShown("StandInCard"));
    EXPECT_TRUE(showsText(words));
    EXPECT_EQ(coins(), kPurse);
    EXPECT_FALSE(fs::exists(options.dataFolder));
    quit();
    EXPECT_FALSE(fs::exists(options.dataFolder)) << "nor as the game ends";
}

class NoStore : public ShopTest {
protected:
    NoStore() { options.offline = true; }
};

TEST_F(NoStore, APurchaseIsRefusedAtOnceAndSaysWhy) {
    launchToMap();
    const std::string words = "The store can't be reached:\nnothing can be bought now.";
    const struct {
        const char* shop;
        const char* buy;
        const char* leave;
    } purchases[] = {
        {"btnCoinAdd", "pack1/buyBtn", "board/backBtn"},
        {"btnNewpack", "buyBtn", nullptr},
    };
    for (const auto& [shop, buy, leave] : purchases) {
        SCOPED_TRACE(shop);
        tapAndWait(shop);
        tap(buy);
        wait(0.1F);
        EXPECT_TRUE(showsText(words));
        EXPECT_FALSE(isShown("WaitingNode"));
        // Both shops give the same words, so the first notice must be gone before the second
        // purchase.
        wait(SavingNotice::kSeconds + 1);
        if (leave) tapAndWait(leave);
    }
    EXPECT_EQ(coins(), kPurse);
}

using NoFolder = MapTest;

TEST_F(NoFolder, AFolderThatCannotBeMadeIsToldOverEveryScreen) {
    // A folder can't be made beneath a plain file, so the launch finds nowhere to write.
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
    // The notice of the launch has to run out, or it could be mistaken for the one at the win.
    wait(SavingNotice::kSeconds);
    ASSERT_FALSE(showsText(words));
    autoplay();
    ASSERT_TRUE(isShown("LayerEndGame"));
    EXPECT_TRUE(showsText(words)) << "at the win";

    // The way to the folder is free from here; the next write must carry all that was kept in
    // memory, the win included.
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
