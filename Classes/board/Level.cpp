/*
 * Answers questions about cells and goals, and puts pieces into the grid. Lookups off the map give
 * 0, false or null; writing goes through place(), which leaves the bounds check to its caller.
 */
#include "Classes/board/Level.h"

#include "Classes/board/LevelScans.h"
#include "Classes/services/Kit.h"
#include "engine/core/Random.h"

using namespace engine;

namespace quorvel {

int Level::collectionTarget(int type) const {
    return type >= 0 && type < std::ssize(collectionTargets_) ? collectionTargets_[type] : 0;
}

bool Level::hasCagePicture(Cell cell) const {
    const Tile1* tile = tileAt(cell);
    return tile && tile->getSpriteCage();
}

bool Level::isCaged(Cell cell) const {
    const Tile1* tile = tileAt(cell);
    return tile && tile->isCage();
}

// Not the opposite of isCaged(): where there is no tile, both are false.
bool Level::isUncagedCell(Cell cell) const {
    const Tile1* tile = tileAt(cell);
    return tile && !tile->isCage();
}

void Level::place(RefPtr<Jewel> jewel, Cell cell) {
    if (jewel) jewel->setCell(cell);
    // A null piece empties the cell. The piece's former slot is not cleared here.
    slot(cell) = std::move(jewel);
}

Jewel* Level::createJewelAtCoord(int column, int row, int type, JewelGroup group) {
    const Cell cell{column, row};
    if (isOnMap(cell)) place(Jewel::create(type, group), cell);
    return jewelAt(cell);
}

int Level::randomJewelType() const {
    return Kit::randomInt(1, numJewelType_);
}

JewelList Level::getAllJewels() const {
    return jewelsByRow(0, maxNumRow_, [](const Jewel&) { return true; });
}

Jewel* Level::randomJewelNormal() const {
    // Only lists candidates, despite its name. The grid still holds the picked piece, so the raw
    // pointer outlives this list.
    const JewelList plain = removeJewelsNornalState();
    return plain.empty() ? nullptr : Random::shared().pick(plain).get();
}

}  // namespace quorvel
