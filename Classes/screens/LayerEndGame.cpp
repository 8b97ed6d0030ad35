/*
 * Shows the result of a won level over the hidden game and leads the player on from it. init takes
 * the score, stars and coins from the controller, which must still hold the level, fills the
 * board, and then either celebrates or gives way to the result of a challenge. Sharing renders a
 * card to a picture file and hands it to Facebook with two callbacks: one pays the bonus without
 * needing this dialog, the other shows the payment on it.
 */
#include "Classes/screens/LayerEndGame.h"

#include <memory>
#include <utility>

#include "Classes/play/Hud.h"
#include "Classes/play/ViewController.h"
#include "Classes/screens/LevelEnd.h"
#include "Classes/screens/SceneChange.h"
#include "Classes/screens/TotalScore.h"
#include "Classes/services/GameServerUI.h"
#include "Classes/services/Kit.h"
#include "Classes/services/Sound.h"
#include "Classes/social/LayerChallengeResult.h"
#include "Classes/state/SaveLoadData.h"
#include "agents/FacebookAgent.h"
#include "engine/core/Text.h"
#include "engine/io/Files.h"
#include "engine/scene/Stage.h"
#include "tavix/Classes/TxAdsManager.h"
#include "tavix/Classes/TxUtils.h"

using namespace engine;

namespace quorvel {
namespace {

constexpr int kChallengeResultZ = 1;
constexpr int kShareBonus = 100;
constexpr Size kSharePictureSize{1200, 630};
constexpr char kSharePictureFile[] = "fb_quorvel_image.png";

constexpr float kCountWinAfter = 1;
constexpr float kFirstStarAfter = 1;
constexpr float kStarInterval = 0.7F;
constexpr float kStarFallSeconds = 0.2F;
constexpr float kStarFallScale = 5;
constexpr float kGlowAfter = 1.3F;
constexpr float kGlowTurnSeconds = 5;

// An effect that plays once and cleans up after itself: it is removed when its "play" animation
// has run its length. A layout that does not load adds nothing.
void addEffect(Node& parent, const char* layout, Vec2 at, int z) {
    Layout* effect = parent.addChild(Layout::load(layout), z);
    if (!effect) return;
    effect->setPosition(at);
    effect->play("play");
    effect->run(sequence(delay(effect->secondsOf("play")), removeSelf()));
}

void dropStar(Node& star, float wait) {
    const auto appear = [&star] {
        Sound::share().PlaySoundEffect("sounds_star_award");
        star.setScale(kStarFallScale);
    };
    const auto sparkle = [&star] {
        // Added to the star's parent, so that the star's position holds for it and the star's
        // scale does not affect it.
        addEffect(*star.parent(), "cos/effects/effect_star_landing.csb", star.position(), 1);
    };
    // star.scale() is read while the sequence is being built, before appear enlarges the star, so
    // the fall ends at the layout's own scale. A star laid out at 0.8 jumps to 5 after the wait
    // and shrinks to 0.8 in 0.2 seconds.
    star.run(sequence(delay(wait), call(appear), show(), scaleTo(kStarFallSeconds, star.scale(), Ease::QuadIn),
                      call(sparkle)));
}

/// Whether the result is on show, on this screen or on one that was there already.
bool showChallengeResult(const Hud& challenge, int score) {
    using Result = LayerChallengeResult;
    Node& scene = *Stage::getInstance().runningScene();
    // A result that is already there is not filled in again.
    if (scene.child(Result::kName)) return true;
    Result* result = scene.addChild(Result::create(), kChallengeResultZ);
    if (!result) return false;

    // The player has to beat the challenge score: 500 against 500 is a loss, and puts the player
    // on the loser's panel and the challenger on the winner's.
    const bool won = score > challenge.challengeScore;
    result->setUpInfo(won ? Result::kWinnerPanel : Result::kLoserPanel, "", "Me", score, challenge.myChallengeNumber,
                      won);
    result->setUpInfo(won ? Result::kLoserPanel : Result::kWinnerPanel, challenge.challengeAvatar,
                      challenge.challengeName, challenge.challengeScore, challenge.challengeNumber, won);
    return true;
}

}  // namespace

RefPtr<LayerEndGame> LayerEndGame::create() {
    return makeAndInit<LayerEndGame>();
}

bool LayerEndGame::init() {
    ViewController& controller = ViewController::getInstant();
    // Tested first, so that a failure leaves the music playing and the game in view.
    if (!controller.getLevel()) return false;
    levelNumber_ = controller.getLevel()->getLevelMap();

    Sound::share().StopMusic();
    if (!openLayout("cos/mainUI/layer_endgame.csb", {.name = "LayerEndGame", .z = 1, .in = {0, 60}, .out = {60, 80}})) {
        return false;
    }
    controller.hideGame();
    onTap("board/replayBtn", &LayerEndGame::replayCallback);
    onTap("board/menuBtn", &LayerEndGame::menuCallback);
    onTap("board/nextBtn", &LayerEndGame::nextCallback);
    onTap("board/rateBtn", &LayerEndGame::rateCallback);
    onTap("board/ldBtn", &LayerEndGame::ldCallback);

    const int stars = starsEarned(controller);
    // On record already, from the score: the dialog only shows it.
    const int coins = controller.record.coins;
    setText("board/ribbonTitle", format("LEVEL %d", levelNumber_));
    setText("board/scoreLabel", std::to_string(controller.getScore()));
    setText("board/bestLabel", std::to_string(controller.record.bestBefore));
    setText("board/bestLabel_0_0", std::to_string(coins));
    setUpSharePanel();
    after(kCountWinAfter, [this] { showRateAlert(); });
    addLeaderboard(controller.getLevel());

    // Without its result a challenge ends as any win does, so that the player has a way on; it was paid all the same.
    const Hud* challenge = challengeHud();
    if (challenge && showChallengeResult(*challenge, controller.getScore())) {
        // Hidden and not closed: the dialog stays in the scene, but its fanfare, confetti and
        // falling stars are not started.
        setVisible(false);
    } else {
        celebrate(stars);
    }
    return true;
}

void LayerEndGame::addToCurrentScene() {
    Stage::getInstance().runningScene()->addChild(RefPtr(this), kLevelEndZ, SceneOverlayTag::Win);
}

void LayerEndGame::celebrate(int stars) {
    Sound::share().PlaySoundEffect("success");
    addEffect(layout(), "cos/effects/effect_confetti.csb", {}, 1);

    if (Node* glow = part("board/glow")) {
        // Two actions side by side, as the turning never ends: the glow turns from the start, once
        // in 5 seconds, while its fade waits 1.3 seconds and takes one more.
        glow->run(sequence(delay(kGlowAfter), fadeIn(1)));
        glow->run(forever(rotateBy(kGlowTurnSeconds, 360)));
    }
    for (int star = 0; star < stars; ++star) {
        // Three stars fall at 1, 1.7 and 2.4 seconds. The layout numbers them from 1, so the first
        // pass looks up "board/end_StarOn_1"; one that is missing is skipped and the others keep
        // their times.
        const float wait = kFirstStarAfter + kStarInterval * static_cast<float>(star);
        if (Node* shown = part(format("board/end_StarOn_%d", star + 1))) dropStar(*shown, wait);
    }
}

// Runs a second after init, through the timer set there.
void LayerEndGame::showRateAlert() {
    showLevelEndAd();
    TxAdsManager::getInstance().setBannerVisible(false);
}

void LayerEndGame::nextCallback() {
    leave(goToNamedMap);
}

void LayerEndGame::rateCallback() {
    playClick();
    TxUtils::getInstance().rateGame();
}

void LayerEndGame::ldCallback() {
    playClick();
    showTotalScoreLeaderboard();
}

// Sharing.

void LayerEndGame::setUpSharePanel() {
    // Read once for the dialog, so that the headline and the later payment go by the same answer.
    shareBonus_ = Kit::serverSwitch("shareBonus").asBool();
    // Its parts are looked up below it, so that a panel which is missing is said once.
    sharePanel_ = part("board/fbShare");
    if (sharePanel_) sharePanel_->setVisible(true);
    setShown("board/item", true);
    setShown("board/item_fail", false);
    onTap(shareButton(), [this] { shareCallback(); });
    showShareHeadline();
}

Widget* LayerEndGame::shareButton() const {
    return engine::part<Widget>(sharePanel_, "button");
}

// Just one of the two headlines shows. showSharePaid calls this again, because a payment turns the
// offer into the plain one.
void LayerEndGame::showShareHeadline() {
    if (Node* offer = engine::part(sharePanel_, "headline")) offer->setVisible(isShareBonusOnOffer());
    if (Node* plain = engine::part(sharePanel_, "headline_1")) plain->setVisible(!isShareBonusOnOffer());
}

bool LayerEndGame::isShareBonusOnOffer() const {
    return shareBonus_ && !SaveLoadData::getInstance().isShareBonusToday();
}

void LayerEndGame::shareCallback() {
    playClick();
    if (!FacebookAgent::getInstance().isLoggedIn()) return GameServerUI::showToast(*this, kLogInFirst, kLevelEndToastZ);

    const std::string picture = saveSharePicture();
    // Returns with the button still enabled, so the player can try again after a picture that
    // could not be made.
    if (picture.empty()) return;
    // Greyed before the share starts, so that a second tap cannot start another.
    if (Widget* button = shareButton()) button->setEnabled(false);
    shareFacebook(picture);
}

// Renders the card without adding it to a scene. It carries the best score on record for the
// level, which may be higher than the one just made. The path comes back empty when the card does
// not load, or when rendering or writing fails.
std::string LayerEndGame::saveSharePicture() const {
    const RefPtr<Layout> card = Layout::load("cos/mainUI/fb_share_image.csb");
    if (!card) return {};
    const SaveLoadData& saved = SaveLoadData::getInstance();
    if (auto* score = engine::part<Label>(card.get(), "lbScore")) score->setNumber(saved.loadBestScore(levelNumber_));
    if (auto* level = engine::part<Label>(card.get(), "lbLevel")) level->setNumber(levelNumber_);
    if (auto* name = engine::part<Label>(card.get(), "lbName")) name->setText(saved.getNameFacebook());

    const std::optional<Image> image = Stage::getInstance().renderToImage(*card, kSharePictureSize);
    Files& files = Files::getInstance();
    // The file name is fixed, so each share overwrites the picture of the last.
    const std::string path = files.writablePath() + kSharePictureFile;
    return image && files.write(path, image->encodePng()) ? path : "";
}

void LayerEndGame::shareFacebook(const std::string& picturePath) {
    using Result = FacebookAgent::FBShareRESULT;
    // Carries the outcome from pay to tell. Both callbacks share ownership, because they run after
    // this function has returned, and pay may run after the dialog has gone.
    const auto paid = std::make_shared<bool>(false);
    // The bonus is paid when the answer comes, whatever is on show by then; this dialog is told if it still is.
    const auto pay = [offered = shareBonus_, paid](Result result, const std::string&) {
        *paid = result == Result::Succeeded && payShareBonus(offered);
    };
    const auto tell = [this, paid](Result, const std::string&) {
        // tell announces a payment only if pay has run before it. Clearing the flag as it is read
        // keeps one payment from being announced twice.
        if (std::exchange(*paid, false)) showSharePaid();
    };
    FacebookAgent::getInstance().shareDialogPhoto(this, "", picturePath, tell, pay);
}

bool LayerEndGame::payShareBonus(bool offered) {
    SaveLoadData& saved = SaveLoadData::getInstance();
    // Asked again at the time of payment, since the day's bonus may have been paid between the tap
    // and the answer. Coins and mark are then saved together, so a second call on the same day
    // pays nothing.
    if (!offered || saved.isShareBonusToday()) return false;
    saved.addCoins(kShareBonus);
    saved.saveShareBonusToday(true);
    return true;
}

void LayerEndGame::showSharePaid() {
    // The day's bonus is marked as paid by now, so this swaps the offer for the plain headline.
    showShareHeadline();
    GameServerUI::showToast(*this, format("You recieved %d free coin", kShareBonus), kLevelEndToastZ);
}

}  // namespace quorvel
