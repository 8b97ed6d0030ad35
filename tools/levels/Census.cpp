/*
 * Tells what a level contains, by name, and reduces a map to a text for comparing it with others.
 * Two tables pair each name with a test on the loaded Level; missionsOf() walks the first, and
 * kindsIn() adds the second, for which it also reads the raw map's properties. fingerprintOf()
 * needs the raw map alone.
 */
#include "tools/levels/Census.h"

#include <set>

#include "engine/core/Text.h"
#include "engine/io/TileMap.h"
#include "tools/levels/Cells.h"

using namespace engine;

namespace quorvel {
namespace {

// The test is a plain function pointer, so a lambda in the tables can capture nothing. What varies
// goes in as a template argument instead, as in collects<1>.
struct Kind {
    std::string_view name;
    bool (*isIn)(const Level&);
    /// The map's property that lets more of it fall in.
    std::string_view supply;
};

template <int type>
bool collects(const Level& level) {
    return level.collectionTarget(type) > 0;
}

template <Combination combination>
bool combines(const Level& level) {
    return level.combinationTarget(combination) > 0;
}

template <auto test>
bool hasTile(const Level& level) {
    return anyTile(level, test);
}

constexpr std::array kMissions = std::to_array<Kind>({
    {"orange mission", collects<1>},
    {"strawberry mission", collects<2>},
    {"banana mission", collects<3>},
    {"pear mission", collects<4>},
    {"blueberry mission", collects<5>},
    {"grapes mission", collects<6>},
    {"acorn mission", collects<kCollectible8Type>},
    {"honey mission", collects<kCollectible9Type>},
    {"rainbow mission", combines<Combination::AllOther>},
    {"two rainbows mission", combines<Combination::AllAll>},
    {"two lines mission", combines<Combination::TwoLines>},
    {"area blaster mission", combines<Combination::AroundOther>},
    {"grass mission", [](const Level& level) { return level.isClearAllWall(); }},
    {"crate mission", [](const Level& level) { return level.isClearAllBlock(); }},
    {"digging mission", [](const Level& level) { return level.scrollMapFollowLand() > 0; }},
});

// Only bombs and stones name a supply, as they can be missing at the start and still fall in
// later.
constexpr std::array kFeatures = std::to_array<Kind>({
    {"clock", [](const Level& level) { return level.getMaximunTime() > 0; }},
    {"deep dig", [](const Level& level) { return level.scrollMapFollowLand() > 0 && level.getStartNumRows() > 0; }},
    {"bombs", [](const Level& level) { return anyPiece(level, JewelGroup::Bomb); }, "percentCreateJewelBomb"},
    {"stones", [](const Level& level) { return anyPiece(level, JewelGroup::BrickFalling); },
     "percentCreateBlockFalling"},
    {"chocolate", hasTile<&Tile1::hasChocolate>},
    {"cages", hasTile<&Tile1::isCage>},
    {"pins", hasTile<&Tile1::isBlockJewel>},
    {"fences",
     [](const Level& level) { return anyTile(level, &Tile1::isBarrierHort) || anyTile(level, &Tile1::isBarrierVert); }},
    {"portals", [](const Level& level) { return !level.getPortals().empty(); }},
    {"swap machines", [](const Level& level) { return !level.getSwapPairs().empty(); }},
    {"colour machines", [](const Level& level) { return !level.getMachienChangeJewels().empty(); }},
    {"conveyors", [](const Level& level) { return !level.getMovepathGroup().empty(); }},
});

}  // namespace

Names missionsOf(const Level& level) {
    Names names;
    for (const Kind& mission : kMissions) {
        if (mission.isIn(level)) names.push_back(mission.name);
    }
    return names;
}

Names kindsIn(const Level& level, const TileMap& map) {
    Names names = missionsOf(level);
    for (const Kind& feature : kFeatures) {
        // A level with no bomb on the board but a percentCreateJewelBomb of 5 still counts as
        // having bombs, since 5 is at least 1.
        if (feature.isIn(level) || valueAt(map.properties, feature.supply).asFloat() >= 1)
            names.push_back(feature.name);
    }
    return names;
}

// Gives the names in the order that kindsIn() keeps, missions before features.
Names allKinds() {
    Names names;
    for (const Kind& mission : kMissions) names.push_back(mission.name);
    for (const Kind& feature : kFeatures) names.push_back(feature.name);
    return names;
}

std::string fingerprintOf(const TileMap& map) {
    // The set sorts the entries and drops repeats, so the order of layers and objects in the map
    // makes no difference. The sorting is by text, which puts "10=3" before "9=3".
    std::set<std::string> things;
    for (const TileMap::Layer& layer : map.layers) {
        for (std::size_t i = 0; i < layer.gids.size(); ++i) {
            // A gid of 0 is an empty cell. Gid 7 at index 20 gives "20=7", with no word of the
            // layer it came from.
            if (layer.gids[i] != 0) things.insert(format("%zu=%d", i, layer.gids[i]));
        }
    }
    for (const TileMap::ObjectGroup& group : map.objectGroups) {
        // Maps that differ only in groups whose names begin with "tut" get the same fingerprint.
        if (group.name.starts_with("tut")) continue;
        for (const TileMap::Object& machine : group.objects) {
            // Pixels become whole cells: with tiles 70 wide, an x of 150 gives 2, so a small shift
            // within a tile changes nothing. Of a polyline, only the number of points counts.
            things.insert(format("%s %d,%d %zu", group.name.c_str(), static_cast<int>(machine.x) / map.tileWidth,
                                 static_cast<int>(machine.y) / map.tileHeight, machine.polylinePoints.size()));
        }
    }

    // The size leads because an index means another cell in a map of another width.
    std::string fingerprint = format("%dx%d", map.width, map.height);
    for (const std::string& thing : things) fingerprint += ' ' + thing;
    return fingerprint;
}

}  // namespace quorvel
