// Finding runs, and taking chains off the grid.
#include "Classes/board/Level.h"

using namespace engine;

namespace quorvel {
namespace {

constexpr Cell stepAlong(ChainType run) {
    return run == ChainType::Horizontal ? kStepRight : kStepUp;
}

constexpr Cell reversed(Cell step) {
    return {-step.column, -step.row};
}

}  // namespace

int Level::matchingBeyond(const Jewel& jewel, Cell step) const {
    int count = 0;
    for (Cell cell = jewel.getCell() + step;; cell = cell + step, ++count) {
        const Jewel* other = jewelAt(cell);
        if (!other || other->getJewelType() != jewel.getJewelType()) return count;
        if (!other->isJewel() || other->is(JewelGroup::All)) return count;
    }
}

RefPtr<Chain> Level::detectRun(Jewel& jewel, ChainType type) const {
    const Cell forward = stepAlong(type);
    const int ahead = matchingBeyond(jewel, forward);
    const int behind = matchingBeyond(jewel, reversed(forward));
    if (1 + ahead + behind < kShortestRun) return nullptr;

    auto run = Chain::create(type, {&jewel});
    for (const auto& [step, count] : {std::pair{forward, ahead}, std::pair{reversed(forward), behind}}) {
        Cell cell = jewel.getCell();
        for (int i = 0; i < count; ++i) {
            cell = cell + step;
            run->addJewel(jewelAt(cell));
        }
    }
    return run;
}

RefPtr<Chain> Level::detectHorizontalMatch(Jewel& jewel) const {
    return detectRun(jewel, ChainType::Horizontal);
}

RefPtr<Chain> Level::detectVerticalMatch(Jewel& jewel) const {
    return detectRun(jewel, ChainType::Vertical);
}

RefPtr<Chain> Level::detectMatch(Jewel& jewel) const {
    auto across = detectHorizontalMatch(jewel);
    auto upright = detectVerticalMatch(jewel);
    if (!across || !upright) return across ? across : upright;

    if (std::max(std::ssize(across->getJewels()), std::ssize(upright->getJewels())) <= kLongestBlasterRun) {
        across->setChainType(ChainType::LShape);
    }
    across->addJewels(upright->getJewels());
    return across;
}

ChainList Level::detectWindowRuns(ChainType type) const {
    const Cell along = stepAlong(type);
    const Cell nextLine{along.row, along.column};
    ChainList runs;
    for (Cell line{0, startNumRows_}; isInWindow(line); line = line + nextLine) {
        for (Cell cell = line; isInWindow(cell);) {
            const Jewel* first = jewelAt(cell);
            JewelList same;
            do {
                same.emplace_back(jewelAt(cell));
                cell = cell + along;
            } while (first && isInWindow(cell) && jewelAt(cell) &&
                     jewelAt(cell)->getJewelType() == first->getJewelType());
            if (std::ssize(same) >= kShortestRun && first->isJewel()) runs.push_back(Chain::create(type, same));
        }
    }
    return runs;
}

ChainList Level::detectHorizontalMatches() const {
    return detectWindowRuns(ChainType::Horizontal);
}

ChainList Level::detectVerticalMatches() const {
    return detectWindowRuns(ChainType::Vertical);
}

ChainList Level::removeMatchNornal(const Swap& swap) {
    ChainList runs;
    addOnce(runs, detectMatch(*swap.getJewelA()));
    addOnce(runs, detectMatch(*swap.getJewelB()));
    return withConsequences(std::move(runs));
}

ChainList Level::removeMatches(const JewelList& jewels) {
    ChainList runs;
    JewelList matched;
    for (const auto& jewel : jewels) {
        const bool onBoard = jewel == jewelAt(jewel->getCell());
        if (!onBoard || std::ranges::find(matched, jewel) != matched.end()) continue;
        if (auto run = detectMatch(*jewel)) {
            matched.insert(matched.end(), run->getJewels().begin(), run->getJewels().end());
            runs.push_back(std::move(run));
        }
    }
    return withConsequences(std::move(runs));
}

ChainList Level::withConsequences(ChainList runs) {
    ChainList chains = withBlasts(std::move(runs));
    addOnce(chains, removeMatchBlockFalling(chains));
    return chains;
}

void Level::removeJewels(const Chain& chain) {
    const JewelList& jewels = chain.getJewels();
    for (std::size_t i = chain.hasMarker() ? 1 : 0; i < jewels.size(); ++i) {
        const Cell cell = jewels[i]->getCell();
        if (tileAt(cell) && !hasCagePicture(cell)) slot(cell) = nullptr;
    }
}

void Level::removeJewels(const ChainList& chains) {
    for (const auto& chain : chains) removeJewels(*chain);
}

}  // namespace quorvel
