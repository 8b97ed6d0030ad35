/*
 * Loads the two bars around the board, slides them in and out, and opens the pause layer. Loading
 * looks up the parts by name and keeps plain pointers to them, which the other methods check
 * before use, since a part may be null. The bars themselves are required: init() fails without
 * them. Each frame moves the score counter on and reports the time played to the turn controller,
 * if there is one.
 */
#include "Classes/play/Hud.h"

#include "Classes/play/TutorialUseItem.h"
#include "Classes/play/ViewController.h"
#include "Classes/screens/LayerPause.h"
#include "Classes/services/Overlays.h"
#include "Classes/services/Sound.h"
#include "Classes/services/VisibleRect.h"
#include "Classes/state/SaveLoadData.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/ScrollView.h"

namespace quorvel {

using namespace engine;

namespace {

constexpr int kBarZ = 1;
constexpr int kDragZ = 1001;
constexpr int kTopBarTag = 1;
constexpr int kBottomBarTag = 2;
// Offsets from the places where the bars rest when shown: upwards for the top bar, downwards for
// the bottom bar.
constexpr Vec2 kTopBarAtFirst{0, 220};
constexpr Vec2 kTopBarAway{0, 260};
constexpr Vec2 kBottomBarAway{0, -200};

void slide(Node& bar, Vec2 to) {
    // A slide that is still running would pull against the new one. Once it is stopped, the bar
    // turns back from wherever it has got to.
    bar.stopAllActions();
    bar.run(moveTo(0.2F, to));
}

}  // namespace

RefPtr<Hud> Hud::create() {
    return makeAndInit<Hud>();
}

bool Hud::init() {
    setName("Hud");
    // Past this line both bars exist, which is why showHud() and hideHud() use them without a
    // check.
    if (!loadTopBar() || !loadItemBoard()) return false;
    // The sprite is shared by all drags and stays hidden between them. Its z of 1001 puts it above
    // both bars, which are at 1.
    dragSprite_ = addChild(make<Sprite>(), kDragZ, "dragSprite");
    dragSprite_->setVisible(false);
    scheduleUpdate();
    return true;
}

bool Hud::loadTopBar() {
    topBarRoot_ = addChild(Layout::load("cos/mainUI/layer_gameplay_topbar.csb"), kBarZ, kTopBarTag);
    if (!topBarRoot_) return false;
    topBarRoot_->setPosition(VisibleRect::top() + kTopBarAtFirst);

    // Each part that the bar lacks is said once and left out; the level plays on without it.
    topBar_ = part(topBarRoot_, "topBar");
    bindPauseButton(topBar_, "menuBtn");
    scoreLabel_ = part<Label>(topBar_, "scoreLabel");
    levelLabel_ = part<Label>(topBar_, "levelLabel");
    targetLabel_ = part<Label>(topBar_, "targetLabel");
    moveLabel_ = part<Label>(topBar_, "moveLabel");
    scoreBar_ = part<LoadingBar>(topBar_, "scoreBar");
    missionPanel_ = part(topBar_, "Image_1");
    starMarks_ = {part(topBar_, "star1"), part(topBar_, "star1_0"), part(topBar_, "star1_1")};
    starsOn_ = {part(topBar_, "starOn_1"), part(topBar_, "starOn_2"), part(topBar_, "starOn_3")};
    return true;
}

bool Hud::loadItemBoard() {
    bottomBar_ = addChild(Layout::load("cos/mainUI/layer_gameplay_bottombar.csb"), kBarZ, kBottomBarTag);
    if (!bottomBar_) return false;
    bottomBar_->setPosition(VisibleRect::bottom() + kBottomBarAway);
    bindPauseButton(bottomBar_, "btnPause");
    itemList_ = part<ListView>(bottomBar_, "listView");
    // The buttons get a node of their own because loadData() removes the list view once it has
    // copied the model.
    itemContainer_ = bottomBar_->addChild(make<Node>(), 0, "items");
    return true;
}

void Hud::update(float seconds) {
    runScoreCounter();
    if (ViewController* controller = ViewController::of(this)) controller->plusTimePlayDaily(seconds);
}

void Hud::showHud() {
    slide(*topBarRoot_, VisibleRect::top());
    slide(*bottomBar_, VisibleRect::bottom());
}

void Hud::hideHud() {
    slide(*topBarRoot_, VisibleRect::top() + kTopBarAway);
    slide(*bottomBar_, VisibleRect::bottom() + kBottomBarAway);
    // Only direct children of this name are hidden, and showHud() does not show them again.
    for (const RefPtr<Node>& child : children()) {
        if (child->name() == "textNode") child->setVisible(false);
    }
}

void Hud::updatelevel(int level) {
    if (levelLabel_) levelLabel_->setNumber(level);
}

void Hud::updateCoin() {
    coins_ = SaveLoadData::getInstance().loadCoin();
}

void Hud::bindPauseButton(const Node* parent, std::string_view name) {
    if (auto* button = part<Widget>(parent, name)) button->onTap([this] { pauseBtnCallBack(); });
}

void Hud::pauseBtnCallBack() {
    using Tag = SceneOverlayTag;
    const ViewController* controller = ViewController::of(this);
    if (!controller || controller->isEndGame() || controller->getTutorialItem()->isVisible()) return;
    // Having Pause in this list keeps a second tap from stacking another pause layer on the first.
    if (isAnyOverlayOpen({Tag::Mission, Tag::Pause, Tag::Loss, Tag::Win})) return;

    Sound::playClick();
    LayerPause::open(*this);
}

}  // namespace quorvel
