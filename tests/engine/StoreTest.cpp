/*
 * Opens stores in a temporary folder, writes to them and checks what a later launch would find,
 * often by opening a copy of the files while the first store is still running. Writes reach the
 * disk together at a commit or when the store is closed. If the disk, the folder or the file
 * fails, the store goes on in memory, reports the fault once and tries again later. The tests
 * bring such failures about with a size limit, changed permissions and owners, removed folders and
 * damaged bytes, and then check that nothing already saved is lost or overwritten.
 */
#include "engine/io/Store.h"

#include <gmock/gmock.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "engine/core/Clock.h"
#include "engine/io/Files.h"
#include "tests/support/FaultWatch.h"
#include "tests/support/FullDisk.h"
#include "tests/support/TempFolder.h"

using namespace engine;
using testing::ElementsAre;
using testing::HasSubstr;
using Result = Store::OpenResult;

namespace {

using testing_support::FullDisk;

struct TheStore : testing::Test {
    // Tests move the shared clock, and this keeps that from reaching the next test.
    ~TheStore() override { resetSingletons(); }

    /// What the next launch would find if the power went now.
    Store::Entries onDisk() { return onDiskAt(folder.path()); }
    static Store::Entries onDiskAt(const std::string& path) {
        const testing_support::TempFolder copy;
        // The files are copied as they are, log included, while the store may still be open.
        // Opening the copy avoids the original, which counts as in use, and leaves it untouched.
        std::filesystem::copy(path, copy.path());
        Store next;
        next.open(copy.path());
        return next.entries();
    }

    testing_support::FaultWatch watch;
    testing_support::TempFolder folder;
    // Optional, so that a test can close the store with reset() or close and replace it with
    // emplace(). Declared last, it is also closed before the folder goes.
    std::optional<Store> store{std::in_place};
};

TEST_F(TheStore, KeepsWhatWasWrittenForTheNextLaunch) {
    // The length is given because the text holds a zero byte, where a plain C string would end. It
    // serves as key and as value below.
    const std::string awkward("'; DROP TABLE entries; --\0\xff", 27);
    ASSERT_EQ(store->open(folder.path() + "/new"), Result::Opened);
    store->setInt("gone", 1);
    store->commit();
    store->remove("gone");
    store->setInt("coins", INT_MIN);
    store->setBool("music", false);
    store->setString("empty", "");
    store->setString(awkward, awkward);

    // No commit came after the last writes, so closing the old store has to save them. emplace()
    // destroys it before the new one is made, so the file is free again.
    store.emplace().open(folder.path() + "/new");
    EXPECT_EQ(store->getInt("gone", 7), 7);
    EXPECT_EQ(store->getInt("coins"), INT_MIN);
    EXPECT_FALSE(store->getBool("music", true));
    // An empty string that was saved is a value and does not give way to the fallback.
    EXPECT_EQ(store->getString("empty", "fallback"), "");
    EXPECT_EQ(store->getString(awkward), awkward);
}

TEST_F(TheStore, AWipeAndItsRestoreReachTheDiskTogether) {
    store->open(folder.path());
    store->setInt("old", 1);
    store->commit();
    store->clear();
    store->setInt("restored", 2);
    // Both the wipe and the new entry wait for the commit. Until then a power cut would still
    // leave the old progress, never an empty store.
    EXPECT_EQ(onDisk(), (Store::Entries{{"old", "1"}}));
    store->commit();
    EXPECT_EQ(onDisk(), (Store::Entries{{"restored", "2"}}));
}

TEST_F(TheStore, AFullDiskSavesNoHalfOfAFrameAndIsReportedOnce) {
    store->open(folder.path());
    {
        // No file may grow past this many bytes until the block ends. The payment alone would fit,
        // its goods of 200,000 bytes do not.
        const FullDisk full(100'000);
        store->setInt("a payment", 1);
        store->setString("its goods", std::string(200'000, 'x'));
        store->commit();
        store->setInt("later", 1);
        store->commit();
    }
    // Two commits failed but one line is reported.
    EXPECT_THAT(watch.takeFaults(), ElementsAre(HasSubstr("not being saved")));
    // The payment must not be there without its goods, nor the later write without those before
    // it.
    EXPECT_THAT(onDisk(), testing::IsEmpty());

    store->setInt("later", 2);
    store->commit();
    // The failed writes were kept: the payment, its goods and the later entry all arrive with the
    // first commit that succeeds.
    EXPECT_EQ(onDisk().size(), 3U);
}

TEST_F(TheStore, AFileThatAFullDiskLeftEmptyAtTheStartTakesWhatWaitsOnceThereIsRoom) {
    {
        const FullDisk full(1024);
        // The limit is too small for a new store, which leaves an empty file behind.
        ASSERT_EQ(store->open(folder.path()), Result::NotSaving);
        store->setInt("coins", 5);
        store->commit();
    }
    store->setInt("stars", 3);
    store->commit();
    EXPECT_EQ(store->fault(), "");
    EXPECT_EQ(onDisk(), (Store::Entries{{"coins", "5"}, {"stars", "3"}}));
    EXPECT_THAT(watch.takeFaults(), ElementsAre(HasSubstr("not being saved"))) << "and nothing set aside";
    // That empty file was the store's own doing, so it is filled later and not taken for a damaged
    // one.
    EXPECT_FALSE(std::filesystem::exists(folder.path() + "/store.sqlite.damaged-1"));
}

TEST_F(TheStore, WhatWaitsForTheDiskRunsOnlyOnceItsWritesAreThere) {
    store->open(folder.path());
    std::vector<std::string> told;
    store->onFault([&told](const std::string& fault) { told.push_back(fault); });
    int saved = 0;
    {
        const FullDisk full(100'000);
        store->setString("a payment", std::string(200'000, 'x'));
        store->whenSaved([&saved] { ++saved; });
        store->commit();
        // A second commit that fails in the same way neither runs the callback nor tells the
        // listener again.
        store->commit();
    }
    EXPECT_EQ(saved, 0);
    // A real disk says that it is full; a size limit, that it cannot be written.
    EXPECT_THAT(told, ElementsAre("the disk can't be written"));
    EXPECT_EQ(store->fault(), told.front());
    EXPECT_THAT(watch.takeFaults(), ElementsAre(HasSubstr("not being saved: the disk can't be written")));

    store->setInt("later", 1);
    store->commit();
    // The callback waited through the failures and runs once, with the commit that brought its
    // writes to the disk.
    EXPECT_EQ(saved, 1);
    EXPECT_EQ(onDisk().size(), 2U);
    store->whenSaved([&saved] { ++saved; });
    store->commit();
    EXPECT_EQ(saved, 2) << "with nothing left to write, at the next commit";
}

TEST_F(TheStore, WhatWaitsForTheDiskRunsOnceItsWritesAreInTheFileItself) {
    namespace fs = std::filesystem;
    store->open(folder.path());
    store->setInt("coins", 50);
    store->commit();
    // Stays without a value if the callback never runs, which the comparison at the end would then
    // show.
    std::optional<Store::Entries> fileAlone;
    store->setInt("coins", 250);
    store->setString("payment", "1");
    // A power cut may leave the log as it was at the last sync, and so leave nothing in it.
    store->whenSaved([&] {
        // Only the main file is copied, without the log beside it. Both entries must therefore
        // have been moved out of the log before the callback is called.
        const testing_support::TempFolder copy;
        fs::copy_file(folder.path() + "/store.sqlite", copy.path() + "/store.sqlite");
        Store next;
        next.open(copy.path());
        fileAlone = next.entries();
    });
    store->commit();
    EXPECT_EQ(fileAlone, (Store::Entries{{"coins", "250"}, {"payment", "1"}}));
}

TEST_F(TheStore, AFolderOrFileRemovedWhileItIsOpenTakesNothingMoreAndIsNotMadeAgain) {
    namespace fs = std::filesystem;
    // A subfolder, so that a row can remove the store's whole folder while the test's own stays.
    const std::string data = folder.path() + "/data";
    const struct {
        const char* name;
        std::function<void()> remove;
        const char* fault;
    } cases[] = {
        {"the folder", [&] { fs::remove_all(data); }, "the game's folder has been removed"},
        {"the folder, made again by the player",
         [&] {
             fs::remove_all(data);
             fs::create_directory(data);
         },
         "the game's folder has been removed"},
        {"the store", [&] { fs::remove(data + "/store.sqlite"); }, "the game's store has been removed"},
    };
    for (const auto& [name, remove, fault] : cases) {
        SCOPED_TRACE(name);
        fs::remove_all(data);
        ASSERT_EQ(store.emplace().open(data), Result::Opened);
        store->setInt("coins", 50);
        store->commit();
        // On Linux an open file outlives its name, and writes to it would go on succeeding though
        // nobody could find them again. The store has to notice the removal by itself.
        remove();
        EXPECT_FALSE(store->trySaving()) << "with nothing written since";
        EXPECT_EQ(store->fault(), fault);
        bool saved = false;
        store->setInt("coins", 250);
        store->whenSaved([&saved] { saved = true; });
        store->commit();
        // A second passes, so that the next commit may try again even with nothing new written.
        Clock::getInstance().advance(1);
        store->commit();
        EXPECT_FALSE(saved);
        EXPECT_THAT(watch.takeFaults(), ElementsAre(HasSubstr(std::string("not being saved: ") + fault)));
        // Closed before looking at the disk, since closing saves too and must not bring the folder
        // or the file back either.
        store.reset();
        if (fs::exists(data + "/store.sqlite")) {
            EXPECT_EQ(onDiskAt(data), (Store::Entries{})) << "nothing in a store that the player has put there";
        }
        // Only the first row leaves the folder missing; the other two have one, made again or
        // never removed.
        EXPECT_EQ(fs::exists(data), std::string(name) != "the folder");
    }
}

constexpr uid_t kNobody = 65534;

/// Runs `body` as a user without rights to the folder: a child process, as permissions do not bind root.
void asAnotherUser(const std::function<void()>& body) {
    // Without root the permissions already apply, so no child is needed.
    if (geteuid() != 0) return body();
    const pid_t child = fork();
    if (child == 0) {
        // The group has to change first: once the user is no longer root, it could not be changed
        // any more.
        if (setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(2);
        body();
        // A failure noted in the child stays in its own memory, so the exit code carries it to the
        // parent. _exit skips the exit handlers, and the destructors of the parent's objects do
        // not run in the child.
        _exit(testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // Status 0 means that all checks held, 1 that one failed, and 2 that the user could not be
    // changed. A child killed by a signal fails too.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "in the child, status " << status;
}

TEST_F(TheStore, AReadOnlyFolderShowsTheProgressInItAndSaysThatItIsNotSaved) {
    namespace fs = std::filesystem;
    store->open(folder.path());
    store->setInt("coins", 730);
    store.reset();
    // A clean close leaves no write-ahead index behind.
    ASSERT_FALSE(fs::exists(folder.path() + "/store.sqlite-shm"));
    // The player's own, as a store of another user's is not read.
    for (const std::string& path : {folder.path(), folder.path() + "/store.sqlite"}) {
        // As root the files belong to root, so they are given to the user that the child will
        // become.
        if (geteuid() == 0) {
            ASSERT_EQ(chown(path.c_str(), kNobody, kNobody), 0);
        }
    }
    fs::permissions(folder.path() + "/store.sqlite", fs::perms::owner_read);
    // Reading and entering stay allowed, but no file can be made in the folder, so no log can be
    // started beside the store.
    fs::permissions(folder.path(), fs::perms::owner_read | fs::perms::owner_exec);
    asAnotherUser([this] {
        Store readOnly;
        EXPECT_EQ(readOnly.open(folder.path()), Result::NotSaving);
        // The progress must be shown although nothing can be saved, or the player would seem to
        // have lost it.
        EXPECT_EQ(readOnly.getInt("coins"), 730);
        EXPECT_EQ(readOnly.fault(), "the game's files can't be written");
        readOnly.setInt("coins", 750);
        readOnly.commit();
        EXPECT_THAT(watch.takeFaults(), ElementsAre(HasSubstr("not being saved: the game's files can't be written")));
    });
    // Gives the folder its rights back. The copy then shows that the 750 stayed in memory and
    // never reached the file.
    fs::permissions(folder.path(), fs::perms::owner_all);
    EXPECT_EQ(onDisk(), (Store::Entries{{"coins", "730"}}));
}

TEST_F(TheStore, SavesWhatWaitsOnceTheFolderCanBeWrittenAndSaysSoAgainAtTheNextStop) {
    namespace fs = std::filesystem;
    store->open(folder.path());
    store->setInt("coins", 730);
    store.reset();
    // The player's own folder, which the player has made read-only.
    const std::pair<std::string, fs::perms> files[] = {
        {folder.path(), fs::perms::owner_read | fs::perms::owner_exec},
        {folder.path() + "/store.sqlite", fs::perms::owner_read},
    };
    for (const auto& [path, perms] : files) {
        if (geteuid() == 0) {
            ASSERT_EQ(chown(path.c_str(), kNobody, kNobody), 0);
        }
        fs::permissions(path, perms);
    }
    asAnotherUser([this] {
        std::vector<std::string> told;
        Store player;
        // Set before open, as the first fault is found while opening.
        player.onFault([&told](const std::string& fault) { told.push_back(fault); });
        ASSERT_EQ(player.open(folder.path()), Result::NotSaving);
        player.setInt("coins", 750);
        player.commit();
        EXPECT_FALSE(player.trySaving());

        // The player owns both files and may therefore change their permissions, even as the child
        // without root. The folder needs it too, for the files that a store makes beside its own.
        fs::permissions(folder.path(), fs::perms::owner_write, fs::perm_options::add);
        fs::permissions(folder.path() + "/store.sqlite", fs::perms::owner_write, fs::perm_options::add);
        // The 750 written while nothing could be saved is still waiting, and this call alone has
        // to bring it to the disk.
        EXPECT_TRUE(player.trySaving()) << "with nothing new written";
        EXPECT_EQ(player.fault(), "");
        EXPECT_EQ(onDisk(), (Store::Entries{{"coins", "750"}}));
        {
            // A new kind of stop after saving has worked again. It is reported afresh, since the
            // earlier fault was over.
            const FullDisk full(4096);
            player.setString("later", std::string(200'000, 'x'));
            player.commit();
        }
        EXPECT_THAT(told, ElementsAre("the game's files can't be written", "the disk can't be written"));
        EXPECT_THAT(watch.takeFaults(), ElementsAre(HasSubstr("not being saved"), HasSubstr("not being saved")));
    });
}

TEST_F(TheStore, AFolderMadeLaterTakesAllThatWasWrittenBefore) {
    // A plain file stands where a folder is needed, so data cannot be made below it, not even by
    // root.
    const std::string blocked = folder.write("file", "");
    ASSERT_EQ(store->open(blocked + "/data"), Result::NotSaving);
    store->setInt("coins", 5);
    store->commit();
    std::filesystem::remove(blocked);
    store->setInt("stars", 3);
    // With the file gone, the commit makes both folders and saves the stars together with the
    // coins from before. A new write is tried at once, without waiting for a second to pass.
    store->commit();
    EXPECT_EQ(store->fault(), "");
    store.emplace().open(blocked + "/data");
    EXPECT_EQ(store->entries(), (Store::Entries{{"coins", "5"}, {"stars", "3"}}));
    EXPECT_THAT(watch.takeFaults(), ElementsAre(HasSubstr("not being saved")));
}

TEST_F(TheStore, WhatWaitsIsTriedAgainEachSecondThoughNothingNewIsWritten) {
    // Time is set by hand, so that the test decides when a second has gone by.
    Clock::getInstance().set(1'000'000);
    const std::string blocked = folder.write("file", "");
    ASSERT_EQ(store->open(blocked + "/data"), Result::NotSaving);
    store->setInt("coins", 5);
    store->commit();
    std::filesystem::remove(blocked);
    // The way is free now, but nothing new was written and no time has passed since the last try,
    // so this commit leaves the disk alone.
    store->commit();
    EXPECT_NE(store->fault(), "") << "not twice in a second";
    Clock::getInstance().advance(1);
    store->commit();
    ASSERT_EQ(store->fault(), "");
    // What the next launch would find if the power went now.
    const testing_support::TempFolder copy;
    std::filesystem::copy(blocked + "/data", copy.path());
    Store next;
    next.open(copy.path());
    EXPECT_EQ(next.entries(), (Store::Entries{{"coins", "5"}}));
    EXPECT_THAT(watch.takeFaults(), ElementsAre(HasSubstr("not being saved")));
}

TEST_F(TheStore, APipeALinkOrAnotherUsersFileInItsPlaceIsNotOpened) {
    const std::string path = folder.path() + "/store.sqlite";
    // Stays open through all the rows, as one of them puts a link to its file.
    Store elsewhere;
    elsewhere.open(folder.path() + "/elsewhere");
    elsewhere.setInt("coins", 5);
    elsewhere.commit();
    std::optional<Store> made(std::in_place);
    made->open(folder.path() + "/made");
    made->setInt("coins", 9);
    made->commit();
    // Closing puts everything into the one file, whose bytes are then read as a whole and valid
    // store. Only its owner can be the reason to refuse it.
    made.reset();
    const std::string theirs = Files::getInstance().read(folder.path() + "/made/store.sqlite").value_or("");
    // Left by another user while the folder was open to all, and open to all itself. Only root can make it.
    const auto leaveTheirs = [&](const std::string& name, const std::string& content) {
        const std::string file = folder.write(name, content);
        return chown(file.c_str(), 65534, 65534) == 0 && chmod(file.c_str(), 0666) == 0;
    };
    // Each row puts something odd at the store's name or at that of a file beside it, and returns
    // false if that can't be done. The rows with another user's files need root and are passed
    // over without it.
    const std::function<bool()> makeOdd[] = {
        [&] { return mkfifo(path.c_str(), 0600) == 0; },
        [&] { return symlink((folder.path() + "/elsewhere/store.sqlite").c_str(), path.c_str()) == 0; },
        [&] { return mkfifo((path + "-wal").c_str(), 0600) == 0; },
        [&] { return leaveTheirs("store.sqlite", theirs); },
        [&] { return leaveTheirs("store.sqlite-wal", ""); },
        [&] { return leaveTheirs("store.sqlite-shm", ""); },
        [&] { return leaveTheirs("store.sqlite-journal", ""); },
    };
    int row = 0;
    for (const auto& make : makeOdd) {
        SCOPED_TRACE(row++);
        if (!make()) continue;
        alarm(30);  // What waits for a pipe's other end would wait for good.
        // One odd companion file is enough: the whole store is refused, not only that file.
        EXPECT_EQ(store.emplace().open(folder.path()), Result::NotSaving);
        EXPECT_EQ(store->fault(), "the game's store is not a plain file of your own");
        EXPECT_THAT(store->entries(), testing::IsEmpty());
        store->setInt("coins", 7);
        // Closing usually saves what is waiting. Here it must not write through the link or into
        // the other user's file.
        store.reset();
        alarm(0);
        EXPECT_THAT(watch.takeFaults(),
                    ElementsAre(HasSubstr("not being saved: the game's store is not a plain file of your own")));
        for (const char* companion : {"", "-wal", "-shm", "-journal"}) {
            const std::string file = path + companion;
            struct stat status {};
            // What was theirs is as they left it.
            if (lstat(file.c_str(), &status) == 0 && S_ISREG(status.st_mode) && status.st_uid != geteuid()) {
                EXPECT_EQ(Files::getInstance().read(file), std::string(*companion ? "" : theirs)) << companion;
            }
            std::filesystem::remove(file);
        }
    }
    EXPECT_EQ(elsewhere.getInt("coins"), 5);
    // The link led to this store's file, and the store still holds it after all the rows, so a
    // second one is turned away.
    EXPECT_EQ(Store().open(folder.path() + "/elsewhere"), Result::InUse);
}

TEST_F(TheStore, AStoreRefusedAtTheStartAndMendedMeanwhileIsSetAsideAsItWas) {
    namespace fs = std::filesystem;
    const std::string path = folder.path() + "/store.sqlite";
    std::optional<Store> players(std::in_place);
    // A store with real progress, 5000 coins, closed so that its one file holds everything.
    players->open(folder.path() + "/players");
    players->setInt("coins", 5000);
    players.reset();
    const std::string theirs = folder.path() + "/players/store.sqlite";
    const struct {
        const char* name;
        std::function<bool()> refuse;
        std::function<void()> mend;
    } cases[] = {
        {"a link", [&] { return symlink(theirs.c_str(), path.c_str()) == 0; },
         [&] {
             // The link has to go first, as copy_file throws when its target exists.
             fs::remove(path);
             fs::copy_file(theirs, path);
         }},
        // Only root can give a file away.
        {"another user's file",
         [&] { return fs::copy_file(theirs, path) && chown(path.c_str(), kNobody, kNobody) == 0; },
         [&] { EXPECT_EQ(chown(path.c_str(), geteuid(), getegid()), 0); }},
    };
    for (const auto& [name, refuse, mend] : cases) {
        SCOPED_TRACE(name);
        // Removes what the row before left, its set-aside copy included, so that the number 1 is
        // free again.
        for (const char* companion : {"", "-wal", "-shm", ".damaged-1"}) fs::remove(path + companion);
        if (!refuse()) continue;
        ASSERT_EQ(store.emplace().open(folder.path()), Result::NotSaving);
        // The refused store was never read, so the game starts from nothing and now has 0 coins
        // waiting to be saved.
        store->setInt("coins", 0);
        store->commit();
        mend();
        // The file can be used now, but writing the 0 into it would destroy the 5000 that the game
        // never saw. It is set aside first and a new store takes its place.
        EXPECT_TRUE(store->trySaving());
        EXPECT_EQ(onDisk(), (Store::Entries{{"coins", "0"}}));
        const testing_support::TempFolder aside;
        // The copy gets the store's usual name, as that is the name a store opens in its folder.
        fs::copy_file(path + ".damaged-1", aside.path() + "/store.sqlite");
        EXPECT_EQ(onDiskAt(aside.path()), (Store::Entries{{"coins", "5000"}}));
        EXPECT_THAT(
            watch.takeFaults(),
            ElementsAre(HasSubstr("not being saved: the game's store is not a plain file of your own"),
                        HasSubstr("store.sqlite: not read at the start, and set aside as " + path + ".damaged-1")));
        store.reset();
    }
}

TEST_F(TheStore, WorksInMemoryWhereNothingCanBeWritten) {
    EXPECT_EQ(store->open(folder.write("file", "") + "/data"), Result::NotSaving);
    store->setInt("coins", 5);
    store->commit();
    // The value can be read in the same run although nothing reached the disk.
    EXPECT_EQ(store->getInt("coins"), 5);
    EXPECT_THAT(watch.takeFaults(), ElementsAre(HasSubstr("not being saved")));
}

TEST_F(TheStore, EachDamagedFileIsSetAsideUntouched) {
    store->open(folder.path());
    // Long enough to spread over many pages, so that the damage below falls in the middle of the
    // data.
    store->setString("long", std::string(50'000, 'x'));
    store.reset();
    const std::string path = folder.path() + "/store.sqlite";
    // Bytes 8192 to 16383 are overwritten, which with pages of 4096 bytes are the third and the
    // fourth. The start of the file still looks like a store, while the other sample is none at
    // all.
    const std::string damaged[] = {Files::getInstance().read(path)->replace(8192, 8192, 8192, '\xff'),
                                   std::string(5000, '?')};
    for (const std::string& bytes : damaged) {
        folder.write("store.sqlite", bytes);
        // The player gets a working store again, and the damaged bytes are kept beside it.
        EXPECT_EQ(store.emplace().open(folder.path()), Result::Opened);
        EXPECT_THAT(watch.takeFaults(), ElementsAre(HasSubstr("set aside")));
        store->setInt("coins", 5);
        store.reset();
        EXPECT_EQ(onDisk(), (Store::Entries{{"coins", "5"}}));
    }
    // The number rises with each file set aside, so the second does not overwrite the first.
    // Comparing inside EXPECT_TRUE keeps a failure from printing both files.
    EXPECT_TRUE(Files::getInstance().read(path + ".damaged-1") == damaged[0]);
    EXPECT_TRUE(Files::getInstance().read(path + ".damaged-2") == damaged[1]);
}

TEST_F(TheStore, AnEmptyFileStartsAnewAndSaysSo) {
    folder.write("store.sqlite", "");
    EXPECT_EQ(store->open(folder.path()), Result::Opened);
    // There is nothing in the file worth keeping, so it is reported but not set aside.
    EXPECT_THAT(watch.takeFaults(), ElementsAre(HasSubstr("store.sqlite: empty, so the game starts anew")));
    store->setInt("coins", 5);
    store.reset();
    EXPECT_EQ(onDisk(), (Store::Entries{{"coins", "5"}}));
    EXPECT_THAT(watch.takeFaults(), testing::IsEmpty()) << "once it holds something";
}

TEST_F(TheStore, ADamagedLogGoesBackToItsLastWholeWriteAndSaysSo) {
    // The log as a kill leaves it, with a frame for each commit: its header, then a page.
    constexpr std::size_t kLogHeader = 32;
    constexpr std::size_t kFrame = 24 + 4096;
    store->open(folder.path());
    for (const char* key : {"first", "second", "third"}) {
        store->setInt(key, 1);
        store->commit();
    }
    const testing_support::TempFolder killed;
    // Copied while the store is open, since closing it would move the log's content into the main
    // file.
    std::filesystem::copy(folder.path(), killed.path());
    const std::string log = *Files::getInstance().read(killed.path() + "/store.sqlite-wal");
    // Three commits of one page each: 32 + 3 * 4120 = 12,392 bytes. The offsets below depend on
    // this layout.
    ASSERT_EQ(log.size(), kLogHeader + 3 * kFrame);
    std::string secondDamaged = log;
    // Flips one bit in the page of the second frame. Each frame's checksum builds on the one
    // before, so the third can't be trusted either and only the first is found.
    secondDamaged[kLogHeader + kFrame + 100] ^= 1;
    std::string headerDamaged = log;
    // A log whose header fails its checksum is worth nothing as a whole, so no entry is found.
    headerDamaged[12] ^= 1;
    const struct {
        const char* name;
        std::string log;
        Store::Entries found;
        bool said;
    } cases[] = {
        {"whole", log, {{"first", "1"}, {"second", "1"}, {"third", "1"}}, false},
        // As a kill cuts one short, which is no damage: the same goes for damage in the last write.
        {"cut short", log.substr(0, log.size() - 100), {{"first", "1"}, {"second", "1"}}, false},
        {"a page damaged", secondDamaged, {{"first", "1"}}, true},
        {"its header damaged", headerDamaged, {}, true},
    };
    for (const auto& [name, bytes, found, said] : cases) {
        SCOPED_TRACE(name);
        const testing_support::TempFolder next;
        std::filesystem::copy(killed.path(), next.path());
        // The main file is the same in all rows; only the log differs.
        Files::getInstance().write(next.path() + "/store.sqlite-wal", bytes);
        std::optional<Store> opened(std::in_place);
        EXPECT_EQ(opened->open(next.path()), Result::Opened);
        EXPECT_EQ(opened->entries(), found);
        const std::vector<std::string> faults = watch.takeFaults();
        const std::string aside = next.path() + "/store.sqlite-wal.damaged-1";
        if (said) {
            EXPECT_THAT(faults, ElementsAre(HasSubstr("store.sqlite-wal: damaged, so the game goes on from before its "
                                                      "latest writes, and set aside as " +
                                                      aside)));
            // The log is set aside before the store writes again, as new writes would go over the
            // frames that may still be of use.
            EXPECT_TRUE(Files::getInstance().read(aside) == bytes) << "kept as it was";
        } else {
            EXPECT_THAT(faults, testing::IsEmpty());
            // A last write that was cut short is what any kill may leave, so it is dropped without
            // a word.
            EXPECT_FALSE(std::filesystem::exists(aside));
        }
        opened->setInt("later", 1);
        // Closes the store, which saves the last entry, and opens it again. It joins what was
        // found, and the damage is not reported a second time.
        opened.emplace().open(next.path());
        Store::Entries later = found;
        later["later"] = "1";
        EXPECT_EQ(opened->entries(), later);
        EXPECT_THAT(watch.takeFaults(), testing::IsEmpty()) << "once it has been said";
    }
}

TEST_F(TheStore, ASecondInstanceIsRefusedUntilTheFirstHasGone) {
    store->open(folder.path());
    Store second;
    // Two stores on the same file would overwrite each other's progress, so the second gets
    // nothing, even within one process.
    EXPECT_EQ(second.open(folder.path()), Result::InUse);
    store.reset();
    // A refused store can be opened again later: the refusal leaves it usable.
    EXPECT_EQ(second.open(folder.path()), Result::Opened);
}

}  // namespace
