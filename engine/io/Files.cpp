#include "engine/io/Files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <optional>
#include <random>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Text.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

std::string withSlash(std::string folder) {
    if (!folder.empty() && !folder.ends_with('/')) folder += '/';
    return folder;
}

/// Closes with the object.
class Descriptor {
public:
    explicit Descriptor(int number = -1) : number_(number) {}
    Descriptor(Descriptor&& other) noexcept : number_(std::exchange(other.number_, -1)) {}
    Descriptor& operator=(Descriptor&& other) noexcept {
        std::swap(number_, other.number_);
        return *this;
    }
    ~Descriptor() { close(); }

    int get() const { return number_; }
    explicit operator bool() const { return number_ >= 0; }
    /// Whether all that was written went well, as far as the system can tell.
    bool close() { return number_ < 0 || ::close(std::exchange(number_, -1)) == 0; }

private:
    int number_;
};

/// An open folder, and the name of a file in it.
struct Place {
    Descriptor folder;
    std::string name;
};

bool isBelow(const std::string& writable, std::string_view fullPath) {
    return !writable.empty() && fullPath.starts_with(writable);
}

/// Where `fullPath` is. Below the writable folder every folder on the way is reached through no link and no "..";
/// elsewhere the path is taken as it is written. With `make`, missing folders are made, but for the writable folder
/// itself without `makeTop`. Null, with errno set, when there is no such place.
std::optional<Place> placeOf(const std::string& writable, std::string_view fullPath, bool make, bool makeTop = true) {
    const bool below = isBelow(writable, fullPath);
    const fs::path top = below ? fs::path(writable) : fs::path(fullPath).parent_path();
    std::error_code ignored;
    if (make && (makeTop || !below)) fs::create_directories(top, ignored);
    Descriptor folder(::open(top.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder) return std::nullopt;
    if (!below) {
        std::string name = fs::path(fullPath).filename();
        if (name.empty()) errno = EISDIR;
        return name.empty() ? std::nullopt : std::optional(Place{std::move(folder), std::move(name)});
    }

    std::vector<std::string> parts;
    for (std::string_view rest = fullPath.substr(writable.size()); !rest.empty();) {
        const std::size_t end = std::min(rest.find('/'), rest.size());
        if (const std::string_view name = rest.substr(0, end); !name.empty() && name != ".") parts.emplace_back(name);
        rest.remove_prefix(std::min(end + 1, rest.size()));
    }
    if (parts.empty() || std::ranges::count(parts, "..") > 0) {
        errno = EINVAL;
        return std::nullopt;
    }
    for (std::size_t at = 0; at + 1 < parts.size(); ++at) {
        const char* name = parts[at].c_str();
        constexpr int kFolder = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
        Descriptor next(::openat(folder.get(), name, kFolder));
        if (!next && errno == ENOENT && make && (::mkdirat(folder.get(), name, 0777) == 0 || errno == EEXIST))
            next = Descriptor(::openat(folder.get(), name, kFolder));
        if (!next) return std::nullopt;
        folder = std::move(next);
    }
    return Place{std::move(folder), std::move(parts.back())};
}

/// A regular file, open for reading; below the writable folder, one of the user's own that is no link. Pipes do not
/// hold it up.
Descriptor openToRead(const std::string& writable, const std::string& fullPath, struct stat& status) {
    Descriptor file;
    if (!isBelow(writable, fullPath)) {
        file = Descriptor(::open(fullPath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    } else if (const std::optional<Place> place = placeOf(writable, fullPath, /*make=*/false)) {
        file = Descriptor(
            ::openat(place->folder.get(), place->name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW));
    }
    if (!file || fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode)) return Descriptor();
    if (isBelow(writable, fullPath) && status.st_uid != geteuid()) return Descriptor();
    return file;
}

bool isFile(const std::string& writable, const std::string& path) {
    if (!isBelow(writable, path)) {
        std::error_code error;
        return fs::is_regular_file(path, error);
    }
    const std::optional<Place> place = placeOf(writable, path, /*make=*/false);
    struct stat status {};
    return place && fstatat(place->folder.get(), place->name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 &&
           S_ISREG(status.st_mode) && status.st_uid == geteuid();
}

bool writeAll(int file, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t count = ::write(file, bytes.data(), bytes.size());
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(count));
    }
    return true;
}

/// The part of a search path below "Resources": "res" of "../../Resources/res".
fs::path belowResources(const fs::path& searchPath) {
    fs::path below;
    for (const fs::path& part : searchPath) below = part == "Resources" ? fs::path() : below / part;
    return below;
}

/// The owner that a file shows when its owner is no user of this user namespace, as root is to a sandbox of its own:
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

/// The names on a path, in order, without the empty ones and ".".
void putInFront(std::deque<std::string>& names, const fs::path& path) {
    std::deque<std::string> more;
    for (const fs::path& name : path.relative_path()) {
        if (!name.empty() && name != ".") more.push_back(name);
    }
    names.insert(names.begin(), more.begin(), more.end());
}

/// Set once, so that a second session does not take the closed mask for the usual one.
std::optional<mode_t> usual;

}  // namespace

Files::Files() {
    listFolders();
}

void Files::setSearchPaths(std::vector<std::string> paths) {
    searchPaths_ = std::move(paths);
    listFolders();
}

void Files::setOverrideFolder(std::string folder) {
    std::error_code error;
    overrideFolder_ = folder.empty() ? std::string() : fs::absolute(std::move(folder), error).string();
    listFolders();
}

void Files::listFolders() {
    folders_.clear();
    const auto add = [this](const fs::path& path) {
        std::string folder = withSlash(path.lexically_normal());
        if (std::ranges::count(folders_, folder) == 0) folders_.push_back(std::move(folder));
    };
    if (!overrideFolder_.empty()) {
        add(overrideFolder_);
        for (const std::string& path : searchPaths_) {
            const fs::path below = belowResources(path);
            if (below.is_relative()) add(overrideFolder_ / below);
        }
    }
    const fs::path home = programFolder();
    for (const std::string& path : searchPaths_) add(home / path);
}

std::optional<std::string> Files::resolve(std::string_view path) const {
    if (path.empty() || path.find('\0') != std::string_view::npos) return std::nullopt;
    if (path.starts_with('/')) {
        std::string fullPath(path);
        return isFile(writablePath_, fullPath) ? std::optional(std::move(fullPath)) : std::nullopt;
    }
    for (const std::string& folder : folders_) {
        std::string fullPath = folder + std::string(path);
        if (isFile(writablePath_, fullPath)) return fullPath;
    }
    return std::nullopt;
}

std::optional<std::string> Files::read(std::string_view path, std::size_t limit) const {
    const auto fullPath = resolve(path);
    struct stat status {};
    const Descriptor file = fullPath ? openToRead(writablePath_, *fullPath, status) : Descriptor();
    if (!file) return std::nullopt;
    std::string bytes(std::min(static_cast<std::size_t>(status.st_size), limit), '\0');
    std::size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t count = ::read(file.get(), bytes.data() + got, bytes.size() - got);
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) return std::nullopt;
        if (count == 0) break;
        got += static_cast<std::size_t>(count);
    }
    bytes.resize(got);
    return bytes;
}

std::optional<std::string> Files::readOrFault(std::string_view path) const {
    auto bytes = read(path);
    if (!bytes) logFault(path, exists(path) ? "cannot be read" : "no such file");
    return bytes;
}

void Files::setWritablePath(std::string folder) {
    std::error_code error;
    writablePath_ = withSlash(fs::absolute(std::move(folder), error));
    writableWasThere_ = fs::is_directory(writablePath_, error);
}

bool Files::write(const std::string& fullPath, std::string_view bytes, bool forGood) {
    if (!fullPath.starts_with('/')) return false;
    // One that has been there was removed by the player, or on the player's behalf, and is not made again.
    const std::optional<Place> place = placeOf(writablePath_, fullPath, /*make=*/true, !writableWasThere_);
    if (!place) return false;
    writableWasThere_ = writableWasThere_ || isBelow(writablePath_, fullPath);
    const int folder = place->folder.get();

    // At a name of its own, which nothing can have been left at to lead the bytes elsewhere.
    std::string draft;
    Descriptor file;
    std::random_device chance;
    for (int tries = 0; !file && tries < 16; ++tries) {
        draft = format("%s.part-%08x", place->name.c_str(), chance());
        file = Descriptor(::openat(folder, draft.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
        if (!file && errno != EEXIST) return false;
    }
    if (!file) return false;
    // The bytes reach the disk before the name leads to them, and the name once it does.
    const bool whole = writeAll(file.get(), bytes) && (!forGood || ::fsync(file.get()) == 0);
    if (file.close() && whole && ::renameat(folder, draft.c_str(), folder, place->name.c_str()) == 0) {
        return !forGood || ::fsync(folder) == 0;
    }
    ::unlinkat(folder, draft.c_str(), 0);
    return false;
}

bool Files::remove(const std::string& fullPath) {
    if (!fullPath.starts_with('/')) return false;
    const std::optional<Place> place = placeOf(writablePath_, fullPath, /*make=*/false);
    return place && ::unlinkat(place->folder.get(), place->name.c_str(), 0) == 0;
}

std::vector<Files::Entry> Files::list(const std::string& fullFolderPath) const {
    std::vector<Entry> entries;
    const std::optional<Place> place =
        isBelow(writablePath_, fullFolderPath) ? placeOf(writablePath_, fullFolderPath, /*make=*/false) : std::nullopt;
    if (!place) return entries;
    const int opened =
        ::openat(place->folder.get(), place->name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    DIR* const folder = opened < 0 ? nullptr : fdopendir(opened);
    if (!folder) {
        if (opened >= 0) ::close(opened);
        return entries;
    }
    while (const dirent* entry = readdir(folder)) {
        struct stat status {};
        if (fstatat(dirfd(folder), entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(status.st_mode) &&
            status.st_uid == geteuid()) {
            entries.push_back({entry->d_name, static_cast<std::size_t>(status.st_size)});
        }
    }
    closedir(folder);
    return entries;
}

std::string Files::setAside(const std::string& fullPath, std::string_view why, std::span<const char* const> companions,
                            std::string_view more) {
    std::error_code error;
    const std::optional<Place> place = placeOf(writablePath_, fs::absolute(fullPath, error).string(), /*make=*/false);
    if (error || !place) return {};
    const int folder = place->folder.get();
    // Whatever stands at a name, a link too, keeps it.
    std::string suffix;
    struct stat status {};
    for (int number = 1;
         suffix.empty() || fstatat(folder, (place->name + suffix).c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0;
         ++number) {
        suffix = ".damaged-" + std::to_string(number);
    }
    const std::string aside = place->name + suffix;
    if (::renameat(folder, place->name.c_str(), folder, aside.c_str()) != 0) return {};
    for (const char* companion : companions) {
        ::renameat(folder, (place->name + companion).c_str(), folder, (aside + companion).c_str());
    }
    logFault(fullPath, std::string(why) + ", and set aside as " + fullPath + suffix + std::string(more));
    return fullPath + suffix;
}

bool Files::claim(const std::string& fullPath) const {
    const std::optional<Place> place = placeOf(writablePath_, fullPath, /*make=*/false);
    // On a way that leads through no folder, nothing is there yet.
    if (!place) return errno == ENOENT || errno == ENOTDIR;
    const Descriptor file(
        ::openat(place->folder.get(), place->name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW));
    if (!file) return errno == ENOENT;
    struct stat status {};
    if (fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode) || status.st_uid != geteuid()) return false;
    return (status.st_mode & (S_IRWXG | S_IRWXO)) == 0 || fchmod(file.get(), status.st_mode & S_IRWXU) == 0;
}

bool Files::isThere(const std::string& fullPath) const {
    const std::optional<Place> place = placeOf(writablePath_, fullPath, /*make=*/false);
    struct stat status {};
    return place && fstatat(place->folder.get(), place->name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0;
}

std::optional<std::string> Files::claimUsersOwn(std::string& path, UsersOwn what) {
    const std::string ownOnly = what.folder ? "only a folder of your own is used" : "only a file of your own is read";
    const std::optional<uid_t> unknown = ownerUnknownHere();
    const auto trusted = [&unknown](uid_t owner) { return owner == geteuid() || owner == 0 || owner == unknown; };
    // Whoever may change a folder on the way could put something else in the place of what is below it.
    const auto onTheWay = [&](const fs::path& folder, const struct stat& status) -> std::optional<std::string> {
        if (!trusted(status.st_uid)) return "lies in a folder of another user's, " + folder.string() + ": " + ownOnly;
        if ((status.st_mode & (S_IWGRP | S_IWOTH)) != 0 && (status.st_mode & S_ISVTX) == 0)
            return "lies in a folder that others may change, " + folder.string() +
                   ", who could put another in its place";
        return std::nullopt;
    };

    std::deque<std::string> names;
    putInFront(names, path);
    fs::path real = "/";
    struct stat status {};
    if (lstat("/", &status) != 0) return std::nullopt;
    if (auto fault = onTheWay(real, status)) return fault;
    // Someone else chose where it is when a link of theirs stands at its name; the system's links on the way, such as
    // one to where the homes are, do not choose it.
    bool placedByOthers = false;
    // As many as the system itself follows on one path.
    for (int links = 0; !names.empty();) {
        const std::string name = std::move(names.front());
        names.pop_front();
        if (name == "..") {
            real = real.parent_path();
            continue;
        }
        const fs::path next = real / name;
        if (lstat(next.c_str(), &status) != 0 &&
            (errno != ENOENT || !what.folder || (mkdir(next.c_str(), S_IRWXU) != 0 && errno != EEXIST) ||
             lstat(next.c_str(), &status) != 0)) {
            // Nothing there, or nothing that the user can look at: opening it fails in its turn.
            path = next;
            for (const std::string& below : names) path = fs::path(path) / below;
            return std::nullopt;
        }
        if (S_ISLNK(status.st_mode)) {
            if (!trusted(status.st_uid)) {
                const std::string how = names.empty() ? "is a link of another user's"
                                                      : "leads through a link of another user's, " + next.string();
                return how + ": only a link of your own is followed";
            }
            std::error_code error;
            const fs::path target = fs::read_symlink(next, error);
            if (error || ++links > 40) return std::nullopt;
            placedByOthers = placedByOthers || (names.empty() && status.st_uid != geteuid());
            if (target.is_absolute()) real = "/";
            putInFront(names, target);
            continue;
        }
        real = next;
        if (names.empty()) break;
        if (!S_ISDIR(status.st_mode)) return std::nullopt;
        if (auto fault = onTheWay(real, status)) return fault;
    }

    path = real;
    if (lstat(path.c_str(), &status) != 0 || (what.folder && !S_ISDIR(status.st_mode))) return std::nullopt;
    if (status.st_uid != geteuid()) return "belongs to another user: " + ownOnly;
    // An earlier version, or a plain mkdir, left it open.
    if (what.folder && what.close && !placedByOthers && (status.st_mode & (S_IRWXG | S_IRWXO)) != 0 &&
        chmod(path.c_str(), S_IRWXU) == 0) {
        logFault(path, "was open to others, and is now yours alone");
        return std::nullopt;
    }
    if ((status.st_mode & (S_IWGRP | S_IWOTH)) != 0) return "others may change it: make it yours alone with chmod go-w";
    return std::nullopt;
}

bool Files::claimDatabase(const std::string& fullPath) const {
    return claim(fullPath) &&
           std::ranges::all_of(kDatabaseCompanions, [&](const char* companion) { return claim(fullPath + companion); });
}

void Files::keepToUser() {
    const mode_t before = umask(S_IRWXG | S_IRWXO);
    if (!usual) usual = before;
}

unsigned Files::usualMask() {
    if (usual) return *usual;
    const mode_t now = umask(S_IRWXG | S_IRWXO);
    umask(now);
    return now;
}

bool Files::openAsUsual(const std::string& fullPath) {
    struct stat status {};
    const Descriptor file = openToRead(getInstance().writablePath_, fullPath, status);
    const mode_t mode = (S_IRUSR | S_IWUSR | S_IRGRP | S_IWGRP | S_IROTH | S_IWOTH) & ~usualMask();
    return file && fchmod(file.get(), mode) == 0;
}

std::string Files::programFolder() {
    std::error_code error;
    return withSlash(fs::read_symlink("/proc/self/exe", error).parent_path());
}

std::string Files::beside(std::string_view path, std::string_view reference) {
    return (fs::path(path).parent_path() / reference).lexically_normal();
}

}  // namespace engine
