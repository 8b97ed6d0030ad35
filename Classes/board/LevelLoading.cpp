// Reading a level from its tile map, as docs/levels.md describes it.
#include <span>

#include "Classes/board/Level.h"
#include "Classes/state/SaveLoadData.h"
#include "engine/core/Bounds.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/io/TileMap.h"

using namespace engine;

namespace quorvel {
namespace {

constexpr int kStartsEmptyGid = 25;
constexpr int kPinnedGid = 26;

// What a level's numbers may be; beyond these a number is a fault of the file. More moves or seconds would not fit on
// the HUD, and bonus time, which plays off every move that is left, would never end.
constexpr Bounds kMoves{0, 999};
constexpr Bounds kSeconds{0, 3600};
constexpr Bounds kScore{0, kMostLevelScore};
constexpr Bounds kCount{0, 999};
constexpr Bounds kPercent{0, 100};
constexpr Bounds kRowsToDig{-kMaxRows, kMaxRows};
/// With one kind of fruit every new piece makes a run, and the board never settles. Played on the shipped levels, with
/// two kinds one turn in eleven had not settled after 200 cascades, and with three one in 450, each after minutes of
/// falling; with four the longest took 60, and with the levels' own kinds 15.
constexpr int kLeastColours = 4;
constexpr Bounds kKinds{kLeastColours, 1000};

/// A tile that puts a piece in its cell.
struct PieceTile {
    static constexpr int kRandomColour = -1;
    static constexpr int kColourOfTile = -2;

    std::string_view name;
    int type;
    JewelGroup group;
    bool keepsCage = false;
};

constexpr std::array kPieceTiles = std::to_array<PieceTile>({
    {"Jewel_All", kColourAllType, JewelGroup::All},
    {"Jewel_Column", PieceTile::kRandomColour, JewelGroup::Column},
    {"Jewel_Row", PieceTile::kRandomColour, JewelGroup::Row},
    {"Jewel_Around", PieceTile::kRandomColour, JewelGroup::Around},
    {"Jewel_Bomb", PieceTile::kRandomColour, JewelGroup::Bomb},
    {"Brick_Falling", kBrickType, JewelGroup::BrickFalling},
    {.name = "Jewel_8", .type = kCollectible8Type, .group = JewelGroup::Collect, .keepsCage = true},
    {.name = "Jewel_9", .type = kCollectible9Type, .group = JewelGroup::Collect, .keepsCage = true},
    {.name = "j_normal", .type = PieceTile::kColourOfTile, .group = JewelGroup::Normal, .keepsCage = true},
});

constexpr std::array kCombinationKeys = std::to_array<std::pair<Combination, std::string_view>>({
    {Combination::AllAll, "collectionJewel_All_All"},
    {Combination::AllOther, "collectionJewel_All"},
    {Combination::TwoLines, "collectionJewel_Column_Row"},
    {Combination::AroundOther, "collectionJewel_Around_ColumnOrRow"},
});

/// Most tiles begin by making their cell part of the board, without a block or a cage.
void openUp(Tile1& tile, bool keepCage = false) {
    tile.setNullCoord(false);
    tile.setLevelBlock(0);
    if (!keepCage) tile.setCage(false);
}

}  // namespace

/// A level's map, read in cells. It keeps the first thing that is found wrong with the map.
class Level::File {
public:
    explicit File(const TileMap& map) : map_(map) {}

    const TileMap& map() const { return map_; }
    int columns() const { return std::min(map_.width, kMaxColumns); }
    const std::string& fault() const { return fault_; }

    bool require(bool holds, std::string_view fault) {
        if (!holds && fault_.empty()) fault_ = fault;
        return holds;
    }

    /// A map property as a number, which must lie within its bounds; a missing one is 0.
    template <class T>
    T number(std::string_view key, Bounds bounds) {
        const double value = valueAt(map_.properties, key).asDouble();
        const bool held = require(bounds.holds(value), format("\"%.*s\" %s", static_cast<int>(key.size()), key.data(),
                                                              bounds.refuse(value).c_str()));
        return held ? static_cast<T>(value) : T{};
    }

    std::span<const TileMap::Object> objectsOf(std::string_view group) const {
        const TileMap::ObjectGroup* found = map_.objectGroup(group);
        return found ? found->objects : std::span<const TileMap::Object>();
    }

    Cell cellAt(Vec2 pixel, const char* what) {
        const auto index = [](float pixels, int size) { return Value(pixels / static_cast<float>(size)).asInt(); };
        const Cell cell{index(pixel.x, map_.tileWidth), index(pixel.y, map_.tileHeight)};
        require(cell.column >= 0 && cell.column < columns() && cell.row >= 0 && cell.row < map_.height,
                format("%s lies outside the map", what));
        return cell;
    }

    CellList cellsOf(const TileMap::Object& line, std::size_t atLeast, const char* what) {
        CellList cells;
        for (const Vec2 point : line.pointsInMap()) cells.push_back(cellAt(point, what));
        if (!require(cells.size() >= atLeast, format("%s has too few points", what))) cells.resize(atLeast);
        return cells;
    }

    std::pair<Cell, Cell> twoCellsOf(TileMap::Object line, const char* what) {
        if (line.polylinePoints.size() > 2) line.polylinePoints.resize(2);
        const CellList cells = cellsOf(line, 2, what);
        return {cells[0], cells[1]};
    }

private:
    const TileMap& map_;
    std::string fault_;
};

RefPtr<Level> Level::create(int levelMap) {
    const std::string path = format("Levels/level%d.tmx", levelMap);
    const std::optional<TileMap> map = TileMap::load(path);
    return map ? create(levelMap, *map, path) : nullptr;
}

RefPtr<Level> Level::create(int levelMap, const TileMap& map, std::string_view source) {
    auto level = make<Level>();
    File file(map);
    if (level->initWithFile(levelMap, file)) return level;
    logFault(source, file.fault());
    return nullptr;
}

bool Level::initWithFile(int levelMap, File& file) {
    const TileMap& map = file.map();
    levelMap_ = levelMap;
    setupMapProperties(file);
    file.require(map.width > 0 && map.height > 0 && map.tileWidth > 0 && map.tileHeight > 0, "the map has no size");
    file.require(map.height <= kMaxRows, format("the map is higher than %d rows", kMaxRows));
    if (!file.fault().empty()) return false;

    numColumns_ = file.columns();
    maxNumRow_ = endNumRows_ = map.height;
    startNumRows_ = std::max(map.height - kWindowRows, 0);
    jewelGrid_.resize(indexOf({0, map.height}));
    tileGrid_.resize(jewelGrid_.size());
    for (int y = 0; y < map.height; ++y) {
        for (int x = 0; x < numColumns_; ++x) loadCell(x, y, file);
    }

    loadPortal(file);
    loadswap(file);
    loadChangeJewelType(file);
    loadMovePath(file);
    loadTutorials(file);

    setPointCompleteScrollMap();
    totalWall_ = countWall();
    totalBlock_ = countBlock();
    totalCage_ = countCage();
    return file.fault().empty();
}

void Level::setupMapProperties(File& file) {
    const ValueMap& properties = file.map().properties;
    const auto read = [&](std::string_view key) -> const Value& { return valueAt(properties, key); };

    percentCreateBlockFalling_ = file.number<float>("percentCreateBlockFalling", kPercent);
    percentCreateJewelBomb_ = file.number<float>("percentCreateJewelBomb", kPercent);
    levelBomb_ = file.number<int>("levelBomb", kCount);
    // More kinds than there are is as many as there are, but it must still be a number that a count can hold.
    const double colours = read("numJewelType").asDouble();
    const bool enough = file.require(
        colours >= kLeastColours,
        format("numJewelType is missing or below %d, the least number of kinds of fruit that settle", kLeastColours));
    if (enough) numJewelType_ = std::min(file.number<int>("numJewelType", kKinds), kColourCount);
    maximunMove_ = file.number<int>("move", kMoves);
    const float seconds = file.number<float>("time", kSeconds);
    maximunTime_ = maximunMove_ == 0 ? seconds : 0;

    targetScore_ = file.number<int>("target", kScore);
    stars_ = {file.number<int>("star1", kScore), file.number<int>("star2", kScore), file.number<int>("star3", kScore)};
    if (stars_[0] <= 0 || stars_[0] >= stars_[1] || stars_[1] >= stars_[2]) {
        stars_ = {targetScore_, 2 * targetScore_, 3 * targetScore_};
    }

    setupMissions(file);
    if (!SaveLoadData::getInstance().loadTutBoosters(levelMap_, false)) {
        tutBooster_ = {read("tutBoosters").asString(), read("tutsBoostersText").asString()};
    }
}

void Level::setupMissions(File& file) {
    const ValueMap& properties = file.map().properties;
    for (int type = 1; type <= kCollectible9Type; ++type) {
        if (type == kBrickType) continue;
        collectionTargets_[type] = file.number<int>(format("collectionJewel_%d", type), kCount);
    }
    for (const auto& [combination, key] : kCombinationKeys) {
        combinationTargets_[static_cast<int>(combination)] = file.number<int>(key, kCount);
    }
    isClearAllWall_ = valueAt(properties, "isClearAllWall").asBool();
    isClearAllBlock_ = valueAt(properties, "isClearAllBlock").asBool();
    pointEndScroolMap_ = scrollMapFollowLand_ = file.number<int>("scrollMapFollowLand", kRowsToDig);
}

void Level::loadCell(int x, int y, File& file) {
    const TileMap& map = file.map();
    const Cell cell{x, map.height - 1 - y};
    auto tile = Tile1::create(cell);
    for (const TileMap::Layer& layer : map.layers) {
        const int gid = layer.gidAt(x, y);
        if (gid == 0 || createTileForllowGid(gid, *tile)) continue;
        if (const ValueMap* properties = map.propertiesOfGid(gid)) setupTile(*properties, *tile, file);
    }
    if (tile->isNullCoord()) {
        slot(cell) = nullptr;
    } else {
        tileGrid_[indexOf(cell)] = std::move(tile);
    }
}

bool Level::createTileForllowGid(int gid, Tile1& tile) {
    if (gid == kStartsEmptyGid) place(Jewel::create(kPlaceholderType), tile.getCell());
    if (gid == kPinnedGid) {
        openUp(tile);
        tile.setBlockCreateChild(false);
        tile.setLevelWall(0);
        tile.setBlockJewel(true);
    }
    return gid == kStartsEmptyGid || gid == kPinnedGid;
}

void Level::setupTile(const ValueMap& properties, Tile1& tile, File& file) {
    const std::string name = valueAt(properties, "name").asString();
    const int strength = valueAt(properties, "level").asInt();
    tile.setBlockJewel(false);

    if (const auto* piece = std::ranges::find(kPieceTiles, name, &PieceTile::name); piece != kPieceTiles.end()) {
        int type = piece->type;
        if (type == PieceTile::kRandomColour) type = randomJewelType();
        if (type == PieceTile::kColourOfTile) {
            type = valueAt(properties, "type").asInt();
            file.require(isColour(type), "a j_normal tile has a type that is no colour");
        }
        openUp(tile, piece->keepsCage);
        Jewel* jewel = createJewelAtCoord(tile.getColumn(), tile.getRow(), type, piece->group);
        if (piece->group == JewelGroup::Bomb) jewel->setLevelBomb(levelBomb_);
    } else if (name == "brick" || name == "socola" || name == "land" || name == "wall") {
        slot(tile.getCell()) = nullptr;
        openUp(tile);
        tile.setBlockCreateChild(name == "socola");
        if (name == "brick") tile.setLevelBlock(strength);
        if (name == "socola") tile.setLevelBlock(1);
        if (name == "land") tile.setLevelLand(strength);
        if (name == "wall") tile.setLevelWall(strength);
    } else if (name == "cage") {
        openUp(tile);
        tile.setCage(true);
    } else if (name == "nullCoord") {
        tile.setNullCoord(true);
    } else if (name == "barrierHort") {
        tile.setBarrierHort(true);
    } else if (name == "barrierVert") {
        tile.setBarrierVert(true);
    }
}

void Level::loadPortal(File& file) {
    for (const auto& line : file.objectsOf("portals")) {
        const auto [start, end] = file.twoCellsOf(line, "a portal");
        portals_.push_back({start, end});
    }
}

void Level::loadswap(File& file) {
    for (const auto& line : file.objectsOf("swaps")) {
        const auto [first, second] = file.twoCellsOf(line, "a swap machine");
        swapPairs_.push_back({first, second});
        clearForMachine(first);
        clearForMachine(second);
    }
}

void Level::loadChangeJewelType(File& file) {
    for (const auto& object : file.objectsOf("changeJewelType")) {
        clearForMachine(machienChangeJewels_.emplace_back(file.cellAt(object.position(), "a change-colour machine")));
    }
}

void Level::clearForMachine(Cell cell) {
    Tile1* tile = tileAt(cell);
    if (!tile) return;
    tile->setLevelBlock(0);
    tile->setLevelWall(0);
    tile->setLevelLand(0);
}

void Level::loadMovePath(File& file) {
    for (const auto& line : file.objectsOf("movePath")) {
        const CellList& path = movepathGroup_.emplace_back(file.cellsOf(line, 1, "a path"));
        for (const Cell cell : path) {
            // The one would carry pieces off the board, the other put one piece into two cells.
            file.require(tileAt(cell) != nullptr, "a path has a point where there is no cell");
            if (!file.require(std::ranges::count(path, cell) == 1, "a path has two points in one cell")) break;
        }
    }
}

void Level::loadTutorials(File& file) {
    for (const auto& step : file.objectsOf("tutorial")) {
        const CellList cells = step.name == "null" ? CellList{} : file.cellsOf(step, 1, "a tutorial step");
        for (const Cell cell : cells) {
            const Tile1* tile = tileAt(cell);
            file.require(tile && !tile->haveBlockOrLand(), "a tutorial step has a point where there is no piece");
        }
        tutorialCells_.push_back(cells);
        tutorialTexts_.push_back(valueAt(step.properties, "text").asString());
    }

    for (const auto& step : file.objectsOf("tutUseItem")) {
        const Cell cell = file.cellAt(step.position(), "an item tutorial step");
        tutorialItems_.push_back({cell, step.name, valueAt(step.properties, "text").asString()});
    }
    if (SaveLoadData::getInstance().loadTutItem(levelMap_, false)) tutorialItems_.clear();
}

}  // namespace quorvel
