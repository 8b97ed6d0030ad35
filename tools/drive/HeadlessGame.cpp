#include "tools/drive/HeadlessGame.h"

#include "Classes/AppDelegate.h"
#include "Classes/services/Sound.h"
#include "engine/core/Clock.h"
#include "engine/io/Files.h"
#include "engine/scene/Node.h"
#include "engine/scene/Stage.h"

using namespace engine;

namespace quorvel {

std::unique_ptr<HeadlessGame> HeadlessGame::open(const Options& options, std::string& error) {
    auto game = std::make_unique<HeadlessGame>(options.size.empty() ? Size{720, 1280} : options.size);
    Clock::getInstance().set(options.start);
    if (!options.resourcesFolder.empty()) Files::getInstance().setOverrideFolder(options.resourcesFolder);
    game->session_ = Session::open(options, error);
    if (!game->session_) return nullptr;
    Stage::getInstance().attach(game->device_);
    return game;
}

void HeadlessGame::launchWithoutSplash() {
    AppDelegate::setUp();
    Sound::share().PreloadSound("sound.json");
    Stage::getInstance().replaceScene(make<Node>());
}

}  // namespace quorvel
