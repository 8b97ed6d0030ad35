#include "tools/drive/Bot.h"

#include <cstdlib>
#include <limits>

#include "Classes/play/ViewController.h"
#include "tools/drive/BoardSketch.h"

namespace quorvel {
namespace {

constexpr float kQuickestThought = 1;
constexpr float kSlowestThought = 3;
constexpr float kChanceToOverlook = 0.1F;
constexpr float kMisjudgement = 0.15F;

// What things are worth, in plain pieces.
namespace worth {
constexpr float kPiece = 1;
constexpr float kWantedPiece = 4;
constexpr float kObstacle = 1.5F;
constexpr float kWantedObstacle = 8;
constexpr float kChocolate = 3;  // On top: a hit keeps all of it from growing.
constexpr float kCage = 3;
constexpr float kBombOnItsLastMove = 150;
constexpr float kLineBlaster = 7;
constexpr float kAreaBlaster = 9;
constexpr float kColourAll = 18;
constexpr float kWantedSpecial = 20;  // On top, for one that a mission needs for a combination.
constexpr float kWantedCombination = 150;
constexpr float kPairSideBySide = 40;
constexpr float kIngredientRow = 7;
constexpr float kDepth = 0.15F;  // A row further down: more pieces move, and may happen to match.
}  // namespace worth

/// Weighs the swaps of one turn against what the missions still ask for.
class Judge {
public:
    explicit Judge(const ViewController& controller)
        : controller_(controller), level_(*controller.getLevel()), sketch_(level_) {}

    float worthOf(Bot::Move move) {
        const float wayBefore = ingredientsWay({});
        sketch_.exchange(move.from, move.to);
        const Outcome outcome = sketch_.foresee(move.from, move.to);

        float sum = wants(outcome.combination) ? worth::kWantedCombination : 0;
        for (const Cell cell : sketch_.cells()) {
            if (outcome.reached[sketch_.indexOf(cell)]) sum += worthOfReaching(cell);
            if (outcome.struck[sketch_.indexOf(cell)]) sum += worthOfStriking(*sketch_.tileAt(cell));
        }
        for (const auto& special : outcome.made) sum += worthOfHolding(special.group);
        sum += worth::kIngredientRow * (wayBefore - ingredientsWay(outcome));
        sum += worthOfClosestPair(outcome);
        sum += worth::kDepth * static_cast<float>(level_.getEndNumRows() - move.to.row);

        sketch_.exchange(move.from, move.to);
        return sum;
    }

private:
    using Outcome = BoardSketch::Outcome;

    bool wants(int type) const { return controller_.collected(type) < level_.collectionTarget(type); }
    bool wants(Combination combination) const {
        return combination != Combination::None &&
               controller_.combined(combination) < level_.combinationTarget(combination);
    }
    bool isNeeded(JewelGroup special) const {
        if (special == JewelGroup::All) return wants(Combination::AllAll) || wants(Combination::AllOther);
        return wants(Combination::AroundOther) || (special != JewelGroup::Around && wants(Combination::TwoLines));
    }
    bool goes(Cell cell, const Outcome& outcome) const {
        return outcome.reached[sketch_.indexOf(cell)] && !sketch_.isCaged(cell);
    }

    float worthOfHolding(JewelGroup special) const {
        const float plain = special == JewelGroup::All      ? worth::kColourAll
                            : special == JewelGroup::Around ? worth::kAreaBlaster
                                                            : worth::kLineBlaster;
        return plain + (isNeeded(special) ? worth::kWantedSpecial : 0);
    }

    float worthOfReaching(Cell cell) const {
        const BoardSketch::Piece& piece = sketch_.pieceAt(cell);
        const Tile1& tile = *sketch_.tileAt(cell);
        const float wall = tile.getLevelWall() > 0 && level_.isClearAllWall() ? worth::kWantedObstacle : 0;
        if (tile.isCage()) return worth::kCage + wall / 2;

        float sum = wall + (piece.hasColour() && wants(piece.type) ? worth::kWantedPiece : worth::kPiece);
        if (piece.type == kBrickType) sum += worth::kObstacle;
        if (piece.group == JewelGroup::Bomb) sum += worth::kBombOnItsLastMove / std::max(piece.fuse, 1);
        // A special that is spent now is not there for a better moment.
        if (piece.isSpecial()) sum -= worthOfHolding(piece.group) / 2;
        return sum;
    }

    float worthOfStriking(const Tile1& tile) const {
        if (!tile.haveBlockOrLand()) return 0;
        const bool wanted = tile.getLevelBlock() > 0
                                ? level_.isClearAllBlock()
                                : level_.scrollMapFollowLand() > 0 && tile.getRow() >= level_.pointEndScroolMap();
        // Walls may lie behind whatever is in the way.
        const float obstacle = level_.isClearAllWall() ? 2 * worth::kObstacle : worth::kObstacle;
        return (wanted ? worth::kWantedObstacle : obstacle) + (tile.hasChocolate() ? worth::kChocolate : 0);
    }

    /// What lies under the wanted ingredients, once the outcome has come about: pieces, and obstacles by strength.
    float ingredientsWay(const Outcome& outcome) const {
        int way = 0;
        for (const Cell cell : sketch_.cells()) {
            const BoardSketch::Piece& piece = sketch_.pieceAt(cell);
            if (piece.group != JewelGroup::Collect || !wants(piece.type)) continue;
            for (Cell below = cell; sketch_.shows(below); below = below + kStepDown) {
                const Tile1* tile = sketch_.tileAt(below);
                if (!tile) continue;
                const int strength = tile->getLevelBlock() + tile->getLevelLand() + tile->isCage();
                const int index = sketch_.indexOf(below);
                const bool worn = tile->haveBlockOrLand() ? outcome.struck[index] : outcome.reached[index];
                way += 1 + strength - worn;
                if (tile->isBarrierVert()) {
                    // Nothing below it helps: the ingredient must leave this column.
                    way += below.row - level_.getStartNumRows() + kWindowRows;
                    break;
                }
            }
        }
        return static_cast<float>(way);
    }

    /// Two specials that would make a wanted combination are worth more the closer they come to rest.
    float worthOfClosestPair(const Outcome& outcome) const {
        std::vector<BoardSketch::Special> specials = outcome.made;
        for (const Cell cell : sketch_.cells()) {
            const BoardSketch::Piece& piece = sketch_.pieceAt(cell);
            if (piece.isSpecial() && !goes(cell, outcome)) specials.push_back({cell, piece.group});
        }
        for (auto& special : specials) special.cell = restingPlace(special.cell, outcome);

        float best = 0;
        for (std::size_t i = 0; i < specials.size(); ++i) {
            for (std::size_t k = 0; k < i; ++k) {
                const Cell apart = specials[i].cell - specials[k].cell;
                const int distance = std::max(std::abs(apart.column) + std::abs(apart.row), 1);
                const bool wanted = wants(combinationOf(specials[i].group, specials[k].group));
                // Any two specials side by side promise a fine move.
                const float pair = wanted ? worth::kPairSideBySide / distance : distance == 1 ? worth::kLineBlaster : 0;
                best = std::max(best, pair);
            }
        }
        return best;
    }

    Cell restingPlace(Cell cell, const Outcome& outcome) const {
        Cell rest = cell;
        for (Cell below = cell + kStepDown; sketch_.shows(below); below = below + kStepDown) {
            if (goes(below, outcome)) --rest.row;
        }
        return rest;
    }

    const ViewController& controller_;
    const Level& level_;
    BoardSketch sketch_;
};

}  // namespace

std::optional<Bot::Move> Bot::choose(const ViewController& controller) {
    Judge judge(controller);
    std::optional<Move> best;
    float bestWorth = std::numeric_limits<float>::lowest();

    for (const auto& swap : controller.getLevel()->getPossibleSwaps()) {
        const Cell a = swap->getJewelA()->getCell();
        const Cell b = swap->getJewelB()->getCell();
        const bool combines = swap->combination() != Combination::None;
        // Specials side by side catch the eye; a plain swap that was overlooked is found when there is nothing else.
        const bool overlooked = !combines && random_.unit() < kChanceToOverlook;
        const float judgement = 1 + kMisjudgement * (2 * random_.unit() - 1);

        for (const Move move : {Move{a, b}, Move{b, a}}) {
            const float worth = overlooked ? -1 : judge.worthOf(move) * judgement;
            if (worth > bestWorth) {
                bestWorth = worth;
                best = move;
            }
            // Only a combination depends on which piece is moved.
            if (!combines) break;
        }
    }
    return best;
}

float Bot::thinkingSeconds() {
    return kQuickestThought + (kSlowestThought - kQuickestThought) * random_.unit();
}

}  // namespace quorvel
