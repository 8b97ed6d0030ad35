#include "Classes/screens/SceneChange.h"

#include "engine/scene/Stage.h"
#include "platform/MessageBridge.h"

using namespace engine;

namespace quorvel {

RefPtr<Node> sceneOf(const RefPtr<Node>& layer) {
    auto scene = make<Node>();
    scene->addChild(layer, 1);
    return scene;
}

Node* changeScene(const RefPtr<Node>& layer, float fadeSeconds) {
    if (!layer) return nullptr;
    platform::MessageBridge::getInstance().reset();
    Stage::getInstance().replaceScene(sceneOf(layer), fadeSeconds);
    return layer->parent();
}

}  // namespace quorvel
