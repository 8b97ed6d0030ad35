/*
 * Finds the cells that new pieces cannot reach by emptying the window and letting the level's own
 * falling and conveyors fill it again. findDryCells clears each cell, then alternates settle with
 * one step of the machines, striking off cells as they fill. What is left is dry, and the whole is
 * repeated at each stop of a scrolling map.
 */
#include "tools/levels/Filling.h"

#include "engine/scene/Sprite.h"
#include "tools/levels/Cells.h"

using namespace engine;

namespace quorvel {
namespace {

/// Enough for a conveyor through every cell to go round once.
constexpr int kMachineRounds = kMaxColumns * kWindowRows;

void clearCell(Level& level, Cell cell) {
    Tile1& tile = *level.tileAt(cell);
    tile.setLevelBlock(0);
    tile.setLevelLand(0);
    tile.setLevelWall(0);
    tile.setCage(false);
    level.createJewelAtCoord(cell.column, cell.row, kPlaceholderType, JewelGroup::Normal);
    level.removejewels100();
}

/// Only a piece that has a picture slides or enters a portal.
void settle(Level& level, Sprite& picture) {
    // Pieces that arrive during a pass have no picture yet, so all get one before each pass.
    // Sideways falls are tried only when nothing falls straight.
    do {
        for (const auto& jewel : level.getAllJewels()) jewel->setSprite(&picture);
    } while (!level.fallStraightDown().empty() || !level.fallCrossDown().empty());
}

}  // namespace

CellList findDryCells(Level& level) {
    const auto picture = make<Sprite>();
    CellList dry;
    do {
        CellList window = cellsOf(level);
        std::erase_if(window, [&](Cell cell) { return !level.isInWindow(cell); });
        for (const Cell cell : window) clearCell(level, cell);

        for (int round = 0; round < kMachineRounds && !window.empty(); ++round) {
            settle(level, *picture);
            // A cell that has been filled once is struck off for good, even if a machine empties
            // it later.
            std::erase_if(window, [&](Cell cell) { return level.jewelAt(cell) != nullptr; });
            level.perforMoveJewelForllowPathGroup();
        }
        for (const Cell cell : window) {
            // Windows of successive stops can overlap, so a cell may come up twice.
            if (std::ranges::find(dry, cell) == dry.end()) dry.push_back(cell);
        }
    } while (level.matchScrollMap());
    return dry;
}

}  // namespace quorvel
