// What an item that is dropped on a piece reaches. The preview and the use of an item both ask here, so they agree.
#pragma once

#include <optional>
#include <string_view>

#include "Classes/board/Level.h"

namespace quorvel {

/// The blaster that an item or a booster makes of a piece, if it is one of those that do.
std::optional<JewelGroup> blasterMadeBy(std::string_view item);

/// The blasts of a piece that is set off alone, and then the piece itself.
ChainList blastsOfPiece(Level& level, Jewel& jewel);
/// Three rows and three columns through a piece, which is left plain.
ChainList blastsOfBigBomb(Level& level, Jewel& jewel);

}  // namespace quorvel
