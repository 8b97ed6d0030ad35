#include "launcher/Session.h"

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

/// What is wrong with the file, if anything.
std::optional<std::string> readSettings(const std::string& path) {
    const std::optional<std::string> text = Files::getInstance().read(absolute(path));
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

    const std::string folder = absolute(options.dataFolder);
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
