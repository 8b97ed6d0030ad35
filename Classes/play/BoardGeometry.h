// Board space: cell (0, 0) has its bottom left corner at the origin, and rows grow upwards.
#pragma once

#include <cstdlib>

#include "Classes/board/BoardTypes.h"
#include "engine/core/Geometry.h"

namespace quorvel {

inline constexpr float kCellSize = 76;
inline constexpr float kHalfCell = kCellSize / 2;

/// The way from one cell to the cell `step` away.
inline engine::Vec2 spanOf(Cell step) {
    return {static_cast<float>(step.column) * kCellSize, static_cast<float>(step.row) * kCellSize};
}

inline engine::Vec2 centreOf(Cell cell) {
    return spanOf(cell) + engine::Vec2{kHalfCell, kHalfCell};
}

inline Cell cellAt(engine::Vec2 point) {
    return {static_cast<int>(point.x / kCellSize), static_cast<int>(point.y / kCellSize)};
}

inline bool areNeighbours(Cell a, Cell b) {
    return std::abs(a.column - b.column) + std::abs(a.row - b.row) == 1;
}

}  // namespace quorvel
