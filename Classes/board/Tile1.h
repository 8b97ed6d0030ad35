// One cell of the board and its obstacles. Where a level has no Tile1 there is no board.
//
// A block (a crate or chocolate) or land fills the cell; a wall lies under its piece; a cage holds its piece. Each
// frame is null once its obstacle has gone.
#pragma once

#include "Classes/board/BoardTypes.h"

namespace engine {
class Sprite;
struct SpriteFrame;
}  // namespace engine

namespace quorvel {

class Tile1 : public engine::Ref {
public:
    using Frame = engine::RefPtr<engine::SpriteFrame>;
    using Picture = engine::WeakPtr<engine::Sprite>;

    static engine::RefPtr<Tile1> create(Cell cell = kNoCell);

    Cell getCell() const { return cell_; }
    int getColumn() const { return cell_.column; }
    int getRow() const { return cell_.row; }
    void setColumn(int column) { cell_.column = column; }
    void setRow(int row) { cell_.row = row; }
    /// Marked as no cell by the level file; the loader drops such a record.
    bool isNullCoord() const { return nullCoord_; }
    void setNullCoord(bool nullCoord) { nullCoord_ = nullCoord; }

    bool haveBlockOrLand() const { return levelBlock_ > 0 || levelLand_ > 0; }
    /// Whether pieces can move into and out of the cell.
    bool isOpen() const { return !haveBlockOrLand() && !cage_; }
    bool hasChocolate() const { return levelBlock_ > 0 && blockCreateChild_; }

    int getLevelBlock() const { return levelBlock_; }
    void setLevelBlock(int strength) { levelBlock_ = blockKind_ = strength; }
    void subLevelBlock() { wear(levelBlock_); }
    /// The block is, or last was, chocolate.
    bool isBlockCreateChild() const { return blockCreateChild_; }
    void setBlockCreateChild(bool chocolate) { blockCreateChild_ = chocolate; }
    engine::Sprite* getSpriteBlock() const { return spriteBlock_; }
    void setSpriteBlock(Picture sprite) { spriteBlock_ = std::move(sprite); }
    Frame blockFrame() const;

    int getLevelLand() const { return levelLand_; }
    void setLevelLand(int strength) { levelLand_ = strength; }
    void subLevelLand() { wear(levelLand_); }
    engine::Sprite* getSpriteLand() const { return spriteLand_; }
    void setSpriteLand(Picture sprite) { spriteLand_ = std::move(sprite); }
    Frame landFrame() const;

    int getLevelWall() const { return levelWall_; }
    void setLevelWall(int strength) { levelWall_ = wallKind_ = strength; }
    void subLevelWall() { wear(levelWall_); }
    engine::Sprite* getSpriteWall() const { return spriteWall_; }
    void setSpriteWall(Picture sprite) { spriteWall_ = std::move(sprite); }
    Frame wallFrame() const;

    bool isCage() const { return cage_; }
    void setCage(bool cage) { cage_ = cage; }
    /// The cage's picture outlives its flag until the view takes it down, and shields the piece until then.
    engine::Sprite* getSpriteCage() const { return spriteCage_; }
    void setSpriteCage(Picture sprite) { spriteCage_ = std::move(sprite); }
    Frame cageFrame() const;

    /// Pinned: whatever piece is here cannot be swapped.
    bool isBlockJewel() const { return blockJewel_; }
    void setBlockJewel(bool pinned) { blockJewel_ = pinned; }
    bool allowsSwap() const { return !cage_ && !blockJewel_; }
    Frame blockJewelFrame() const;

    /// A barrier on the right edge.
    bool isBarrierHort() const { return barrierHort_; }
    void setBarrierHort(bool barrier) { barrierHort_ = barrier; }
    Frame barrierHortFrame() const;

    /// A barrier on the bottom edge.
    bool isBarrierVert() const { return barrierVert_; }
    void setBarrierVert(bool barrier) { barrierVert_ = barrier; }
    Frame barrierVertFrame() const;

private:
    static void wear(int& strength) {
        if (strength > 0) --strength;
    }

    Cell cell_;
    int blockKind_ = 0;  // A kind is the strength that the obstacle started with.
    int levelBlock_ = 0;
    int levelLand_ = 0;
    int wallKind_ = 0;
    int levelWall_ = 0;
    bool nullCoord_ = false;
    bool blockCreateChild_ = false;
    bool cage_ = false;
    bool blockJewel_ = false;
    bool barrierHort_ = false;
    bool barrierVert_ = false;
    Picture spriteBlock_;
    Picture spriteLand_;
    Picture spriteWall_;
    Picture spriteCage_;
};

}  // namespace quorvel
