/*
 * Opens a session, and can replace it with another inside the same object. The clock and the
 * override folder are set before Session::open(), and the stage gets the device only when that
 * succeeds. Launching is a step of its own after open(), while restart() does both.
 */
#include "tools/drive/HeadlessGame.h"

#include "Classes/AppDelegate.h"
#include "Classes/services/Sound.h"
#include "engine/core/Clock.h"
#include "engine/io/Files.h"
#include "engine/scene/Node.h"
#include "engine/scene/Stage.h"

using namespace engine;

namespace quorvel {

HeadlessGame::HeadlessGame(const Options& options)
    : options_(options), device_(options.size.empty() ? Size{720, 1280} : options.size) {
    current_ = this;
}

std::unique_ptr<HeadlessGame> HeadlessGame::open(const Options& options, std::string& error) {
    auto game = std::make_unique<HeadlessGame>(options);
    return game->openSession(error) ? std::move(game) : nullptr;
}

bool HeadlessGame::openSession(std::string& error) {
    Clock::getInstance().set(options_.start);
    if (!options_.resourcesFolder.empty()) Files::getInstance().setOverrideFolder(options_.resourcesFolder);
    session_ = Session::open(options_, error);
    if (session_) Stage::getInstance().attach(device_);
    return session_ != nullptr;
}

bool HeadlessGame::restart(bool offline, std::string& error) {
    // Taken before openSession() sets the clock, so the next session goes on from this moment and
    // not from the first start.
    options_.start = Clock::getInstance().now();
    options_.offline = offline;
    // The old session must be gone before the next is opened, so that two never overlap.
    session_.reset();
    if (!openSession(error)) return false;
    launch();
    return true;
}

void HeadlessGame::launchWithoutSplash() {
    AppDelegate::setUp();
    Sound::share().PreloadSound("sound.json");
    Stage::getInstance().replaceScene(make<Node>());
}

}  // namespace quorvel
