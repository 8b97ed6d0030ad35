#include "launcher/Session.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

/// Paths on a command line start from the working directory, which Files knows nothing of.
std::string absolute(const std::string& path) {
    std::error_code ignored;
    return std::filesystem::absolute(path, ignored).string();
}

std::optional<std::string> readWhole(int file) {
    std::string text;
    std::array<char, 4096> chunk{};
    for (ssize_t count = 0; (count = ::read(file, chunk.data(), chunk.size())) != 0;) {
        if (count < 0 && errno != EINTR) return std::nullopt;
        if (count > 0) text.append(chunk.data(), static_cast<std::size_t>(count));
    }
    return text;
}

/// The settings choose the servers that get the keys, so only the player may have written them.
std::optional<std::string> readSettings(const std::string& path) {
    // Not blocking, in case it is a pipe that no one writes.
    const int file = ::open(absolute(path).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    struct stat status {};
    if (file < 0 || fstat(file, &status) != 0 || !S_ISREG(status.st_mode)) {
        if (file >= 0) ::close(file);
        return "cannot be read";
    }
    std::optional<std::string> text = readWhole(file);
    ::close(file);
    if (status.st_uid != geteuid()) return "belongs to another user: only a file of your own is read";
    if ((status.st_mode & (S_IWGRP | S_IWOTH)) != 0) return "others may change it: make it yours alone with chmod go-w";
    if (!text) return "cannot be read";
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
    const std::string folder = absolute(options.dataFolder);
    if (options.usualDataFolder) {
        // An earlier version made it open to all. A link to elsewhere was made by the player, and is left alone.
        namespace fs = std::filesystem;
        std::error_code ignored;
        fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace | fs::perm_options::nofollow, ignored);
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
