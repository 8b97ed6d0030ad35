// The floor, and the obstacles on it.
#include "Classes/board/Level.h"
#include "Classes/play/BoardEffects.h"
#include "Classes/play/MainGame.h"
#include "Classes/play/ViewController.h"
#include "engine/core/Text.h"

using namespace engine;

namespace quorvel {
namespace {

constexpr float kGoalLineX = 360;
constexpr int kGoalLineZ = 10;
constexpr int kGoalLineTag = 1256;
constexpr float kPinTurnTime = 2;

}  // namespace

// Both bounds are inclusive because the loop walks corners, which outnumber the cells by one in
// each direction. With 9 columns it runs from 0 to 9, and corner 9 closes the right edge of cell
// 8. Cells without a tile still take part in the border but get no mask and no obstacles.
void MainGame::addTile() {
    for (int row = 0; row <= level_->getmaxNumRow(); ++row) {
        for (int column = 0; column <= level_->getNumColumns(); ++column) {
            addBorderAt({column, row});
            Tile1* tile = level_->tileAtCoord(column, row);
            if (!tile) continue;
            addSprite(*boardStencil_, "MaskTile.png", pointForCoord(column, row));
            addObstacles(*tile);
        }
    }
    // The goal line hangs in the obstacle layer, so clearTiles() takes it away with the obstacles
    // and addTile() has to draw it again.
    if (level_->scrollMapFollowLand() > 0) {
        const Vec2 at{kGoalLineX, spanOf({0, level_->pointEndScroolMap()}).y};
        if (Sprite* line = addSprite(*obstacleLayer_, "goal_line.png", at, kGoalLineZ)) line->setTag(kGoalLineTag);
    }
}

/// The floor is drawn corner by corner: the picture depends on which of the four cells around the corner exist.
void MainGame::addBorderAt(Cell corner) {
    const auto bit = [&](Cell step, int value) { return level_->tileAt(corner + step) ? value : 0; };
    // The four bits add up to the number in the picture's name. A lone cell at (0, 0) gives mask 2
    // at corner (0, 0), 1 at (1, 0), 8 at (0, 1) and 4 at (1, 1). A corner amid four cells gives
    // 15, and one that touches none gives 0 and is left undrawn.
    const int mask = bit({-1, 0}, 1) + bit({0, 0}, 2) + bit({-1, -1}, 4) + bit({0, -1}, 8);
    // Neighbouring corners alternate between shades 1 and 2 like a chequerboard: (2, 3) gives 5 %
    // 2 + 1 = 2, and (2, 4) gives 1.
    const int shade = (corner.column + corner.row) % 2 + 1;
    if (mask != 0) addSprite(*borderLayer_, format("Tile_%d_%d.png", mask, shade), spanOf(corner));
}

// The tile keeps the sprites of its block, land, wall and cage, because the update methods below
// find them there and take a null one as nothing to change. Barriers and the pin are not kept, so
// they stay as drawn until the layer is cleared.
void MainGame::addObstacles(Tile1& tile) {
    const Vec2 centre = centreOf(tile.getCell());
    tile.setSpriteBlock(addSprite(*obstacleLayer_, tile.blockFrame(), centre));
    tile.setSpriteLand(addSprite(*obstacleLayer_, tile.landFrame(), centre));
    tile.setSpriteWall(addSprite(*wallLayer_, tile.wallFrame(), centre));
    tile.setSpriteCage(addSprite(*obstacleLayer_, tile.cageFrame(), centre));

    // A barrier reaches into the next cell, whose crate must not cover it.
    constexpr int kBarrierZ = 1;
    if (tile.isBarrierHort()) addSprite(*obstacleLayer_, tile.barrierHortFrame(), centre, kBarrierZ);
    if (tile.isBarrierVert()) addSprite(*obstacleLayer_, tile.barrierVertFrame(), centre, kBarrierZ);
    if (!tile.isBlockJewel()) return;
    if (Sprite* pin = addSprite(*obstacleLayer_, tile.blockJewelFrame(), centre)) {
        pin->run(forever(rotateBy(kPinTurnTime, 360)));
    }
}

// The tiles' own sprite pointers are not reset here. They are replaced when addTile() runs, which
// is why reloadTiles() calls it straight after.
void MainGame::clearTiles() {
    for (Node* layer : {wallLayer_, obstacleLayer_, borderLayer_, boardStencil_}) layer->removeAllChildren();
}

void MainGame::reloadTiles() {
    clearTiles();
    addTile();
}

void MainGame::updateTiles(Chain& chain) {
    for (const RefPtr<Tile1>& tile : chain.getTiles()) {
        updateLand(tile.get());
        // The wall goes before the block and the cage, since updateWall() asks whether their
        // sprites are still there. Were they cleared first, a wall would play its effect in the
        // same hit that removed what covered it.
        updateWall(tile.get());
        updateBlock(tile.get());
        updateCage(tile.get());
        chain.removeTile(tile);
    }
}

/// `frame` is the obstacle's picture after the hit. Tells whether the obstacle has gone.
bool MainGame::showDamage(Sprite& sprite, std::string_view effect, RefPtr<SpriteFrame> frame) {
    playDamageEffect(*effectLayer_, effect, sprite.position(), zOrder() + 2);
    // No frame means that the obstacle has no picture left. The sprite fades by itself, and the
    // caller must then drop the tile's pointer to it.
    if (!frame) {
        fadeAway(sprite);
        return true;
    }
    sprite.setFrame(std::move(frame));
    return false;
}

void MainGame::updateLand(Tile1* tile) {
    if (!tile || !tile->getSpriteLand()) return;
    if (showDamage(*tile->getSpriteLand(), BoardEffectKeys::kBreakLand, tile->landFrame()))
        tile->setSpriteLand(nullptr);
}

void MainGame::updateBlock(Tile1* tile) {
    if (!tile || !tile->getSpriteBlock()) return;
    // The frame is read once, as it decides both the effect and whether the sprite stays.
    const RefPtr<SpriteFrame> frame = tile->blockFrame();
    const bool chocolate = tile->isBlockCreateChild();
    const char* crateEffect = frame ? BoardEffectKeys::kBlockHit : BoardEffectKeys::kBlockGone;
    if (!showDamage(*tile->getSpriteBlock(), chocolate ? BoardEffectKeys::kBreakChocolate : crateEffect, frame)) return;
    tile->setSpriteBlock(nullptr);
    // Chocolate is counted when its sprite goes, not on a hit that leaves a picture behind.
    if (ViewController* turn = controller(); turn && chocolate) turn->plusChocolate(1);
}

void MainGame::updateWall(Tile1* tile) {
    if (!tile || !tile->getSpriteWall()) return;
    Sprite& sprite = *tile->getSpriteWall();
    const RefPtr<SpriteFrame> frame = tile->wallFrame();
    // A wall under a cage or a block changes without an effect or a fade: it swaps its frame or
    // vanishes at once.
    if (!tile->getSpriteCage() && !tile->getSpriteBlock()) {
        showDamage(sprite, frame ? BoardEffectKeys::kWallHit : BoardEffectKeys::kWallGone, frame);
    } else if (frame) {
        sprite.setFrame(frame);
    } else {
        sprite.removeFromParent();
    }
    if (!frame) tile->setSpriteWall(nullptr);
}

void MainGame::updateCage(Tile1* tile) {
    if (!tile || !tile->getSpriteCage()) return;
    if (showDamage(*tile->getSpriteCage(), BoardEffectKeys::kBreakCage, tile->cageFrame()))
        tile->setSpriteCage(nullptr);
}

// The chain's first jewel shrinks away while the block of the first tile appears in that jewel's
// cell. The tile must already hold its new block, as blockFrame() is read here.
void MainGame::animateNewSocola(const Chain& chain) {
    if (chain.getJewels().empty() || chain.getTiles().empty()) return;
    const Jewel& eaten = *chain.getJewels().front();
    if (Sprite* sprite = eaten.getSprite()) startMotion(*sprite, sequence(scaleTo(kBreakTime, 0), removeSelf()));

    const RefPtr<Tile1> tile = chain.getTiles().front();
    tile->setSpriteBlock(addSprite(*obstacleLayer_, tile->blockFrame(), centreOf(eaten.getCell())));
}

}  // namespace quorvel
