// What a day of the calendar or a spin of the slot machine pays: some coins, or some of one item.
#pragma once

namespace quorvel {

struct Prize {
    static constexpr int kCoins = 0;

    int amount = 0;
    int item = kCoins;  ///< Else one of BoosterItemIds.

    bool isItem() const { return item != kCoins; }
    /// The game server is not told.
    void grant() const;
};

}  // namespace quorvel
