#include "launcher/Session.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <filesystem>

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

/// What the file's status shows to be wrong with it as a settings file, if anything: Files has seen to whose it is.
std::optional<std::string> unfitForSettings(const struct stat& status) {
    if (!S_ISREG(status.st_mode)) return "cannot be read";
    if (static_cast<std::size_t>(status.st_size) > Settings::kMaxFileBytes) return kTooLarge;
    return std::nullopt;
}

/// The settings choose the servers that get the keys, so only the player may have written them. Nothing is read of a
/// file that is refused.
std::optional<std::string> readSettings(const std::string& path) {
    std::string real = absolute(path);
    if (auto fault = Files::claimUsersOwn(real, {})) return fault;
    // Not blocking, in case it is a pipe that no one writes.
    const int file = ::open(real.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW);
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
    // What another user left there would be taken for the game's own, and what the game writes there would be theirs
    // to lead elsewhere. The usual folder is the game's alone, which an earlier version may have left open to others.
    // One that cannot be made is left to the store, which says that nothing is saved. Below it no link is followed, and
    // SQLite takes no path with a link in it.
    if (const auto fault = Files::claimUsersOwn(folder, {.folder = true, .close = options.usualDataFolder})) {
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
