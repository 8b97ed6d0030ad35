// The two pieces of one move. In a player's move B is the piece that was touched, and A the one it was moved towards.
#pragma once

#include "Classes/board/BoardTypes.h"

namespace quorvel {

/// Which rule clears the board after a swap.
enum class Combination {
    AllAll,       ///< Two colour-all pieces.
    AllOther,     ///< A colour-all piece and any other.
    TwoLines,     ///< Two line blasters.
    AroundOther,  ///< An area blaster and a piece that is not plain.
    None,         ///< A plain move.
};

enum class JewelGroup;
Combination combinationOf(JewelGroup a, JewelGroup b);

class Swap : public engine::Ref {
public:
    static engine::RefPtr<Swap> create(engine::RefPtr<Jewel> jewelA, engine::RefPtr<Jewel> jewelB);

    Jewel* getJewelA() const { return jewelA_.get(); }
    Jewel* getJewelB() const { return jewelB_.get(); }
    /// The same two pieces, in either order.
    bool isEqual(const Swap& other) const;
    /// By the pieces' present groups: ask before the removal, which turns them plain.
    Combination combination() const;

private:
    engine::RefPtr<Jewel> jewelA_;
    engine::RefPtr<Jewel> jewelB_;
};

}  // namespace quorvel
