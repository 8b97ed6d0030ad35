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
    const Jewel& a = *jewelA_;
    const Jewel& b = *jewelB_;
    const auto either = [&](JewelGroup group) { return a.is(group) || b.is(group); };

    if (a.is(JewelGroup::All) && b.is(JewelGroup::All)) return Combination::AllAll;
    if (either(JewelGroup::All)) return Combination::AllOther;
    if (a.isLineBlaster() && b.isLineBlaster()) return Combination::TwoLines;
    if (either(JewelGroup::Around) && !either(JewelGroup::Normal)) return Combination::AroundOther;
    return Combination::None;
}

}  // namespace quorvel
