/*
 * Turns item names into blaster groups, and pieces into the chains that the Level's own removal
 * rules return for them.
 */
#include "Classes/play/ItemBlasts.h"

#include "Classes/ux/Constants.h"

namespace quorvel {

std::optional<JewelGroup> blasterMadeBy(std::string_view item) {
    if (item == ITEM_NAME_BLAST_COLUMN) return JewelGroup::Column;
    if (item == ITEM_NAME_BLAST_ROW) return JewelGroup::Row;
    if (item == ITEM_NAME_MAGIC_BOMB) return JewelGroup::Around;
    return std::nullopt;
}

ChainList blastsOfPiece(Level& level, Jewel& jewel) {
    const auto alone = Chain::create(ChainType::Vertical, {&jewel});
    ChainList chains = level.removeSpecialJewel({alone});
    chains.push_back(alone);
    return chains;
}

ChainList blastsOfBigBomb(Level& level, Jewel& jewel) {
    // The rule expects a swap of two pieces, so the one piece stands at both ends of it.
    return level.removeMatchJewel_Around_HoriOrVert(*Swap::create(&jewel, &jewel));
}

}  // namespace quorvel
