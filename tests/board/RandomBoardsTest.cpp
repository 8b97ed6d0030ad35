// Turns on boards that no designer would draw: every rule must end, and leave the grid in order.
#include "Table.h"
#include "engine/core/Random.h"

using namespace engine;

namespace quorvel {
namespace {

using RandomBoards = BoardTest;

// About one cell in four is drawn from the odd ones and the rest are open. Both cells of a portal
// or a swap machine come from independent draws, so they may coincide or land on a hole.
BoardText randomBoard(Random& random) {
    const Rows oddCells{"#", "_", "B2", "L1", "C",  "W2", "c", "p", ">", "v",
                        "o", "8", "9c", "@",  "@c", "|",  "-", "*", "!"};
    const int width = random.between(1, 9);
    Rows rows(random.between(1, 14));
    for (std::string& row : rows) {
        for (int column = 0; column < width; ++column)
            row += (random.between(0, 3) == 0 ? random.pick(oddCells) : ".") + " ";
    }
    const auto anyCell = [&] {
        return Cell{random.between(0, width - 1), random.between(0, static_cast<int>(rows.size()) - 1)};
    };

    BoardText text(rows);
    text.with("numJewelType", random.between(4, 6)).with("isClearAllWall", 1).with("percentCreateBlockFalling", 5);
    for (int portals = random.between(0, 6); portals > 0; --portals) text.portal(anyCell(), anyCell());
    return text.swapMachine(anyCell(), anyCell()).colourMachine(anyCell());
}

// Plays one turn to its end. Whatever was cleared or removed leaves gaps, so each `continue` goes
// back to settling. The turn is over only in a pass where nothing matches, nothing has arrived and
// the map does not scroll.
void finishTurn(Table& table) {
    for (int cascade = 0; cascade < 500; ++cascade) {
        const JewelList moved = table.settle();
        table->performSwapPairs();
        table->performJewelChangeType();
        // Only pieces that moved can have made a new run, so only those are checked.
        if (!table.clear(table->removeMatches(moved)).empty()) continue;
        if (const auto arrived = table->removeJewelMision()) {
            table->removeJewels(*arrived);
            continue;
        }
        table->createSocolo();
        table->setRemoveSocola(false);
        if (!table->matchScrollMap()) return;
    }
    FAIL() << "the turn never ends";
}

// A failed ASSERT leaves only this helper, not the test, which is why the loops of the test ask
// HasFailure() as well.
void expectGridInOrder(const Level& level) {
    for (int row = 0; row < level.getmaxNumRow(); ++row) {
        for (int column = 0; column < level.getNumColumns(); ++column) {
            const Cell cell{column, row};
            const Jewel* jewel = level.jewelAt(cell);
            if (!jewel) continue;
            ASSERT_EQ(jewel->getCell(), cell);
            ASSERT_TRUE(level.tileAt(cell) && !level.tileAt(cell)->haveBlockOrLand());
            ASSERT_EQ(jewel->is(JewelGroup::All), jewel->getJewelType() == kColourAllType);
        }
    }
}

TEST_F(RandomBoards, EveryTurnEndsWithTheGridInOrder) {
    for (int seed = 1; seed <= 200 && !HasFailure(); ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        // The board and the swaps played on it come from one generator, so the seed in the trace
        // is enough to replay a failure.
        Random& random = Random::shared();
        random.seed(seed);
        Table table(randomBoard(random));
        for (int turn = 0; turn < 10 && !HasFailure(); ++turn) {
            finishTurn(table);
            table->detectPossibleSwap();
            if (table->getPossibleSwaps().empty()) table->shuffle(true);
            table.draw();
            expectGridInOrder(table.level());
            // Even a reshuffle found no swap, which is allowed on such boards, and the next seed
            // takes over.
            if (table->getPossibleSwaps().empty()) break;
            const RefPtr<Swap> swap = random.pick(table->getPossibleSwaps());
            table.swap(swap->getJewelA()->getCell(), swap->getJewelB()->getCell());
        }
    }
}

}  // namespace
}  // namespace quorvel
