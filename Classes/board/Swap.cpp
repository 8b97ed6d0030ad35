/*
 * Holds the two pieces of a move, compares such pairs in either order, and picks from the pieces'
 * groups the rule that clears the board.
 */
#include "Classes/board/Swap.h"

#include "Classes/board/Jewel.h"

using namespace engine;

namespace quorvel {

RefPtr<Swap> Swap::create(RefPtr<Jewel> jewelA, RefPtr<Jewel> jewelB) {
    auto swap = make<Swap>();
    swap->jewelA_ = std::move(jewelA);
    swap->jewelB_ = std::move(jewelB);
    return swap;
}

bool Swap::isEqual(const Swap& other) const {
    return (jewelA_ == other.jewelA_ && jewelB_ == other.jewelB_) ||
           (jewelA_ == other.jewelB_ && jewelB_ == other.jewelA_);
}

Combination Swap::combination() const {
    return combinationOf(jewelA_->getJewelGroup(), jewelB_->getJewelGroup());
}

Combination combinationOf(JewelGroup a, JewelGroup b) {
    const auto either = [&](JewelGroup group) { return a == group || b == group; };

    // The order of the tests matters: All wins over whatever it is paired with. Column with Row
    // gives TwoLines, Around with Bomb gives AroundOther, and Around with Normal is a plain move.
    if (either(JewelGroup::All)) return a == b ? Combination::AllAll : Combination::AllOther;
    if (isLineBlaster(a) && isLineBlaster(b)) return Combination::TwoLines;
    if (either(JewelGroup::Around) && !either(JewelGroup::Normal)) return Combination::AroundOther;
    return Combination::None;
}

}  // namespace quorvel
