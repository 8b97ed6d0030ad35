// A tile map in a scene: it shows the map's image layers, and keeps the map for those who read its objects.
#pragma once

#include <memory>

#include "engine/io/TileMap.h"
#include "engine/scene/Node.h"

namespace engine {

class TileMapNode : public Node {
public:
    /// Logs a fault and gives null when the file is bad.
    static RefPtr<TileMapNode> load(const std::string& path);

    const TileMap& map() const { return *map_; }

protected:
    RefPtr<Node> copy() const override { return make<TileMapNode>(*this); }

private:
    std::shared_ptr<const TileMap> map_;
};

}  // namespace engine
