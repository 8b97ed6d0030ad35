// The board on screen: it draws a Level, takes the player's swaps, and shows each step of a turn.
//
// The rules have already changed the Level when an animation starts. Every animation of a turn ends by calling the turn
// controller's next step, from an action of this node. Once the controller no longer has this view, the view is inert:
// it takes no touch and calls no step.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "Classes/play/BoardGeometry.h"
#include "engine/scene/Node.h"

namespace engine {
class Sprite;
struct SpriteFrame;
}  // namespace engine

namespace quorvel {

class Level;
class ViewController;

/// What animationTextEffect() shows. Praise runs from kPraise up to 5.
namespace TextEffectCode {
inline constexpr int kBonusTime = -3;
inline constexpr int kThirtySeconds = -2;
inline constexpr int kFiveMoves = -1;
inline constexpr int kPraise = 1;
}  // namespace TextEffectCode

class MainGame : public engine::Node {
public:
    static engine::RefPtr<MainGame> create();
    bool init();

    // The board and its obstacles (MainGame.cpp, MainGameTiles.cpp)

    void setLevel(Level* level);
    /// Lays the empty board out for the level and the screen, and hides it until showGame().
    void newGame();
    void hideGame() { setVisible(false); }
    void showGame() { setVisible(true); }
    void animateScrollMap();

    /// The node whose own space is board space.
    engine::Node* getParentNode() const { return parentNode_; }
    /// For checks that pictures and model agree: the pieces; the walls and machines; all other obstacles; effects.
    engine::Node* getJewelLayer() const { return jewelLayer_; }
    engine::Node* getWallLayer() const { return wallLayer_; }
    engine::Node* getObstacleLayer() const { return obstacleLayer_; }
    engine::Node* getEffectLayer() const { return effectLayer_; }

    static engine::Vec2 pointForCoord(int column, int row) { return centreOf({column, row}); }
    /// The cell under a point of board space. The limits are those of nine columns: the cell need not exist.
    bool convertPoint(engine::Vec2 point, int& column, int& row) const;

    void addTile();
    void reloadTiles();
    /// Shows the damage to the chain's cells, and takes them out of the chain.
    void updateTiles(Chain& chain);
    void updateLand(Tile1* tile);
    void updateBlock(Tile1* tile);
    void updateWall(Tile1* tile);
    void updateCage(Tile1* tile);
    void animateNewSocola(const Chain& chain);

    // The pieces' sprites (MainGamePieces.cpp)

    engine::Sprite* addSpriteJewel(Jewel& jewel, engine::Vec2 point);
    /// A whole fill or reshuffle. It also presents the controller's pending colour-all piece, once.
    void addSpriteForJewels(const JewelList& jewels);
    void removeJewelsNormalSprites(const JewelList& jewels);
    void reloadJewels(const JewelList& jewels);
    void addLabelBombForJewel(Jewel& jewel);
    void updateJewelsBomb(const JewelList& bombs);
    void animateNewSpecialJewel(const JewelList& jewels);
    /// Bonus time: a ball of light flies to each piece, and shows it as the blaster it has become.
    void updateJewels(const JewelList& jewels);
    void updateJewel(Jewel& jewel);

    // Input (MainGameTouch.cpp)

    engine::TouchListener* getTouchListener() const { return touchListener_; }
    /// -1 drops the selection.
    void setSwipeFromColumn(int column);
    bool onTouchBegan(const engine::Touch& touch);
    void onTouchMoved(const engine::Touch& touch);
    void onTouchEnded(const engine::Touch& /*touch*/) {}
    void trySwap(int columnStep, int rowStep);
    void showSelectionIndicatorForJewel(const Jewel& jewel);
    void hideSelectionIndicatorForJewel();
    void animateSwap(const engine::RefPtr<Swap>& swap);
    /// Switches input off, and ends in invalidSwapHandle(). Across a barrier it does neither.
    void animateInvalidSwap(const Swap& swap);
    void matchJewelAllBoosters(Jewel& target);
    void startMentionSwap();
    void stopMentionSwap();
    void mentionSwap(float seconds);

    // Removal (MainGameMatches.cpp). Each ends in the controller's addJewelsSpecial() and plusScores().

    void animateMatchedJewels(const ChainList& chains, float minimumWait);
    void animateMatchedJewels_All_All(const ChainList& chains, float minimumWait);
    void animateMatchedJewels_All_Other(const ChainList& chains, float minimumWait);
    void animateMatchedJewels_Hori_Vert(const ChainList& chains, float minimumWait);
    void animateMatchedJewels_Around_HoriOrVert(const ChainList& chains, float minimumWait);
    /// Ingredients that have come down. Ends in fallingHandle().
    void animateRemoveJewelMission(const Chain& chain);

    // One chain's effects (MainGameChains.cpp). Each refuses a chain of another kind; else it scores and counts the
    // chain, and raises `wait` to the seconds that it needs.

    bool ClearChainNormal(Chain& chain, float& wait);
    bool ClearChainColumnOrRow(Chain& chain, float& wait);
    bool ClearChainAround(Chain& chain, float& wait);
    bool ClearChainAll(Chain& chain, float& wait);
    bool ClearChainBlockFalling(Chain& chain, float& wait);
    void animationCollectJewel(const engine::Sprite& sprite, int type);
    void animateScore(int score, engine::Vec2 position);

    // Falling (MainGameFalling.cpp). Both end in fallingHandle().

    void animateFallingJewels(const ColumnLists& columns);
    void animateNewJewels(const ColumnLists& columns);

    // Machines (MainGameMachines.cpp)

    void addPortal(const std::vector<Portal>& portals);
    void addMachineSwapJewels(const std::vector<SwapPair>& pairs);
    void addMachineChangeJewelType(const CellList& cells);
    void addMovePathGroup(const std::vector<CellList>& paths);
    void animateSwapPairs(const JewelList& jewels);
    void animateChangeJewelTypes(const JewelList& jewels);
    void animateMoveJewelGroup(const JewelList& jewels);

    // Texts (MainGameTexts.cpp)

    void animationTextEffect(int code);
    /// Ends in matchesPreWinGame().
    void showMissionCompleteText();

    using Step = void (ViewController::*)();
    /// Calls a step of the turn after a wait, unless the controller has left this view by then.
    void continueWith(Step step, float wait);

private:
    /// Null once the controller has gone, or has another view.
    ViewController* controller() const;

    void placeBoard();
    void maskOutsideWindow();
    void addWindowRails();
    void clearTiles();
    void addBorderAt(Cell corner);
    void addObstacles(Tile1& tile);
    bool showDamage(engine::Sprite& sprite, std::string_view effect, engine::RefPtr<engine::SpriteFrame> frame);

    void presentPendingColourAll();
    void playPendingColourAll(const engine::RefPtr<Jewel>& target);

    std::optional<Cell> touchedCell(const engine::Touch& touch) const;
    bool isLocked(Cell cell) const;
    Cell selectedCell() const { return {swipeFromColumn_, swipeFromRow_}; }
    void select(const Jewel& jewel);
    void swapTowards(Cell cell);

    float clearChain(Chain& chain, float wait);
    void finishRemoval(const ChainList& chains, float wait);
    void clearCombination(const ChainList& chains, const char* sound, float staging, float minimumWait);
    void accountFor(Chain& chain);
    engine::Sprite* takeSpriteIfRemoved(Jewel& jewel) const;
    bool flyIfCollected(engine::Sprite& sprite, int type);
    void burst(Jewel& jewel, float& wait);
    void splatter(engine::Sprite& sprite, int type);
    void blastPieces(const Chain& chain, float goneAfter);
    void addBeam(engine::Vec2 from, engine::Vec2 to, float& wait);

    float dropColumn(const JewelList& column);

    engine::RefPtr<Level> level_;
    engine::Vec2 boardOrigin_;

    engine::Node* maskNode_ = nullptr;
    engine::Node* parentNode_ = nullptr;
    engine::Node* borderLayer_ = nullptr;
    engine::Node* boardStencil_ = nullptr;
    engine::Node* wallLayer_ = nullptr;
    engine::Node* jewelLayer_ = nullptr;
    engine::Node* obstacleLayer_ = nullptr;
    engine::Node* signLayer_ = nullptr;  // What machines show over the pieces.
    engine::Node* railLayer_ = nullptr;
    engine::Node* effectLayer_ = nullptr;
    engine::Node* lightingParticle_ = nullptr;
    engine::Node* topLayer_ = nullptr;
    engine::WeakPtr<engine::Node> magicAllHint_;

    engine::TouchListener* touchListener_ = nullptr;
    int swipeFromColumn_ = -1;  // Nothing is selected while it is negative.
    int swipeFromRow_ = -1;
    engine::RefPtr<engine::Sprite> selectionSprite_;
};

}  // namespace quorvel
