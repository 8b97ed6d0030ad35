/*
 * Puts an offer to play on over the hidden game and settles it by payment, by a free continue or
 * by giving up the level. A subclass hands its terms to initOffer, which reads the amount and the
 * price from the layout and binds the buttons. Both ways of playing on end in continueWith, which
 * closes the dialog, shows the game again and calls the subclass's grant. The controller's
 * continuedOnce outlives the dialog, and so keeps a later offer from giving a second free
 * continue.
 */
#include "Classes/screens/ContinueOffer.h"

#include "Classes/economy/LayerStoreCoin.h"
#include "Classes/play/ViewController.h"
#include "Classes/screens/LevelEnd.h"
#include "Classes/services/GameServerUI.h"
#include "Classes/services/Kit.h"
#include "Classes/services/VisibleRect.h"
#include "Classes/state/SaveLoadData.h"
#include "Classes/ux/Constants.h"
#include "Classes/ux/common.h"
#include "agents/FacebookAgent.h"
#include "engine/core/Text.h"
#include "engine/scene/Stage.h"
#include "platform/GameAnalytics.h"
#include "tavix/Classes/TxAdsManager.h"
#include "tavix/Classes/TxGame.h"
#include "tavix/Classes/TxUtils.h"

using namespace engine;

namespace quorvel {
namespace {

constexpr std::string_view kWatch = "btnWatch";
constexpr std::string_view kRate = "btnRate";
constexpr std::string_view kInvite = "btnInvite";

// Of a draw from 0 to 100.
constexpr int kLastVideoDraw = 50;
// Draws of 0 to 50 give the video, 51 to 80 the rating, and 81 upwards the invitation.
constexpr int kLastRatingDraw = 80;
constexpr int kMostRatings = 4;

constexpr float kRatingSeconds = 1.5F;
/// A video covers the screen well before this. The offer must not wait for ever for one that never comes.
constexpr float kVideoPatience = 3;
constexpr int kPatienceTag = 1;

// Without rewarded reviews the video is the one free option. With them, a draw of 70 gives the
// rating while fewer than 4 presses are on record; from the fourth on, the same draw falls back to
// the video.
std::string_view drawFreeOption() {
    if (!TxGame::getInstance().isRewardReview()) return kWatch;
    const int draw = Kit::randomInt(0, 100);
    if (draw <= kLastVideoDraw) return kWatch;
    if (draw > kLastRatingDraw) return kInvite;
    return SaveLoadData::getInstance().loadPressedRateButton() < kMostRatings ? kRate : kWatch;
}

}  // namespace

bool ContinueOffer::initOffer(const Terms& terms) {
    const Vec2 at = VisibleRect::center() + Vec2{0, terms.aboveCentre};
    if (!openLayout(terms.layout, {.name = terms.name, .z = 1, .at = at})) return false;
    ViewController::getInstant().hideGame();
    onTap("mainNode/btnNo", &ContinueOffer::noCallback);
    onTap("mainNode/btnYes", &ContinueOffer::yesCallback);
    onTap(kWatch, &ContinueOffer::btnWatchCallback);
    onTap(kRate, &ContinueOffer::btnRateCallback);
    onTap(kInvite, &ContinueOffer::btnInviteCallback);
    showFreeOption();

    // The offer's terms are read from its layout: without them there is nothing to offer.
    const Label* amount = part<Label>(terms.amountLabel);
    const Label* price = part<Label>("lbValue");
    if (!amount || !price) return false;
    amount_ = strToInt(amount->text());
    freeAmount_ = terms.freeAmount;
    price_ = strToInt(price->text());
    coinLabel_ = part<Label>("lbCoin");
    // Fills in the coin label now, without waiting for the first scheduled update.
    update(0);
    scheduleUpdate();
    return true;
}

void ContinueOffer::showFreeOption() {
    const std::string_view offered = ViewController::getInstant().continuedOnce ? "" : drawFreeOption();
    for (const std::string_view option : {kWatch, kRate, kInvite}) setShown(option, option == offered);
    // With no free option beside it, the pay button moves to x 0.
    Node* pay = offered.empty() ? part("mainNode/btnYes") : nullptr;
    if (pay) pay->setX(0);
}

void ContinueOffer::addToCurrentScene() {
    Stage::getInstance().runningScene()->addChild(RefPtr<Node>(this), kLevelEndZ, SceneOverlayTag::Loss);
}

// Reads the saved coins anew on every update, so coins bought in the store above this dialog show
// without any message between the two.
void ContinueOffer::update(float /*seconds*/) {
    if (coinLabel_) coinLabel_->setNumber(SaveLoadData::getInstance().loadCoin());
}

// When the coins do not suffice, the offer stays open and the store comes up, so the player can
// buy and tap yes again.
void ContinueOffer::yesCallback() {
    if (SaveLoadData::getInstance().spendCoins(price_)) return continueWith(amount_);
    openOnScene<LayerStoreCoin>();
}

void ContinueOffer::noCallback() {
    // The level is lost from this tap on, whatever comes before its dialog.
    recordLoss(ViewController::getInstant());
    close(openLossDialog);
}

void ContinueOffer::btnWatchCallback() {
    TxAdsManager& ads = TxAdsManager::getInstance();
    if (!ads.isRewardAdReady()) return toast("No video at this time, try again later");
    holdTaps(true);
    // The timer only gives the taps back: it grants nothing, and a video that answers later still
    // counts. Its tag lets videoEnded stop it.
    run(sequence(delay(kVideoPatience), call([this] { holdTaps(false); })), kPatienceTag);
    ads.showRewardAd(this, [this](bool completed, int /*reward*/) { videoEnded(completed); });
}

void ContinueOffer::videoEnded(bool completed) {
    // Left running, the timer could release taps that btnRateCallback has held in the meantime.
    stopActions(kPatienceTag);
    holdTaps(false);
    if (!completed) return toast("You haven't recieved bonus because closed video soon!");
    continuePlayGame();
}

// The tap itself earns the continue, 1.5 seconds later, with taps held until then. The press is
// counted first, as drawFreeOption goes by that count.
void ContinueOffer::btnRateCallback() {
    SaveLoadData& saved = SaveLoadData::getInstance();
    saved.savePressedRateButton(saved.loadPressedRateButton() + 1);
    TxUtils::getInstance().rateGame();
    holdTaps(true);
    after(kRatingSeconds, [this] { continuePlayGame(); });
}

void ContinueOffer::btnInviteCallback() {
    FacebookAgent& social = FacebookAgent::getInstance();
    if (!social.isLoggedIn()) return toast(kLogInFirst);
    social.inviteFriends();
}

void ContinueOffer::continuePlayGame() {
    // Once the patience has run out the player can pay or give up before the video answers; this
    // keeps the late answer from granting a second continue.
    if (isClosing()) return;
    // Marked here and not in continueWith, so that a continue paid with coins does not use up the
    // free one.
    ViewController::getInstant().continuedOnce = true;
    continueWith(freeAmount_);
}

void ContinueOffer::continueWith(int amount) {
    close();
    ViewController::getInstant().showGame();
    grant(amount);
}

void ContinueOffer::toast(const std::string& message) {
    GameServerUI::showToast(*this, message, kLevelEndToastZ);
}

RefPtr<LayerOutOfMove> LayerOutOfMove::create() {
    return makeAndInit<LayerOutOfMove>();
}

bool LayerOutOfMove::init() {
    constexpr Terms kTerms{.name = "LayerOutOfMove",
                           .layout = "cos/mainUI/layer_gameplay_outof_move.csb",
                           .amountLabel = "lbMove",
                           .freeAmount = 2,
                           .aboveCentre = 30};
    // Tested before initOffer, so that without a level the game is not hidden; the event below
    // needs the level too.
    const Level* level = ViewController::getInstant().getLevel();
    if (!level || !initOffer(kTerms)) return false;
    platform::GameAnalytics::addDesignEvent(format("GameLayer:Level%d:OutofMove", level->getLevelMap()));
    return true;
}

void LayerOutOfMove::grant(int moves) {
    ViewController::getInstant().plusMove(moves);
}

RefPtr<LayerOutOfTime> LayerOutOfTime::create() {
    return makeAndInit<LayerOutOfTime>();
}

bool LayerOutOfTime::init() {
    return initOffer({.name = "LayerOutOfTime",
                      .layout = "cos/mainUI/layer_gameplay_outof_time.csb",
                      .amountLabel = "lbTime",
                      .freeAmount = 8});
}

void LayerOutOfTime::grant(int seconds) {
    ViewController::getInstant().plusTime(static_cast<float>(seconds));
}

}  // namespace quorvel
