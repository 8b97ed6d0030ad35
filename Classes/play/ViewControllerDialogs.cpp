// The dialogs that end a level.
#include "Classes/play/MainGame.h"
#include "Classes/play/ViewController.h"
#include "Classes/ux/Constants.h"

using namespace engine;

namespace quorvel {

void ViewController::offerMoreMoves() {}

void ViewController::offerMoreTime() {
    const Node* scene = game_->root();
    if (scene->childByTag(SceneOverlayTag::ItemShop) || scene->childByTag(SceneOverlayTag::Loss)) {
        constexpr float kLookAgainAfter = 0.1F;
        return after(kLookAgainAfter, &ViewController::offerMoreTimeIfStillSpent);
    }
}

void ViewController::offerMoreTimeIfStillSpent() {
    if (phase_ == Phase::Spent) offerMoreTime();
}

void ViewController::openWinDialog() {}

void ViewController::openLossDialog() {}

}  // namespace quorvel
