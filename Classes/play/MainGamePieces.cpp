// How pieces come onto the board, and how they turn into specials.
#include "Classes/board/Level.h"
#include "Classes/play/BoardEffects.h"
#include "Classes/play/Hud.h"
#include "Classes/play/MainGame.h"
#include "Classes/play/ViewController.h"
#include "Classes/services/Profile.h"
#include "Classes/services/VisibleRect.h"
#include "engine/ui/Label.h"

using namespace engine;

namespace quorvel {
namespace {

constexpr float kSpinStagger = 0.01F;
constexpr float kSpinTime = 0.4F;

constexpr float kGlowBallSpeed = 1000;
constexpr Vec2 kGlowBallStart{0, -100};  // From the top of the screen.
constexpr float kFirstGlowBallWait = 0.15F;
constexpr float kPauseAfterGlowBalls = 0.5F;

// The piece is hidden for 0.2 seconds, then appears at four times its size and shrinks to normal
// in another 0.2. The sparks come as it lands.
void stampIn(Sprite& sprite) {
    bringToFront(sprite);
    sprite.setScale(0);
    sprite.run(sequence(delay(0.2F), scaleTo(0, 4), scaleTo(0.2F, 1),
                        callOnNode([](Node& node) { addSparks(node, node.size().center()); })));
}

}  // namespace

// Callers dereference the result without a check, so it has to keep returning a sprite.
Sprite* MainGame::addSpriteJewel(Jewel& jewel, Vec2 point) {
    Sprite* sprite = jewelLayer_->addChild(make<Sprite>(jewel.jewelFrame()));
    sprite->setPosition(point);
    // Has to come before the bomb label, which finds the sprite through the jewel.
    jewel.setSprite(sprite);
    announceBlaster(*sprite, jewel.getJewelGroup());
    addLabelBombForJewel(jewel);
    return sprite;
}

void MainGame::addSpriteForJewels(const JewelList& jewels) {
    presentPendingColourAll();
    float wait = 0;
    for (const RefPtr<Jewel>& jewel : jewels) {
        Sprite& sprite = *addSpriteJewel(*jewel, centreOf(jewel->getCell()));
        // Pieces outside the window get a sprite but no entrance.
        if (level_->isInWindow(jewel->getCell())) {
            if (jewel->isSpecial()) {
                stampIn(sprite);
            } else {
                sprite.run(sequence(delay(wait), rotateBy(kSpinTime, 360)));
            }
        }
        // Grows for every piece, also for those that do not spin, so the ripple follows the place
        // in the list: the 51st piece starts after 0.5 seconds.
        wait += kSpinStagger;
    }
}

void MainGame::removeJewelsNormalSprites(const JewelList& jewels) {
    // The selection's mark goes with its piece, and an unmarked selection would swap on the next tap.
    setSwipeFromColumn(-1);
    for (const RefPtr<Jewel>& jewel : jewels) {
        if (Sprite* sprite = jewel->getSprite()) sprite->removeFromParent();
    }
}

void MainGame::reloadJewels(const JewelList& jewels) {
    // Empties the whole layer, so a piece that is missing from the list is no longer shown.
    jewelLayer_->removeAllChildren();
    for (const RefPtr<Jewel>& jewel : jewels) addSpriteJewel(*jewel, centreOf(jewel->getCell()));
}

void MainGame::addLabelBombForJewel(Jewel& jewel) {
    Sprite* sprite = jewel.getSprite();
    if (!sprite || !jewel.is(JewelGroup::Bomb)) return;
    const TextStyle style{.font = "fonts/Carter One.ttf", .fontSize = 22, .color = kBlack};
    // As a child of the sprite the number moves and vanishes with it. The jewel is told of the
    // label so that updateJewelsBomb can change the number later.
    Label* label = sprite->addChild(make<Label>(std::to_string(jewel.getLevelBomb()), style));
    label->setPosition({sprite->size().width / 2 - 5, 25});
    jewel.setlabelBomb(label);
}

void MainGame::updateJewelsBomb(const JewelList& bombs) {
    for (const RefPtr<Jewel>& bomb : bombs) {
        if (Label* label = bomb->getLabelBomb()) label->setNumber(bomb->getLevelBomb());
    }
}

void MainGame::animateNewSpecialJewel(const JewelList& jewels) {
    constexpr int kEchoZ = 100;
    constexpr float kShrinkTime = 0.3F;
    for (const RefPtr<Jewel>& jewel : jewels) {
        const Sprite& sprite = *addSpriteJewel(*jewel, centreOf(jewel->getCell()));
        // A copy three times as large shrinks onto the piece, which is already in place beneath
        // it.
        Sprite* echo = addSprite(*effectLayer_, sprite.frame(), sprite.position(), kEchoZ);
        if (!echo) continue;
        echo->setOpacity(0);
        echo->setScale(3);
        echo->run(sequence(fadeIn(0.05F), scaleTo(kShrinkTime, 1), removeSelf()));
    }
    // Without new specials there is nothing to watch, and the turn goes on without a pause.
    continueWith(&ViewController::fallingHandle, jewels.empty() ? 0 : kShrinkTime);
}

void MainGame::updateJewels(const JewelList& jewels) {
    if (!controller()) return;
    // Starts too high by the number of pieces and drops by one for each, so the last landing shows
    // getMove() itself: with 0 moves and three pieces the counter shows 2, 1, 0.
    int moves = controller()->getMove() + static_cast<int>(jewels.size());
    float wait = kFirstGlowBallWait;
    const Vec2 start = topLayer_->toLocal(VisibleRect::top() + kGlowBallStart);
    for (const RefPtr<Jewel>& jewel : jewels) {
        --moves;
        // The cell is known in the board's space and the ball flies in the top layer's, so the
        // point is converted by way of the world.
        const Vec2 target = topLayer_->toLocal(parentNode_->toWorld(centreOf(jewel->getCell())));
        const float flight = start.distanceTo(target) / kGlowBallSpeed;
        after(wait, [=, this] {
            playSound("sound_bonus");
            Node* ball = topLayer_->addChild(Profile::getInstance().csbNodeForKey(BoardEffectKeys::kGlowBall));
            ball->setPosition(start);
            ball->run(sequence(moveTo(flight, target), removeSelf()));
        });
        // The next ball leaves when this one lands. Distances of 400 and 600 points give starts at
        // 0.15 and 0.55 seconds, landings at 0.55 and 1.15, and the turn goes on at 1.65.
        wait += flight;
        after(wait, [this, jewel, moves] {
            // A piece without a sprite by now is passed over: its ball has flown, but the counter
            // is left as it is.
            if (!jewel->getSprite()) return;
            updateJewel(*jewel);
            if (ViewController* turn = controller()) turn->getHud()->updateMove(moves);
        });
    }
    continueWith(&ViewController::matchesPreWinGame, wait + kPauseAfterGlowBalls);
}

void MainGame::updateJewel(Jewel& jewel) {
    Sprite* sprite = jewel.getSprite();
    if (!sprite) return;
    // The sprite is kept and only its picture changes, so the jewel's link to it stays as it was.
    sprite->setFrame(jewel.jewelFrame());
    bringToFront(*sprite);
    sprite->setScale(3);
    sprite->run(scaleTo(kPopTime, 1));
    announceBlaster(*sprite, jewel.getJewelGroup());
}

}  // namespace quorvel
