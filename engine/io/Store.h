// The key-value store that holds the player's progress.
//
// Reads come from memory. What has been written since the last commit() reaches the disk together or not at all, and
// the stage commits at the end of every frame. Every entry is text: an int in decimal, a bool as "true" or "false".
#pragma once

#include <ctime>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Singleton.h"

namespace engine {

class StoreFile;

class Store : public Singleton<Store> {
public:
    using Entries = std::map<std::string, std::string, std::less<>>;

    enum class OpenResult {
        Opened,    ///< Perhaps afresh, after a damaged file was set aside.
        InUse,     ///< Another instance has the folder. Nothing is logged.
        NotSaving  ///< The folder cannot be written; a fault says so. What could be read is there.
    };

    Store();
    ~Store();

    /// Replaces the entries with those in the folder, which is made if need be. Until then the store is memory alone.
    OpenResult open(const std::string& folder);

    int getInt(std::string_view key, int fallback = 0) const;
    bool getBool(std::string_view key, bool fallback = false) const;
    std::string getString(std::string_view key, std::string_view fallback = {}) const;
    /// The entry as it is stored.
    std::optional<std::string> raw(std::string_view key) const;
    bool has(std::string_view key) const { return entries_.contains(key); }
    const Entries& entries() const { return entries_; }

    void setInt(std::string_view key, int value);
    void setBool(std::string_view key, bool value);
    void setString(std::string_view key, std::string_view value);
    void remove(std::string_view key);
    void clear();

    /// Free when nothing was written and nobody waits. A failure is reported once, and its writes go with the next
    /// commit that has any, or with the first commit of each second until they are on disk; it first opens the file if
    /// it could not before. A file or folder removed since it opened takes nothing more.
    void commit();
    /// Whether progress is being saved, and can be: the file is still there. While it is not, what waits is tried again
    /// now, unless this frame has written something: a frame's writes reach the disk together.
    bool trySaving();
    /// Runs once all that has been written so far is on disk for good, past a power cut: at the end of the next commit
    /// that gets it there, which costs that commit a sync of the disk.
    void whenSaved(std::function<void()> callback);

    /// Why progress is not being saved, in a few plain words; empty while it is, and again once a commit gets through.
    const std::string& fault() const { return fault_; }
    /// Told each time progress stops being saved, or at once should it have stopped already.
    void onFault(std::function<void(const std::string& fault)> listener);

private:
    void markChanged(std::string_view key);
    bool save(bool forGood);
    /// Once for each time that saving stops.
    void reportStop(const std::string& fault);

    Entries entries_;
    std::set<std::string> unsaved_;
    bool written_ = false;
    /// When the disk was last written to, or tried.
    std::time_t lastTry_ = 0;
    bool reported_ = false;
    std::string fault_;
    std::function<void(const std::string&)> faultListener_;
    std::vector<std::function<void()>> whenSaved_;
    std::unique_ptr<StoreFile> file_;
};

}  // namespace engine
