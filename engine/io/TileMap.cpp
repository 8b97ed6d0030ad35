/*
 * Builds a TileMap from TMX text and answers lookups in it. load fetches the text, parse makes an
 * XML document of it, and a Reader walks that tree, appending what it finds to a single map. The
 * map's size is read before the tree is walked, since layers and objects are computed from it.
 * Errors travel up as Malformed, gaining the name of the layer or tileset on the way, until parse
 * turns them into a text and an empty result.
 */
#include "engine/io/TileMap.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/TileData.h"

namespace engine {
namespace {

using xml::Malformed;

// Far beyond any real map. They keep a hostile one from taking all memory or time, or overflowing an int.
constexpr int kMaxSide = 4096;
// Bounds both a tileset's first gid and a tile's id, so their sum is at most 2^29 and fits an int.
constexpr int kMaxGid = 1 << 28;
// The root counts as depth 0, so 32 groups inside one another pass and a 33rd is refused. This
// bounds the recursion of readGroup.
constexpr int kMaxGroupDepth = 32;
constexpr int kMaxTilesets = 64;
// Tighter than kMaxSide alone: 2048 x 2048 tiles use it up with one layer, and a layer of 4096 x
// 4096 is refused.
constexpr std::size_t kMaxTilesInAllLayers = std::size_t{1} << 22;
constexpr std::size_t kMaxTilesetBytes = std::size_t{1} << 20;
constexpr float kMaxCoordinate = 1e8F;

// A missing attribute reads as -1. Callers pass a `least` of 0 or 1, so it is refused like a
// number out of range.
int wholeNumber(pugi::xml_node node, const char* name, int least, int most) {
    const int number = node.attribute(name).as_int(-1);
    if (number < least || number > most) {
        throw Malformed{format("the %s of <%s> is not from %d to %d", name, node.name(), least, most)};
    }
    return number;
}

bool holdsCoordinate(float value) {
    return std::isfinite(value) && std::abs(value) <= kMaxCoordinate;
}

float checkedCoordinate(float value) {
    if (!holdsCoordinate(value)) throw Malformed{"a position is out of range"};
    return value;
}

Vec2 coordinates(pugi::xml_node node, const char* x, const char* y) {
    return {checkedCoordinate(node.attribute(x).as_float()), checkedCoordinate(node.attribute(y).as_float())};
}

ValueMap readProperties(pugi::xml_node owner) {
    ValueMap properties;
    for (const pugi::xml_node property : owner.child("properties").children("property")) {
        // The editor writes a text of several lines inside the element.
        const char* text = property.attribute("value").as_string(property.child_value());
        // When a name occurs twice, the last one wins.
        properties.insert_or_assign(property.attribute("name").value(), text);
    }
    return properties;
}

/// A polyline's points, up to the first whose numbers a map cannot hold: that one and those after it are left out, and
/// said in `cut`. Text that is not x,y is malformed.
std::vector<Vec2> readPoints(const char* text, std::string& cut) {
    std::vector<Vec2> points;
    std::istringstream stream(text);
    // Reading goes on after a cut, so malformed text further along still throws. `cut` has to be
    // empty on entry, as it doubles as the flag for this. For "0,0 1e9,0 5,5" the result is one
    // point, and `cut` names point 2.
    for (std::string word; stream >> word;) {
        const std::size_t comma = word.find(',');
        const std::string y = comma == std::string::npos ? std::string() : word.substr(comma + 1);
        const std::string x = word.substr(0, comma);
        char* xEnd = nullptr;
        char* yEnd = nullptr;
        const Vec2 point{std::strtof(x.c_str(), &xEnd), std::strtof(y.c_str(), &yEnd)};
        // strtof stops at the first character it cannot use, so 1,2,3 fails: y is "2,3" and its
        // end is not reached.
        if (x.empty() || y.empty() || *xEnd != '\0' || *yEnd != '\0')
            throw Malformed{"a polyline's points are not x,y"};
        if (cut.empty() && (!holdsCoordinate(point.x) || !holdsCoordinate(point.y))) {
            cut = format("point %d of a polyline is out of range, and it and those after it are left out",
                         static_cast<int>(points.size()) + 1);
        }
        if (cut.empty()) points.push_back(point);
    }
    return points;
}

// The pointer leads into the list itself and is good only until the list changes or goes away.
template <class T>
const T* findNamed(const std::vector<T>& list, std::string_view name) {
    const auto found = std::ranges::find(list, name, &T::name);
    return found == list.end() ? nullptr : &*found;
}

// Good for one map only, since read moves map_ out at its end.
class Reader {
public:
    explicit Reader(std::string_view path) : path_(path) {}

    TileMap read(pugi::xml_node root) {
        if (root.attribute("infinite").as_bool()) throw Malformed{"infinite maps are not supported"};
        // The sizes have to be known before readGroup: readLayer takes its tile count from them,
        // and readObject the height from which it turns y over.
        map_.width = wholeNumber(root, "width", 1, kMaxSide);
        map_.height = wholeNumber(root, "height", 1, kMaxSide);
        map_.tileWidth = wholeNumber(root, "tilewidth", 1, kMaxSide);
        map_.tileHeight = wholeNumber(root, "tileheight", 1, kMaxSide);
        map_.properties = readProperties(root);
        readGroup(root, {});
        return std::move(map_);
    }

private:
    /// What a layer inherits from the groups around it.
    struct Placement {
        Vec2 offset;
        bool visible = true;
        int depth = 0;
    };

    void readGroup(pugi::xml_node group, const Placement& outer) {
        if (outer.depth > kMaxGroupDepth) throw Malformed{"groups are nested too deeply"};
        for (const pugi::xml_node node : group) {
            // Offsets add up and a hidden group hides what is in it: a layer at 5 inside a group
            // at 10 is at 15. Tile layers use only the visibility, object groups only the offset,
            // and image layers both.
            const Placement placement{outer.offset + coordinates(node, "offsetx", "offsety"),
                                      outer.visible && node.attribute("visible").as_bool(true), outer.depth + 1};
            if (xml::is(node, "tileset")) readTileset(node);
            if (xml::is(node, "layer")) readLayer(node, placement);
            if (xml::is(node, "objectgroup")) readObjectGroup(node, placement);
            if (xml::is(node, "imagelayer")) readImageLayer(node, placement);
            if (xml::is(node, "group")) readGroup(node, placement);
        }
    }

    void readTileset(pugi::xml_node node) {
        if (++tilesetCount_ > kMaxTilesets) throw Malformed{"too many tilesets"};
        const int firstGid = wholeNumber(node, "firstgid", 1, kMaxGid);
        // With a source, the tiles stand in a file of their own, but the first gid still comes
        // from the map's element.
        const pugi::xml_attribute source = node.attribute("source");
        if (!source) return readTiles(node, firstGid);

        const std::string path = Files::beside(path_, source.value());
        try {
            const auto text = Files::getInstance().read(path, kMaxTilesetBytes);
            if (!text) throw Malformed{"no such file"};
            // The nodes that readTiles walks belong to this document, so it has to live until that
            // call is done.
            pugi::xml_document document;
            readTiles(xml::parse(document, *text, "tileset"), firstGid);
        } catch (const Malformed& malformed) {
            throw Malformed{"tileset " + path + ": " + malformed.reason};
        }
    }

    void readTiles(pugi::xml_node tileset, int firstGid) {
        for (const pugi::xml_node tile : tileset.children("tile")) {
            // Tile 4 of a tileset that starts at gid 101 gets 105, the number that Layer::gids
            // holds for it.
            const int gid = firstGid + wholeNumber(tile, "id", 0, kMaxGid);
            ValueMap properties = readProperties(tile);
            // Tiles without properties get no entry, which is why propertiesOfGid can answer null
            // for them.
            if (!properties.empty()) map_.tileProperties[gid] = std::move(properties);
        }
    }

    void readLayer(pugi::xml_node node, const Placement& placement) {
        const std::size_t count = static_cast<std::size_t>(map_.width) * map_.height;
        // Each layer has `count` tiles, so this is the total with the new one included. It is
        // tested before readTileData, which would otherwise allocate room for the unpacked tiles
        // first.
        if ((map_.layers.size() + 1) * count > kMaxTilesInAllLayers) throw Malformed{"too many tiles"};
        const std::string name = node.attribute("name").value();
        try {
            map_.layers.push_back(
                {name, placement.visible, readProperties(node), map_.width, readTileData(node.child("data"), count)});
        } catch (const Malformed& malformed) {
            throw Malformed{"layer \"" + name + "\": " + malformed.reason};
        }
    }

    void readObjectGroup(pugi::xml_node node, const Placement& placement) {
        TileMap::ObjectGroup group{node.attribute("name").value(), readProperties(node)};
        for (const pugi::xml_node object : node.children("object")) {
            group.objects.push_back(readObject(object, placement.offset));
        }
        map_.objectGroups.push_back(std::move(group));
    }

    // Turns y from down to up. In a map 160 pixels high, an object at y 32 with height 16 has its
    // bottom at 48 and gets y 112. With a gid its bottom is 32 already, and it gets 128. The
    // offset points down as well, so it is added before the turn.
    TileMap::Object readObject(pugi::xml_node node, Vec2 offset) const {
        const Vec2 fromTop = coordinates(node, "x", "y") + offset;
        const Vec2 extent = coordinates(node, "width", "height");
        // The editor gives the bottom of an object that shows a tile, and the top of any other.
        const float bottom = node.attribute("gid") ? fromTop.y : fromTop.y + extent.y;
        return {.name = node.attribute("name").value(),
                .type = node.attribute("type").as_string(node.attribute("class").value()),
                .x = fromTop.x,
                .y = map_.pixelSize().height - bottom,
                .size = {extent.x, extent.y},
                .properties = readProperties(node),
                .polylinePoints = points(node)};
    }

    /// A polyline that runs off what a map can hold is cut there, in one line, rather than losing the whole map.
    std::vector<Vec2> points(pugi::xml_node object) const {
        std::string cut;
        // An object without a polyline gives an empty text here, and so no points and no fault.
        std::vector<Vec2> points = readPoints(object.child("polyline").attribute("points").value(), cut);
        if (!cut.empty()) logFault(path_, format("object \"%s\": %s", object.attribute("name").value(), cut.c_str()));
        return points;
    }

    void readImageLayer(pugi::xml_node node, const Placement& placement) {
        const std::string_view source = node.child("image").attribute("source").value();
        // An image layer without a picture is left out of the map and is no fault.
        if (source.empty()) return;
        map_.imageLayers.push_back(
            {node.attribute("name").value(), placement.visible, Files::beside(path_, source), placement.offset});
    }

    // Only a view: the caller's string has to outlive the Reader. The paths of tilesets and
    // pictures are resolved against it.
    std::string_view path_;
    TileMap map_;
    int tilesetCount_ = 0;
};

}  // namespace

int TileMap::Layer::gidAt(int x, int y) const {
    // x needs its own test, as x 10 in a map 10 wide would land on the first tile of the next row.
    // A y too large is caught by the index below.
    if (x < 0 || x >= width || y < 0) return 0;
    const std::size_t index = static_cast<std::size_t>(y) * width + x;
    return index < gids.size() ? gids[index] : 0;
}

std::vector<Vec2> TileMap::Object::pointsInMap() const {
    std::vector<Vec2> points;
    points.reserve(polylinePoints.size());
    // The offsets point down and the map's y points up, hence the minus: from an object at (100,
    // 50), the offset (0, 16) leads to (100, 34).
    for (const Vec2 point : polylinePoints) points.emplace_back(x + point.x, y - point.y);
    return points;
}

const TileMap::Object* TileMap::ObjectGroup::object(std::string_view objectName) const {
    return findNamed(objects, objectName);
}

std::optional<TileMap> TileMap::load(std::string_view path) {
    const auto text = Files::getInstance().readOrFault(path);
    if (!text) return std::nullopt;
    std::string error;
    auto map = parse(*text, path, error);
    // parse hands its reason back rather than logging it, so it is logged here.
    if (!map) logFault(path, error);
    return map;
}

// `error` is written only on failure. The document lives until the Reader has finished its walk.
std::optional<TileMap> TileMap::parse(std::string_view text, std::string_view path, std::string& error) {
    try {
        pugi::xml_document document;
        return Reader(path).read(xml::parse(document, text, "map"));
    } catch (const Malformed& malformed) {
        error = malformed.reason;
        return std::nullopt;
    }
}

const TileMap::Layer* TileMap::layer(std::string_view name) const {
    return findNamed(layers, name);
}

const TileMap::ObjectGroup* TileMap::objectGroup(std::string_view name) const {
    return findNamed(objectGroups, name);
}

// Expects a gid without flip flags, as in Layer::gids. Gid 0 gives null, since the first gid of a
// tileset is at least 1.
const ValueMap* TileMap::propertiesOfGid(int gid) const {
    const auto found = tileProperties.find(gid);
    return found == tileProperties.end() ? nullptr : &found->second;
}

}  // namespace engine
