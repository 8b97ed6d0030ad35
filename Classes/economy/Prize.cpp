/*
 * Adds the prize to the saved game; one left at its default item pays coins.
 */
#include "Classes/economy/Prize.h"

#include "Classes/state/SaveLoadData.h"

namespace quorvel {

void Prize::grant() const {
    SaveLoadData& saved = SaveLoadData::getInstance();
    if (isItem()) {
        saved.addItems(item, amount);
    } else {
        saved.addCoins(amount);
    }
}

}  // namespace quorvel
