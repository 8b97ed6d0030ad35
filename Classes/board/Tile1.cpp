/*
 * Finds the picture for each obstacle of a tile by building a key from its present state and
 * asking Profile for that frame.
 */
#include "Classes/board/Tile1.h"

#include "Classes/services/Profile.h"
#include "engine/core/Text.h"

using namespace engine;

namespace quorvel {
namespace {

constexpr int kLandKind = 1;

Tile1::Frame frameFor(std::string_view key) {
    return Profile::getInstance().spriteFrameForKey(key);
}

Tile1::Frame wornFrame(const char* obstacle, int kind, int strength) {
    // A wall that began at 3 and is worn to 2 asks for "wall3level2"; at 0 there is no frame.
    return strength > 0 ? frameFor(format("%s%dlevel%d", obstacle, kind, strength)) : nullptr;
}

}  // namespace

RefPtr<Tile1> Tile1::create(Cell cell) {
    auto tile = make<Tile1>();
    tile->cell_ = cell;
    return tile;
}

Tile1::Frame Tile1::blockFrame() const {
    // Chocolate has one picture at any strength, so it is asked first.
    return hasChocolate() ? frameFor("socola") : wornFrame("block", blockKind_, levelBlock_);
}

Tile1::Frame Tile1::landFrame() const {
    return wornFrame("land", kLandKind, levelLand_);
}

Tile1::Frame Tile1::wallFrame() const {
    return wornFrame("wall", wallKind_, levelWall_);
}

Tile1::Frame Tile1::cageFrame() const {
    return cage_ ? frameFor("cage") : nullptr;
}

// Given whether or not the tile is pinned, as are both barrier frames whatever their flags.
Tile1::Frame Tile1::blockJewelFrame() const {
    return frameFor("blockJewel");
}

Tile1::Frame Tile1::barrierHortFrame() const {
    return frameFor("barrierhors");
}

Tile1::Frame Tile1::barrierVertFrame() const {
    return frameFor("barriervert");
}

}  // namespace quorvel
