/*
 * Builds the node tree of the board, fits it to the screen and scrolls it over maps taller than
 * the window. init() creates the layers once; newGame() then needs setLevel() to have been called,
 * and lays out the same layers for each level. boardOrigin_, set by placeBoard(), is the shared
 * reference for the masks, the rails and the scrolling. Timed steps of the turn go through
 * continueWith(), which hands control back to the ViewController.
 */
#include "Classes/play/MainGame.h"

#include "Classes/board/Level.h"
#include "Classes/play/BoardEffects.h"
#include "Classes/play/FindJewels.h"
#include "Classes/play/LightingParticle.h"
#include "Classes/play/TutorialNode.h"
#include "Classes/play/TutorialUseItem.h"
#include "Classes/play/ViewController.h"
#include "Classes/services/Kit.h"
#include "Classes/services/VisibleRect.h"
#include "engine/ui/ImageView.h"

using namespace engine;

namespace quorvel {
namespace {

/// How far the board's frame shows beyond the window.
constexpr float kFrameWidth = 12;
constexpr float kRailDistance = 8;
constexpr float kRailOverhang = 18;
// In units of distance per second; animateScrollMap() divides by it.
constexpr float kScrollSpeed = 1000;

/// How a board is fitted between the bars of the HUD, from the middle of the screen.
struct Fit {
    Vec2 shift;
    float scale = 1;
};

// The ratio is compared exactly with Kit's constants, and one that matches none is shifted up by
// 50. Only at 4:3 does the size of the board matter: 7 columns and 9 rows give a shift of (2 * 8 +
// 70, 95) = (86, 95) at scale 0.84.
Fit fitFor(float ratio, int columns, int rows) {
    if (ratio == Kit::kRatio16x9) return {{0, 0}};
    if (ratio == Kit::kRatio5x3) return {{0, -20}};
    if (ratio == Kit::kRatio16x10) return {{0, -10}};
    if (ratio == Kit::kRatio3x2) return {{0, -25}};
    if (ratio != Kit::kRatio4x3) return {{0, 50}};
    if (rows > 8) return {{(9 - columns) * 8 + 70, 95}, 0.84F};
    if (rows == 8) return {{(8 - columns) * 15 + 20, 10}, 0.95F};
    return {{0, -40}};
}

// The size of the part of the map on show, from the start row to the end row, not of the whole
// map.
Vec2 windowSpan(const Level& level) {
    return spanOf({level.getNumColumns(), level.getEndNumRows() - level.getStartNumRows()});
}

}  // namespace

RefPtr<MainGame> MainGame::create() {
    return makeAndInit<MainGame>();
}

bool MainGame::init() {
    Kit::resetRandom();
    setName("board");

    // The clip is inverted: what is drawn into its stencil is hidden. maskOutsideWindow() fills it
    // with the areas below and above the window.
    auto* window = addChild(make<ClippingNode>(make<Node>(), /*inverted=*/true));
    maskNode_ = window->stencil();
    parentNode_ = window->addChild(make<Node>());
    borderLayer_ = parentNode_->addChild(make<Node>(), 0, "border");

    // A second clip, inside the first, limits walls, pieces and obstacles to the stencil's shape.
    // The border and the signs are outside it, so only the window cuts them.
    auto* boardClip = parentNode_->addChild(make<ClippingNode>(make<Node>()), 1);
    boardStencil_ = boardClip->stencil();
    wallLayer_ = boardClip->addChild(make<Node>(), 1, "walls");
    jewelLayer_ = boardClip->addChild(make<Node>(), 2, "pieces");
    obstacleLayer_ = boardClip->addChild(make<Node>(), 3, "obstacles");
    signLayer_ = parentNode_->addChild(make<Node>(), 2, "signs");

    // Rails and effects hang on this node and not on the window, so the masks do not cut them.
    railLayer_ = addChild(make<Node>(), 1);
    effectLayer_ = addChild(make<Node>(), 10, "effects");
    lightingParticle_ = addChild(LightingParticle::create(), 20);
    topLayer_ = addChild(make<Node>(), 100);

    // Held by reference here and not yet added to any layer.
    selectionSprite_ = make<Sprite>();
    selectionSprite_->setName("selection");
    touchListener_ = listenToTouches({
        .began = [this](const Touch& touch) { return onTouchBegan(touch); },
        .moved = [this](const Touch& touch) { onTouchMoved(touch); },
        .ended = [this](const Touch& touch) { onTouchEnded(touch); },
    });
    return true;
}

ViewController* MainGame::controller() const {
    return ViewController::of(this);
}

void MainGame::continueWith(Step step, float wait) {
    after(wait, [this, step] {
        // The controller is looked up when the wait is over, not when the step is scheduled, so
        // one that has left in the meantime is not called.
        if (ViewController* turn = controller()) (turn->*step)();
    });
}

void MainGame::setLevel(Level* level) {
    level_ = level;
}

void MainGame::newGame() {
    magicAllHint_ = nullptr;
    // Goes first, because the masks and the rails are placed from the origin and the scale it
    // sets.
    placeBoard();
    maskOutsideWindow();
    clearTiles();
    for (Node* layer : {jewelLayer_, signLayer_, railLayer_, effectLayer_}) layer->removeAllChildren();
    hideGame();
    // Only a map taller than the window can scroll, so only that gets rails. The loop above has
    // already removed those of the last level.
    if (level_->getmaxNumRow() > kWindowRows) {
        lightingParticle_->setVisible(false);
        addWindowRails();
    }
}

void MainGame::placeBoard() {
    const Fit fit = fitFor(Kit::getRatio(), level_->getNumColumns(), level_->getmaxNumRow());
    // The lower left corner of the window: the screen's centre less half the window's span, plus
    // the shift for this screen.
    boardOrigin_ = VisibleRect::center() - windowSpan(*level_) / 2 + fit.shift;
    setScale(fit.scale);
    // These nodes share one origin, so a point in board space means the same place in all of them.
    for (Node* node : {parentNode_, effectLayer_, lightingParticle_}) node->setPosition(boardOrigin_);

    ViewController* turn = controller();
    // The board is laid out even without a controller; just the tutorial and hint nodes, which are
    // reached through it, are left alone.
    if (!turn) return;
    turn->getTutorialItem()->setFirstPoint(boardOrigin_);
    turn->getTutorial()->setPosition(boardOrigin_);
    turn->getFindJewels()->setPosition(boardOrigin_);
    turn->getTutParetnNode()->setScale(fit.scale);
}

void MainGame::maskOutsideWindow() {
    // Converted into this node's own units, which depend on the scale set in placeBoard().
    const Vec2 screen = toLocal(VisibleRect::rightTop());
    const auto addMask = [&](float y, Vec2 anchor) {
        Sprite* mask = addSprite(*maskNode_, "parentMask.png", {0, y});
        if (!mask) return;
        mask->setAnchor(anchor);
        mask->setScale({screen.x / mask->size().width, screen.y / mask->size().height});
    };
    // Without this the masks of earlier levels would pile up and could cover part of a larger
    // window.
    maskNode_->removeAllChildren();
    // Each mask is stretched to the size of the screen. The lower one hangs down from its top edge
    // and the upper one stands on its bottom edge, so the strip between them stays visible.
    addMask(boardOrigin_.y - kFrameWidth, {0, 1});
    addMask(boardOrigin_.y + windowSpan(*level_).y + kFrameWidth, {0, 0});
}

/// The window cuts through a tall map, frame and all.
void MainGame::addWindowRails() {
    const Vec2 span = windowSpan(*level_);
    for (const float y : {-kRailDistance, span.y + kRailDistance}) {
        ImageView* rail = railLayer_->addChild(make<ImageView>());
        rail->setPicture("window_rail.png");
        // The rail is 18 longer than the window at either end, and keeps the height of its
        // picture.
        rail->setSize({span.x + 2 * kRailOverhang, rail->size().height});
        rail->setPosition(boardOrigin_ + Vec2{span.x / 2, y});
    }
}

void MainGame::animateScrollMap() {
    // Lowering the board by the rows below the start row brings that row to the bottom of the
    // window.
    const Vec2 target = boardOrigin_ - spanOf({0, level_->getStartNumRows()});
    // The speed is constant, so the time follows the distance: 250 takes 0.25 seconds. If the
    // board is already in place the wait is 0, and the turn still goes on.
    const float seconds = parentNode_->position().distanceTo(target) / kScrollSpeed;
    // Effects are not children of the board node, so they have to travel along to stay over their
    // cells.
    for (Node* node : {parentNode_, effectLayer_}) node->run(moveTo(seconds, target));
    continueWith(&ViewController::fallingHandle, seconds);
}

bool MainGame::convertPoint(Vec2 point, int& column, int& row) const {
    // The height is that of the whole map, not of the window, and 0 without a level. For a point
    // outside, `column` and `row` are left as they were.
    const Vec2 limit = spanOf({kMaxColumns, level_ ? level_->getmaxNumRow() : 0});
    if (!Rect{{}, {limit.x, limit.y}}.contains(point)) return false;
    const Cell cell = cellAt(point);
    column = cell.column;
    row = cell.row;
    return true;
}

}  // namespace quorvel
