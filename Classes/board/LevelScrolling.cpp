// Maps taller than the window, and the goal line of a digging level.
#include "Classes/board/LevelScans.h"
#include "Classes/state/SaveLoadData.h"

namespace quorvel {
namespace {

constexpr int kRowsShownBelowGoal = 2;

}  // namespace

bool Level::hasGoalInRow(int row) const {
    const auto isGoal = [this](const Tile1& tile) {
        return (isClearAllBlock_ && tile.getLevelBlock() > 0) || (isClearAllWall_ && tile.getLevelWall() > 0) ||
               (scrollMapFollowLand_ > 0 && tile.getLevelLand() > 0);
    };
    return countTiles(row, row + 1, isGoal) > 0;
}

bool Level::hasLandInRow(int row) const {
    return countTiles(row, row + 1, [](const Tile1& tile) { return tile.getLevelLand() > 0; }) > 0;
}

// Returns nothing when the window stays put, and otherwise the jewels of the row that was at its
// bottom. The search runs from the window's top row down to row 0, and a goal above the window's
// bottom row keeps it still. With the window starting at row 6 and the highest goal in row 4, two
// dug rows are counted and the window starts at row 2. With no goal left, goalRow ends at -1 and
// the window drops to row 0.
std::optional<JewelList> Level::matchScrollMap() {
    if (startNumRows_ == 0) return std::nullopt;
    int goalRow = endNumRows_ - 1;
    while (goalRow >= 0 && !hasGoalInRow(goalRow)) --goalRow;
    if (goalRow > startNumRows_) return std::nullopt;

    if (goalRow >= 0) SaveLoadData::getInstance().addDaily(daily::kRowsDug, std::min(goalRow, kRowsShownBelowGoal));
    // Gathered before startNumRows_ changes, since afterwards that index names another row.
    JewelList formerBottom =
        jewelsByRow(startNumRows_, startNumRows_ + 1, [](const Jewel& jewel) { return jewel.isJewel(); });
    startNumRows_ = std::max(goalRow - kRowsShownBelowGoal, 0);
    endNumRows_ = std::min(startNumRows_ + kWindowRows, maxNumRow_);
    return formerBottom;
}

void Level::setPointCompleteScrollMap() {
    if (scrollMapFollowLand_ <= 0) {
        scrollMapFollowLand_ = -1;
        return;
    }
    int landRows = 0;
    for (int row = maxNumRow_ - 1; row >= 0; --row) {
        // Land rows are counted from the top of the map down: with land in rows 9, 8 and 6 and a
        // target of 2, the end point is row 8.
        if (hasLandInRow(row) && ++landRows == scrollMapFollowLand_) pointEndScroolMap_ = row;
    }
}

bool Level::checkScrollMapFollowLand() const {
    return countMapScrollFollowLand() == 0;
}

int Level::countMapScrollFollowLand() const {
    if (scrollMapFollowLand_ <= 0) return 0;
    int landRows = 0;
    for (int row = pointEndScroolMap_; row < maxNumRow_; ++row) landRows += hasLandInRow(row) ? 1 : 0;
    return landRows;
}

}  // namespace quorvel
