/*
 * Plays the rules of a Level without a board view. The constructor loads and fills the drawn
 * level, after which a test calls swap, clear and settle in the order of a turn. swap ends in
 * clear, which removes, scores and creates specials but lets nothing fall, so settle has to follow
 * before the next matches are looked for. draw keeps the sprites in step with the grid after every
 * change, and shows compares the grid with a drawing.
 */
#include "Table.h"

#include <sstream>
#include <stdexcept>

#include "engine/core/Random.h"
#include "engine/core/Singleton.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace quorvel {
namespace {

constexpr int kMaxPasses = 2000;

// Compares cell by cell, whatever the spacing. A `?` accepts a cell that starts with a digit, `o`
// or `@`, so "5|" passes and "_" does not.
bool rowReadsAs(const std::string& actual, const std::string& expected) {
    std::istringstream actualCells(actual);
    std::istringstream expectedCells(expected);
    for (std::string cell, wanted; actualCells >> cell;) {
        if (!(expectedCells >> wanted)) return false;
        const bool holdsPiece = std::string_view("123456789o@").find(cell.front()) != std::string_view::npos;
        if (cell != wanted && !(wanted == "?" && holdsPiece)) return false;
    }
    return true;
}

}  // namespace

Table::Table(const BoardText& text) : level_(text.level()), picture_(make<Sprite>()) {
    if (!level_) throw std::invalid_argument("the drawn level does not load");
    level_->createInitialJewels();
    level_->removejewels100();
    level_->resetComboMultiplier();
    draw();
}

Table::~Table() = default;

ChainList Table::swap(Cell from, Cell to) {
    const auto swap = Swap::create(level_->jewelAt(to), level_->jewelAt(from));
    level_->detectPossibleSwap();
    // An illegal swap fails the test but is still carried out.
    EXPECT_TRUE(level_->isPossibleSwap(*swap));
    level_->performSwap(*swap);
    return clear(level_->removeMatchForSwap(*swap));
}

ChainList Table::clear(const ChainList& found) {
    ChainList chains = Level::editChains(found);
    level_->removeJewels(chains);
    level_->updateTiles(chains);
    for (const auto& chain : chains) {
        // The score is worked out here first, since getScore is read just below and again for the
        // sprites.
        level_->calculateScore(*chain);
        score_ += chain->getScore();
        for (const auto& jewel : chain->getJewels()) {
            // A piece loses its picture only if its cell is now empty and its chain scored. One
            // that stayed in its cell keeps it.
            if (!level_->jewelAt(jewel->getCell()) && chain->getScore() > 0) jewel->setSprite(nullptr);
        }
    }
    draw();
    level_->createSpecialJewels(chains);
    // The specials just created have no picture until this second call.
    draw();
    return chains;
}

JewelList Table::settle() {
    JewelList moved;
    for (int pass = 0; pass < kMaxPasses; ++pass) {
        ColumnLists columns = level_->fallStraightDown();
        // Pieces slide sideways only once none can fall straight, and each slide gives straight
        // falls another chance. A piece that moves in several passes can be listed more than once.
        if (columns.empty()) columns = level_->fallCrossDown();
        if (columns.empty()) return moved;
        for (const JewelList& list : columns) moved.insert(moved.end(), list.begin(), list.end());
        draw();
    }
    ADD_FAILURE() << "the board never settles";
    return {};
}

void Table::draw() {
    const auto pictureIf = [this](bool shown) { return shown ? picture_.get() : nullptr; };
    // One blank sprite serves every piece, as the tests care only whether there is one.
    for (const auto& jewel : level_->getAllJewels()) jewel->setSprite(picture_);
    for (int row = 0; row < level_->getmaxNumRow(); ++row) {
        for (const auto& tile : level_->getAllTileRow(row)) {
            tile->setSpriteCage(pictureIf(tile->isCage()));
            tile->setSpriteBlock(pictureIf(tile->getLevelBlock() > 0));
        }
    }
}

testing::AssertionResult Table::shows(const Rows& expected) const {
    const Rows actual = testing_support::drawBoard(*level_);
    if (std::ranges::equal(actual, expected, rowReadsAs)) return testing::AssertionSuccess();
    auto failure = testing::AssertionFailure() << "the board reads";
    for (const std::string& row : actual) failure << "\n    " << row;
    return failure;
}

BoardTest::BoardTest() {
    // The reset comes before the seed, so that it cannot undo it.
    resetSingletons();
    Random::shared().seed(1);
}

BoardTest::~BoardTest() {
    resetSingletons();
}

std::vector<ChainType> typesOf(const ChainList& chains) {
    std::vector<ChainType> types;
    for (const auto& chain : chains) types.push_back(chain->getChainType());
    return types;
}

CellList cellsOf(const JewelList& jewels) {
    CellList cells;
    for (const auto& jewel : jewels) cells.push_back(jewel->getCell());
    return cells;
}

}  // namespace quorvel
