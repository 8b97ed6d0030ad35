// A TMX map, as the Tiled editor writes it, as plain data.
//
// Tiles are counted from the top left, as in the file. Objects are placed from the bottom left, as in a scene. Every
// property is text, whatever its type in the editor: Value converts it on reading.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Value.h"

namespace engine {

struct TileMap {
    struct Layer {
        std::string name;
        bool visible = true;
        ValueMap properties;
        int width = 0;
        std::vector<int> gids;  ///< Top row first, without the flip flags.

        /// 0 where there is no tile, and outside the map.
        int gidAt(int x, int y) const;
    };

    struct Object {
        std::string name;
        std::string type;
        float x = 0;  ///< The bottom left corner, in pixels from the map's bottom left.
        float y = 0;
        Size size;
        ValueMap properties;
        std::vector<Vec2> polylinePoints;  ///< Offsets from (x, y) with y pointing down, as in the file.

        Vec2 position() const { return {x, y}; }
        /// The polyline in pixels from the map's bottom left.
        std::vector<Vec2> pointsInMap() const;
    };

    struct ObjectGroup {
        std::string name;
        ValueMap properties;
        std::vector<Object> objects;

        /// The first of that name, or null.
        const Object* object(std::string_view objectName) const;
    };

    struct ImageLayer {
        std::string name;
        bool visible = true;
        std::string image;  ///< A path for Files.
        Vec2 offset;        ///< From the map's top left to the picture's, with y pointing down.
    };

    /// Logs a fault when it gives none.
    static std::optional<TileMap> load(std::string_view path);
    /// Logs nothing. Tilesets and pictures are looked for beside `path`.
    static std::optional<TileMap> parse(std::string_view text, std::string_view path, std::string& error);

    Size pixelSize() const { return {width * tileWidth, height * tileHeight}; }
    /// The first of that name, or null.
    const Layer* layer(std::string_view name) const;
    const ObjectGroup* objectGroup(std::string_view name) const;
    /// Null when its tileset gives the tile no properties.
    const ValueMap* propertiesOfGid(int gid) const;

    int width = 0;  ///< In tiles.
    int height = 0;
    int tileWidth = 0;  ///< In pixels.
    int tileHeight = 0;
    ValueMap properties;
    std::vector<Layer> layers;  ///< In the file's order, as are the next two. Groups of layers are flattened.
    std::vector<ObjectGroup> objectGroups;
    std::vector<ImageLayer> imageLayers;
    std::map<int, ValueMap> tileProperties;  ///< By gid.
};

}  // namespace engine
