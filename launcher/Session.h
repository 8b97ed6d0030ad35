// One run of the game on one data folder: the store, the settings, the stand-ins and the application.
//
// Whoever opens a session attaches a device to the stage and launches application(). When the session goes, so does
// every singleton, and another session can then start in the same process. The device must outlive the session.
//
// From the opening of the first session on, whatever the process makes is its user's alone, but for what it makes for
// the player to take elsewhere (see Files::keepToUser).
#pragma once

#include <memory>
#include <string>

#include "engine/core/Geometry.h"
#include "engine/core/Log.h"
#include "engine/scene/Device.h"

namespace standins {
struct StandIns;
}

namespace quorvel {

struct LaunchOptions {
    std::string dataFolder;
    /// The data folder is the usual one, which only the game makes: one found open to others is closed to them, with
    /// one line to say so, unless a link of someone else's stands at its name. Any other folder is left as it is
    /// found. Neither is used if another user owns it, could change what is in it, or could put another in its place.
    bool usualDataFolder = false;
    /// Empty for none.
    std::string settingsFile;
    /// Empty for the device's own choice.
    engine::Size size;
    bool offline = false;
    bool verbose = false;
};

class Session {
public:
    /// Null, with one line in `error`, when the settings are bad, the data folder is not the player's alone, or another
    /// instance has it.
    static std::unique_ptr<Session> open(const LaunchOptions& options, std::string& error);

    Session();
    Session(const Session&) = delete;
    ~Session();

    engine::Application& application() { return *application_; }
    standins::StandIns& standIns() { return *standIns_; }

private:
    std::unique_ptr<engine::Application> application_;
    standins::StandIns* standIns_ = nullptr;
    engine::LogSink previousSink_;
};

}  // namespace quorvel
