/*
 * Darkens the screen through an inverted clip, so that shapes added to the stencil become holes in
 * the darkness. A step runs open(), then cutHole() for its targets, then showText(), in that
 * order: open() throws old holes away, and the text is placed by the holes already there. close()
 * fades it all out.
 */
#include "Classes/play/TutorialOverlay.h"

#include <algorithm>

#include "Classes/play/BoardGeometry.h"
#include "Classes/play/ViewController.h"
#include "Classes/services/VisibleRect.h"
#include "engine/scene/Shapes.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"

namespace quorvel {

using namespace engine;

namespace {

constexpr int kDarkeningTag = 1;
constexpr int kDarkness = 200;
/// Covers the screen from wherever an overlay stands, even while its dialog is still popping in.
constexpr float kDarkeningSize = 6000;
constexpr int kTextZ = 2;
constexpr float kRimWidth = 18;
constexpr float kGapAboveHoles = 12;

}  // namespace

TutorialOverlay::TutorialOverlay(std::string name, float fadeSeconds) : fadeSeconds_(fadeSeconds) {
    setName(std::move(name));
    ClippingNode* clip = addChild(make<ClippingNode>(make<Node>(), /*inverted=*/true));
    stencil_ = clip->stencil();
    darkening_ = clip->addChild(Sprite::createOrBlank("black.png"), 0, "darkening");
    // The holes are cut out of the rims too, so neighbouring holes get one rim around them all.
    rims_ = clip->addChild(make<Node>());
    textPanel_ = addChild(Layout::load("cos/mainUI/layer_tutorial_tut.csb"), kTextZ);

    darkening_->setTag(kDarkeningTag);
    darkening_->setScale(kDarkeningSize);
    setVisible(false);
}

void TutorialOverlay::open() {
    setVisible(true);
    // Holes and rims of the previous step go here, since close() leaves the holes in place during
    // the fade.
    stencil_->removeAllChildren();
    rims_->removeAllChildren();
    // The step before may still be fading, and would hide this one when it is done.
    darkening_->stopAllActions();
    darkening_->setOpacity(0);
    darkening_->run(fadeTo(fadeSeconds_, kDarkness));
}

void TutorialOverlay::close() {
    if (textPanel_) textPanel_->setVisible(false);
    rims_->removeAllChildren();
    darkening_->stopAllActions();
    // The overlay stays visible until the fade ends, so isVisible() remains true for that long
    // after close().
    darkening_->run(sequence(fadeOut(fadeSeconds_), call([this] { setVisible(false); })));
}

void TutorialOverlay::cutHole(Vec2 centre, Vec2 scale) {
    Sprite* hole = stencil_->addChild(Sprite::createOrBlank("MaskTile.png"));
    hole->setPosition(centre);
    hole->setScale(scale);

    // Measured after scaling, so the rim fits the hole as drawn.
    const Size opening = hole->boundingBox().size;
    // All the glows lie under all the gold.
    for (const auto& [picture, z] : {std::pair("hud_tutorial_glow.png", 0), std::pair("hud_tutorial_rim.png", 1)}) {
        ImageView* rim = rims_->addChild(make<ImageView>(), z);
        rim->setPicture(picture);
        // The rim reaches 18 units beyond the opening on all sides: an opening 100 wide gets a rim
        // of 136.
        rim->setSize({opening.width + 2 * kRimWidth, opening.height + 2 * kRimWidth});
        rim->setPosition(centre);
    }
}

void TutorialOverlay::showText(const std::string& text, float screenY, float headroom) {
    // The layout may have failed to load; then the step goes on without a text.
    if (!textPanel_) return;
    if (auto* label = part<Label>(textPanel_, "level1/text_1")) label->setText(text);
    textPanel_->setPosition(toLocal({VisibleRect::center().x, screenY}));
    textPanel_->setVisible(true);
    keepTextOffHoles(headroom);
}

void TutorialOverlay::keepTextOffHoles(float headroom) {
    const Node* panel = part(textPanel_, "level1");
    if (!panel) return;
    const Rect text = textPanel_->toParent().bounds(panel->boundingBox());
    bool coversHole = false;
    float highest = text.minY();
    for (const RefPtr<Node>& hole : stencil_->children()) {
        const Rect box = hole->boundingBox();
        // Only heights are compared, so a hole beside the text counts as covered too.
        coversHole = coversHole || (box.minY() < text.maxY() && box.maxY() + headroom > text.minY());
        highest = std::max(highest, box.maxY() + headroom);
    }
    // The text rises above the highest hole, not just the one it covers. With text from 300 to 400
    // and a hole from 250 to 350, no headroom, it moves up by 350 + 12 - 300 = 62, and its lower
    // edge ends at 362.
    if (coversHole) textPanel_->setY(textPanel_->position().y + highest + kGapAboveHoles - text.minY());
}

Vec2 TutorialOverlay::centreInWindow(Cell cell) const {
    // Rows count from the start row of the visible part: with a start row of 4, row 6 is drawn as
    // row 2. Outside the game and its HUD there is no controller, and the row stays as it is.
    if (const ViewController* controller = ViewController::of(this))
        cell.row -= controller->getLevel()->getStartNumRows();
    return centreOf(cell);
}

Action TutorialOverlay::bob() {
    return forever(sequence(moveBy(0.3F, {0, 20}, Ease::QuadInOut), moveBy(0.3F, {0, -20}, Ease::QuadInOut)));
}

}  // namespace quorvel
