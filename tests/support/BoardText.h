// A board drawn as text, top row first, with blanks between the cells:
//
//     board("1  2W1 #",
//           "3| B2  .").with("move", 5).level()
//
// A cell is a piece and then its obstacles; either may be missing.
//
//     1..6  a colour       .  any, from the first fill     _  starts empty     #  no cell
//     |  -  *  !           a column, row or area blaster, a bomb; a colour may stand before it
//     @  colour-all        o  falling brick                8  9  ingredients
//     Bn block             Ln land          Wn wall        C  chocolate
//     c  cage              p  pinned        >  v           a barrier on the right or the bottom edge
#pragma once

#include <map>
#include <string>
#include <vector>

#include "Classes/board/BoardTypes.h"

namespace quorvel {
class Level;
}

namespace testing_support {

class BoardText {
public:
    /// Until it is told otherwise, a level of 20 moves and six colours.
    explicit BoardText(const std::vector<std::string>& rows);

    BoardText& with(const std::string& property, const std::string& value);
    BoardText& with(const std::string& property, int value) { return with(property, std::to_string(value)); }
    BoardText& portal(quorvel::Cell entrance, quorvel::Cell exit) { return object("portals", {exit, entrance}); }
    BoardText& swapMachine(quorvel::Cell first, quorvel::Cell second) { return object("swaps", {first, second}); }
    BoardText& colourMachine(quorvel::Cell cell) { return object("changeJewelType", {cell}); }
    BoardText& path(const quorvel::CellList& cells) { return object("movePath", cells); }
    /// Without cells the step is only text.
    BoardText& tutorial(const quorvel::CellList& cells, const std::string& text);
    BoardText& itemTutorial(const std::string& item, quorvel::Cell cell, const std::string& text);
    BoardText& object(const std::string& group, const quorvel::CellList& cells, const std::string& name = "",
                      const std::string& text = "");

    /// The text of a file for the folder "Levels". A file cannot say which colour a blaster or a bomb has.
    std::string tmx() const;
    /// Loaded and not yet filled, with its blasters and bombs in the colours that were drawn.
    engine::RefPtr<quorvel::Level> level(int number = 1) const;

private:
    std::string layersXml() const;
    int width() const { return cells_.empty() ? 0 : static_cast<int>(cells_.front().size()); }
    int height() const { return static_cast<int>(cells_.size()); }

    std::vector<std::vector<std::string>> cells_;
    std::map<std::string, std::string> properties_{{"move", "20"}, {"numJewelType", "6"}};
    std::map<std::string, std::string> objectsXml_;
};

template <class... Rows>
BoardText board(const Rows&... rows) {
    return BoardText(std::vector<std::string>{rows...});
}

/// The whole map in the same notation, with one blank between the cells; an open cell without a piece is `_`.
std::vector<std::string> drawBoard(const quorvel::Level& level);

}  // namespace testing_support
