#include "engine/io/StoreFile.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <filesystem>

#include "engine/core/Log.h"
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

constexpr char kNotAFile[] = "the game's store is not a plain file of your own";
constexpr char kFolderRemoved[] = "the game's folder has been removed";
constexpr char kStoreRemoved[] = "the game's store has been removed";
constexpr char kLostACommit[] = "damaged, so the game goes on from before its latest writes";

// The write-ahead log's own layout: a header, then frames of a header and a page. Its numbers are big-endian; its sums
// are taken over words of the order that the header's magic number names.

constexpr std::size_t kLogHeader = 32;
constexpr std::size_t kFrameHeader = 24;
constexpr std::uint32_t kLogMagic = 0x377f0682;
constexpr std::uint32_t kLogVersion = 3007000;

std::uint32_t wordAt(std::string_view bytes, std::size_t at, bool bigEndian = true) {
    std::uint32_t word = 0;
    for (std::size_t i = 0; i < 4; ++i)
        word = word << 8 | static_cast<std::uint8_t>(bytes[at + (bigEndian ? i : 3 - i)]);
    return word;
}

struct Sum {
    std::uint32_t first = 0;
    std::uint32_t second = 0;

    void add(std::string_view bytes, bool bigEndian) {
        for (std::size_t at = 0; at + 8 <= bytes.size(); at += 8) {
            first += wordAt(bytes, at, bigEndian) + second;
            second += wordAt(bytes, at + 4, bigEndian) + first;
        }
    }
    static Sum storedAt(std::string_view bytes, std::size_t at) { return {wordAt(bytes, at), wordAt(bytes, at + 4)}; }
    bool operator==(const Sum&) const = default;
};

/// Whether the log holds a commit that SQLite cannot have replayed: a frame of this log that is whole, by its own sum,
/// and ends a transaction, past the frames that SQLite took. A header that SQLite would not take counts as damage
/// when frames follow it. A frame that a kill cut short is not whole, and the frames of an older log have other salts.
bool lostACommit(std::string_view log, int framesTaken) {
    if (log.size() <= kLogHeader) return false;
    const std::uint32_t magic = wordAt(log, 0);
    const bool bigEndian = (magic & 1) != 0;
    Sum header;
    header.add(log.substr(0, kLogHeader - 8), bigEndian);
    const std::uint32_t pageSize = wordAt(log, 8);
    if ((magic & ~1U) != kLogMagic || wordAt(log, 4) != kLogVersion || header != Sum::storedAt(log, 24) ||
        pageSize < 512 || pageSize > 65536 || (pageSize & (pageSize - 1)) != 0) {
        return true;
    }
    const std::size_t frameSize = kFrameHeader + pageSize;
    Sum previous = header;
    int index = 0;
    for (std::size_t at = kLogHeader; at + frameSize <= log.size(); at += frameSize) {
        const std::string_view frame = log.substr(at, frameSize);
        Sum sum = previous;
        sum.add(frame.substr(0, 8), bigEndian);
        sum.add(frame.substr(kFrameHeader), bigEndian);
        previous = Sum::storedAt(frame, 16);
        const bool ofThisLog = wordAt(frame, 8) == wordAt(log, 16) && wordAt(frame, 12) == wordAt(log, 20);
        const bool commits = wordAt(frame, 4) != 0;
        if (++index > framesTaken && ofThisLog && commits && sum == previous) return true;
    }
    return false;
}

}  // namespace

StoreFile::StoreFile(const std::string& folder)
    : folder_(folder), path_(fs::path(folder) / "store.sqlite"), database_(nullptr, &sqlite3_close) {
    std::error_code error;  // load() reports a folder that is not there.
    fs::create_directories(folder_, error);
    hadFolder_ = fs::is_directory(folder_, error);
}

StoreFile::~StoreFile() {
    database_.reset();
    if (lockFile_ >= 0) close(lockFile_);
}

bool StoreFile::lock() {
    // Whoever can open the lock can hold it, so it is a file that only the player can open. What else stands at its
    // name is no lock of the game's.
    const std::string path = fs::path(folder_) / "store.lock";
    if (!Files::getInstance().claim(path)) Files::getInstance().remove(path);
    lockFile_ = ::open(path.c_str(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (lockFile_ < 0 || flock(lockFile_, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK) return true;
    close(std::exchange(lockFile_, -1));
    return false;
}

bool StoreFile::load(Store::Entries& entries) {
    std::error_code error;
    // Taken before SQLite makes a file where there is none. An empty file holds nothing to keep apart.
    const bool there = fs::exists(fs::symlink_status(path_, error));
    const bool empty = fs::is_regular_file(fs::symlink_status(path_, error)) && fs::file_size(path_, error) == 0;
    Files& files = Files::getInstance();
    const std::string log = files.claim(path_ + "-wal") ? files.read(path_ + "-wal").value_or("") : std::string();

    Status status = open(entries);
    if (status == Status::Ok) {
        int framesTaken = 0;
        int framesCopied = 0;
        sqlite3_wal_checkpoint_v2(database_.get(), "main", SQLITE_CHECKPOINT_PASSIVE, &framesTaken, &framesCopied);
        // SQLite makes the best of either, as it should; the player hears what it has had to do.
        if (empty) logFault(path_, "empty, so the game starts anew");
        if (!empty && lostACommit(log, framesTaken)) {
            if (framesCopied != framesTaken) {
                logFault(path_ + "-wal", kLostACommit);
            } else {
                setLogAside(entries);
            }
        }
        return isOpen();
    }
    if (status == Status::Damaged) {
        entries.clear();
        if (setAside("damaged")) status = open(entries);
        if (status == Status::Ok) return true;
    }
    if (status == Status::Failed && entries.empty() && error_ != kNotAFile && !readUnchanging(entries)) {
        unread_ = there && !empty;
    }
    // What was refused may be the player's progress all the same, put there by a link or with the wrong owner.
    unread_ = unread_ || status == Status::Damaged || (error_ == kNotAFile && there && !empty);
    return false;
}

void StoreFile::setLogAside(Store::Entries& entries) {
    // SQLite has copied all that it took of the log into the file, and would empty the log as it closes.
    sqlite3_db_config(database_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    database_.reset();
    if (Files::getInstance().setAside(path_ + "-wal", kLostACommit).empty()) logFault(path_ + "-wal", kLostACommit);
    entries.clear();
    open(entries);
}

bool StoreFile::reopen() {
    std::error_code error;
    // One that was there has been removed by the player, or on the player's behalf.
    if (!hadFolder_) fs::create_directories(folder_, error);
    if (lockFile_ < 0 && !lock()) {
        error_ = "another copy of the game has its files";
        return false;
    }
    // Its rows are not in the entries, and would mix with them. What can still not be opened is left as it is.
    Files& files = Files::getInstance();
    if (unread_ && files.claimDatabase(path_)) {
        if (files.isThere(path_) && !setAside("not read at the start")) return false;
        unread_ = false;
    }
    Store::Entries older;
    Status status = open(older);
    if (status == Status::Damaged && setAside("damaged")) status = open(older);
    return status == Status::Ok;
}

bool StoreFile::inPlace() {
    if (opened_.check()) return true;
    error_ = opened_.folderWent() ? kFolderRemoved : kStoreRemoved;
    return false;
}

StoreFile::Status StoreFile::open(Store::Entries& entries) {
    database_.reset();
    // A pipe would hold the start up, and a link may lead anywhere. Pages in a file that another user could have left
    // or can still change would be taken for the player's, and the player's would be written there. An earlier
    // version may have left the files open to others, and SQLite makes the companions as open as the store.
    if (!Files::getInstance().claimDatabase(path_)) {
        error_ = kNotAFile;
        return Status::Failed;
    }
    sqlite3* opened = nullptr;
    int result = sqlite3_open_v2(path_.c_str(), &opened,
                                 SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW, nullptr);
    database_.reset(opened);
    if (result == SQLITE_OK) result = read(entries, /*create=*/true);
    // With a write-ahead log a commit does not wait for the disk, and a power cut still leaves whole transactions.
    if (result == SQLITE_OK) result = run("PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL");
    if (result == SQLITE_OK && sqlite3_db_readonly(opened, "main") == 1) result = SQLITE_READONLY;
    if (result == SQLITE_OK) {
        opened_.note(path_);
        return Status::Ok;
    }

    error_ = reasonOf(result);
    // Our statements are sound, so a plain error means that the tables are not ours.
    const bool damaged = result == SQLITE_CORRUPT || result == SQLITE_NOTADB || result == SQLITE_ERROR;
    if (damaged) sqlite3_db_config(opened, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // Nothing is saved over entries that could not be read.
    database_.reset();
    return damaged ? Status::Damaged : Status::Failed;
}

bool StoreFile::readUnchanging(Store::Entries& entries) {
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
    int result =
        sqlite3_open_v2(uri.c_str(), &opened, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOFOLLOW, nullptr);
    database_.reset(opened);
    Store::Entries found;
    if (result == SQLITE_OK) result = read(found, /*create=*/false);
    if (result == SQLITE_OK) entries = std::move(found);
    database_.reset();
    return result == SQLITE_OK;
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

bool StoreFile::setAside(const std::string& why) {
    return !Files::getInstance().setAside(path_, why, Files::kDatabaseCompanions).empty();
}

bool StoreFile::save(const Store::Entries& entries, const std::set<std::string>& keys, bool forGood) {
    if (!database_ || !inPlace()) return false;
    if (!keys.empty() &&
        !(run("BEGIN IMMEDIATE") == SQLITE_OK && writeRows(entries, keys) && run("COMMIT") == SQLITE_OK)) {
        run("ROLLBACK");
        return false;
    }
    if (!forGood) return true;
    // SQLite syncs the log to the disk before it copies it into the file, and the file once it has; the log then
    // starts anew, so that nothing of what was committed lies in it alone.
    const int result = sqlite3_wal_checkpoint_v2(database_.get(), "main", SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    if (result != SQLITE_OK) error_ = reasonOf(result);
    return result == SQLITE_OK;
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
