// The embedded server's records, from which the game takes a player's progress back.
#include "standins/Records.h"

#include <gmock/gmock.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "engine/io/Files.h"
#include "tests/support/FaultWatch.h"
#include "tests/support/TempFolder.h"

namespace standins {
namespace {

using engine::Value;

// Gives an empty text both when the records hand back no rows at all and when the list is empty,
// so that a test comparing names fails plainly instead of reading through nothing.
std::string nameOf(Records& records, const std::string& player) {
    const Records::Rows rows = records.member(player);
    return rows && !rows->empty() ? rows->front()["name"].asString() : "";
}

/// A journal that SQLite plays back at the next open, left by a process that died in a transaction on `path`.
std::string cutShort(const std::string& path) {
    // The transaction has to be left open by a process that ends, since closing the database in
    // good order would roll it back and delete the journal.
    const pid_t child = fork();
    if (child == 0) {
        sqlite3* database = nullptr;
        sqlite3_open(path.c_str(), &database);
        // With a cache of one page, the 2,000 inserted rows (i runs from 1 to 2000) don't fit in
        // memory. SQLite must then write changed pages to the database before any commit, and the
        // old pages to the journal before that.
        sqlite3_exec(database,
                     "PRAGMA cache_size = 1; BEGIN; UPDATE member SET name = 'changed'; "
                     "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
                     "INSERT INTO result SELECT 'someone', i, i, 1 FROM n;",
                     nullptr, nullptr, nullptr);
        // Leaves without running destructors or exit handlers, which the child has inherited from
        // the test program.
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return path + "-journal";
}

TEST(ServerRecords, TakeNoPagesFromAJournalThatAnotherUserLeftBesideThem) {
    if (geteuid() != 0) GTEST_SKIP() << "only root can leave a file of another user's";
    const testing_support::TempFolder folder;
    const std::string path = folder.path() + "/server.db";
    Records(path).changeMember("p1", Value("Ann"), Value(5));
    // Made elsewhere, and left while the folder was open to all.
    const std::string elsewhere = folder.path() + "/elsewhere.db";
    Records(elsewhere).changeMember("p1", Value("planted"), Value(999999));
    const std::string journal = path + "-journal";
    // SQLite finds a journal by its name, the database's path with "-journal" after it. This one
    // holds the pages from before the update to 'changed', so playing it back into server.db would
    // bring "planted".
    std::filesystem::rename(cutShort(elsewhere), journal);
    ASSERT_EQ(chown(journal.c_str(), 65534, 65534), 0);
    ASSERT_EQ(chmod(journal.c_str(), 0666), 0);
    const auto planted = engine::Files::getInstance().read(journal);

    Records records(path);
    // Either "Ann" or no name at all passes while the journal lies there; what counts is that its
    // pages were not taken.
    EXPECT_NE(nameOf(records, "p1"), "planted");
    EXPECT_TRUE(engine::Files::getInstance().read(journal) == planted) << "the journal is as it was left";
    std::filesystem::remove(journal);
    // A fresh opening without the journal shows that the earlier one wrote nothing of it into the
    // file.
    Records again(path);
    EXPECT_EQ(nameOf(again, "p1"), "Ann");
}

TEST(ServerRecords, SayInOneLineThatTheirFileOrFolderHasBeenRemovedAndKeepNoMore) {
    namespace fs = std::filesystem;
    const testing_support::TempFolder folder;
    const std::string data = folder.path() + "/data";
    const std::string path = data + "/server.db";
    const struct {
        const char* name;
        std::function<void()> remove;
        const char* said;
    } cases[] = {
        {"the folder", [&] { fs::remove_all(data); }, "its folder has been removed"},
        {"the folder, made again",
         [&] {
             fs::remove_all(data);
             fs::create_directory(data);
         },
         "its folder has been removed"},
        {"the file", [&] { fs::remove(path); }, "it has been removed"},
    };
    for (const auto& [name, remove, said] : cases) {
        SCOPED_TRACE(name);
        testing_support::FaultWatch faults;
        fs::remove_all(data);
        fs::create_directory(data);
        Records records(path);
        ASSERT_TRUE(records.changeMember("p1", Value("Ann"), Value(5)));
        // The records are still open here. Linux lets a process go on writing to a file that has
        // been removed, so the write itself would report no error.
        remove();
        EXPECT_FALSE(records.changeMember("p1", Value("Bea"), Value(6))) << "as it would be gone at the next start";
        EXPECT_FALSE(records.member("p1"));
        EXPECT_FALSE(records.addResult("p1", 1, 100, 1));
        // Three calls were refused, but one line is expected for all of them.
        EXPECT_THAT(
            faults.takeFaults(),
            testing::ElementsAre(testing::HasSubstr(path + ": " + said + ", so the server keeps no more records")));
        EXPECT_FALSE(fs::exists(path)) << "nor made again";
    }
}

}  // namespace
}  // namespace standins
