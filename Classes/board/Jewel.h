// One piece on the board. Its type is what it is (a colour, a brick, an ingredient), its group what it does.
//
// A piece remembers the cell it came from, so that the view can show the way it took.
#pragma once

#include "Classes/board/BoardTypes.h"

namespace engine {
class Label;
class Sprite;
struct SpriteFrame;
}  // namespace engine

namespace quorvel {

/// The types of piece. The colours are 1 to kColourCount.
inline constexpr int kColourAllType = 0;
inline constexpr int kColourCount = 6;
inline constexpr int kBrickType = 7;
inline constexpr int kCollectible8Type = 8;
inline constexpr int kCollectible9Type = 9;
/// Keeps a cell empty while the board is filled. Never drawn.
inline constexpr int kPlaceholderType = 100;

enum class JewelGroup {
    Normal = 1,
    Column,        ///< Clears its column.
    Row,           ///< Clears its row.
    Around,        ///< Clears the 3 by 3 block around it.
    All,           ///< Clears every piece of one colour.
    BrickFalling,  ///< A brick that the level file placed.
    Collect,       ///< An ingredient to bring down.
    Bomb,          ///< Matches like a plain piece, and loses the level when its count runs out.
};

constexpr bool isColour(int type) {
    return type >= 1 && type <= kColourCount;
}

constexpr bool isLineBlaster(JewelGroup group) {
    return group == JewelGroup::Column || group == JewelGroup::Row;
}

/// Whether a piece of the group sets off a blast when it is removed.
constexpr bool isSpecialGroup(JewelGroup group) {
    return isLineBlaster(group) || group == JewelGroup::Around || group == JewelGroup::All;
}

class Jewel : public engine::Ref {
public:
    /// A piece that is in no cell.
    static engine::RefPtr<Jewel> create(int type = kColourAllType, JewelGroup group = JewelGroup::Normal);
    static constexpr int redJewel() { return 2; }

    Cell getCell() const { return cell_; }
    int getColumn() const { return cell_.column; }
    int getRow() const { return cell_.row; }
    void setCell(Cell cell);
    void setColumn(int column);
    void setRow(int row);

    /// kNoCell for a piece that has not moved since it was placed.
    Cell getPreviousCell() const { return previousCell_; }
    int previousColumn() const { return previousCell_.column; }
    int previousRow() const { return previousCell_.row; }
    void setPreviousCell(Cell cell) { previousCell_ = cell; }

    int getJewelType() const { return jewelType_; }
    void setJewelType(int type) { jewelType_ = type; }
    JewelGroup getJewelGroup() const { return jewelGroup_; }
    void setJewelGroup(JewelGroup group) { jewelGroup_ = group; }

    /// Whether the piece is matchable: one of the colours, or the colour-all piece.
    bool isJewel() const { return jewelType_ == kColourAllType || hasColour(); }
    bool hasColour() const { return isColour(jewelType_); }
    bool is(JewelGroup group) const { return jewelGroup_ == group; }
    bool isPlain() const { return isJewel() && is(JewelGroup::Normal); }
    bool isSpecial() const { return isSpecialGroup(jewelGroup_); }

    /// The moves left before a bomb goes off.
    int getLevelBomb() const { return levelBomb_; }
    void setLevelBomb(int moves) { levelBomb_ = moves; }
    void reduceLevelBomb(int moves) { levelBomb_ -= moves; }
    void plusLevelBomb(int moves) { levelBomb_ += moves; }

    engine::Sprite* getSprite() const { return sprite_; }
    void setSprite(engine::WeakPtr<engine::Sprite> sprite) { sprite_ = std::move(sprite); }
    engine::Label* getLabelBomb() const { return labelBomb_; }
    void setlabelBomb(engine::WeakPtr<engine::Label> label) { labelBomb_ = std::move(label); }

    /// A bomb that has no colour yet takes one here.
    engine::RefPtr<engine::SpriteFrame> jewelFrame();
    engine::RefPtr<engine::SpriteFrame> jewelHighLightedFrame() const;

private:
    Cell previousCell_;
    Cell cell_;
    int jewelType_ = kColourAllType;
    JewelGroup jewelGroup_ = JewelGroup::Normal;
    int levelBomb_ = 0;
    engine::WeakPtr<engine::Sprite> sprite_;
    engine::WeakPtr<engine::Label> labelBomb_;
};

}  // namespace quorvel
