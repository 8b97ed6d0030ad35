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
    enum class Status { Ok, Damaged, Failed };

    explicit StoreFile(const std::string& folder);
    StoreFile(const StoreFile&) = delete;
    ~StoreFile();

    /// False only when another instance holds the folder. The lock lasts as long as this object, or its process.
    bool lock();
    Status load(Store::Entries& entries);
    /// Renames the file to a name that is free, and returns that name; empty when it could not.
    std::string setAside();
    /// Writes or deletes those keys, in one transaction.
    bool save(const Store::Entries& entries, const std::set<std::string>& keys);

    const std::string& path() const { return path_; }
    /// Why the last call failed, in a few plain words.
    const std::string& error() const { return error_; }

private:
    /// With `create`, makes the table where there is none.
    int read(Store::Entries& entries, bool create);
    /// Reads a store that cannot be opened for writing, if it is whole. Nothing is left open.
    void readUnchanging(Store::Entries& entries);
    /// In a player's words.
    static std::string reasonOf(int result);
    bool writeRows(const Store::Entries& entries, const std::set<std::string>& keys);
    int run(const char* sql);

    std::string folder_;
    std::string path_;
    std::string error_;
    int lockedFolder_ = -1;
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> database_;
};

}  // namespace engine
