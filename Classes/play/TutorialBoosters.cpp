/*
 * Leads the player through two buttons in turn, on top of the darkening, holes and text of
 * TutorialOverlay. show() needs a tutorial set beforehand and opens the overlay at the booster;
 * showPlay() then works only while that overlay is visible.
 */
#include "Classes/play/TutorialBoosters.h"

#include "Classes/services/VisibleRect.h"
#include "tavix/Classes/TxAdsManager.h"

namespace quorvel {

using namespace engine;

namespace {

constexpr float kFadeSeconds = 0.1F;
constexpr Vec2 kBoosterWindow{1.4F, 1.4F};
constexpr Vec2 kPlayWindow{5, 1.5F};
constexpr Vec2 kArrowAboveButton{0, 100};
constexpr float kArrowFlightSeconds = 0.2F;
constexpr float kArrowHeadroom = 105;
constexpr int kArrowZ = 10;
constexpr float kTextAboveCentre = 200;

}  // namespace

RefPtr<TutorialBoosters> TutorialBoosters::create() {
    return make<TutorialBoosters>();
}

TutorialBoosters::TutorialBoosters() : TutorialOverlay("TutorialBoosters", kFadeSeconds) {
    arrowHolder_ = addChild(make<Node>(), kArrowZ);
    // The arrow bobs inside a holder, so the holder can fly to another button without upsetting
    // the bobbing.
    Node* arrow = arrowHolder_->addChild(Sprite::createOrBlank("arrowTutBooster.png"), 0, "arrow");
    arrow->run(bob());
}

void TutorialBoosters::show(Vec2 boosterButton) {
    if (tutorial_.name.empty()) return;
    open();
    TxAdsManager::getInstance().setNativeAdVisible(false);
    cutHole(boosterButton, kBoosterWindow);
    arrowHolder_->setPosition(boosterButton + kArrowAboveButton);
    showText(tutorial_.text, VisibleRect::center().y + kTextAboveCentre, kArrowHeadroom);
}

void TutorialBoosters::showPlay(Vec2 playButton) {
    if (!isVisible()) return;
    // There is no open() here, so the booster's hole stays beside the new one, and the flag stays
    // set after hiding.
    showPlay_ = true;
    cutHole(playButton, kPlayWindow);
    arrowHolder_->run(moveTo(kArrowFlightSeconds, playButton + kArrowAboveButton));
}

}  // namespace quorvel
