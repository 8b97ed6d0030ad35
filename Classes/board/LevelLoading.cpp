// Reading a level from its tile map, as docs/levels.md describes it.
#include <span>

#include "Classes/board/Level.h"
#include "Classes/state/SaveLoadData.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/io/TileMap.h"

using namespace engine;

namespace quorvel {
namespace {

constexpr int kStartsEmptyGid = 25;
constexpr int kPinnedGid = 26;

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

int timesWithinInt(int value, int factor) {
    return Value(static_cast<double>(value) * factor).asInt();
}

}  // namespace

/// Fills a new Level from a map, and keeps the first thing that it finds wrong with the map.
class LevelLoader {
public:
    LevelLoader(Level& level, const TileMap& map) : level_(level), map_(map) {}

    bool initWithFile(int levelMap);
    const std::string& fault() const { return fault_; }

private:
    void setupMapProperties(const ValueMap& properties);
    void setupMissions(const ValueMap& properties);
    void loadCell(int x, int y);
    bool createTileForllowGid(int gid, Tile1& tile);
    void setupTile(const ValueMap& properties, Tile1& tile);
    void setupPiece(const PieceTile& piece, int colourOfTile, Tile1& tile);

    void loadPortal();
    void loadswap();
    void loadChangeJewelType();
    void loadMovePath();
    void loadTutorials();
    void clearForMachine(Cell cell);

    std::span<const TileMap::Object> objectsOf(std::string_view group) const;
    Cell cellAt(Vec2 pixel, const char* what);
    CellList cellsOf(const TileMap::Object& line, std::size_t atLeast, const char* what);
    std::pair<Cell, Cell> twoCellsOf(TileMap::Object line, const char* what);
    bool require(bool holds, std::string_view fault);

    Level& level_;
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
    LevelLoader loader(*level, map);
    if (loader.initWithFile(levelMap)) return level;
    logFault(source, loader.fault());
    return nullptr;
}

bool LevelLoader::initWithFile(int levelMap) {
    level_.levelMap_ = levelMap;
    setupMapProperties(map_.properties);
    require(map_.width > 0 && map_.height > 0 && map_.tileWidth > 0 && map_.tileHeight > 0, "the map has no size");
    require(map_.height <= kMaxRows, format("the map is higher than %d rows", kMaxRows));
    require(level_.numJewelType_ >= 1, "numJewelType is missing or below 1");
    if (!fault_.empty()) return false;

    level_.numColumns_ = std::min(map_.width, kMaxColumns);
    level_.maxNumRow_ = level_.endNumRows_ = map_.height;
    level_.startNumRows_ = std::max(map_.height - kWindowRows, 0);
    level_.jewelGrid_.resize(Level::indexOf({0, map_.height}));
    level_.tileGrid_.resize(level_.jewelGrid_.size());
    for (int y = 0; y < map_.height; ++y) {
        for (int x = 0; x < level_.numColumns_; ++x) loadCell(x, y);
    }

    loadPortal();
    loadswap();
    loadChangeJewelType();
    loadMovePath();
    loadTutorials();

    level_.setPointCompleteScrollMap();
    level_.totalWall_ = level_.countWall();
    level_.totalBlock_ = level_.countBlock();
    level_.totalCage_ = level_.countCage();
    return fault_.empty();
}

void LevelLoader::setupMapProperties(const ValueMap& properties) {
    const auto read = [&](std::string_view key) -> const Value& { return valueAt(properties, key); };

    level_.percentCreateBlockFalling_ = read("percentCreateBlockFalling").asFloat();
    level_.percentCreateJewelBomb_ = read("percentCreateJewelBomb").asFloat();
    level_.levelBomb_ = read("levelBomb").asInt();
    level_.numJewelType_ = std::min(read("numJewelType").asInt(), kColourCount);
    level_.maximunMove_ = read("move").asInt();
    level_.maximunTime_ = level_.maximunMove_ > 0 ? 0 : read("time").asFloat();

    const int target = level_.targetScore_ = read("target").asInt();
    auto& stars = level_.stars_;
    stars = {read("star1").asInt(), read("star2").asInt(), read("star3").asInt()};
    if (stars[0] <= 0 || stars[0] >= stars[1] || stars[1] >= stars[2]) {
        stars = {target, timesWithinInt(target, 2), timesWithinInt(target, 3)};
    }

    setupMissions(properties);
    if (!SaveLoadData::getInstance().loadTutBoosters(level_.levelMap_, false)) {
        level_.tutBooster_ = {read("tutBoosters").asString(), read("tutsBoostersText").asString()};
    }
}

void LevelLoader::setupMissions(const ValueMap& properties) {
    for (int type = 1; type <= kCollectible9Type; ++type) {
        if (type == kBrickType) continue;
        level_.collectionTargets_[type] = valueAt(properties, format("collectionJewel_%d", type)).asInt();
    }
    for (const auto& [combination, key] : kCombinationKeys) {
        level_.combinationTargets_[static_cast<int>(combination)] = valueAt(properties, key).asInt();
    }
    level_.isClearAllWall_ = valueAt(properties, "isClearAllWall").asBool();
    level_.isClearAllBlock_ = valueAt(properties, "isClearAllBlock").asBool();
    level_.pointEndScroolMap_ = level_.scrollMapFollowLand_ = valueAt(properties, "scrollMapFollowLand").asInt();
}

void LevelLoader::loadCell(int x, int y) {
    const Cell cell{x, map_.height - 1 - y};
    auto tile = Tile1::create(cell);
    for (const TileMap::Layer& layer : map_.layers) {
        const int gid = layer.gidAt(x, y);
        if (gid == 0 || createTileForllowGid(gid, *tile)) continue;
        if (const ValueMap* properties = map_.propertiesOfGid(gid)) setupTile(*properties, *tile);
    }
    if (tile->isNullCoord()) {
        level_.slot(cell) = nullptr;
    } else {
        level_.tileGrid_[Level::indexOf(cell)] = std::move(tile);
    }
}

bool LevelLoader::createTileForllowGid(int gid, Tile1& tile) {
    if (gid == kStartsEmptyGid) level_.place(Jewel::create(kPlaceholderType), tile.getCell());
    if (gid == kPinnedGid) {
        openUp(tile);
        tile.setBlockCreateChild(false);
        tile.setLevelWall(0);
        tile.setBlockJewel(true);
    }
    return gid == kStartsEmptyGid || gid == kPinnedGid;
}

void LevelLoader::setupTile(const ValueMap& properties, Tile1& tile) {
    const std::string name = valueAt(properties, "name").asString();
    const int strength = valueAt(properties, "level").asInt();
    tile.setBlockJewel(false);

    if (const auto* piece = std::ranges::find(kPieceTiles, name, &PieceTile::name); piece != kPieceTiles.end()) {
        setupPiece(*piece, valueAt(properties, "type").asInt(), tile);
    } else if (name == "brick" || name == "socola" || name == "land" || name == "wall") {
        level_.slot(tile.getCell()) = nullptr;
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

void LevelLoader::setupPiece(const PieceTile& piece, int colourOfTile, Tile1& tile) {
    int type = piece.type;
    if (type == PieceTile::kRandomColour) type = level_.randomJewelType();
    if (type == PieceTile::kColourOfTile) {
        type = colourOfTile;
        require(type >= 1 && type <= kColourCount, "a j_normal tile has a type that is no colour");
    }
    openUp(tile, piece.keepsCage);
    Jewel* jewel = level_.createJewelAtCoord(tile.getColumn(), tile.getRow(), type, piece.group);
    if (piece.group == JewelGroup::Bomb) jewel->setLevelBomb(level_.levelBomb_);
}

void LevelLoader::loadPortal() {
    for (const auto& line : objectsOf("portals")) {
        const auto [start, end] = twoCellsOf(line, "a portal");
        level_.portals_.push_back({start, end});
    }
}

void LevelLoader::loadswap() {
    for (const auto& line : objectsOf("swaps")) {
        const auto [first, second] = twoCellsOf(line, "a swap machine");
        level_.swapPairs_.push_back({first, second});
        clearForMachine(first);
        clearForMachine(second);
    }
}

void LevelLoader::loadChangeJewelType() {
    for (const auto& object : objectsOf("changeJewelType")) {
        clearForMachine(level_.machienChangeJewels_.emplace_back(cellAt(object.position(), "a change-colour machine")));
    }
}

void LevelLoader::clearForMachine(Cell cell) {
    Tile1* tile = level_.tileAt(cell);
    if (!tile) return;
    tile->setLevelBlock(0);
    tile->setLevelWall(0);
    tile->setLevelLand(0);
}

void LevelLoader::loadMovePath() {
    for (const auto& line : objectsOf("movePath")) {
        const CellList& path = level_.movepathGroup_.emplace_back(cellsOf(line, 1, "a path"));
        for (const Cell cell : path) {
            // The one would carry pieces off the board, the other put one piece into two cells.
            require(level_.tileAt(cell) != nullptr, "a path has a point where there is no cell");
            if (!require(std::ranges::count(path, cell) == 1, "a path has two points in one cell")) break;
        }
    }
}

void LevelLoader::loadTutorials() {
    for (const auto& step : objectsOf("tutorial")) {
        const CellList cells = step.name == "null" ? CellList{} : cellsOf(step, 1, "a tutorial step");
        for (const Cell cell : cells) {
            const Tile1* tile = level_.tileAt(cell);
            require(tile && !tile->haveBlockOrLand(), "a tutorial step has a point where there is no piece");
        }
        level_.tutorialCells_.push_back(cells);
        level_.tutorialTexts_.push_back(valueAt(step.properties, "text").asString());
    }

    for (const auto& step : objectsOf("tutUseItem")) {
        const Cell cell = cellAt(step.position(), "an item tutorial step");
        level_.tutorialItems_.push_back({cell, step.name, valueAt(step.properties, "text").asString()});
    }
    if (SaveLoadData::getInstance().loadTutItem(level_.levelMap_, false)) level_.tutorialItems_.clear();
}

std::span<const TileMap::Object> LevelLoader::objectsOf(std::string_view group) const {
    const TileMap::ObjectGroup* found = map_.objectGroup(group);
    return found ? found->objects : std::span<const TileMap::Object>();
}

Cell LevelLoader::cellAt(Vec2 pixel, const char* what) {
    const auto index = [](float pixels, int tileSize) { return Value(pixels / static_cast<float>(tileSize)).asInt(); };
    const Cell cell{index(pixel.x, map_.tileWidth), index(pixel.y, map_.tileHeight)};
    if (!level_.isOnMap(cell)) require(false, format("%s lies outside the map", what));
    return cell;
}

CellList LevelLoader::cellsOf(const TileMap::Object& line, std::size_t atLeast, const char* what) {
    CellList cells;
    for (const Vec2 point : line.pointsInMap()) cells.push_back(cellAt(point, what));
    if (!require(cells.size() >= atLeast, format("%s has too few points", what))) cells.resize(atLeast);
    return cells;
}

std::pair<Cell, Cell> LevelLoader::twoCellsOf(TileMap::Object line, const char* what) {
    if (line.polylinePoints.size() > 2) line.polylinePoints.resize(2);
    const CellList cells = cellsOf(line, 2, what);
    return {cells[0], cells[1]};
}

bool LevelLoader::require(bool holds, std::string_view fault) {
    if (!holds && fault_.empty()) fault_ = fault;
    return holds;
}

}  // namespace quorvel
