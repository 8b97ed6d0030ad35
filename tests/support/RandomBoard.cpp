/*
 * Draws a random level as BoardText from the numbers of one Random. The constructor picks the
 * size, drawRows() the cells, addSettings() the limits and missions, and addMachines() the
 * portals, swaps, colour changers and paths. drawRows() must run before addMachines(), as it fills
 * cells_, from which the machines take their places. The draws share one generator, so adding or
 * reordering one changes what the later ones get.
 */
#include "tests/support/RandomBoard.h"

#include <array>

#include "Classes/board/Jewel.h"

using namespace engine;
using namespace quorvel;

namespace testing_support {
namespace {

constexpr std::array kPieces{"|", "-", "*", "@", "!", "o", "8", "9", "_", "1", "2"};
// `#` stands twice, which doubles its share of an even pick.
constexpr std::array kFillings{"B1", "B2", "B5", "L1", "L3", "C", "#", "#"};
constexpr std::array kCoverings{"W1", "W3", "c", "c", "p", ">", "v"};
constexpr std::array kCountedMissions{"collectionJewel_1",   "collectionJewel_3",
                                      "collectionJewel_8",   "collectionJewel_9",
                                      "collectionJewel_All", "collectionJewel_All_All",
                                      "scrollMapFollowLand", "collectionJewel_Column_Row",
                                      "isClearAllWall",      "collectionJewel_Around_ColumnOrRow",
                                      "isClearAllBlock"};

class Generator {
public:
    // Members are initialised in the order of their declaration: random_ must stay first, as the
    // other two draw from it. About a quarter of the boards are higher than the window.
    explicit Generator(Random& random)
        : random_(random),
          columns_(random.between(3, kMaxColumns)),
          rows_(chance(0.25F) ? random.between(kWindowRows + 1, 16) : random.between(3, kWindowRows)) {}

    BoardText board() {
        BoardText text(drawRows());
        addSettings(text);
        addMachines(text);
        return text;
    }

private:
    bool chance(float share) { return random_.unit() < share; }
    /// None on some boards, plenty on others.
    float density(float most) { return chance(0.25F) ? 0 : most * random_.unit(); }
    int few() { return chance(0.7F) ? 0 : random_.between(1, 3); }

    std::vector<std::string> drawRows() {
        // Drawn once for the board and not for each cell, so that whole boards turn out sparse or
        // crowded.
        const float pieces = density(0.4F);
        const float fillings = density(0.35F);
        const float coverings = density(0.3F);

        std::vector<std::string> rows;
        // The text starts with the top row while row 0 is the bottom one, so the count runs down
        // to keep the cells in cells_ true to the text.
        for (int row = rows_ - 1; row >= 0; --row) {
            std::string& line = rows.emplace_back();
            for (int column = 0; column < columns_; ++column) {
                // A filling takes the place of a piece; only a cell without one gets a piece or
                // `.`.
                std::string cell = chance(fillings) ? random_.pick(kFillings) : "";
                if (cell.empty()) cell = chance(pieces) ? random_.pick(kPieces) : ".";
                // Holes are left out, so that no machine is put on one, and they get no covering.
                // Another cell gains coverings until a chance fails, perhaps the same one twice:
                // `B1` may grow to `B1c>`.
                if (cell != "#") cells_.push_back({column, row});
                while (cell != "#" && chance(coverings)) cell += random_.pick(kCoverings);
                line += cell + ' ';
            }
        }
        return rows;
    }

    void addSettings(BoardText& text) {
        text.with("numJewelType", random_.between(4, kColourCount));
        text.with("target", chance(0.3F) ? 500 : 20000).with("levelBomb", random_.between(2, 25));
        if (chance(0.25F)) {
            // The moves must be set to 0 here, since a BoardText starts out with 20 of them.
            text.with("move", 0).with("time", random_.between(5, 40));
        } else {
            text.with("move", random_.between(1, 25));
        }
        if (chance(0.25F)) text.with("percentCreateBlockFalling", random_.between(1, 30));
        if (chance(0.25F)) text.with("percentCreateJewelBomb", random_.between(1, 10));
        for (const char* mission : kCountedMissions) {
            if (chance(0.15F)) text.with(mission, random_.between(1, 3));
        }
    }

    void addMachines(BoardText& text) {
        // With a single cell someCells(2) would return only one, and ends[1] would lie past the
        // end.
        if (cells_.size() < 2) return;
        for (int count = few(); count > 0; --count) {
            const CellList ends = someCells(2);
            text.portal(ends[0], ends[1]);
        }
        for (int count = few(); count > 0; --count) {
            const CellList pair = someCells(2);
            text.swapMachine(pair[0], pair[1]);
        }
        for (int count = few(); count > 0; --count) text.colourMachine(random_.pick(cells_));
        for (int count = few(); count > 0; --count) text.path(someCells(random_.between(2, 6)));
    }

    CellList someCells(std::size_t count) {
        // The front of a shuffled list gives distinct cells in random order, so a path may jump
        // across the board. Asked for 6 on a board of 4 cells, it returns 4.
        random_.shuffle(cells_);
        return {cells_.begin(), cells_.begin() + static_cast<std::ptrdiff_t>(std::min(count, cells_.size()))};
    }

    Random& random_;
    int columns_;
    int rows_;
    CellList cells_;
};

}  // namespace

BoardText randomBoard(Random& random) {
    return Generator(random).board();
}

}  // namespace testing_support
