// The store's side on disk: one SQLite table, in a folder that one instance has at a time. Not for use outside
// engine/io.
#pragma once

#include <memory>
#include <set>
#include <string>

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
    /// True when the file is open for writing. A damaged file is set aside first, and what SQLite has had to mend is
    /// said. Otherwise the entries are what could still be read, if anything.
    bool load(Store::Entries& entries);
    /// Opens for writing a file that load() could not, leaving its rows unread: they are older than the entries.
    bool reopen();
    bool isOpen() const { return database_ != nullptr; }
    /// Writes or deletes those keys, in one transaction.
    bool save(const Store::Entries& entries, const std::set<std::string>& keys);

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

    std::string folder_;
    std::string path_;
    std::string error_;
    int lockFile_ = -1;
    /// The file was there at the start, and could not be read.
    bool unread_ = false;
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> database_;
};

}  // namespace engine
