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
constexpr Vec2 kTopBarAtFirst{0, 220};
constexpr Vec2 kTopBarAway{0, 260};
constexpr Vec2 kBottomBarAway{0, -200};

void slide(Node& bar, Vec2 to) {
    bar.stopAllActions();
    bar.run(moveTo(0.2F, to));
}

}  // namespace

RefPtr<Hud> Hud::create() {
    return makeAndInit<Hud>();
}

bool Hud::init() {
    setName("Hud");
    if (!loadTopBar() || !loadItemBoard()) return false;
    dragSprite_ = addChild(make<Sprite>(), kDragZ, "dragSprite");
    dragSprite_->setVisible(false);
    scheduleUpdate();
    return true;
}

bool Hud::loadTopBar() {
    topBarRoot_ = addChild(Layout::load("cos/mainUI/layer_gameplay_topbar.csb"), kBarZ, kTopBarTag);
    if (!topBarRoot_) return false;
    topBarRoot_->setPosition(VisibleRect::top() + kTopBarAtFirst);

    topBar_ = topBarRoot_->child("topBar");
    bindPauseButton(*topBar_, "menuBtn");
    scoreLabel_ = topBar_->find<Label>("scoreLabel");
    levelLabel_ = topBar_->find<Label>("levelLabel");
    targetLabel_ = topBar_->find<Label>("targetLabel");
    moveLabel_ = topBar_->find<Label>("moveLabel");
    scoreBar_ = topBar_->find<LoadingBar>("scoreBar");
    missionPanel_ = topBar_->find("Image_1");
    starMarks_ = {topBar_->find("star1"), topBar_->find("star1_0"), topBar_->find("star1_1")};
    starsOn_ = {topBar_->find("starOn_1"), topBar_->find("starOn_2"), topBar_->find("starOn_3")};
    return true;
}

bool Hud::loadItemBoard() {
    bottomBar_ = addChild(Layout::load("cos/mainUI/layer_gameplay_bottombar.csb"), kBarZ, kBottomBarTag);
    if (!bottomBar_) return false;
    bottomBar_->setPosition(VisibleRect::bottom() + kBottomBarAway);
    bindPauseButton(*bottomBar_, "btnPause");
    itemList_ = bottomBar_->child<ListView>("listView");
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
    for (const RefPtr<Node>& child : children()) {
        if (child->name() == "textNode") child->setVisible(false);
    }
}

void Hud::updatelevel(int level) {
    levelLabel_->setNumber(level);
}

void Hud::updateCoin() {
    coins_ = SaveLoadData::getInstance().loadCoin();
}

void Hud::bindPauseButton(Node& parent, std::string_view name) {
    parent.child<Widget>(name)->onTap([this] { pauseBtnCallBack(); });
}

void Hud::pauseBtnCallBack() {
    using Tag = SceneOverlayTag;
    const ViewController* controller = ViewController::of(this);
    if (!controller || controller->isEndGame() || controller->getTutorialItem()->isVisible()) return;
    if (isAnyOverlayOpen({Tag::Mission, Tag::Pause, Tag::Loss, Tag::Win})) return;

    Sound::playClick();
    openOnScene<LayerPause>();
}

}  // namespace quorvel
