// The one door to files.
//
// A relative path is looked for in the override folder and then along the search paths. Those start from the program's
// own folder, so the working directory never matters.
#pragma once

#include <cstddef>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Singleton.h"

namespace engine {

class Files : public Singleton<Files> {
public:
    /// Until this is called, the one search path is "../../Resources".
    void setSearchPaths(std::vector<std::string> paths);
    /// Searched first. It stands for the folder "Resources", so its subfolders are searched as that folder's are.
    void setOverrideFolder(std::string folder);

    /// The full path of a file that exists. An absolute path is taken as it is.
    std::optional<std::string> resolve(std::string_view path) const;
    /// Where resolve() looks for a relative path, in its order. Each is a whole path, and ends in '/'.
    std::vector<std::string> folders() const { return folders_; }
    bool exists(std::string_view path) const { return resolve(path).has_value(); }
    /// The file's bytes, or the first `limit` of them. Logs nothing.
    std::optional<std::string> read(std::string_view path,
                                    std::size_t limit = std::numeric_limits<std::size_t>::max()) const;
    std::optional<std::string> readOrFault(std::string_view path) const;

    /// The folder that the game writes in. Below it no link is followed, whatever the call, and only regular files of
    /// the user's own are read: what others could have left there is never taken for the game's own. Once it has been
    /// there, write() does not make it again.
    void setWritablePath(std::string folder);
    /// Ends in '/'. Empty until it has been set.
    const std::string& writablePath() const { return writablePath_; }
    /// Makes the folders on the way, but for a writable folder that has been removed. The file gets all of the bytes
    /// or stays as it was. Logs nothing. `forGood` returns only once the file and its name are on the disk, past a
    /// power cut, which costs a sync of each; otherwise that is left to the system.
    bool write(const std::string& fullPath, std::string_view bytes, bool forGood = false);
    bool remove(const std::string& fullPath);
    struct Entry {
        std::string name;
        std::size_t bytes = 0;
    };
    /// The files in a folder below the writable one, reached through no link: only regular files of the user's own,
    /// as read() would take them. Empty when there is no such folder.
    std::vector<Entry> list(const std::string& fullFolderPath) const;
    /// Moves a damaged file out of the way, to the first free "NAME.damaged-N", and its companions (NAME followed by
    /// each ending, as a database's journals) along with it, and says so in one line: `why`, where it went, then
    /// `more`. The path it went to; empty, and nothing said, when it could not be moved.
    std::string setAside(const std::string& fullPath, std::string_view why,
                         std::span<const char* const> companions = {}, std::string_view more = {});
    /// Whether the game may open the file as one of its own: nothing is there yet, or a regular file of the user's. One
    /// found open to others, as an earlier version left it, is made the user's alone.
    bool claim(const std::string& fullPath) const;
    /// claim() of an SQLite database and of the files that SQLite keeps beside it, whose pages it would take for the
    /// database's own: the journal that it plays back, the write-ahead log and the log's index.
    bool claimDatabase(const std::string& fullPath) const;
    /// The endings of the files that SQLite keeps beside a database.
    static constexpr const char* kDatabaseCompanions[] = {"-journal", "-wal", "-shm"};
    /// Whether anything at all stands at the path, a link or a pipe too, which resolve() would not take.
    bool isThere(const std::string& fullPath) const;

    /// What the user names for the game to keep to, as the data folder or the settings file.
    struct UsersOwn {
        /// A folder is wanted, and is made, with those on the way, when it is missing.
        bool folder = false;
        /// A folder found open to others is closed to them, and said so in one line, rather than refused, unless a
        /// link of someone else's stands at its name, root's too: the links on the way to it do not count.
        bool close = false;
    };
    /// Why what stands at the absolute `path` may not be taken for the user's own, if it may not. Only the user could
    /// have chosen it: every link on the way, or at the end, is the user's or root's, and so is every folder on the
    /// way, which no one else may change unless its sticky bit keeps others from the user's names in it. What is at
    /// the end is the user's, and no one else may change it. `path` becomes the path to it through no link. Nothing
    /// there, or nothing that can be looked at, is no fault: opening it will fail.
    static std::optional<std::string> claimUsersOwn(std::string& path, UsersOwn what);

    /// From now on, what the process makes is its user's alone. The mask it had before stays the usual one, for what is
    /// made for the player to take elsewhere: a child such as a browser, or a file to share.
    static void keepToUser();
    /// The file-creation mask from before keepToUser(), or the one in force when that was never called.
    static unsigned usualMask();
    /// Makes a file that keepToUser() closed as open as the usual mask would have made it.
    static bool openAsUsual(const std::string& fullPath);

    /// Ends in '/'.
    static std::string programFolder();
    /// What `reference` means when the file at `path` says it.
    static std::string beside(std::string_view path, std::string_view reference);

private:
    friend class Singleton<Files>;
    Files();

    void listFolders();

    std::vector<std::string> searchPaths_{"../../Resources"};
    std::string overrideFolder_;
    std::vector<std::string> folders_;
    std::string writablePath_;
    bool writableWasThere_ = false;
};

}  // namespace engine
