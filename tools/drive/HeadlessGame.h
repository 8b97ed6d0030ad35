// The whole game, launched without a window on a clock that moves only with the frames. One lives at a time.
#pragma once

#include <ctime>
#include <memory>

#include "engine/backend/headless/HeadlessDevice.h"
#include "launcher/Session.h"

namespace quorvel {

class HeadlessGame {
public:
    /// 2027-03-01T09:00:00Z, a Monday.
    static constexpr std::time_t kDefaultStart = 1803891600;

    struct Options : LaunchOptions {
        std::time_t start = kDefaultStart;
        /// Searched before the game's own resources.
        std::string resourcesFolder;
    };

    /// Everything is ready for launch(): the store is open, and the stand-ins are in place. Null, with one line in
    /// `error`, when that cannot be.
    static std::unique_ptr<HeadlessGame> open(const Options& options, std::string& error);

    /// The one that lives.
    static HeadlessGame& current() { return *current_; }

    explicit HeadlessGame(const Options& options);

    void launch() { session_->application().applicationDidFinishLaunching(); }
    /// Shows an empty scene in place of the splash: the sounds have their names, but no service has been started.
    void launchWithoutSplash();
    /// Ends the game as closing its window does, and launches it again at once. False as open() is null.
    bool restart(bool offline, std::string& error);
    Session& session() { return *session_; }
    engine::HeadlessDevice& device() { return device_; }

private:
    bool openSession(std::string& error);

    static inline HeadlessGame* current_ = nullptr;

    Options options_;
    engine::HeadlessDevice device_;
    std::unique_ptr<Session> session_;
};

}  // namespace quorvel
