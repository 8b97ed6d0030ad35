// Swap machines, change-colour machines and conveyor paths, and looking up portals.
#include "Classes/board/Level.h"

using namespace engine;

namespace quorvel {

JewelList Level::performSwapPairs() {
    JewelList moved;
    for (const SwapPair& pair : swapPairs_) {
        Jewel* first = jewelAt(pair.first);
        Jewel* second = jewelAt(pair.second);
        if (!first || !second || !first->getSprite() || !second->getSprite()) continue;
        moved.insert(moved.end(), {first, second});
        performSwap(*Swap::create(first, second));
    }
    return moved;
}

JewelList Level::performJewelChangeType() {
    JewelList changed;
    for (const Cell cell : machienChangeJewels_) {
        Jewel* jewel = jewelAt(cell);
        if (!jewel || !jewel->getSprite() || !jewel->hasColour() || jewel->getJewelType() > numJewelType_) continue;
        jewel->setJewelType(randomJewelType());
        changed.emplace_back(jewel);
    }
    return changed;
}

JewelList Level::perforMoveJewelForllowPathGroup() {
    JewelList moved;
    for (const CellList& path : movepathGroup_) {
        JewelList riders;
        for (const Cell cell : path) riders.push_back(slot(cell));
        for (std::size_t i = 0; i < path.size(); ++i) {
            place(riders[i], path[(i + 1) % path.size()]);
            if (riders[i]) moved.push_back(riders[i]);
        }
    }
    return moved;
}

CellList Level::getMovepathGroup(Cell cell) const {
    for (const CellList& path : movepathGroup_) {
        if (std::ranges::find(path, cell) != path.end()) return path;
    }
    return {};
}

Portal Level::getPortalCoordStart(Cell cell) const {
    const auto portal = std::ranges::find(portals_, cell, &Portal::start);
    return portal != portals_.end() ? *portal : Portal{};
}

Portal Level::getPortalCoordEnd(Cell cell) const {
    const auto portal = std::ranges::find(portals_, cell, &Portal::end);
    return portal != portals_.end() ? *portal : Portal{};
}

}  // namespace quorvel
