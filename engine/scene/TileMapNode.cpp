/*
 * Builds a node sized to a tile map, adds a sprite for each image layer that yields one, and then
 * keeps the map.
 */
#include "engine/scene/TileMapNode.h"

#include "engine/scene/Sprite.h"

namespace engine {

RefPtr<TileMapNode> TileMapNode::load(const std::string& path) {
    std::optional<TileMap> map = TileMap::load(path);
    if (!map) return nullptr;
    auto node = make<TileMapNode>();
    node->setSize(map->pixelSize());
    for (const TileMap::ImageLayer& layer : map->imageLayers) {
        Sprite* picture = node->addChild(Sprite::create(layer.image), -1, layer.name);
        if (!picture) continue;
        picture->setVisible(layer.visible);
        picture->setAnchor({0, 1});
        // Offsets count down from the top, y counts up: in a map 640 high, an offset of 100 gives
        // 540.
        picture->setPosition({layer.offset.x, node->size().height - layer.offset.y});
    }
    node->map_ = std::make_shared<const TileMap>(std::move(*map));
    return node;
}

}  // namespace engine
