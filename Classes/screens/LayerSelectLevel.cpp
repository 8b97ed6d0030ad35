/*
 * Shows one page of the level map and lets the player pick a level, turn the page or go back to
 * the title. Creating it reads the stored page and loads that page's layout; onEnter then builds
 * the bars, the avatar and the arrows. A level's place is its index in spots_, counted from
 * firstLevel_, with wayOn_ standing in for a place that the path lacks. Buttons are added a pair
 * at a time by a scheduled updateBtn, outwards from the current level, and friends are fetched
 * after the last one.
 */
#include "Classes/screens/LayerSelectLevel.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "Classes/economy/LayerBonus.h"
#include "Classes/economy/LayerDailyBonus.h"
#include "Classes/economy/LayerDailyMission.h"
#include "Classes/economy/LayerSlotMachine.h"
#include "Classes/economy/LayerStoreCoin.h"
#include "Classes/play/ViewController.h"
#include "Classes/screens/LayerSelectLevelHud.h"
#include "Classes/screens/LayerSetting.h"
#include "Classes/screens/MissionInfo.h"
#include "Classes/screens/SceneChange.h"
#include "Classes/services/GameServerUI.h"
#include "Classes/services/Kit.h"
#include "Classes/services/MyPurchase.h"
#include "Classes/services/Profile.h"
#include "Classes/services/Sound.h"
#include "Classes/services/VisibleRect.h"
#include "Classes/state/SaveLoadData.h"
#include "Classes/ux/Constants.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/render/Pictures.h"
#include "engine/scene/TileMapNode.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Skeleton.h"
#include "platform/MessageBridge.h"
#include "tavix/Classes/TxAdsManager.h"
#include "tavix/Classes/Txlog.h"

using namespace engine;

namespace quorvel {
namespace {

// Whole pages only: the division rounds down, so levels after the last full page would have no
// page.
constexpr int kPages = kLevelCount / LayerSelectLevel::kLevelsAPage;
constexpr int kPicturesAPage = 5;
constexpr int kButtonZ = 10;
constexpr int kBarsZ = 10;
constexpr int kToastZ = 20;
constexpr float kKeyDelay = 0.5F;
constexpr float kDownArrowHeight4x3 = 150;
// The key under which initLevelMap schedules updateBtn and updateBtn stops itself; both must use
// the same one.
constexpr char kLoadButtons[] = "updateBtn";
/// Between the spots of a path, roughly, and from a spot to the map's edge at least. The first spot stands clear of the
/// bottom bar.
constexpr float kSpotStep = 150;
constexpr float kSpotMargin = 60;
constexpr float kFirstSpotHeight = 480;

/// While one of these is open, the back key stays on the map. The bonus has no way out but its claim.
constexpr std::array kHoldingPopups{LayerSetting::kName,     LayerStoreCoin::kName,  LayerDailyMission::kName,
                                    LayerSlotMachine::kName, LayerDailyBonus::kName, LayerBonus::kName};

/// What the map drops from the caches both when it comes and when it goes. Whatever is in use lives on.
void dropLargePictures(Pictures& pictures) {
    for (int page = 1; page <= kPages; ++page) {
        for (int part = 1; part <= kPicturesAPage; ++part) {
            // Page 2 and part 3, for example, give "map/map02_3.png".
            pictures.removeTexture(format("map/map0%d_%d.png", page, part));
        }
    }
    for (const char* font : {"scoreFont", "lbNumber", "lbBonus", "lvfont", "ribbon_font"}) {
        pictures.removeTexture(format("fonts/%s.png", font));
    }
    pictures.removeSheet("res/slotmachine.plist");
}

}  // namespace

RefPtr<LayerSelectLevel> LayerSelectLevel::create() {
    return makeAndInit<LayerSelectLevel>();
}

LayerSelectLevel::~LayerSelectLevel() {
    if (auto* bridge = platform::MessageBridge::existing()) bridge->reset();
}

// The new layer is built completely before the scene changes. When that fails, the caller's scene
// stays and false tells it so.
bool LayerSelectLevel::replaceSceneNew() {
    const auto layer = create();
    if (!layer) return false;
    layer->setName(kName);
    changeScene(layer);
    return true;
}

void LayerSelectLevel::replaceScene() {
    changeScene(this);
}

bool LayerSelectLevel::init() {
    SaveLoadData& saved = SaveLoadData::getInstance();
    saved.saveDataGameToServer();
    const int storedPage = saved.loadMapNumber(1);
    Txlog::i("map number %d", storedPage);
    // The stored number may lie outside the pages: 0 becomes 1, and anything above kPages becomes
    // the last page. The log line above keeps the number as it was stored.
    mapNumber_ = std::clamp(storedPage, 1, kPages);

    root_ = addChild(Layout::load(format("cos/mainUI/layer_selectlevel_map_%d.csb", mapNumber_)), 0, "node");
    if (!root_) return false;
    // The page is nothing without the two: the player stays where they were.
    scrollView_ = part<ScrollView>(root_, "scrollView");
    map_ = part<TileMapNode>(root_, "map");
    // onEnter and initLevelMap use both pointers without a check, so a layer that lacks one must
    // not get past here.
    return scrollView_ && map_;
}

void LayerSelectLevel::onEnter() {
    Pictures& pictures = Pictures::getInstance();
    pictures.addSheet("res/res_game_ava.plist");
    dropLargePictures(pictures);
    pictures.removeTexture("Levels/tiles.png");
    Profile::getInstance().ensureLoaded();
    Kit::resetRandom();
    ViewController::destroyInstant();

    scrollView_->setScrollBarEnabled(false);
    bars_ = addChild(LayerSelectLevelHud::create(), kBarsZ);
    // Must be set before initLevelMap, which derives the page's first level from it. mapNumber_
    // goes on naming the layout that was loaded.
    page_ = mapNumber_;
    initLevelMap();
    loadBtn();
    changeAvatar(false);
    TxAdsManager::getInstance().setBannerVisible(false);
    // The back key works only after this delay, so a key released just as the map appears does not
    // leave it again.
    after(kKeyDelay, [this] { addKeyBack(); });
}

void LayerSelectLevel::onExit() {
    // The caches are looked up, not created, since the layer may leave when they are already gone.
    if (Pictures* pictures = Pictures::existing()) {
        dropLargePictures(*pictures);
        pictures->removeTexture("bg_1.png");
        pictures->removeSheet("res/res_selectlevel.plist");
        pictures->removeSheet("res/res_map_effect.plist");
    }
    if (Skeletons* skeletons = Skeletons::existing()) {
        skeletons->remove("particle/butterfly.ExportJson");
        skeletons->remove("particle/map2.ExportJson");
        skeletons->remove("map/Export/MapEffect/MapEffect.ExportJson");
    }
}

void LayerSelectLevel::initLevelMap() {
    spots_ = readSpots();
    const SaveLoadData& saved = SaveLoadData::getInstance();
    // If a page held 20 levels, page 3 would start at 2 * 20 + 1 = 41.
    firstLevel_ = (page_ - 1) * kLevelsAPage + 1;
    levelsCompleted_ = saved.loadLevelComplete();
    const int current = saved.loadCurrentMissionPlaying(1);
    // The two indices start side by side at the current level and move apart. With a first level
    // of 41, level 45 gives 4 and 5. A current level on another page is clamped to the nearer end:
    // level 1 gives 0 and 1.
    downIndex_ = std::clamp(current - firstLevel_, 0, kLevelsAPage - 1);
    upIndex_ = downIndex_ + 1;

    // The player's next level has a button whatever the path lacks, one step on from its end.
    const int next = levelsCompleted_ + 1 - firstLevel_;
    // nextMapCallBack runs this method again, so a place made for an earlier page has to go first.
    wayOn_.reset();
    // `next` is the index of the first level not yet won. With first level 41 and 52 levels won it
    // is 12, so a path of 10 spots lacks it. A next level on another page gets no place here.
    if (next >= std::ssize(spots_) && next < kLevelsAPage) {
        // Without any spots the start is put one step below the first spot's height, at 480 - 150
        // = 330, so the step up lands on 480, in the middle of the map's width.
        const Vec2 last = spots_.empty() ? Vec2{map_->size().width / 2, kFirstSpotHeight - kSpotStep} : spots_.back();
        // The step repeats the path's last stretch. It is taken once, however many spots are
        // missing in between.
        const Vec2 step = spots_.size() >= 2 ? last - spots_[spots_.size() - 2] : Vec2{0, kSpotStep};
        const Size size = map_->size();
        const Vec2 beyond = last + step;
        // The margins keep the button on the map: on one 640 wide, x stays between 60 and 580. The
        // inner max keeps the upper bound from falling below the lower one on a very small map,
        // which std::clamp does not allow.
        wayOn_.emplace(next, Vec2{std::clamp(beyond.x, kSpotMargin, std::max(size.width - kSpotMargin, kSpotMargin)),
                                  std::clamp(beyond.y, kSpotMargin, std::max(size.height - kSpotMargin, kSpotMargin))});
    }

    createAvatar();
    placeAvatar(current);
    loadFriendLevelComplete();
    // Adding two buttons per call spreads the cost of cloning them instead of holding up the map's
    // entry.
    schedule(kLoadButtons, 0, [this](float) { updateBtn(); });
}

// Returns the usable start of the page's path, at most kLevelsAPage spots, and logs what is wrong
// with it. An empty result is valid: initLevelMap still makes a place for the next level if it
// belongs to this page.
std::vector<Vec2> LayerSelectLevel::readSpots() const {
    const std::string page = format("map page %d", mapNumber_);
    const TileMap::ObjectGroup* group = map_->map().objectGroup("button");
    const TileMap::Object* chart = group ? group->object("chart") : nullptr;
    if (!chart) {
        logFault(page, "has no chart of its levels");
        return {};
    }
    std::vector<Vec2> spots = chart->pointsInMap();
    const Rect box{{}, map_->size()};
    // Coordinates that are infinite or not a number count as outside too.
    const auto outside = std::ranges::find_if(
        spots, [&box](Vec2 spot) { return !std::isfinite(spot.x) || !std::isfinite(spot.y) || !box.contains(spot); });
    std::string fault;
    if (outside != spots.end()) {
        fault = format("spot %d of its chart lies outside the map", static_cast<int>(outside - spots.begin()) + 1);
        // Everything from the first bad spot on is dropped, not that spot alone. The index of a
        // spot decides its level, so closing a gap would move all later levels to wrong places. If
        // index 7 is bad, the log names spot 8 and 7 spots remain.
        spots.erase(outside, spots.end());
    } else if (std::ssize(spots) != kLevelsAPage) {
        fault = format("its chart has %d spots for its %d levels", static_cast<int>(spots.size()), kLevelsAPage);
    }
    if (std::ssize(spots) > kLevelsAPage) spots.resize(kLevelsAPage);
    if (!fault.empty()) logFault(page, fault);
    return spots;
}

// Gives nothing for a negative index, for one past the end, and for those between the path's end
// and wayOn_. Callers can therefore count through all indices without checking them.
std::optional<Vec2> LayerSelectLevel::spotAt(int index) const {
    if (index >= 0 && index < std::ssize(spots_)) return spots_[index];
    if (wayOn_ && wayOn_->first == index) return wayOn_->second;
    return std::nullopt;
}

// One more than the highest index that has a place, not the number of places: 10 spots and a
// wayOn_ at 12 give 13, though 10 and 11 have none.
int LayerSelectLevel::spotCount() const {
    return std::max(static_cast<int>(spots_.size()), wayOn_ ? wayOn_->first + 1 : 0);
}

void LayerSelectLevel::updateBtn() {
    // Both directions must be used up. Starting from 4 and 5 with 20 places, the downward index
    // passes the start after 5 calls and the upward one reaches 20 after 15; the 16th call stops
    // the schedule and fetches the friends. An index that has run out goes on counting, and
    // loadButtonLevelAtIndex ignores it.
    if (downIndex_ < 0 && upIndex_ >= spotCount()) {
        unschedule(kLoadButtons);
        return fetchFriend();
    }
    loadButtonLevelAtIndex(downIndex_--);
    loadButtonLevelAtIndex(upIndex_++);
}

void LayerSelectLevel::loadButtonLevelAtIndex(int index) {
    const int level = firstLevel_ + index;
    const std::optional<Vec2> spot = spotAt(index);
    // A level that has a button keeps it, so going over the same indices again adds no second one.
    if (!spot || buttonOf(level)) return;
    // The attempt is remembered, not just its success, so a layout that cannot be loaded is tried
    // once and not again for each level.
    if (!std::exchange(buttonTemplateTried_, true)) {
        const auto layout = Layout::load("cos/mainUI/layer_selectlevel_btnstage.csb");
        buttonTemplate_ = part<Widget>(layout.get(), "button");
    }
    if (!buttonTemplate_) return;

    // The level serves as the child's tag, and showProgress reads it back from there.
    Widget* button = map_->addChild(buttonTemplate_->clone<Widget>(), kButtonZ, level);
    button->setName(format("level%d", level));
    button->setPosition(*spot);
    if (auto* number = part<Label>(button, "level")) number->setNumber(level);
    button->onTap([this, level] { levelCallBack(level); });
    showProgress(*button);
    buttons_[level] = button;
}

void LayerSelectLevel::showProgress(Widget& button) const {
    const int level = button.tag();
    // One level beyond those won is open: with 12 won, 13 can be tapped and 14 cannot.
    const bool unlocked = level - 1 <= levelsCompleted_;
    button.setEnabled(unlocked);
    showPart(&button, "level", unlocked);

    const int won = level <= levelsCompleted_ ? SaveLoadData::getInstance().loadNumberStar(level) : 0;
    // Each picture shows a whole result, so just the one that matches is visible: for two stars
    // "star2" alone. A level not yet won counts as 0, which matches none.
    for (int stars = 1; stars <= kMaxStars; ++stars) showPart(&button, format("star%d", stars), stars == won);
}

Widget* LayerSelectLevel::buttonOf(int level) const {
    const auto found = buttons_.find(level);
    return found == buttons_.end() ? nullptr : found->second;
}

// Brings the map up to date with the saved progress in place. It refreshes the buttons that exist
// and makes no new ones.
void LayerSelectLevel::reloadLevel() {
    levelsCompleted_ = SaveLoadData::getInstance().loadLevelComplete();
    for (const auto& [level, button] : buttons_) {
        logInfo(std::to_string(level));
        showProgress(*button);
    }
    if (bars_) bars_->checkBonusItem();
    fetchFriend();
    loadFriendLevelComplete();
}

void LayerSelectLevel::levelCallBack(int level) {
    if (isMissionOpen()) return;
    Sound::playClick();
    // Stored before the walk, so that the next initLevelMap places the avatar at this level and
    // starts its buttons from there.
    SaveLoadData::getInstance().saveCurrentMissionPlaying(level);
    walkToLevel(level);
}

bool LayerSelectLevel::isMissionOpen() const {
    // The mission is a sibling of this layer, not a child, so this can be asked only while the
    // layer has a parent.
    return parent()->childByTag(SceneOverlayTag::Mission) != nullptr;
}

void LayerSelectLevel::openMission(int level) {
    // Checked here as well as at the tap, so that calling this twice still opens one mission.
    if (isMissionOpen()) return;
    if (!parent()->addChild(MissionInfo::createWithLevelMap(level), MissionInfo::kZ, SceneOverlayTag::Mission)) {
        logInfo("mission info is null");
    }
}

void LayerSelectLevel::loadBtn() {
    if (const Node* chests = part(scrollView_, "freecoin")) {
        for (const auto& child : chests->children()) {
            if (auto* chest = dynamic_cast<Widget*>(child.get())) chest->onTap([this] { offerFreeCoins(); });
        }
    }

    auto* up = part<Widget>(scrollView_, "btnArrowUp");
    if (up) up->onTap([this] { btnArrowUpCallback(); });
    // The button and its picture are separate nodes and must be switched together. The way up ends
    // at the last page, the way down at the first.
    for (Node* node : {static_cast<Node*>(up), part(scrollView_, "arrow_up")}) {
        if (node) node->setVisible(mapNumber_ < kPages);
    }

    auto* down = part<Widget>(scrollView_, "btnArrowDown");
    if (down) down->onTap([this] { btnArrowDownCallback(); });
    for (Node* node : {static_cast<Node*>(down), part(scrollView_, "arrow_down")}) {
        if (!node) continue;
        node->setVisible(mapNumber_ > 1);
        if (Kit::getRatio() == Kit::kRatio4x3) node->setY(VisibleRect::bottom().y + kDownArrowHeight4x3);
    }
}

void LayerSelectLevel::turnPage(int step) const {
    Sound::playClick();
    // The page has to be saved before create(), whose init reads it back to choose the layout. The
    // number is not checked here: the arrows are hidden at either end, and init clamps it.
    SaveLoadData::getInstance().saveMapNumber(mapNumber_ + step);
    changeScene(create());
}

void LayerSelectLevel::offerFreeCoins() {
    TxAdsManager& ads = TxAdsManager::getInstance();
    if (!ads.isRewardAdReady()) return toast("No free coin at this time, try again later");
    // The reward passed to the callback serves the message only; no coins are added here.
    MyPurchase::getInstance().watchForCoins(this, [this](bool completed, int reward) {
        if (!completed) return toast("You haven't recieved coin because closed video soon!");
        toast(format("You recieved %d free coin", reward));
    });
}

void LayerSelectLevel::toast(const std::string& message) {
    GameServerUI::showToast(*this, message, kToastZ);
}

void LayerSelectLevel::onKeyReleased(Key key) {
    // Bars that could not be built hold nothing open, and the back key still leaves the map.
    if (key != Key::Back || (bars_ && bars_->back())) return;
    // At any depth, since the inbox bar keeps the settings that it opens as a child of its own.
    auto* settings = bars_ ? bars_->find<LayerSetting>(LayerSetting::kName) : nullptr;
    // Happens before the popups are checked. Open settings are among those that hold the map, so
    // the key ends the editing and the player stays.
    if (settings) settings->finishEditing();
    const auto isOpen = [this](const char* name) { return bars_ && bars_->find(name) != nullptr; };
    if (!isMissionOpen() && std::ranges::none_of(kHoldingPopups, isOpen)) backCallBack();
}

void LayerSelectLevel::backCallBack() {
    goToTitle();
}

void LayerSelectLevel::nextMapCallBack() {
    page_ = page_ % 2 + 1;
    initLevelMap();
}

}  // namespace quorvel
