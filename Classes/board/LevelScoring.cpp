// The points of a chain, the order in which chains are played, and the count-down bombs.
#include "Classes/board/LevelScans.h"

namespace quorvel {
namespace {

constexpr int kPointsPerPiece = 60;
constexpr int kMaxChainScore = 320;

}  // namespace

void Level::calculateScore(Chain& chain) {
    const JewelList& jewels = chain.getJewels();
    const ChainType type = chain.getChainType();
    std::ptrdiff_t units = 0;
    if (chain.isMatch()) {
        units = (std::ssize(jewels) - kShortestRun + 1) * comboMultiplier_++;
    } else if (type != ChainType::Consumed && type != ChainType::BlockFalling) {
        units = std::ranges::count_if(jewels, [](const auto& jewel) { return jewel->getSprite() != nullptr; });
    }
    // An item's one piece is shorter than any run, and earns nothing.
    chain.setScore(std::clamp(static_cast<int>(units) * kPointsPerPiece, 0, kMaxChainScore));
}

ChainList Level::editChains(const ChainList& chains) {
    ChainList ordered;
    for (const auto& chain : chains) ordered.insert(chain->isMatch() ? ordered.begin() : ordered.end(), chain);
    return ordered;
}

JewelList Level::jewelsBomb() const {
    return windowJewelsByColumn([](const Jewel& jewel) { return jewel.isJewel() && jewel.is(JewelGroup::Bomb); });
}

void Level::reduceBomb(const JewelList& bombs, int moves) {
    for (const auto& bomb : bombs) bomb->reduceLevelBomb(moves);
}

void Level::plusBomb(const JewelList& bombs, int moves) {
    for (const auto& bomb : bombs) bomb->plusLevelBomb(moves);
}

bool Level::checkBombExplosive() const {
    return std::ranges::any_of(jewelsBomb(), [](const auto& bomb) { return bomb->getLevelBomb() < 1; });
}

}  // namespace quorvel
