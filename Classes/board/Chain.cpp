/*
 * Builds chains and applies the header's one-piece and one-cell operations to whole lists, so the
 * rule against duplicates holds here too.
 */
#include "Classes/board/Chain.h"

#include "Classes/board/Jewel.h"
#include "Classes/board/Tile1.h"

using namespace engine;

namespace quorvel {

RefPtr<Chain> Chain::create(ChainType type, const JewelList& jewels) {
    auto chain = make<Chain>();
    chain->setChainType(type);
    chain->addJewels(jewels);
    return chain;
}

bool Chain::isMatch() const {
    return chainType_ == ChainType::Horizontal || chainType_ == ChainType::Vertical || chainType_ == ChainType::LShape;
}

void Chain::addJewels(const JewelList& jewels) {
    for (const auto& jewel : jewels) addJewel(jewel);
}

// Taken by value, so a chain may be passed its own pieces: erasing from the member leaves the
// loop's copy intact.
void Chain::removeJewels(JewelList jewels) {
    for (auto& jewel : jewels) removeJewel(std::move(jewel));
}

void Chain::addTiles(const TileList& tiles) {
    for (const auto& tile : tiles) addTile(tile);
}

}  // namespace quorvel
