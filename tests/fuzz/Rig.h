// The game as a fuzz target meets it: without a window, a disk store or a network, on a device that says whatever the
// target tells it to. Loading the art costs more than any input, so one rig serves them all, and restart() forgets
// everything but the art.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/backend/headless/HeadlessDevice.h"
#include "engine/core/Log.h"
#include "engine/io/Http.h"
#include "tests/support/TempFolder.h"
#include "tools/drive/Driver.h"

namespace quorvel::fuzz {

/// What an input has brought to light, short of a crash.
struct Finding : std::runtime_error {
    using runtime_error::runtime_error;
};

void require(bool holds, std::string_view what);

class Rig : public Driver {
public:
    /// The level that openMission() opens. Its one move is the swap that winLevel() makes.
    static constexpr int kLevel = 2;
    static constexpr char kPictureFolderUrl[] = "http://pictures/";

    Rig();
    ~Rig() override;

    /// A fresh install that shows an empty scene.
    void restart();
    /// What must hold after any input. Throws a Finding.
    void check() const;
    /// For an input that was rightly refused.
    void forgiveFault() { fault_.clear(); }
    /// Puts a file where the game looks first, in place of its own, until it is restored.
    void replaceFile(const std::string& path, std::string_view bytes) const;
    void restoreFile(const std::string& path) const;

    /// Lets time pass in a few long frames.
    static void skip(float seconds);
    /// Touches that node if it is on show, and lets what follows happen.
    void press(const std::string& path);
    /// Whether press() has ever found each node that it was asked for.
    const std::map<std::string, bool>& pressed() const { return pressed_; }
    void showMap();
    /// On a scene of its own, because the map is slow to build.
    void show(const engine::RefPtr<engine::Node>& screen);
    void openMission();
    void winLevel();

    /// The body of the answer to a request; none when it fails. Pictures are served without it.
    std::function<std::optional<std::string>(const engine::HttpRequest&)> server;
    /// The bytes of every picture that is downloaded.
    std::string picture;

private:
    void reportFailure(const std::string& why) override { throw Finding(why); }
    void route(const engine::HttpRequest& request, engine::Http::Callback& callback) const;
    std::string dataFolder() const { return folder_.path() + "/install/data"; }

    testing_support::TempFolder folder_;
    engine::HeadlessDevice device_{{720, 1280}};
    engine::LogSink previousSink_;
    std::string fault_;
    std::map<std::string, bool> pressed_;
};

}  // namespace quorvel::fuzz
