// Falling and refilling. The board settles in passes: straight ones, and a diagonal one whenever those are stuck.
#include "Classes/board/LevelScans.h"
#include "Classes/services/Kit.h"
#include "engine/core/Random.h"

using namespace engine;

namespace quorvel {
namespace {

constexpr int kMaxRefillDraws = 64;
constexpr int kIngredientOneIn = 3;

bool happens(float percent) {
    return percent > 0 && Kit::randomFloat(1, 100) <= percent;
}

}  // namespace

/// One pass over the columns, and the record of what it moved.
class Level::FallPass {
public:
    explicit FallPass(Level& level) : level_(level), bottom_(level.startNumRows_), top_(level.fallTop()) {}

    ColumnLists straight() {
        for (int column = 0; column < level_.numColumns_; ++column) {
            // Where a portal has drawn on an earlier column, the pass takes up again from there.
            if (const auto source = dropStraight(column)) column = *source - 1;
            finishColumn(column);
            if (const auto exit = exitWaitingFor(column)) column = *exit - 1;
        }
        return finish();
    }

    ColumnLists diagonal() {
        for (int column = 0; column < level_.numColumns_; ++column) {
            bool slidIn = false;
            for (Cell hole{column, bottom_}; hole.row < top_; ++hole.row) {
                if (isHole(hole) && !isPortal(hole)) slidIn |= fillDiagonally(hole, slidIn);
            }
            finishColumn(column);
        }
        return finish();
    }

private:
    bool isHole(Cell cell) const {
        const Tile1* tile = level_.tileAt(cell);
        return tile && tile->isOpen() && !level_.jewelAt(cell);
    }

    bool stopsFall(Cell cell) const {
        const Tile1* tile = level_.tileAt(cell);
        return tile && (!tile->isOpen() || tile->isBarrierVert());
    }

    bool isPortal(Cell cell) const {
        return level_.getPortalCoordStart(cell).exists() || level_.getPortalCoordEnd(cell).exists();
    }

    bool holdsDrawnPiece(Cell cell) const {
        const Jewel* jewel = level_.jewelAt(cell);
        return jewel && jewel->getSprite();
    }

    bool canEnterPortal(Cell end) const {
        const auto& trips = level_.portalTrips_;
        return holdsDrawnPiece(end) && !level_.isCaged(end) &&
               std::ranges::find(trips, std::pair{level_.slot(end), end}) == trips.end();
    }

    /// Fills the column's holes from above. Gives the earlier column that a portal has taken a piece from, if one has.
    std::optional<int> dropStraight(int column) {
        for (Cell hole{column, bottom_}; hole.row < top_; ++hole.row) {
            if (!isHole(hole)) continue;
            for (Cell above = hole; above.row < top_ && !stopsFall(above); ++above.row) {
                const Portal portal = level_.getPortalCoordStart(above);
                if (portal.exists() && !level_.jewelAt(above)) {
                    if (!canEnterPortal(portal.end)) return std::nullopt;
                    level_.portalTrips_.emplace_back(level_.slot(portal.end), portal.end);
                    move(portal.end, hole);
                    return portal.end.column < column ? std::optional(portal.end.column) : std::nullopt;
                }
                if (above == hole) continue;
                if (level_.getPortalCoordEnd(above).exists()) break;
                if (level_.jewelAt(above)) {
                    move(above, hole);
                    break;
                }
            }
        }
        return std::nullopt;
    }

    /// The earlier column, if any, where a portal's empty exit could now take a piece from this one.
    std::optional<int> exitWaitingFor(int column) {
        if (level_.portals_.empty()) return std::nullopt;
        for (Cell end{column, bottom_}; end.row < top_; ++end.row) {
            const Portal portal = level_.getPortalCoordEnd(end);
            if (!portal.exists() || portal.start.column >= column) continue;
            if (level_.jewelAt(portal.start) || !canEnterPortal(end)) continue;
            // An exit that has not taken the piece when nothing else has moved either is shut, and never will.
            if (std::ranges::find(fruitlessEnds_, end) != fruitlessEnds_.end()) continue;
            fruitlessEnds_.push_back(end);
            return portal.start.column;
        }
        return std::nullopt;
    }

    /// Tells whether a piece came from the side.
    bool fillDiagonally(Cell hole, bool slidIn) {
        for (Cell above = hole + kStepUp; above.row < top_; ++above.row) {
            if (stopsFall(above) || isPortal(above)) {
                const auto source = sideSource(hole, above.row, slidIn);
                if (source) move(*source, hole);
                return source.has_value();
            }
            if (level_.jewelAt(above)) {
                move(above, hole);
                break;
            }
        }
        return false;
    }

    /// The highest piece beside the column, from the obstacle's row down to just above the hole; the right one first.
    std::optional<Cell> sideSource(Cell hole, int obstacleRow, bool slidIn) const {
        for (int row = obstacleRow; row > hole.row; --row) {
            const Cell right{hole.column + 1, row};
            const Cell left{hole.column - 1, row};
            if (canSlideFrom(right, {hole.column, row - 1}) && holdsDrawnPiece(right)) return right;
            if (!canSlideFrom(left, left + kStepDown)) continue;
            if (holdsDrawnPiece(left)) return left;
            if (slidIn) break;
        }
        return std::nullopt;
    }

    /// The piece crosses the right edge of `crossed`.
    bool canSlideFrom(Cell source, Cell crossed) const {
        const Tile1* edge = level_.tileAt(crossed);
        return level_.tileAt(source) && !stopsFall(source) && !isPortal(source) && edge && !edge->isBarrierHort();
    }

    void move(Cell from, Cell to) {
        RefPtr<Jewel> jewel = std::exchange(level_.slot(from), nullptr);
        for (JewelList& list : columns_) std::erase(list, jewel);
        std::erase(current_, jewel);
        current_.push_back(jewel);
        level_.place(std::move(jewel), to);
        fruitlessEnds_.clear();
    }

    void finishColumn(int column) {
        for (auto& jewel : level_.topUpJewels(column)) current_.push_back(std::move(jewel));
        if (!current_.empty()) columns_.push_back(std::exchange(current_, {}));
    }

    ColumnLists finish() {
        std::erase_if(columns_, [](const JewelList& list) { return list.empty(); });
        return std::move(columns_);
    }

    Level& level_;
    int bottom_;
    int top_;
    ColumnLists columns_;
    JewelList current_;
    CellList fruitlessEnds_;
};

ColumnLists Level::fallStraightDown() {
    return FallPass(*this).straight();
}

ColumnLists Level::fallCrossDown() {
    ColumnLists columns = FallPass(*this).diagonal();
    if (columns.empty()) portalTrips_.clear();
    return columns;
}

JewelList Level::topUpJewels(int column) {
    JewelList made;
    for (Cell cell{column, fallTop() - 1}; isInRows(cell, startNumRows_, maxNumRow_) && !jewelAt(cell); --cell.row) {
        if (getPortalCoordStart(cell).exists() || getPortalCoordEnd(cell + kStepUp).exists()) break;
        const Tile1* tile = tileAt(cell);
        if (!tile) continue;
        if (!tile->isOpen()) break;
        made.emplace_back(createRefillJewel(cell, made.empty() ? kColourAllType : made.back()->getJewelType()));
        if (tile->isBarrierVert()) break;
    }
    std::ranges::reverse(made);
    return made;
}

Jewel* Level::createRefillJewel(Cell cell, int previousType) {
    JewelGroup group = JewelGroup::Normal;
    int type = previousType;
    for (int draw = 0; draw < kMaxRefillDraws && type == previousType; ++draw) {
        if (happens(percentCreateBlockFalling_)) {
            type = kBrickType;
            continue;
        }
        if (happens(percentCreateJewelBomb_)) group = JewelGroup::Bomb;
        type = randomJewelType();
    }
    // With nothing but bricks the draws never differ.
    if (type == previousType) type = randomJewelType();

    Jewel* jewel = createJewelAtCoord(cell.column, cell.row, type, group);
    jewel->setLevelBomb(levelBomb_);
    return jewel;
}

ColumnLists Level::topUpJewels() {
    ColumnLists columns;
    for (int column = 0; column < numColumns_; ++column) {
        JewelList made = topUpJewels(column);
        if (!made.empty()) columns.push_back(std::move(made));
    }
    return columns;
}

void Level::createJewelsMission(const ColumnLists& columns, int collected8, int collected9) {
    if (Kit::randomInt(1, kIngredientOneIn) != 1) return;

    JewelList candidates;
    for (const JewelList& list : columns) {
        if (!list.empty() && !list.back()->getSprite() && list.back()->isJewel()) candidates.push_back(list.back());
    }
    const auto offer = [&](int type, int collected) {
        if (candidates.empty() || collected >= collectionTarget(type)) return;
        const auto isOfType = [=](const Jewel& jewel) { return jewel.getJewelType() == type; };
        if (!jewelsByRow(startNumRows_, endNumRows_, isOfType).empty()) return;

        const RefPtr<Jewel> chosen = Random::shared().pick(candidates);
        chosen->setJewelType(type);
        chosen->setJewelGroup(JewelGroup::Collect);
        std::erase(candidates, chosen);
    };
    offer(kCollectible8Type, collected8);
    offer(kCollectible9Type, collected9);
}

RefPtr<Chain> Level::removeJewelMision() const {
    JewelList arrived;
    for (int column = 0; column < numColumns_; ++column) {
        Cell bottom{column, 0};
        while (isOnMap(bottom) && !tileAt(bottom)) ++bottom.row;
        // A caged one cannot leave, and would be collected over and over.
        Jewel* jewel = jewelAt(bottom);
        if (jewel && jewel->is(JewelGroup::Collect) && !hasCagePicture(bottom)) arrived.emplace_back(jewel);
    }
    return arrived.empty() ? nullptr : Chain::create(ChainType::Consumed, arrived);
}

}  // namespace quorvel
