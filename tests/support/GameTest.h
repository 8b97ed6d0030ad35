// The one fixture: the whole game on a fresh data folder, with the driver's verbs. A verb that fails, and a logged
// fault, fail the test.
#pragma once

#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/support/FaultWatch.h"
#include "tests/support/TempFolder.h"
#include "tools/drive/Driver.h"
#include "tools/drive/HeadlessGame.h"

namespace quorvel {

class GameTest : public testing::Test, public Driver {
protected:
    GameTest();
    ~GameTest() override;

    /// Opens the data folder with `options`, so that a test can store progress and set up the stand-ins before
    /// launch().
    void open();
    /// Launches the game, opening it first if need be. The splash is on show.
    void launch();
    /// Launches the game without the splash, and returns the empty scene.
    engine::Node& launchEmpty();
    /// Ends the game as closing its window does. The next launch finds the same data folder, `pause` seconds later.
    void quit(std::time_t pause = 0);

    HeadlessGame& game() { return *game_; }
    standins::StandIns& standIns() { return game_->session().standIns(); }
    static engine::Node& scene();

    /// The files of the sounds played since the last call.
    static std::vector<std::string> takeSounds();

    HeadlessGame::Options options;
    testing_support::TempFolder folder;
    testing_support::FaultWatch faults;

private:
    void reportFailure(const std::string& why) override;

    std::unique_ptr<HeadlessGame> game_;
};

}  // namespace quorvel
