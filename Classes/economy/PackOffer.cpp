/*
 * Runs an offer of one product from opening to payment. openOffer keeps the pack and wires the
 * buttons, a tap on the buy button passes the pack to MyPurchase, and a successful result closes
 * the dialog.
 */
#include "Classes/economy/PackOffer.h"

#include "Classes/services/MyPurchase.h"
#include "Classes/services/Sound.h"
#include "Classes/ux/Constants.h"
#include "engine/scene/Stage.h"

using namespace engine;

namespace quorvel {
namespace {

constexpr int kOfferZ = 3;

}  // namespace

bool PackOffer::openOffer(const std::string& path, std::string name, Pack pack) {
    if (!openLayout(path, {.name = std::move(name)})) return false;
    // The product is kept as a bare pointer, so its text must outlive the dialog; a string literal
    // does.
    pack_ = pack;
    // Only a purchase would close it otherwise, so it opens only with a way to close it.
    if (!onTap("board/backBtn", &PackOffer::closeBtnCallBack)) return false;
    onTap("board/buyBtn", &PackOffer::buyBtnCallback);
    return true;
}

void PackOffer::addToCurrentScene() {
    Stage::getInstance().runningScene()->addChild(RefPtr<Node>(this), kOfferZ, SceneOverlayTag::PackOffer);
    Sound::share().StopMusic();
    Sound::share().PlaySoundEffect("failed");
}

void PackOffer::disableBuying() {
    if (auto* button = part<Widget>("board/buyBtn")) button->setEnabled(false);
}

void PackOffer::buyBtnCallback() {
    // Comes before the request, so that a second tap cannot start another purchase while the store
    // is still answering.
    disableBuying();
    MyPurchase::getInstance().buyCoin(this, pack_.product, pack_.coins,
                                      [this](auto result, const auto& /*product*/) { payResut(result); });
}

void PackOffer::payResut(IAPAgent::IAPPurchareResult result) {
    // Any other result leaves the offer open, with the close button as the way out.
    if (result == IAPAgent::IAPPurchareResult::Success) close();
}

void PackOffer::closeBtnCallBack() {
    playClick();
    close();
}

}  // namespace quorvel
