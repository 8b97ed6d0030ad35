// Filling the board, and which swaps are legal on it.
#include "Classes/board/LevelScans.h"
#include "engine/core/Random.h"

using namespace engine;

namespace quorvel {
namespace {

// The meanest board that has a swap at all is dealt one about once in 43 tries, so this many miss it once in 10^10.
constexpr int kMaxDeals = 1000;

bool isPlaceholder(const Jewel& jewel) {
    return jewel.getJewelType() == kPlaceholderType;
}

/// Whether two pieces go off together, run or no run.
bool combine(const Jewel& a, const Jewel& b) {
    // A piece that is not a jewel rules the pair out, even beside an All piece, so such a swap has
    // to make a run.
    if (!a.isJewel() || !b.isJewel()) return false;
    return (a.isSpecial() && b.isSpecial()) || a.is(JewelGroup::All) || b.is(JewelGroup::All);
}

}  // namespace

// Without reshuffle, the first deal keeps the pieces already on the board and fills only the gaps.
// Each later deal, and each deal of a reshuffle, first takes away the plain uncaged pieces in the
// window. If no deal yields a swap, the last one stands and possibleSwaps_ is empty.
JewelList Level::shuffle(bool reshuffle) {
    if (reshuffle) {
        // A reshuffle must not fill cells that were empty when it began. The placeholder makes
        // such a cell count as taken in createInitialJewels, until removejewels100 empties it
        // again.
        for (int row = startNumRows_; row < endNumRows_; ++row) {
            for (int column = 0; column < numColumns_; ++column) {
                if (tileAtCoord(column, row) && !jewelAtCoord(column, row)) {
                    createJewelAtCoord(column, row, kPlaceholderType, JewelGroup::Normal);
                }
            }
        }
    }

    JewelList undrawn;
    for (int deal = 0; deal < kMaxDeals; ++deal) {
        if (reshuffle || deal > 0) {
            for (const auto& jewel : removeJewelsNornalState()) slot(jewel->getCell()) = nullptr;
        }
        undrawn = createInitialJewels();
        detectPossibleSwap();
        if (!possibleSwaps_.empty()) break;
    }
    removejewels100();
    return undrawn;
}

// Covers the whole map and not just the window, so rows that scroll in later are filled as well.
// The result is the pieces that still need a picture, including those that were on the board
// before but were never drawn.
JewelList Level::createInitialJewels() {
    for (int row = 0; row < maxNumRow_; ++row) {
        for (int column = 0; column < numColumns_; ++column) {
            const Cell cell{column, row};
            const Tile1* tile = tileAt(cell);
            const Jewel* jewel = jewelAt(cell);
            if (tile && !tile->haveBlockOrLand()) {
                if (!jewel) dealJewel(cell);
            } else if (jewel && !jewel->getSprite()) {
                // One that has a picture is only passing through, on a conveyor.
                slot(cell) = nullptr;
            }
        }
    }
    return jewelsByRow(0, maxNumRow_, [](const Jewel& jewel) { return !jewel.getSprite() && !isPlaceholder(jewel); });
}

// One of the colours that make no run here; any colour, where all of them do.
void Level::dealJewel(Cell cell) {
    // The piece goes into the grid first, and each colour is then tried on it in place. With five
    // colours, of which 2 and 4 would make a run, colours starts 1, 3, 5 and the draw is over
    // indices 0 to 2. numJewelType_ must not exceed kColourCount, the size of the array.
    Jewel& jewel = *createJewelAtCoord(cell.column, cell.row, kPlaceholderType, JewelGroup::Normal);
    std::array<int, kColourCount> colours{};
    int count = 0;
    for (int colour = 1; colour <= numJewelType_; ++colour) {
        jewel.setJewelType(colour);
        if (!detectHorizontalMatch(jewel) && !detectVerticalMatch(jewel)) colours[count++] = colour;
    }
    jewel.setJewelType(count > 0 ? colours[Random::shared().between(0, count - 1)] : randomJewelType());
}

JewelList Level::removeJewelsNornalState() const {
    return jewelsByRow(startNumRows_, endNumRows_,
                       [this](const Jewel& jewel) { return jewel.isPlain() && isUncagedCell(jewel.getCell()); });
}

void Level::removejewels100() {
    for (const auto& placeholder : jewelsByRow(0, maxNumRow_, isPlaceholder)) slot(placeholder->getCell()) = nullptr;
}

// Rebuilds the list from nothing. Each cell is paired only with its right and upper neighbour, so
// no pair is listed twice. The barrier between a cell and the one above belongs to the upper tile,
// as its bottom edge, while the one to the right belongs to the cell itself.
void Level::detectPossibleSwap() {
    const auto canMove = [this](Cell cell) {
        const Tile1* tile = tileAt(cell);
        const Jewel* jewel = jewelAt(cell);
        return isInWindow(cell) && tile && tile->allowsSwap() && jewel && !isPlaceholder(*jewel);
    };
    const auto consider = [this](Cell a, Cell b) {
        if (isLegalSwap(a, b)) possibleSwaps_.push_back(Swap::create(slot(a), slot(b)));
    };

    possibleSwaps_.clear();
    for (int row = startNumRows_; row < endNumRows_; ++row) {
        for (int column = 0; column < numColumns_; ++column) {
            const Cell cell{column, row};
            if (!canMove(cell)) continue;
            const Cell right = cell + kStepRight;
            const Cell above = cell + kStepUp;
            if (canMove(right) && !tileAt(cell)->isBarrierHort()) consider(cell, right);
            if (canMove(above) && !tileAt(above)->isBarrierVert()) consider(cell, above);
        }
    }
}

// Both cells must hold a piece. The exchange is made in the grid alone and undone before
// returning; the pieces' own cells are left as they were, so the run test has to go by
// coordinates. Both ends are tested because either piece may complete a run.
bool Level::isLegalSwap(Cell a, Cell b) {
    if (combine(*slot(a), *slot(b))) return true;
    std::swap(slot(a), slot(b));
    const bool makesRun = hasChainAtCoord(a.column, a.row) || hasChainAtCoord(b.column, b.row);
    std::swap(slot(a), slot(b));
    return makesRun;
}

bool Level::hasChainAtCoord(int column, int row) const {
    const Cell cell{column, row};
    const Jewel* jewel = jewelAt(cell);
    if (!jewel || !jewel->isJewel()) return false;

    const auto sameBeyond = [&](Cell step) {
        int count = 0;
        // Vertical steps stop at the window's edge, so hidden rows never help to make a run.
        // Horizontal steps stay in the same row and end at the first cell without a piece.
        for (Cell next = cell + step; step.row == 0 || isInWindow(next); next = next + step, ++count) {
            const Jewel* other = jewelAt(next);
            if (!other || other->getJewelType() != jewel->getJewelType()) break;
        }
        return count;
    };
    // The two directions of a line are added together, but a row and a column are not. One match
    // on the left and one on the right count as 1 + 1 + 1 = 3.
    return 1 + sameBeyond(kStepLeft) + sameBeyond(kStepRight) >= kShortestRun ||
           1 + sameBeyond(kStepDown) + sameBeyond(kStepUp) >= kShortestRun;
}

// Goes by the list that detectPossibleSwap last built, so that has to be run again after the board
// changes.
bool Level::isPossibleSwap(const Swap& swap) const {
    return std::ranges::any_of(possibleSwaps_, [&](const auto& legal) { return legal->isEqual(swap); });
}

// Does not ask whether the swap is legal. Both cells are read before either piece is placed, so
// the second placing does not depend on what the first did.
void Level::performSwap(const Swap& swap) {
    const Cell a = swap.getJewelA()->getCell();
    const Cell b = swap.getJewelB()->getCell();
    place(swap.getJewelB(), a);
    place(swap.getJewelA(), b);
}

}  // namespace quorvel
