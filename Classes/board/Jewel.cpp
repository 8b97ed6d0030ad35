/*
 * Keeps a piece's position history and turns its type and group into a picture: the type picks a
 * base name, the group a suffix, and Profile looks up the pair.
 */
#include "Classes/board/Jewel.h"

#include <array>

#include "Classes/services/Kit.h"
#include "Classes/services/Profile.h"
#include "Classes/ux/Constants.h"

using namespace engine;

namespace quorvel {
namespace {

constexpr std::array kPictureNames{"ja", "j1", "j2", "j3", "j4", "j5", "j6", "j_block", "j8", "j9"};

const char* suffixOf(JewelGroup group) {
    switch (group) {
        case JewelGroup::Column: return JEWEL_FRAME_COLUMN;
        case JewelGroup::Row: return JEWEL_FRAME_ROW;
        case JewelGroup::Around: return JEWEL_FRAME_AROUND;
        case JewelGroup::Bomb: return JEWEL_FRAME_BOMB;
        case JewelGroup::Normal:
        case JewelGroup::All:
        case JewelGroup::BrickFalling:
        case JewelGroup::Collect: return JEWEL_FRAME_NORMAL;
    }
    return nullptr;
}

RefPtr<SpriteFrame> frameOf(int type, const char* suffix) {
    // Types 0 to 9 have a name; kPlaceholderType, 100, falls outside and gives null.
    if (!suffix || type < 0 || type >= std::ssize(kPictureNames)) return nullptr;
    return Profile::getInstance().spriteFrameForKey(kPictureNames[type], suffix);
}

}  // namespace

RefPtr<Jewel> Jewel::create(int type, JewelGroup group) {
    auto jewel = make<Jewel>();
    jewel->setJewelType(type);
    jewel->setJewelGroup(group);
    return jewel;
}

// Both setters run even if one coordinate is unchanged, so previousCell_ ends up a whole cell:
// moving from (3, 5) to (3, 4) leaves (3, 5), where setRow(4) alone on a newly placed piece would
// leave (-1, 5).
void Jewel::setCell(Cell cell) {
    setColumn(cell.column);
    setRow(cell.row);
}

void Jewel::setColumn(int column) {
    previousCell_.column = std::exchange(cell_.column, column);
}

void Jewel::setRow(int row) {
    previousCell_.row = std::exchange(cell_.row, row);
}

RefPtr<SpriteFrame> Jewel::jewelFrame() {
    // The colour is written back to the piece, so later calls see the same one. A bomb of type 1
    // to 6 keeps its colour.
    if (is(JewelGroup::Bomb) && jewelType_ > kColourCount) jewelType_ = Kit::randomInt(1, kColourCount);
    return frameOf(jewelType_, suffixOf(jewelGroup_));
}

RefPtr<SpriteFrame> Jewel::jewelHighLightedFrame() const {
    return frameOf(jewelType_, JEWEL_FRAME_HIGHLIGHTED);
}

}  // namespace quorvel
