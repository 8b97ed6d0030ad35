#include "Classes/screens/SceneChange.h"

#include "Classes/screens/LayerMenu.h"
#include "Classes/screens/LayerSelectLevel.h"
#include "engine/scene/Stage.h"
#include "platform/MessageBridge.h"

using namespace engine;

namespace quorvel {

RefPtr<Node> sceneOf(const RefPtr<Node>& layer) {
    auto scene = make<Node>();
    scene->addChild(layer, 1);
    return scene;
}

void changeScene(const RefPtr<Node>& layer, float fadeSeconds) {
    if (!layer) return;
    platform::MessageBridge::getInstance().reset();
    Stage::getInstance().replaceScene(sceneOf(layer), fadeSeconds);
}

void goToTitle() {
    if (const auto title = LayerMenu::create()) title->replaceScene();
}

// A page that cannot be built must not hold the player in a level that has ended: the title is the way on.

void goToMap() {
    if (const auto map = LayerSelectLevel::create()) return map->replaceScene();
    goToTitle();
}

void goToNamedMap() {
    if (!LayerSelectLevel::replaceSceneNew()) goToTitle();
}

}  // namespace quorvel
