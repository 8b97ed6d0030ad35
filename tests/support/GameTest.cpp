/*
 * Opens, launches and closes a headless game for a test. open() builds it from `options`; launch()
 * and launchEmpty() call that only when no game is open. quit() drops the game but keeps the
 * folder, so the next launch finds what was stored.
 */
#include "tests/support/GameTest.h"

#include <cstdlib>

#include "engine/audio/Audio.h"
#include "engine/core/Clock.h"
#include "engine/scene/Stage.h"

using namespace engine;

namespace quorvel {

GameTest::GameTest() {
    // Local times then do not depend on the machine's zone; tzset() makes the C library take up
    // the change.
    setenv("TZ", "UTC", 1);
    tzset();
    options.dataFolder = folder.path() + "/data";
    // What a test writes to `folder` goes before the game's own resources.
    options.resourcesFolder = folder.path();
}

GameTest::~GameTest() = default;

void GameTest::open() {
    std::string error;
    game_ = HeadlessGame::open(options, error);
    if (!game_) throw std::runtime_error(error);
}

void GameTest::launch() {
    if (!game_) open();
    game_->launch();
    step();
}

Node& GameTest::launchEmpty() {
    if (!game_) open();
    game_->launchWithoutSplash();
    step();
    return scene();
}

void GameTest::quit(std::time_t pause) {
    // The clock is read while the game is still open. At 1000 with a pause of 60, the next game
    // gets 1060 as its start.
    options.start = Clock::getInstance().now() + pause;
    game_.reset();
}

Node& GameTest::scene() {
    return *Stage::getInstance().runningScene();
}

std::vector<std::string> GameTest::takeSounds() {
    return Audio::getInstance().silentOutput().takePlayedPaths();
}

void GameTest::reportFailure(const std::string& why) {
    ADD_FAILURE() << why << "\nOn show:\n" << tree();
}

}  // namespace quorvel
