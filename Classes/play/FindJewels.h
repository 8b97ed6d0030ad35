// Boxes the cells that a dragged item would clear. It works on the live board, and leaves it as it was.
#pragma once

#include <string_view>

#include "Classes/board/BoardTypes.h"
#include "engine/scene/Node.h"

namespace quorvel {

class FindJewels : public engine::Node {
public:
    static engine::RefPtr<FindJewels> create();

    /// Previews the item on a cell, unless that cell is the one on show.
    void findUseItem(std::string_view name, Cell cell);
    /// One box for each cell that the chains' pieces are in.
    void show(const ChainList& chains);
    void clear();
    /// Called when a piece is selected. A selection has no preview.
    void find(Cell /*cell*/) {}
    using Node::find;

private:
    Cell cell_;
};

}  // namespace quorvel
