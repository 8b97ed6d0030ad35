#include "launcher/Session.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "Classes/AppDelegate.h"
#include "engine/io/Files.h"
#include "engine/io/Json.h"
#include "engine/io/Store.h"
#include "engine/scene/Stage.h"
#include "platform/Settings.h"
#include "standins/StandIns.h"

namespace quorvel {

using namespace engine;

namespace {

using platform::Settings;

const std::string kTooLarge =
    "is larger than a settings file can be (" + std::to_string(Settings::kMaxFileBytes / 1024) + " KB)";

/// Paths on a command line start from the working directory, which Files knows nothing of.
std::string absolute(const std::string& path) {
    std::error_code ignored;
    return std::filesystem::absolute(path, ignored).string();
}

/// Up to `limit` bytes.
std::optional<std::string> readWhole(int file, std::size_t limit) {
    std::string text;
    std::array<char, 4096> chunk{};
    for (ssize_t count = 0; text.size() < limit && (count = ::read(file, chunk.data(), chunk.size())) != 0;) {
        if (count < 0 && errno != EINTR) return std::nullopt;
        if (count > 0) text.append(chunk.data(), std::min(static_cast<std::size_t>(count), limit - text.size()));
    }
    return text;
}

/// What is wrong with a file or folder for it to be trusted as the player's, if anything.
std::optional<std::string> notTheUsers(const struct stat& status, std::string_view ownOnly) {
    if (status.st_uid != geteuid()) return "belongs to another user: " + std::string(ownOnly);
    if ((status.st_mode & (S_IWGRP | S_IWOTH)) != 0) return "others may change it: make it yours alone with chmod go-w";
    return std::nullopt;
}

/// The owner that a folder shows when its owner is no user of this user namespace, as root is to a sandbox of its own:
/// none where every user is one.
std::optional<uid_t> ownerUnknownHere() {
    std::ifstream map("/proc/self/uid_map");
    std::uint64_t inside = 0;
    std::uint64_t outside = 0;
    std::uint64_t count = 0;
    if (map >> inside >> outside >> count && inside == 0 && outside == 0 && count == 0xffffffff) return std::nullopt;
    uid_t overflow = 65534;
    std::ifstream("/proc/sys/kernel/overflowuid") >> overflow;
    return overflow;
}

/// The data folder, made if need be, when only the player can change what is in it: otherwise what another user left
/// there would be taken for the game's own, and what the game writes there would be theirs to lead elsewhere. One
/// that cannot be made is left to the store, which says that nothing is saved. `folder` becomes the path to the folder
/// itself: below it no link is followed, and SQLite takes no path with a link in it.
std::optional<std::string> claimDataFolder(std::string& folder, bool usual) {
    namespace fs = std::filesystem;
    std::error_code error;
    fs::create_directories(folder, error);
    // A link on the way to the folder, or at the folder itself, was made by the player, and is followed.
    const fs::path real = fs::canonical(folder, error);
    const int opened = error ? -1 : ::open(real.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    struct stat status {};
    if (opened < 0 || fstat(opened, &status) != 0) {
        if (opened >= 0) ::close(opened);
        return std::nullopt;
    }
    std::optional<std::string> fault = notTheUsers(status, "only a folder of your own is used");
    // Whoever has a folder on the way could put another folder in this one's place.
    const std::optional<uid_t> unknown = ownerUnknownHere();
    for (fs::path above = real; !fault && above.has_relative_path();) {
        above = above.parent_path();
        struct stat outer {};
        if (lstat(above.c_str(), &outer) == 0 && outer.st_uid != 0 && outer.st_uid != geteuid() &&
            outer.st_uid != unknown) {
            fault = "lies in a folder of another user's: only a folder of your own is used";
        }
    }
    // The usual folder is the game's alone: an earlier version left it open to all, and it is closed, unless the
    // player has put a link to elsewhere in its place.
    std::string name = folder;
    while (name.size() > 1 && name.ends_with('/')) name.pop_back();
    struct stat named {};
    const bool link = lstat(name.c_str(), &named) == 0 && S_ISLNK(named.st_mode);
    if (!fault && usual && !link && (status.st_mode & (S_IRWXG | S_IRWXO)) != 0) fchmod(opened, S_IRWXU);
    ::close(opened);
    folder = real;
    return fault;
}

/// What the file's status alone shows to be wrong with it as a settings file, if anything.
std::optional<std::string> unfitForSettings(const struct stat& status) {
    if (!S_ISREG(status.st_mode)) return "cannot be read";
    if (auto fault = notTheUsers(status, "only a file of your own is read")) return fault;
    if (static_cast<std::size_t>(status.st_size) > Settings::kMaxFileBytes) return kTooLarge;
    return std::nullopt;
}

/// The settings choose the servers that get the keys, so only the player may have written them. Nothing is read of a
/// file that is refused.
std::optional<std::string> readSettings(const std::string& path) {
    // Not blocking, in case it is a pipe that no one writes.
    const int file = ::open(absolute(path).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (file < 0) return "cannot be read";
    struct stat status {};
    std::optional<std::string> fault = fstat(file, &status) == 0 ? unfitForSettings(status) : "cannot be read";
    // One byte more shows a file that grew after it was looked at.
    const std::optional<std::string> text = fault ? std::nullopt : readWhole(file, Settings::kMaxFileBytes + 1);
    ::close(file);
    if (fault) return fault;
    if (!text) return "cannot be read";
    if (text->size() > Settings::kMaxFileBytes) return kTooLarge;
    std::string error;
    const std::optional<Value> members = parseJson(*text, &error);
    if (!members) return error;
    if (!members->isMap()) return "must hold a JSON object";
    return platform::settings().read(members->asMap());
}

}  // namespace

Session::Session() : application_(std::make_unique<AppDelegate>()) {}

std::unique_ptr<Session> Session::open(const LaunchOptions& options, std::string& error) {
    auto session = std::make_unique<Session>();
    if (options.verbose) session->previousSink_ = setLogSink(standardErrorSink(true));

    // Whatever the game makes is the player's alone: the device id is their name on the game server.
    Files::keepToUser();
    std::string folder = absolute(options.dataFolder);
    if (const auto fault = claimDataFolder(folder, options.usualDataFolder)) {
        error = options.dataFolder + ": " + *fault;
        return nullptr;
    }
    Files::getInstance().setWritablePath(folder);
    if (const auto fault = options.settingsFile.empty() ? std::nullopt : readSettings(options.settingsFile)) {
        error = options.settingsFile + ": " + *fault;
        return nullptr;
    }
    if (Store::getInstance().open(folder) == Store::OpenResult::InUse) {
        error = options.dataFolder + ": the game is already running with this data folder";
        return nullptr;
    }
    session->standIns_ = &standins::StandIns::install(options.offline);
    return session;
}

Session::~Session() {
    // The scene goes first, because what is in it may use any of the others as it goes.
    Stage::destroyInstance();
    resetSingletons();
    if (previousSink_) setLogSink(std::move(previousSink_));
}

}  // namespace quorvel
