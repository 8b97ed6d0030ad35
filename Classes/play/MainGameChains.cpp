// The effects of one chain, by its kind.
#include <algorithm>
#include <array>

#include "Classes/board/Level.h"
#include "Classes/play/BoardEffects.h"
#include "Classes/play/Hud.h"
#include "Classes/play/MainGame.h"
#include "Classes/play/ViewController.h"
#include "Classes/services/VisibleRect.h"
#include "engine/core/Text.h"
#include "engine/render/Pictures.h"
#include "engine/ui/Label.h"

using namespace engine;

namespace quorvel {
namespace {

// Within the effect layer.
constexpr int kBeamZ = 1;
// Height decides what covers what in the layer: beams lie under the flash, bursts over both, and
// score numbers on top.
constexpr int kFlashZ = 3;
constexpr int kBurstZ = 100;
constexpr int kScoreZ = 300;

constexpr int kPieceScore = 60;
constexpr float kLineSweepTime = 0.3F;
constexpr float kBrickShrinkTime = 0.2F;
constexpr float kFlickerTime = 0.08F;

constexpr int kFlightZ = 100;
constexpr float kFlightSpeed = 960;
// Seconds. A path that adds up to less than 720 points (0.75 * 960) is flown more slowly, so that
// it lasts this long.
constexpr float kShortestFlight = 0.75F;
constexpr float kFlightSwerve = 80;
constexpr float kFlightTension = 0.000005F;
constexpr Vec2 kFlightFallback{90, -90};  // From the top of the screen.

// One colour for each multiple of 60 up to 240: 60 gives the first, 240 the fourth, and 300 is
// past the table and turns red. Zero, negative scores and numbers between the steps, such as 90,
// stay white, and that test also keeps the index within 0 to 3. std::ssize is signed, so a
// negative score does not wrap round into the red case.
Color scoreColour(int score) {
    constexpr std::array<Color, 4> kSteps{{{255, 244, 0}, {40, 255, 111}, {255, 0, 224}, {0, 235, 255}}};
    if (score > kPieceScore * std::ssize(kSteps)) return {255, 0, 0};
    return score > 0 && score % kPieceScore == 0 ? kSteps[score / kPieceScore - 1] : kWhite;
}

// The effects of a chain start from its first piece, so the order of its pieces matters.
Vec2 originOf(const Chain& chain) {
    return chain.getJewels().empty() ? Vec2{} : centreOf(chain.getJewels().front()->getCell());
}

/// Where the mission counter of a type of piece is on screen.
Vec2 counterOf(int type, const Hud* hud) {
    // The panel's icons are looked up by the number of the type. Without a HUD, a panel or such an
    // icon the flight still needs a goal, so it gets a point near the top of the screen.
    const Node* panel = hud ? hud->getMissionPanel() : nullptr;
    const Node* icon = panel ? panel->child(std::to_string(type)) : nullptr;
    return icon ? panel->toWorld(icon->position()) : VisibleRect::top() + kFlightFallback;
}

}  // namespace

// The ClearChain handlers share one contract: false means that the chain was not theirs and
// nothing has been touched, true that it is dealt with and clearChain can stop asking. They may
// raise wait but never lower it.
bool MainGame::ClearChainNormal(Chain& chain, float& wait) {
    if (chain.isChainNormal()) return false;
    accountFor(chain);
    // One number for the whole chain, where the blasts show 60 on each piece.
    if (chain.getScore() > 0) animateScore(chain.getScore(), originOf(chain));
    for (const RefPtr<Jewel>& jewel : chain.getJewels()) burst(*jewel, wait);
    return true;
}

bool MainGame::ClearChainColumnOrRow(Chain& chain, float& wait) {
    if (!chain.hasMarker()) return false;
    accountFor(chain);
    const char* effect =
        chain.getChainType() == ChainType::Row ? BoardEffectKeys::kRowBlast : BoardEffectKeys::kColumnBlast;
    wait = std::max(wait, playEffect(*effectLayer_, effect, originOf(chain)));
    blastPieces(chain, kLineSweepTime);
    if (Sprite* flash = addSprite(*effectLayer_, "lightingPower.png", originOf(chain), kFlashZ)) {
        // The flash holds for half of wait and fades over the other half, so it also fills time
        // that the caller passed in. With a wait of 0.8 it starts to fade at 0.4.
        flash->run(sequence(delay(wait / 2), fadeOut(wait / 2), removeSelf()));
    }
    return true;
}

bool MainGame::ClearChainAround(Chain& chain, float& wait) {
    if (chain.getChainType() != ChainType::Around) return false;
    accountFor(chain);
    const float lifetime = playEffect(*effectLayer_, BoardEffectKeys::kAroundBlast, originOf(chain));
    wait = std::max(wait, lifetime);
    // Timed by the blast itself and not by wait, which another chain may have raised: a blast of
    // 0.9 seconds lets its pieces go at 0.6.
    blastPieces(chain, lifetime * 2 / 3);
    return true;
}

bool MainGame::ClearChainAll(Chain& chain, float& wait) {
    if (chain.getChainType() != ChainType::All) return false;
    accountFor(chain);
    for (const RefPtr<Jewel>& jewel : chain.getJewels()) {
        const Vec2 centre = centreOf(jewel->getCell());
        // Has to come before the sprite is taken, because the test would fail afterwards. A piece
        // that the rules leave on the board shows its score too.
        if (jewel->getSprite()) animateScore(kPieceScore, centre);
        Sprite* sprite = takeSpriteIfRemoved(*jewel);
        if (!sprite) continue;
        addBeam(originOf(chain), centre, wait);
        const float lifetime = playEffect(*effectLayer_, BoardEffectKeys::kStruckByColourAll, centre);
        wait = std::max(wait, lifetime);
        // The sprite stays in view until the strike is half over, and only then is it asked
        // whether the piece is collected.
        sprite->after(lifetime / 2, [this, sprite, type = jewel->getJewelType()] {
            if (!flyIfCollected(*sprite, type)) splatter(*sprite, type);
        });
    }
    return true;
}

bool MainGame::ClearChainBlockFalling(Chain& chain, float& wait) {
    if (chain.getChainType() != ChainType::BlockFalling) return false;
    accountFor(chain);
    for (const RefPtr<Jewel>& jewel : chain.getJewels()) {
        Sprite* sprite = takeSpriteIfRemoved(*jewel);
        if (!sprite) continue;
        sprite->run(sequence(scaleTo(kBrickShrinkTime, 0.1F), removeSelf()));
        wait = std::max(wait, kBrickShrinkTime);
    }
    return true;
}

/// Before any sprite is taken: a piece scores and counts only while it has one, and so only in its first chain.
void MainGame::accountFor(Chain& chain) {
    updateTiles(chain);
    level_->calculateScore(chain);
    if (ViewController* turn = controller()) turn->plusJewelType(chain);
}

/// Null for a piece that the rules have left on the board, or that an earlier chain has dealt with.
Sprite* MainGame::takeSpriteIfRemoved(Jewel& jewel) const {
    // Identity decides, not occupancy: when a new piece has taken over the cell, the old one still
    // counts as removed.
    if (level_->jewelAt(jewel.getCell()) == &jewel) return nullptr;
    Sprite* sprite = jewel.getSprite();
    // Cutting the link is what gives null to a second chain that holds this piece. The sprite
    // itself is still in the scene, and the caller has to see it off.
    jewel.setSprite(nullptr);
    return sprite;
}

bool MainGame::flyIfCollected(Sprite& sprite, int type) {
    const ViewController* turn = controller();
    if (!turn || !turn->isCollectJewel(type)) return false;
    // The copy takes its frame and position from the sprite, so it is made before the sprite goes.
    // After a return of true the caller must leave the sprite alone.
    animationCollectJewel(sprite, type);
    sprite.removeFromParent();
    return true;
}

void MainGame::burst(Jewel& jewel, float& wait) {
    Sprite* sprite = takeSpriteIfRemoved(jewel);
    // A collected piece adds nothing to wait: its flight goes on while the turn continues.
    if (!sprite || flyIfCollected(*sprite, jewel.getJewelType())) return;
    playEffect(*effectLayer_, format(BoardEffectKeys::kBreakPiece, jewel.getJewelType()), sprite->position(), kBurstZ);
    fadeAway(*sprite);
    wait = std::max(wait, kBreakTime);
}

/// The end of a piece that a blast has covered. Its juice is what remains when the light has gone.
void MainGame::splatter(Sprite& sprite, int type) {
    playEffect(*effectLayer_, format(BoardEffectKeys::kBreakPiece, type), sprite.position(), kBurstZ);
    sprite.removeFromParent();
}

// Collected pieces fly off at once; the others stay in view for goneAfter seconds and then
// splatter. Raising wait is left to the callers.
void MainGame::blastPieces(const Chain& chain, float goneAfter) {
    for (const RefPtr<Jewel>& jewel : chain.getJewels()) {
        if (jewel->getSprite()) animateScore(kPieceScore, centreOf(jewel->getCell()));
        Sprite* sprite = takeSpriteIfRemoved(*jewel);
        const int type = jewel->getJewelType();
        if (!sprite || flyIfCollected(*sprite, type)) continue;
        sprite->after(goneAfter, [this, sprite, type] { splatter(*sprite, type); });
    }
}

void MainGame::addBeam(Vec2 from, Vec2 to, float& wait) {
    const RefPtr<SpriteFrame> bolt = Pictures::getInstance().get("lighting_all.png");
    if (!bolt) return;
    // The picture is cut, not stretched: a target 200 points away uses the first 200 of its width,
    // and one farther off than the picture is wide gets a beam that ends short of it.
    const Rect cut{bolt->rect.origin, {std::min(from.distanceTo(to), bolt->size().width), bolt->size().height}};
    Sprite* beam = addSprite(*effectLayer_, make<SpriteFrame>(bolt->name, bolt->texture, cut), from, kBeamZ);
    // Anchored at the middle of its left edge, the beam starts at the first piece and turns about
    // that point. The sign flips because the angle grows anticlockwise while rotation runs
    // clockwise.
    beam->setAnchor({0, 0.5});
    beam->setRotation(-(to - from).angle());
    // Flipped upside down and back, twice: 2 * (0.08 + 0.08) = 0.32 seconds.
    const Action flicker = repeat(2, sequence(scaleTo(kFlickerTime, {1, -1}), scaleTo(kFlickerTime, 1)));
    beam->run(sequence(flicker, removeSelf()));
    wait = std::max(wait, flicker.duration());
}

void MainGame::animationCollectJewel(const Sprite& sprite, int type) {
    const ViewController* turn = controller();
    const Vec2 start = parentNode_->toWorld(sprite.position());
    const Vec2 goal = counterOf(type, turn ? turn->getHud() : nullptr);
    // Pieces in the left half of the screen swing out to the left, the rest to the right.
    const float swerve = start.x < VisibleRect::center().x ? -kFlightSwerve : kFlightSwerve;
    const Vec2 bend = start + Vec2{swerve, start.distanceTo(goal) / 10};
    // From (100, 200) in the left half to a goal at (100, 1200) the bend is at (20, 300). The two
    // distances are about 128 and 1000, and 1128 / 960 gives about 1.18 seconds.
    const float seconds = std::max(kShortestFlight, (start.distanceTo(bend) + start.distanceTo(goal)) / kFlightSpeed);

    Sprite* flier = addSprite(*root(), sprite.frame(), start, kFlightZ);
    if (!flier) return;
    flier->setName("flight");
    // The copy hangs from the root, so the scale of this node has to be given to it by hand.
    flier->setScale(scale());
    flier->run(rotateBy(1, -360));
    // The spin, the fade and the path run side by side. The fade fills the last fifth of the
    // flight, and the path's sequence is the one that removes the copy.
    flier->run(sequence(delay(seconds * 4 / 5), fadeOut(seconds / 5)));
    flier->run(sequence(splineTo(seconds, {start, bend, goal}, kFlightTension), removeSelf()));
}

void MainGame::animateScore(int score, Vec2 position) {
    const TextStyle style{.font = "fonts/scoreFont.fnt"};
    Label* label = effectLayer_->addChild(make<Label>(std::to_string(score), style), kScoreZ);
    label->setPosition(position);
    label->setColor(scoreColour(score));
    // These 0.7 seconds are not added to any wait.
    label->run(sequence(moveBy(0.7F, {0, 30}), removeSelf()));
}

}  // namespace quorvel
