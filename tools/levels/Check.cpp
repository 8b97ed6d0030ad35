/*
 * Judges a level in two passes and collects what is wrong as lines of text. checkLevel loads the
 * file and lets Inspection read the limits, pieces and tutorials; only if that finds nothing does
 * rehearse spend time on games played by the bot. The search for cells that never fill comes last,
 * because it wrecks the level that the other steps still read. findTwins works apart from this,
 * comparing the boards of a whole set of files.
 */
#include "tools/levels/Check.h"

#include "Classes/state/Config1.h"
#include "Classes/ux/Constants.h"
#include "engine/core/Text.h"
#include "tools/levels/Cells.h"
#include "tools/levels/Census.h"
#include "tools/levels/Filling.h"
#include "tools/levels/Player.h"
#include "tools/levels/Tune.h"

using namespace engine;

namespace quorvel {
namespace {

/// In the panel at full size, and in the dialog before the level.
constexpr int kMostMissions = 4;
constexpr std::size_t kLongestText = 100;
constexpr int kTutorialDeals = 12;
constexpr int kTriesAtMissions = 30;

/// What can be told without playing.
class Inspection {
public:
    // All checks run here, once both references are bound, so the findings are complete as soon as
    // the object exists.
    Inspection(const Level& level, const TileMap& map) : level_(level), map_(map) {
        inspectLimits();
        inspectMissions();
        inspectPieces();
        inspectTutorials();
    }

    Findings findings;

private:
    // The caller builds `finding` even when the check holds, so its expression must be valid in
    // both cases. The item findings, for instance, quote the name from the level and not the item,
    // which may be null.
    void require(bool holds, std::string finding) {
        if (!holds) findings.push_back(std::move(finding));
    }
    int property(std::string_view name) const { return valueAt(map_.properties, name).asInt(); }

    void inspectLimits() {
        require(level_.getMaximunMove() > 0 || level_.getMaximunTime() > 0, "it gives neither moves nor time");
        require(level_.getTargetScore() > 0, "it has no target score");
        require(level_.getStar1() <= level_.getTargetScore(), "a win may earn no star: star1 is above the target");
        // Compares the file's star3 with the one that the loaded level holds; a 0 in the file
        // passes.
        require(property("star3") == 0 || property("star3") == level_.getStar3(), "its star scores do not rise");
        require(map_.width <= kMaxColumns, format("it is wider than %d columns", kMaxColumns));
    }

    void inspectMissions() {
        const auto missions = static_cast<int>(missionsOf(level_).size());
        require(missions <= kMostMissions,
                format("it has %d missions, and there is room for %d", missions, kMostMissions));
        // With 5 colours in play the loop begins at 6, so only colours that cannot turn up are
        // tested for a target.
        for (int colour = level_.getNumJewelType() + 1; colour <= kColourCount; ++colour) {
            require(level_.collectionTarget(colour) == 0,
                    format("it asks for colour %d, which is not in play", colour));
        }
        require(!level_.isClearAllWall() || level_.getTotalWall() > 0, "its grass mission has no grass");
        require(!level_.isClearAllBlock() || level_.getTotalBlock() > 0, "its crate mission has no crates");
        require(!level_.isClearAllBlock() || !anyTile(level_, &Tile1::hasChocolate),
                "its crate mission waits for the chocolate too, which the panel does not count");
        require(level_.scrollMapFollowLand() <= 0 || level_.countMapScrollFollowLand() == level_.scrollMapFollowLand(),
                "it asks to dig more rows than hold soil");
    }

    void inspectPieces() {
        const bool hasBombs = anyPiece(level_, JewelGroup::Bomb) || property("percentCreateJewelBomb") > 0;
        require(!hasBombs || property("levelBomb") > 0, "its bombs have no levelBomb");
        // On a tall map, a run outside the window that the level opens with is not reported.
        const auto isInRun = [this](Cell cell) {
            const Jewel* jewel = level_.jewelAt(cell);
            return jewel && jewel->isPlain() && level_.isInWindow(cell) &&
                   level_.hasChainAtCoord(cell.column, cell.row) && !anyBlasterBeside(cell);
        };
        require(std::ranges::none_of(cellsOf(level_), isInRun), "it opens with three fruit in a row");
    }

    /// The colour of a placed blaster or bomb is left to chance, and so is any run that it is in.
    bool anyBlasterBeside(Cell cell) const {
        // The product is 0 only in the same row or column, and there the sum is the distance along
        // it. A piece at (0, -2) gives 0 and 2; a diagonal one at (1, 1) gives 1 and is passed
        // over.
        return std::ranges::any_of(level_.getAllJewels(), [=](const auto& other) {
            const Cell apart = other->getCell() - cell;
            return other->hasColour() && !other->isPlain() && apart.column * apart.row == 0 &&
                   std::abs(apart.column + apart.row) < kShortestRun;
        });
    }

    void inspectTutorials() {
        for (const std::string& text : level_.loadTutorialText()) inspectText(text);
        for (const ItemTutorialStep& step : level_.loadTutorialItem()) {
            const StoreItem* item = Config1::getInstance().getStoreItemByName(step.name);
            require(item && !item->booster, "its item tutorial names \"" + step.name + "\", which is not on the bar");
            inspectText(step.text);
        }

        const auto& [name, text] = level_.getStringTutBooster();
        // No name means no booster tutorial, so its text is not inspected either.
        if (name.empty()) return;
        const StoreItem* item = Config1::getInstance().getStoreItemByName(name);
        // Extra moves mean nothing on a timed level, nor extra seconds on one without a clock, so
        // a tutorial for the other kind of booster is a finding.
        const char* forOtherLevels = level_.getMaximunTime() > 0 ? ITEM_NAME_MOVES : ITEM_NAME_SECONDS;
        require(item && item->booster && name != forOtherLevels,
                "its booster tutorial names \"" + name + "\", which is not offered before it");
        inspectText(text);
    }

    void inspectText(const std::string& text) {
        require(!text.empty(), "a tutorial step has no text");
        // Counted after decoding, in characters and not in bytes: "é" takes two bytes in UTF-8 but
        // counts once.
        require(decodeUtf8(text).size() <= kLongestText,
                format("a tutorial text is longer than %zu characters: %s", kLongestText, text.c_str()));
    }

    const Level& level_;
    const TileMap& map_;
};

// A Cell counts its rows from the bottom, the finding from the top: on a map of 9 rows, row 0 is
// written as 8 and row 8 as 0.
std::string describeDryCells(const CellList& cells, int mapRows) {
    std::string finding = "once emptied, these cells never fill (x,y from the top left):";
    for (const Cell cell : cells) finding += format(" %d,%d", cell.column, mapRows - 1 - cell.row);
    return finding;
}

// Returns at the first trouble, so it gives one finding at most. The tutorial games use the file
// as it is; the mission games use a copy with a generous limit.
Findings rehearse(const LevelFile& file, const Level& level, Player& player) {
    // A tutorial whose steps all have empty cell lists, and that hands out no item, has no move to
    // follow and is not rehearsed.
    const bool teachesMoves =
        !level.loadTutorialItem().empty() || !std::ranges::all_of(level.loadTutorial(), &CellList::empty);
    for (int seed = 1; teachesMoves && seed <= kTutorialDeals; ++seed) {
        const GameRecord game = player.play(file, seed, Player::Until::TutorialsDone);
        if (!game.trouble.empty())
            return {format("its tutorial cannot be followed (seed %d): %s", seed, game.trouble.c_str())};
    }

    const LevelFile generous = withGenerousLimit(file, level);
    for (int seed = 1; seed <= kTriesAtMissions; ++seed) {
        const GameRecord game = player.play(generous, seed, Player::Until::GoalsMet);
        if (!game.trouble.empty()) return {game.trouble};
        // One game that meets the goals is enough, and the remaining seeds are not played.
        if (game.needed > 0) return {};
    }
    return {format("its missions were not met in any of %d long games", kTriesAtMissions)};
}

}  // namespace

Findings checkLevel(const LevelFile& file, Player& player) {
    // Comes before the load, so that games played earlier cannot take any tutorials away from this
    // level.
    Player::forgetProgress();
    std::string error;
    const RefPtr<Level> level = file.load(error);
    if (!level) return {"it does not load: " + error};

    // The map can be dereferenced because the load has just parsed the same text. It lives only to
    // the end of this statement while Inspection refers to it, so nothing but the findings may be
    // kept.
    Findings findings = Inspection(*level, *file.map(error)).findings;
    if (findings.empty()) findings = rehearse(file, *level, player);
    if (const CellList dry = findDryCells(*level); !dry.empty()) {
        findings.push_back(describeDryCells(dry, level->getmaxNumRow()));
    }
    return findings;
}

// Each board is remembered under the first level that has it. If levels 5, 9 and 12 share one, 9
// and 12 point to 5, and 5 points to 9, since the second emplace for 5 changes nothing.
std::map<int, int> findTwins(const std::vector<LevelFile>& files) {
    std::map<std::string, int> firstWithBoard;
    std::map<int, int> twins;
    for (const LevelFile& file : files) {
        std::string ignored;
        const std::optional<TileMap> map = file.map(ignored);
        if (!map || map->tileWidth <= 0 || map->tileHeight <= 0) continue;

        const auto [first, isNew] = firstWithBoard.emplace(fingerprintOf(*map), file.number());
        if (isNew) continue;
        twins.emplace(file.number(), first->second);
        twins.emplace(first->second, file.number());
    }
    return twins;
}

}  // namespace quorvel
