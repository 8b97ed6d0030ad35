// The dialogs that end a level.
#include "Classes/play/ViewController.h"
#include "Classes/screens/ContinueOffer.h"
#include "Classes/screens/LayerEndGame.h"
#include "Classes/screens/LayerGameOVer.h"
#include "Classes/services/Overlays.h"

using namespace engine;

namespace quorvel {

void ViewController::offerMoreMoves() {
    openOnScene<LayerOutOfMove>();
}

void ViewController::offerMoreTime() {
    // The wait below leads back here, and by then added seconds may have put the level back in
    // play through resume(). The offer must not open over a running board.
    if (phase_ != Phase::Spent) return;
    if (isAnyOverlayOpen({SceneOverlayTag::ItemShop, SceneOverlayTag::Loss})) {
        // The offer waits for that dialog to go.
        constexpr float kLookAgainAfter = 0.1F;
        // Each look tests the phase afresh, so the waiting stops once the level is no longer
        // Spent.
        return after(kLookAgainAfter, &ViewController::offerMoreTime);
    }
    openOnScene<LayerOutOfTime>();
}

void ViewController::openWinDialog() {
    openOnScene<LayerEndGame>();
}

void ViewController::openLossDialog() {
    openOnScene<LayerGameOVer>();
}

}  // namespace quorvel
