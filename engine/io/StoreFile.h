// The store's side on disk: one SQLite table, in a folder that one instance has at a time. Not for use outside
// engine/io.
#pragma once

#include <memory>
#include <set>
#include <string>

#include "engine/io/StillThere.h"
#include "engine/io/Store.h"

struct sqlite3;

namespace engine {

class StoreFile {
public:
    explicit StoreFile(const std::string& folder);
    StoreFile(const StoreFile&) = delete;
    ~StoreFile();

    /// False only when another instance holds the folder, by its lock file beside the store. The lock lasts as long as
    /// this object, or its process.
    bool lock();
    /// True when the file is open for writing. A damaged file is set aside first, and so is a write-ahead log that has
    /// lost a commit, once SQLite has taken what it could of it; what SQLite has had to mend is said. Otherwise the
    /// entries are what could still be read, if anything.
    bool load(Store::Entries& entries);
    /// Opens for writing a file that load() could not, leaving its rows unread: they are older than the entries, and a
    /// file that was there at the start is set aside. A folder that was there at the start is not made again.
    bool reopen();
    bool isOpen() const { return database_ != nullptr; }
    /// Writes or deletes those keys, in one transaction. `forGood` waits until all that has been committed is in the
    /// file itself and on the disk, which an ordinary commit leaves to the system: a power cut may undo it.
    bool save(const Store::Entries& entries, const std::set<std::string>& keys, bool forGood = false);
    /// False, with the reason, once the file or its folder is no longer where the store opened it: whatever is written
    /// then goes nowhere. It stays false for the life of this object, as the file and folder that took the earlier
    /// writes are gone.
    bool inPlace();

    const std::string& path() const { return path_; }
    /// Why the last call failed, in a few plain words.
    const std::string& error() const { return error_; }

private:
    enum class Status { Ok, Damaged, Failed };

    Status open(Store::Entries& entries);
    /// Renames the file to a name that is free, and says so; false when it could not.
    bool setAside(const std::string& why);
    /// With `create`, makes the table where there is none.
    int read(Store::Entries& entries, bool create);
    /// Reads a store that cannot be opened for writing, if it is whole. Nothing is left open.
    bool readUnchanging(Store::Entries& entries);
    /// In a player's words.
    static std::string reasonOf(int result);
    bool writeRows(const Store::Entries& entries, const std::set<std::string>& keys);
    int run(const char* sql);
    /// Moves a write-ahead log that has lost a commit out of the way, once SQLite has taken all that it could of it.
    void setLogAside(Store::Entries& entries);

    std::string folder_;
    std::string path_;
    std::string error_;
    int lockFile_ = -1;
    /// The file was there at the start, and could not be read.
    bool unread_ = false;
    /// The folder was there at the start, or made then.
    bool hadFolder_ = false;
    /// The file that the store opened, and its folder.
    StillThere opened_;
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> database_;
};

}  // namespace engine
