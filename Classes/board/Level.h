// One level: its settings, its grids of pieces and cells, and every rule of the board. docs/levels.md has the file
// format.
//
// The rules change the grids and return what they did; showing it is the view's work. They open no dialog and start no
// animation, but they do look at pictures: a piece without one is new or a marker, and a cage shields its piece for as
// long as its picture stands. A rule that finds nothing returns null or an empty list. Only the window, at most nine
// rows of the map, is in play. No rule loops for ever, whatever the level file says.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string_view>

#include "Classes/board/BoardTypes.h"
#include "Classes/board/Chain.h"
#include "Classes/board/Jewel.h"
#include "Classes/board/Swap.h"
#include "Classes/board/Tile1.h"
#include "engine/core/Value.h"

namespace engine {
struct TileMap;
}

namespace quorvel {

class Level : public engine::Ref {
public:
    // Loading (LevelLoading.cpp)

    /// From "Levels/level%d.tmx". A file that is missing or outside the format gives null, and one logged fault.
    static engine::RefPtr<Level> create(int levelMap);
    /// From a map that has been read already; `source` names it in a fault.
    static engine::RefPtr<Level> create(int levelMap, const engine::TileMap& map, std::string_view source);

    // Settings

    int getLevelMap() const { return levelMap_; }
    /// One of the two is 0.
    int getMaximunMove() const { return maximunMove_; }
    float getMaximunTime() const { return maximunTime_; }
    int getNumJewelType() const { return numJewelType_; }
    /// For tests of what the turn makes of a level that its file could not give: a count of colours that the file's
    /// reader refuses.
    void setNumJewelTypeUnchecked(int colours) { numJewelType_ = colours; }
    int getTargetScore() const { return targetScore_; }
    int getStar1() const { return stars_[0]; }
    int getStar2() const { return stars_[1]; }
    int getStar3() const { return stars_[2]; }

    /// How many pieces of a type the level asks for; 0 for a type that it does not.
    int collectionTarget(int type) const;
    int colectionJewel1() const { return collectionTarget(1); }
    int colectionJewel2() const { return collectionTarget(2); }
    int colectionJewel3() const { return collectionTarget(3); }
    int colectionJewel4() const { return collectionTarget(4); }
    int colectionJewel5() const { return collectionTarget(5); }
    int colectionJewel6() const { return collectionTarget(6); }
    int colectionJewel8() const { return collectionTarget(kCollectible8Type); }
    int colectionJewel9() const { return collectionTarget(kCollectible9Type); }

    /// How many swaps of a combination the level asks for.
    int combinationTarget(Combination combination) const { return combinationTargets_[static_cast<int>(combination)]; }
    int collectionJewel_All_All() const { return combinationTarget(Combination::AllAll); }
    int collectionJewel_All() const { return combinationTarget(Combination::AllOther); }
    int collectionJewel_Column_Row() const { return combinationTarget(Combination::TwoLines); }
    int collectionJewel_Around_ColumnOrRow() const { return combinationTarget(Combination::AroundOther); }

    bool isClearAllWall() const { return isClearAllWall_; }
    bool isClearAllBlock() const { return isClearAllBlock_; }
    /// The rows of land to dig through; -1 unless this is a digging level.
    int scrollMapFollowLand() const { return scrollMapFollowLand_; }
    /// The lowest row to dig.
    int pointEndScroolMap() const { return pointEndScroolMap_; }
    int getTotalWall() const { return totalWall_; }
    int getTotalBlock() const { return totalBlock_; }
    int getTotalCage() const { return totalCage_; }

    // The grids (Level.cpp). Outside the map there is no piece and no cell.

    int getNumColumns() const { return numColumns_; }
    int getmaxNumRow() const { return maxNumRow_; }
    /// The window's lowest row, and the row just above its highest.
    int getStartNumRows() const { return startNumRows_; }
    int getEndNumRows() const { return endNumRows_; }
    bool isOnMap(Cell cell) const { return isInRows(cell, 0, maxNumRow_); }
    bool isInWindow(Cell cell) const { return isInRows(cell, startNumRows_, endNumRows_); }

    Jewel* jewelAt(Cell cell) const { return isOnMap(cell) ? jewelGrid_[indexOf(cell)].get() : nullptr; }
    Tile1* tileAt(Cell cell) const { return isOnMap(cell) ? tileGrid_[indexOf(cell)].get() : nullptr; }
    Jewel* jewelAtCoord(int column, int row) const { return jewelAt({column, row}); }
    Tile1* tileAtCoord(int column, int row) const { return tileAt({column, row}); }
    bool hasCagePicture(Cell cell) const;

    /// A new piece in place of whatever the cell held; null outside the map.
    Jewel* createJewelAtCoord(int column, int row, int type, JewelGroup group);
    int randomJewelType() const;
    /// Every piece of the map, row by row from the bottom.
    JewelList getAllJewels() const;
    /// One of the window's plain, uncaged pieces; null when there is none.
    Jewel* randomJewelNormal() const;

    // Filling and legal swaps (LevelShuffle.cpp)

    /// Fills the board, or deals the window's plain pieces anew, until there is a legal swap, and returns the pieces
    /// that need a picture. Where no deal gives one, getPossibleSwaps() is left empty.
    JewelList shuffle(bool reshuffle);
    JewelList createInitialJewels();
    /// The pieces that a reshuffle replaces. It removes nothing.
    JewelList removeJewelsNornalState() const;
    void removejewels100();

    void detectPossibleSwap();
    /// As detectPossibleSwap() last found them. A is the left or the lower piece.
    const SwapList& getPossibleSwaps() const { return possibleSwaps_; }
    bool isPossibleSwap(const Swap& swap) const;
    void performSwap(const Swap& swap);
    bool hasChainAtCoord(int column, int row) const;

    // Runs (LevelMatching.cpp). The removeMatch rules only find chains; removeJewels() takes them off the grid.

    engine::RefPtr<Chain> detectHorizontalMatch(Jewel& jewel) const;
    engine::RefPtr<Chain> detectVerticalMatch(Jewel& jewel) const;
    engine::RefPtr<Chain> detectMatch(Jewel& jewel) const;
    ChainList detectHorizontalMatches() const;
    ChainList detectVerticalMatches() const;
    ChainList removeMatchNornal(const Swap& swap);
    /// The runs through any of the pieces, and all that they set off.
    ChainList removeMatches(const JewelList& jewels);
    void removeJewels(const Chain& chain);
    void removeJewels(const ChainList& chains);

    // Special pieces (LevelSpecials.cpp). A combination is centred on the swap's piece B.

    JewelList createSpecialJewels(const ChainList& chains);
    /// The blasts of the specials in the chains, and of every special that those reach.
    ChainList removeSpecialJewel(const ChainList& chains);
    /// The one of the five rules that the swap's combination calls for.
    ChainList removeMatchForSwap(const Swap& swap);
    ChainList removeMatchJewel_All_All(const Swap& swap);
    ChainList removeMatchJewel_All_Other(const Swap& swap);
    ChainList removeMatchJewel_Hori_Vert(const Swap& swap);
    ChainList removeMatchJewel_Around_HoriOrVert(const Swap& swap);
    /// One step of the closing clear: the leftmost special of each row goes off.
    ChainList matchRemoveWinGame();
    /// Runs blast rules for a preview: afterwards every piece has its type and group back, and nothing was counted.
    ChainList dryRun(const std::function<ChainList()>& rule);

    /// What a blast reaches. It never takes an ingredient.
    JewelList jewelsAtRow(int row) const;
    JewelList jewelsAtColumn(int column) const;
    JewelList jewelsAtAroundCoord(int column, int row) const;
    JewelList jewelsWithTypeId(int type) const;
    TileList getAllTileRow(int row) const;
    TileList getAllTileColumn(int column) const;
    TileList getAllTileAround(int column, int row) const;

    // Obstacles (LevelObstacles.cpp)

    /// Damages the cells that the chains reach, lists them in the chains, and returns the same chains.
    ChainList updateTiles(const ChainList& chains);
    engine::RefPtr<Chain> removeMatchBlockFalling(const ChainList& chains) const;
    /// Grows chocolate by one cell, unless some was hit since setRemoveSocola(false).
    engine::RefPtr<Chain> createSocolo();
    void setRemoveSocola(bool hit) { removeSocola_ = hit; }
    bool checkClearAllWall() const;
    bool checkClearAllBlock() const;
    int countWall() const;
    /// Without chocolate.
    int countBlock() const;
    int countCage() const;

    // Falling (LevelFalling.cpp). The board has settled when neither pass moves anything.

    ColumnLists fallStraightDown();
    ColumnLists fallCrossDown();
    /// The new pieces, lowest first.
    JewelList topUpJewels(int column);
    ColumnLists topUpJewels();
    /// Now and then turns a new piece into an ingredient that the level still asks for.
    void createJewelsMission(const ColumnLists& columns, int collected8, int collected9);
    /// The ingredients that have reached the bottom of their columns.
    engine::RefPtr<Chain> removeJewelMision() const;

    // Score and bombs (LevelScoring.cpp)

    /// Sets the chain's score. A match also raises the multiplier.
    void calculateScore(Chain& chain);
    int ComboMultiplier() const { return comboMultiplier_; }
    void resetComboMultiplier() { comboMultiplier_ = 1; }
    /// The order of playing: the matches, last first, and then the effects.
    static ChainList editChains(const ChainList& chains);

    JewelList jewelsBomb() const;
    static void reduceBomb(const JewelList& bombs, int moves);
    static void plusBomb(const JewelList& bombs, int moves);
    bool checkBombExplosive() const;

    // Tall maps (LevelScrolling.cpp)

    /// Moves the window down towards the next goal. When it has moved: the matchable pieces of its former bottom row,
    /// which may be none.
    std::optional<JewelList> matchScrollMap();
    void setPointCompleteScrollMap();
    bool checkScrollMapFollowLand() const;
    int countMapScrollFollowLand() const;

    // Machines (LevelMachines.cpp). Each returns the pieces that it moved or changed.

    JewelList performSwapPairs();
    JewelList performJewelChangeType();
    JewelList perforMoveJewelForllowPathGroup();

    const std::vector<Portal>& getPortals() const { return portals_; }
    const std::vector<SwapPair>& getSwapPairs() const { return swapPairs_; }
    const CellList& getMachienChangeJewels() const { return machienChangeJewels_; }
    const std::vector<CellList>& getMovepathGroup() const { return movepathGroup_; }
    /// The first path through the cell, or an empty one.
    CellList getMovepathGroup(Cell cell) const;
    /// The first portal that starts or ends at the cell, or one that does not exist().
    Portal getPortalCoordStart(Cell cell) const;
    Portal getPortalCoordEnd(Cell cell) const;

    // Tutorials. Those of an item and a booster are empty once they have been shown.

    /// The cells of each step of the swap tutorial; none for a step that is only text.
    const std::vector<CellList>& loadTutorial() const { return tutorialCells_; }
    const std::vector<std::string>& loadTutorialText() const { return tutorialTexts_; }
    const std::vector<ItemTutorialStep>& loadTutorialItem() const { return tutorialItems_; }
    const BoosterTutorial& getStringTutBooster() const { return tutBooster_; }

private:
    class FallPass;
    class File;

    bool initWithFile(int levelMap, File& file);
    void setupMapProperties(File& file);
    void setupMissions(File& file);
    void loadCell(int x, int y, File& file);
    bool createTileForllowGid(int gid, Tile1& tile);
    void setupTile(const engine::ValueMap& properties, Tile1& tile, File& file);
    void loadPortal(File& file);
    void loadswap(File& file);
    void loadChangeJewelType(File& file);
    void loadMovePath(File& file);
    void loadTutorials(File& file);
    void clearForMachine(Cell cell);

    bool isInRows(Cell cell, int from, int to) const {
        return cell.column >= 0 && cell.column < numColumns_ && cell.row >= from && cell.row < to;
    }
    static int indexOf(Cell cell) { return cell.row * kMaxColumns + cell.column; }
    engine::RefPtr<Jewel>& slot(Cell cell) { return jewelGrid_[indexOf(cell)]; }
    void place(engine::RefPtr<Jewel> jewel, Cell cell);
    bool isCaged(Cell cell) const;
    bool isUncagedCell(Cell cell) const;

    // The walks over the grids, in LevelScans.h.
    template <class Test>
    JewelList jewelsByRow(int fromRow, int toRow, Test test) const;
    template <class Test>
    JewelList windowJewelsByColumn(Test test) const;
    template <class Test>
    int countTiles(int fromRow, int toRow, Test test) const;

    int matchingBeyond(const Jewel& jewel, Cell step) const;
    engine::RefPtr<Chain> detectRun(Jewel& jewel, ChainType type) const;
    ChainList detectWindowRuns(ChainType type) const;
    ChainList withConsequences(ChainList runs);
    bool isLegalSwap(Cell a, Cell b);
    void dealJewel(Cell cell);

    ChainList withBlasts(ChainList chains);
    engine::RefPtr<Chain> blastOf(Jewel& special);
    void turnPlain(const Swap& swap) const;
    void countColourAll(int firings) const;

    TileList areaOf(const Chain& chain) const;
    void damageBlocksAndLand(const ChainList& chains);
    void damageWallsAndCages(const ChainList& chains);

    int fallTop() const { return std::min(endNumRows_ + 1, maxNumRow_); }
    Jewel* createRefillJewel(Cell cell, int previousType);
    bool hasGoalInRow(int row) const;
    bool hasLandInRow(int row) const;

    int levelMap_ = 0;
    int maximunMove_ = 0;
    float maximunTime_ = 0;
    int numJewelType_ = 0;
    float percentCreateBlockFalling_ = 0;
    float percentCreateJewelBomb_ = 0;
    int levelBomb_ = 0;

    int targetScore_ = 0;
    std::array<int, 3> stars_{};
    std::array<int, kCollectible9Type + 1> collectionTargets_{};
    std::array<int, static_cast<int>(Combination::None) + 1> combinationTargets_{};
    bool isClearAllWall_ = false;
    bool isClearAllBlock_ = false;
    int scrollMapFollowLand_ = 0;
    int pointEndScroolMap_ = 0;
    int totalWall_ = 0;
    int totalBlock_ = 0;
    int totalCage_ = 0;

    int numColumns_ = 0;
    int maxNumRow_ = 0;
    int startNumRows_ = 0;
    int endNumRows_ = 0;
    JewelList jewelGrid_;
    TileList tileGrid_;

    std::vector<Portal> portals_;
    std::vector<SwapPair> swapPairs_;
    CellList machienChangeJewels_;
    std::vector<CellList> movepathGroup_;

    std::vector<CellList> tutorialCells_;
    std::vector<std::string> tutorialTexts_;
    std::vector<ItemTutorialStep> tutorialItems_;
    BoosterTutorial tutBooster_;

    SwapList possibleSwaps_;
    int comboMultiplier_ = 0;
    bool removeSocola_ = false;
    bool dryRun_ = false;
    // Who went into which portal since the board last settled: once each, or a ring of portals would never come to
    // rest.
    std::vector<std::pair<engine::RefPtr<Jewel>, Cell>> portalTrips_;
};

}  // namespace quorvel
