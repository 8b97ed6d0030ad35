#include "engine/io/StoreFile.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "engine/core/Text.h"
#include "engine/io/Files.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

class Statement {
public:
    Statement(sqlite3* database, const char* sql)
        : prepared_(sqlite3_prepare_v2(database, sql, -1, &handle_, nullptr)) {}
    Statement(const Statement&) = delete;
    ~Statement() { sqlite3_finalize(handle_); }

    int step() { return prepared_ == SQLITE_OK ? sqlite3_step(handle_) : prepared_; }

    bool run(std::initializer_list<std::string_view> texts) {
        sqlite3_reset(handle_);
        int index = 0;
        for (const std::string_view text : texts) {
            sqlite3_bind_text(handle_, ++index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
        }
        return step() == SQLITE_DONE;
    }

    std::string column(int index) {
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(handle_, index));
        return bytes ? std::string(bytes, sqlite3_column_bytes(handle_, index)) : std::string();
    }

private:
    sqlite3_stmt* handle_ = nullptr;
    int prepared_;
};

}  // namespace

StoreFile::StoreFile(const std::string& folder)
    : folder_(folder), path_(fs::path(folder) / "store.sqlite"), database_(nullptr, &sqlite3_close) {
    std::error_code ignored;  // load() reports a folder that is not there.
    fs::create_directories(folder_, ignored);
}

StoreFile::~StoreFile() {
    database_.reset();
    if (lockedFolder_ >= 0) close(lockedFolder_);
}

bool StoreFile::lock() {
    lockedFolder_ = open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    return lockedFolder_ < 0 || flock(lockedFolder_, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK;
}

StoreFile::Status StoreFile::load(Store::Entries& entries) {
    // An earlier version may have left it open to others, and its companions are made as open as it is.
    Files::getInstance().claim(path_);
    sqlite3* opened = nullptr;
    int result = sqlite3_open(path_.c_str(), &opened);
    database_.reset(opened);
    if (result == SQLITE_OK) result = read(entries, /*create=*/true);
    // With a write-ahead log a commit does not wait for the disk, and a power cut still leaves whole transactions.
    if (result == SQLITE_OK) result = run("PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL");
    if (result == SQLITE_OK && sqlite3_db_readonly(opened, "main") == 1) result = SQLITE_READONLY;
    if (result == SQLITE_OK) return Status::Ok;

    error_ = reasonOf(result);
    // Our statements are sound, so a plain error means that the tables are not ours.
    const bool damaged = result == SQLITE_CORRUPT || result == SQLITE_NOTADB || result == SQLITE_ERROR;
    if (damaged) sqlite3_db_config(opened, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // Nothing is saved over entries that could not be read.
    database_.reset();
    if (damaged) return Status::Damaged;
    if (entries.empty()) readUnchanging(entries);
    return Status::Failed;
}

void StoreFile::readUnchanging(Store::Entries& entries) {
    // Without the rights to its write-ahead index a store cannot even be read, unless SQLite is told that nothing will
    // change it while it is open: nothing can, in a folder that cannot be written.
    std::string uri = "file:";
    for (const char c : path_) {
        if (c == '%' || c == '?' || c == '#') {
            uri += engine::format("%%%02X", static_cast<unsigned char>(c));
        } else {
            uri += c;
        }
    }
    uri += "?immutable=1";
    sqlite3* opened = nullptr;
    int result = sqlite3_open_v2(uri.c_str(), &opened, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    database_.reset(opened);
    Store::Entries found;
    if (result == SQLITE_OK) result = read(found, /*create=*/false);
    if (result == SQLITE_OK) entries = std::move(found);
    database_.reset();
}

std::string StoreFile::reasonOf(int result) {
    switch (result & 0xff) {
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_CANTOPEN: return "the game's files can't be written";
        case SQLITE_FULL: return "the disk is full";
        case SQLITE_IOERR: return "the disk can't be written";
        default: return sqlite3_errstr(result);
    }
}

int StoreFile::read(Store::Entries& entries, bool create) {
    Statement check(database_.get(), "PRAGMA quick_check(1)");
    if (const int result = check.step(); result != SQLITE_ROW) return result;
    if (check.column(0) != "ok") return SQLITE_CORRUPT;
    check.step();

    const int made = create ? run("CREATE TABLE IF NOT EXISTS entries (key TEXT PRIMARY KEY, value TEXT NOT NULL) "
                                  "WITHOUT ROWID")
                            : SQLITE_OK;
    if (made != SQLITE_OK) return made;
    Statement rows(database_.get(), "SELECT key, value FROM entries");
    int result = SQLITE_OK;
    while ((result = rows.step()) == SQLITE_ROW) entries[rows.column(0)] = rows.column(1);
    return result == SQLITE_DONE ? SQLITE_OK : result;
}

std::string StoreFile::setAside() {
    std::error_code error;
    std::string aside;
    for (int number = 1; aside.empty() || fs::exists(aside, error); ++number) {
        aside = path_ + ".damaged-" + std::to_string(number);
    }
    fs::rename(path_, aside, error);
    if (error) return {};
    for (const char* companion : {"-wal", "-shm", "-journal"}) fs::rename(path_ + companion, aside + companion, error);
    return aside;
}

bool StoreFile::save(const Store::Entries& entries, const std::set<std::string>& keys) {
    if (!database_) return false;
    if (run("BEGIN IMMEDIATE") == SQLITE_OK && writeRows(entries, keys) && run("COMMIT") == SQLITE_OK) return true;
    run("ROLLBACK");
    return false;
}

bool StoreFile::writeRows(const Store::Entries& entries, const std::set<std::string>& keys) {
    Statement put(database_.get(), "INSERT OR REPLACE INTO entries (key, value) VALUES (?, ?)");
    Statement drop(database_.get(), "DELETE FROM entries WHERE key = ?");
    for (const std::string& key : keys) {
        const auto entry = entries.find(key);
        if (entry == entries.end() ? drop.run({key}) : put.run({key, entry->second})) continue;
        error_ = reasonOf(sqlite3_errcode(database_.get()));
        return false;
    }
    return true;
}

int StoreFile::run(const char* sql) {
    const int result = sqlite3_exec(database_.get(), sql, nullptr, nullptr, nullptr);
    if (result != SQLITE_OK && result != SQLITE_ERROR) error_ = reasonOf(result);
    return result;
}

}  // namespace engine
