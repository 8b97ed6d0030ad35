// Damage to obstacles, the growth of chocolate, and the counts of what is left.
#include "Classes/board/LevelScans.h"
#include "engine/core/Random.h"

using namespace engine;

namespace quorvel {
namespace {

constexpr std::array kNeighbourSteps{kStepRight, kStepLeft, kStepUp, kStepDown};

/// Calls `visit` with each of the cell's four neighbours that lies in the window.
void forNeighbours(const Level& level, Cell cell, const auto& visit) {
    for (const Cell step : kNeighbourSteps) {
        if (level.isInWindow(cell + step)) visit(cell + step);
    }
}

}  // namespace

ChainList Level::updateTiles(const ChainList& chains) {
    damageBlocksAndLand(chains);
    damageWallsAndCages(chains);
    return chains;
}

// A match reaches the cells beside its pieces, a blast the line or the block of its first piece with a picture.
TileList Level::areaOf(const Chain& chain) const {
    TileList area;
    for (const auto& jewel : chain.getJewels()) {
        if (!jewel->getSprite()) continue;
        const Cell cell = jewel->getCell();
        if (chain.isMatch()) {
            if (!hasCagePicture(cell)) forNeighbours(*this, cell, [&](Cell beside) { addOnce(area, tileAt(beside)); });
            continue;
        }
        if (chain.getChainType() == ChainType::Around) area = getAllTileAround(cell.column, cell.row);
        if (chain.getChainType() == ChainType::Column) area = getAllTileColumn(cell.column);
        if (chain.getChainType() == ChainType::Row) area = getAllTileRow(cell.row);
        std::erase_if(area, [](const auto& tile) { return tile->getSpriteCage(); });
        break;
    }
    return area;
}

void Level::damageBlocksAndLand(const ChainList& chains) {
    TileList damaged;
    for (const auto& chain : chains) {
        for (const auto& tile : areaOf(*chain)) {
            if (!tile->haveBlockOrLand() || !addOnce(damaged, tile)) continue;
            if (tile->hasChocolate()) removeSocola_ = true;
            if (tile->getLevelBlock() > 0) {
                tile->subLevelBlock();
            } else {
                tile->subLevelLand();
            }
            chain->addTile(tile);
        }
    }
}

void Level::damageWallsAndCages(const ChainList& chains) {
    TileList damaged;
    for (const auto& chain : chains) {
        for (const auto& jewel : chain->getJewels()) {
            Tile1* tile = tileAt(jewel->getCell());
            if (!tile || !jewel->getSprite()) continue;
            const bool shielded = tile->getSpriteCage();
            const bool exposed = shielded ? tile->isCage() : tile->getLevelWall() > 0 && !tile->getSpriteBlock();
            if (!exposed || !addOnce(damaged, tile)) continue;
            if (shielded) {
                tile->setCage(false);
            } else {
                tile->subLevelWall();
            }
            chain->addTile(tile);
        }
    }
}

RefPtr<Chain> Level::removeMatchBlockFalling(const ChainList& chains) const {
    JewelList bricks;
    for (const auto& chain : chains) {
        if (!chain->isMatch()) continue;
        for (const auto& jewel : chain->getJewels()) {
            if (hasCagePicture(jewel->getCell())) continue;
            forNeighbours(*this, jewel->getCell(), [&](Cell beside) {
                Jewel* neighbour = jewelAt(beside);
                if (neighbour && neighbour->getJewelType() == kBrickType) addOnce(bricks, neighbour);
            });
        }
    }
    return bricks.empty() ? nullptr : Chain::create(ChainType::BlockFalling, bricks);
}

RefPtr<Chain> Level::createSocolo() {
    if (removeSocola_) return nullptr;

    JewelList candidates;
    for (int row = startNumRows_; row < endNumRows_; ++row) {
        for (int column = 0; column < numColumns_; ++column) {
            const Tile1* tile = tileAtCoord(column, row);
            if (!tile || !tile->hasChocolate()) continue;
            forNeighbours(*this, tile->getCell(), [&](Cell beside) {
                // A piece that a conveyor has carried under a block is out of reach.
                Jewel* jewel = jewelAt(beside);
                if (jewel && jewel->isJewel() && tileAt(beside)->isOpen()) addOnce(candidates, jewel);
            });
        }
    }
    if (candidates.empty()) return nullptr;

    const RefPtr<Jewel> eaten = Random::shared().pick(candidates);
    slot(eaten->getCell()) = nullptr;
    Tile1* tile = tileAt(eaten->getCell());
    tile->setLevelBlock(1);
    tile->setBlockCreateChild(true);

    auto chain = Chain::create(ChainType::Consumed, {eaten});
    chain->addTile(tile);
    return chain;
}

bool Level::checkClearAllWall() const {
    return !isClearAllWall_ || countWall() == 0;
}

bool Level::checkClearAllBlock() const {
    return !isClearAllBlock_ ||
           countTiles(0, maxNumRow_, [](const Tile1& tile) { return tile.getLevelBlock() > 0; }) == 0;
}

int Level::countWall() const {
    return countTiles(0, maxNumRow_, [](const Tile1& tile) { return tile.getLevelWall() > 0; });
}

int Level::countBlock() const {
    return countTiles(0, maxNumRow_,
                      [](const Tile1& tile) { return tile.getLevelBlock() > 0 && !tile.hasChocolate(); });
}

int Level::countCage() const {
    return countTiles(0, maxNumRow_, [](const Tile1& tile) { return tile.isCage(); });
}

}  // namespace quorvel
