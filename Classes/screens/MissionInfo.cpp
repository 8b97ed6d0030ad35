#include "Classes/screens/MissionInfo.h"

#include <algorithm>
#include <array>

#include "Classes/play/LayerGamePlay.h"
#include "Classes/play/TutorialBoosters.h"
#include "Classes/play/ViewController.h"
#include "Classes/screens/SceneChange.h"
#include "Classes/screens/SelectBoosters.h"
#include "Classes/services/Kit.h"
#include "Classes/services/Overlays.h"
#include "Classes/services/Sound.h"
#include "Classes/services/VisibleRect.h"
#include "Classes/social/FriendScoreNode.h"
#include "Classes/social/LayerChallenge.h"
#include "Classes/state/SaveLoadData.h"
#include "Classes/state/StoreItem.h"
#include "engine/core/Text.h"
#include "engine/scene/Sprite.h"
#include "platform/Host.h"
#include "tavix/Classes/TxAdsManager.h"
#include "tavix/Classes/TxAppsLinked.h"

using namespace engine;

namespace quorvel {
namespace {

constexpr float kBelowCentre = 50;
// On a squat screen the dialog shrinks and rises, to leave the leaderboard its room.
constexpr float kSquatScale = 0.9F;
constexpr float kSquatRise = 100;
constexpr int kPickerZ = 100;
constexpr float kPlayDelay = 0.5F;
constexpr float kBackDelay = 1.F / 3;

constexpr std::array kStars{"end_StarOn_12", "end_StarOn_11", "end_StarOn_13"};
constexpr Vec2 kFirstIcon{50, 30};
constexpr float kIconPitch = 120;
constexpr float kIconsAtFullSize = 3;

constexpr char kNativeAd[] = "default";
constexpr float kOpeningSeconds = 0.5F;
constexpr std::size_t kLongestNonLink = 20;

struct Goal {
    std::string picture;
    int count;
};

std::vector<Goal> goalsOf(const Level& level) {
    std::vector<Goal> goals;
    const auto addIfAny = [&goals](std::string picture, int count) {
        if (count > 0) goals.push_back({std::move(picture), count});
    };
    if (level.isClearAllBlock()) goals.push_back({"block.png", level.countBlock()});
    if (level.isClearAllWall()) goals.push_back({"wall1.png", level.countWall()});
    addIfAny("land.png", level.scrollMapFollowLand());
    for (int type = 1; type <= kCollectible9Type; ++type) {
        addIfAny(format("j%d.png", type), level.collectionTarget(type));
    }
    addIfAny("jAll.png", level.collectionJewel_All());
    addIfAny("jAllAll.png", level.collectionJewel_All_All());
    addIfAny("jACR_mission.png", level.collectionJewel_Around_ColumnOrRow());
    addIfAny("jCR_mission.png", level.collectionJewel_Column_Row());
    return goals;
}

/// The page that the configuration asks players to like. Empty without one, and for anything but a web address.
std::string likeLink() {
    const std::string link = Kit::serverSwitch("facebookLike").asString();
    const bool onTheWeb = link.starts_with("http://") || link.starts_with("https://");
    return onTheWeb && link.size() > kLongestNonLink ? link : "";
}

bool isCoinShopOpen() {
    return isAnyOverlayOpen({SceneOverlayTag::CoinShop});
}

}  // namespace

RefPtr<MissionInfo> MissionInfo::createWithLevelMap(int levelNumber) {
    const auto dialog = make<MissionInfo>();
    return dialog->initWithLevelMap(levelNumber) ? dialog : nullptr;
}

RefPtr<MissionInfo> MissionInfo::createWithLevel(RefPtr<Level> level) {
    const auto dialog = make<MissionInfo>();
    return dialog->initWithLevel(std::move(level)) ? dialog : nullptr;
}

bool MissionInfo::initWithLevelMap(int levelNumber) {
    return initDialog(Level::create(levelNumber));
}

bool MissionInfo::initWithLevel(RefPtr<Level> level) {
    overGameScene_ = true;
    return initDialog(std::move(level));
}

bool MissionInfo::initDialog(RefPtr<Level> level) {
    level_ = std::move(level);
    if (!level_) return false;

    const bool squat = Kit::getRatio() <= Kit::kRatio3x2;
    const Vec2 at = VisibleRect::center() + Vec2{0, (squat ? kSquatRise : 0) - kBelowCentre};
    if (!openLayout("cos/mainUI/layer_missioninfo.csb", {.name = "MissionInfo", .z = 1, .at = at})) return false;
    if (squat) layout().setScale(kSquatScale);
    // Without its play button the dialog leads nowhere, and the tutorial of a booster, which refuses the back button
    // until play is tapped, would hold the player in it.
    const Widget* play = onTap("board/playBtn", [this] { playBtnCallBack(part("board/playBtn")); });
    if (!play) return false;
    onTap("board/backBtn", &MissionInfo::backBtnCallBack);
    loadTextMission();

    // The level starts with what the picker holds: without a place for it the dialog does not open.
    Node* pickerPlace = part("board/nodeBooster");
    if (!pickerPlace) return false;
    picker_ = pickerPlace->addChild(SelectBoosters::create(), kPickerZ);
    picker_->setlevel(level_.get());
    if (!picker_->loadResource()) return false;

    // Only a dialog that opens takes the banner and the music away: one that cannot leaves the map as it was.
    TxAdsManager::getInstance().setBannerVisible(false);
    TxAdsManager::getInstance().loadInterstitial();
    Sound::share().StopMusic();
    fillPromotionSlot();
    // Under the dialog the leaderboard is darkened with all else that a booster's tutorial does not point at.
    const int z = picker_->getTutBoosters()->getTutName().empty() ? 1 : 0;
    friendScore_ = addChild(FriendScoreNode::createWithLevel(level_.get(), true), z, "friendScore");
    return true;
}

void MissionInfo::onExit() {
    // The game scene's back key takes the dialog away without any of its buttons.
    if (TxAdsManager* ads = TxAdsManager::existing(); ads && !isClosing()) ads->setNativeAdVisible(false);
}

void MissionInfo::loadTextMission() {
    const SaveLoadData& saved = SaveLoadData::getInstance();
    const int number = level_->getLevelMap();
    for (int star = 0; star < kMaxStars; ++star) setShown(kStars[star], star < saved.loadNumberStar(number));
    setText("levelLabel", format("LEVEL %d", number));
    setText("missionLabel", std::to_string(level_->getTargetScore()));
    setText("missionLabel_0_0", std::to_string(saved.loadBestScore(number)));
    addMissionIcons();

    if (level_->getMaximunMove() > 0) {
        setText("missionLabel_0", format("in %d move, get", level_->getMaximunMove()));
    } else if (level_->getMaximunTime() > 0) {
        setText("missionLabel_0", format("in %d Second, get", static_cast<int>(level_->getMaximunTime())));
    }
}

void MissionInfo::addMissionIcons() {
    const std::vector<Goal> goals = goalsOf(*level_);
    setShown("scoreOnly", goals.empty());
    if (goals.empty()) return;

    Node* board = part("mission_board");
    const Label* model = part<Label>("missionLabel");
    if (!board) return;
    Vec2 at = kFirstIcon;
    for (const Goal& goal : goals) {
        Sprite* icon = board->addChild(Sprite::create(goal.picture), 0, goal.picture);
        if (!icon) continue;
        icon->setPosition(at);
        at.x += kIconPitch;
        if (!model) continue;
        Label* count = icon->addChild(model->clone<Label>(), 0, "count");
        count->setPosition({icon->size().width / 2, 0});
        count->setNumber(goal.count);
    }
    // The board is anchored at its middle, so fitting it around the icons centres them.
    board->setSize({at.x - kIconPitch + kFirstIcon.x, 2 * kFirstIcon.y});
    board->setScale(std::min(1.F, kIconsAtFullSize / static_cast<float>(goals.size())));
}

void MissionInfo::fillPromotionSlot() {
    const std::string link = likeLink();
    setShown("board/itemLike", !link.empty());
    Node* slot = part("board/item");
    if (!link.empty()) {
        if (slot) slot->setVisible(false);
        onTap("board/itemLike/button", [link] { platform::openUrl(link); });
    } else if (!slot) {
        return;
    } else if (TxAdsManager::getInstance().isNativeAdAvailable(kNativeAd)) {
        showNativeAd(*slot);
    } else {
        setShown("board/item/ad", false);
        slot->setVisible(TxAppsLinked::getInstance().fetchMoreGameDataToNode(slot));
    }
}

void MissionInfo::showNativeAd(Node& slot) {
    TxAdsManager::getInstance().setNativeAdPositionWithNode(&slot, kNativeAd, 1);
    // The host's view cannot follow the opening, so it appears when the dialog has come to rest.
    after(kOpeningSeconds, [this, &slot] {
        if (isClosing()) return;
        TxAdsManager& ads = TxAdsManager::getInstance();
        ads.setNativeAdVisible(true);
        ads.setNativeAdPositionWithNode(&slot, kNativeAd, layout().scale().x);
    });
}

bool MissionInfo::playBtnCallBack(const Node* sender) {
    const TutorialBoosters& tutorial = *picker_->getTutBoosters();
    if (isClosing() || isCoinShopOpen() || (tutorial.isVisible() && !tutorial.isShowPlay())) return false;
    if (!sender) {
        startLevel();
        return true;
    }

    TxAdsManager::getInstance().setBannerVisible(false);
    Sound::share().PlayMusicF("music_ingame");
    leave(kPlayDelay, [this, taught = tutorial.isVisible()] { startLevel(taught); });
    return true;
}

void MissionInfo::backBtnCallBack() {
    if (isClosing() || isCoinShopOpen() || picker_->getTutBoosters()->isVisible()) return;
    ViewController::destroyInstant();
    if (overGameScene_) return leave(kBackDelay, goToMap);
    // The map stays, so nothing else would bring back the music that this dialog has stopped.
    leave(kBackDelay, [] { Sound::share().PlayMusicF("music_ingame"); });
}

// In the frame that starts the level, which spends it again: the game cannot end between the two.
void MissionInfo::grantTutorialBooster() const {
    SaveLoadData& saved = SaveLoadData::getInstance();
    saved.saveTutBoosters(level_->getLevelMap(), true);
    for (const RefPtr<StoreItem>& booster : picker_->getBoosters()) saved.addItems(booster->Item_id, 1);
}

void MissionInfo::leave(float seconds, std::function<void()> then) {
    playClick();
    TxAdsManager::getInstance().setNativeAdVisible(false);
    picker_->lock();
    if (friendScore_) friendScore_->animationOut();
    closeAfter(seconds, std::move(then));
}

void MissionInfo::startLevel(bool taught) {
    if (!overGameScene_ && !LayerGamePlay::enter(level_, /*showMission=*/false)) return;
    if (taught) grantTutorialBooster();
    ViewController& controller = ViewController::getInstant();
    // A challenge that started the level closes after the same delay as this dialog, and so is still there.
    const auto* challenge = parent() ? parent()->child<LayerChallenge>(LayerChallenge::kName) : nullptr;
    if (challenge && challenge->isAccepted()) {
        const auto& rival = challenge->opponent();
        controller.setUpChallengeInfo(rival.picture, rival.name, rival.number, challenge->bet(), rival.score);
    }
    controller.setSelectBoosters(picker_);
    controller.start();
    controller.showGame();
}

}  // namespace quorvel
