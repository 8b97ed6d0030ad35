// The embedded server's records, from which the game takes a player's progress back.
#include "standins/Records.h"

#include <gmock/gmock.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "engine/io/Files.h"
#include "tests/support/TempFolder.h"

namespace standins {
namespace {

using engine::Value;

std::string nameOf(Records& records, const std::string& player) {
    const Records::Rows rows = records.member(player);
    return rows && !rows->empty() ? rows->front()["name"].asString() : "";
}

/// A journal that SQLite plays back at the next open, left by a process that died in a transaction on `path`.
std::string cutShort(const std::string& path) {
    const pid_t child = fork();
    if (child == 0) {
        sqlite3* database = nullptr;
        sqlite3_open(path.c_str(), &database);
        sqlite3_exec(database,
                     "PRAGMA cache_size = 1; BEGIN; UPDATE member SET name = 'changed'; "
                     "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
                     "INSERT INTO result SELECT 'someone', i, i, 1 FROM n;",
                     nullptr, nullptr, nullptr);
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
    std::filesystem::rename(cutShort(elsewhere), journal);
    ASSERT_EQ(chown(journal.c_str(), 65534, 65534), 0);
    ASSERT_EQ(chmod(journal.c_str(), 0666), 0);
    const auto planted = engine::Files::getInstance().read(journal);

    Records records(path);
    EXPECT_NE(nameOf(records, "p1"), "planted");
    EXPECT_TRUE(engine::Files::getInstance().read(journal) == planted) << "the journal is as it was left";
    std::filesystem::remove(journal);
    Records again(path);
    EXPECT_EQ(nameOf(again, "p1"), "Ann");
}

}  // namespace
}  // namespace standins
