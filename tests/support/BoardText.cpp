/*
 * Turns a board drawn as rows of short text cells into a TMX map or a Level, and draws a Level
 * back as the same kind of text. Signs in a cell become tile numbers in separate layers, which
 * tmx() joins with the properties and tutorial objects gathered by the chained calls. level()
 * parses that very text and then sets the piece colours from the cells again. The text has its top
 * row first, while Level and the tutorial cells count rows from the bottom, so each crossing
 * between them flips the row.
 */
#include "tests/support/BoardText.h"

#include <gtest/gtest.h>

#include <iterator>
#include <sstream>

#include "Classes/board/Level.h"
#include "engine/core/Text.h"
#include "engine/io/TileMap.h"

using namespace engine;
using namespace quorvel;

namespace testing_support {
namespace {

// Used both for the map's tile size and for object coordinates, which have to agree.
constexpr int kTileSize = 76;
constexpr char kFile[] = "Levels/drawn.tmx";

// In the order in which they must lie, so that none undoes another.
enum Layer { kWalls, kPieces, kBlocks, kCages, kRightEdges, kBottomEdges, kPins, kLayerCount };
using Gids = std::array<int, kLayerCount>;

// With a strength, gid stands for strength 1 and the numbers after it for the higher ones.
struct Sign {
    Layer layer;
    int gid;
    bool hasStrength = false;
};

// Signs of one layer replace each other within a cell, the last one staying: "3|" leaves 8 in the
// pieces layer, and level() brings the 3 back.
const std::map<char, Sign> kSigns{
    {'.', {kPieces, 0}},  {'1', {kPieces, 1}},        {'2', {kPieces, 2}},       {'3', {kPieces, 3}},
    {'4', {kPieces, 4}},  {'5', {kPieces, 5}},        {'6', {kPieces, 6}},       {'@', {kPieces, 7}},
    {'|', {kPieces, 8}},  {'-', {kPieces, 9}},        {'*', {kPieces, 10}},      {'!', {kPieces, 11}},
    {'o', {kPieces, 12}}, {'8', {kPieces, 13}},       {'9', {kPieces, 14}},      {'C', {kBlocks, 15}},
    {'c', {kCages, 16}},  {'B', {kBlocks, 17, true}}, {'W', {kWalls, 22, true}}, {'_', {kPieces, 25}},
    {'p', {kPins, 26}},   {'L', {kBlocks, 27, true}}, {'>', {kRightEdges, 30}},  {'v', {kBottomEdges, 31}},
    {'#', {kBlocks, 32}},
};

Gids gidsOf(const std::string& cell) {
    Gids gids{};
    for (std::size_t i = 0; i < cell.size(); ++i) {
        const auto found = kSigns.find(cell[i]);
        if (found == kSigns.end()) {
            // The failure doesn't stop the test; the cell keeps the signs read before the unknown
            // one.
            ADD_FAILURE() << "not a cell: " << cell;
            break;
        }
        const Sign& sign = found->second;
        // "B3" gives 17 + 2 = 19. Stepping past the digit matters, as it would otherwise be read
        // as a piece.
        gids[sign.layer] = sign.gid + (sign.hasStrength ? cell[++i] - '1' : 0);
    }
    return gids;
}

// Writes the characters that would break an attribute value as numeric references, so & becomes
// &#38;.
std::string escaped(const std::string& text) {
    std::string out;
    for (const char c : text) out += c == '&' || c == '<' || c == '"' ? format("&#%d;", c) : std::string(1, c);
    return out;
}

std::string propertiesXml(const std::map<std::string, std::string>& properties) {
    std::string xml = "<properties>";
    for (const auto& [name, value] : properties) {
        xml += format(R"(<property name="%s" value="%s"/>)", name.c_str(), escaped(value).c_str());
    }
    return xml + "</properties>\n";
}

// The types with a sign of their own are tested first, so their group is not drawn. Other pieces
// show their type and then their group, as in "3|".
std::string signOf(const Jewel& jewel) {
    if (jewel.getJewelType() == kColourAllType) return "@";
    if (jewel.getJewelType() == kBrickType) return "o";
    if (jewel.getJewelType() == kPlaceholderType) return "_";
    const std::string type = std::to_string(jewel.getJewelType());
    switch (jewel.getJewelGroup()) {
        case JewelGroup::Column: return type + "|";
        case JewelGroup::Row: return type + "-";
        case JewelGroup::Around: return type + "*";
        case JewelGroup::Bomb: return type + "!";
        case JewelGroup::All: return type + "@";
        default: return type;
    }
}

std::string drawCell(const Tile1* tile, const Jewel* jewel) {
    if (!tile) return "#";
    // The piece comes first, since level() looks for the colour in the first character. A tile
    // with no jewel shows "_" unless a block or land already explains the gap.
    std::string cell = jewel ? signOf(*jewel) : tile->haveBlockOrLand() ? "" : "_";
    if (tile->getLevelBlock() > 0) cell += tile->hasChocolate() ? "C" : format("B%d", tile->getLevelBlock());
    if (tile->getLevelLand() > 0) cell += format("L%d", tile->getLevelLand());
    if (tile->getLevelWall() > 0) cell += format("W%d", tile->getLevelWall());
    if (tile->isCage()) cell += "c";
    if (tile->isBlockJewel()) cell += "p";
    if (tile->isBarrierHort()) cell += ">";
    if (tile->isBarrierVert()) cell += "v";
    return cell;
}

}  // namespace

BoardText::BoardText(const std::vector<std::string>& rows) {
    for (const std::string& row : rows) {
        std::istringstream words(row);
        cells_.emplace_back(std::istream_iterator<std::string>(words), std::istream_iterator<std::string>());
        EXPECT_EQ(std::ssize(cells_.back()), width()) << "a row of another width: " << row;
        // After a reported mismatch the row is cut or filled up with empty cells, so that all rows
        // can be indexed alike.
        cells_.back().resize(width());
    }
}

// A later value replaces an earlier one, which lets a test start from a shared board and change
// just its "move" or "time".
BoardText& BoardText::with(const std::string& property, const std::string& value) {
    properties_[property] = value;
    return *this;
}

BoardText& BoardText::tutorial(const CellList& cells, const std::string& text) {
    return object("tutorial", cells, cells.empty() ? "null" : "swap", text);
}

BoardText& BoardText::itemTutorial(const std::string& item, Cell cell, const std::string& text) {
    return object("tutUseItem", {cell}, item, text);
}

// Calls with the same group add their objects to it in call order. The object sits at the centre
// of the first cell, or of column 0, row 0 if there is none.
BoardText& BoardText::object(const std::string& group, const CellList& cells, const std::string& name,
                             const std::string& text) {
    const Cell first = cells.empty() ? Cell{0, 0} : cells.front();
    std::string& xml = objectsXml_[group];
    // Map y grows downwards: on six rows, column 3, row 5 lies at x = 3 * 76 + 38 = 266 and y = 76
    // - 38 = 38.
    xml += format(R"(<object name="%s" x="%d" y="%d">)", escaped(name).c_str(),
                  first.column * kTileSize + kTileSize / 2, (height() - first.row) * kTileSize - kTileSize / 2);
    if (!text.empty()) xml += propertiesXml({{"text", text}});
    if (cells.size() > 1) {
        xml += R"(<polyline points=")";
        for (const Cell cell : cells) {
            // Points are relative to the first cell, so a swap from column 3 to column 2 in one
            // row gives "0,0 -76,0".
            xml += format("%d,%d ", (cell.column - first.column) * kTileSize, (first.row - cell.row) * kTileSize);
        }
        // The closing quote takes the place of the space after the last point.
        xml.back() = '"';
        xml += "/>";
    }
    xml += "</object>\n";
    return *this;
}

// Goes over the board once and adds to all layers side by side. A layer without signs is still
// written, full of zeros.
std::string BoardText::layersXml() const {
    std::array<std::string, kLayerCount> layers;
    for (const auto& row : cells_) {
        for (const std::string& cell : row) {
            const Gids gids = gidsOf(cell);
            for (int i = 0; i < kLayerCount; ++i) layers[i] += (layers[i].empty() ? "" : ",") + std::to_string(gids[i]);
        }
    }
    std::string xml;
    for (const std::string& csv : layers) {
        xml += format(R"(<layer width="%d" height="%d"><data encoding="csv">)", width(), height());
        xml += csv + "</data></layer>\n";
    }
    return xml;
}

std::string BoardText::tmx() const {
    std::string xml = format(R"(<map orientation="orthogonal" width="%d" height="%d" tilewidth="%d" tileheight="%d">)",
                             width(), height(), kTileSize, kTileSize);
    // With firstgid 1, a number in kSigns is one more than the tile's index in the tileset, and 0
    // means no tile.
    xml += propertiesXml(properties_) + R"(<tileset firstgid="1" source="tiles.tsx"/>)" + layersXml();
    for (const auto& [group, objects] : objectsXml_) {
        xml += "<objectgroup name=\"" + group + "\">" + objects + "</objectgroup>\n";
    }
    return xml + "</map>\n";
}

// Returns null if the map can't be parsed, which also fails the test, or if Level::create gives
// none.
RefPtr<Level> BoardText::level(int number) const {
    std::string error;
    const auto map = TileMap::parse(tmx(), kFile, error);
    EXPECT_TRUE(map) << error;
    RefPtr<Level> level = map ? Level::create(number, *map, kFile) : nullptr;
    if (!level) return nullptr;

    for (const auto& jewel : level->getAllJewels()) {
        // On six rows, jewel row 5 is found in the first text row, cells_[0].
        const char sign = cells_[height() - 1 - jewel->getRow()][jewel->getColumn()].front();
        // Restores the colour of cells such as "3|", whose tile number holds just the second sign.
        if (sign >= '1' && sign <= '6') jewel->setJewelType(sign - '0');
    }
    return level;
}

// Gives one string per row, top row first, with single spaces between cells.
std::vector<std::string> drawBoard(const Level& level) {
    std::vector<std::string> rows;
    for (int row = level.getmaxNumRow() - 1; row >= 0; --row) {
        std::string& line = rows.emplace_back();
        for (int column = 0; column < level.getNumColumns(); ++column) {
            line += (column > 0 ? " " : "") + drawCell(level.tileAtCoord(column, row), level.jewelAtCoord(column, row));
        }
    }
    return rows;
}

}  // namespace testing_support
