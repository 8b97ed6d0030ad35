/*
 * Shows the splash while the services start, then leads on to the title, the map or the first
 * level. Once init has started everything, update checks on each frame whether TxAppsLinked has
 * loaded and ready_ is set, and gives up waiting after ten seconds. The flag comes from a
 * half-second timer or from loadUserInfoCallBack. The logo then has two seconds for its closing
 * animation before changeSceneMenu picks the next screen by the number of levels won.
 */
#include "Classes/screens/LayerWelcome.h"

#include <array>

#include "Classes/screens/LayerMenu.h"
#include "Classes/screens/LayerSelectLevel.h"
#include "Classes/screens/MissionInfo.h"
#include "Classes/screens/SceneChange.h"
#include "Classes/services/MyPurchase.h"
#include "Classes/services/Profile.h"
#include "Classes/services/Sound.h"
#include "Classes/services/VisibleRect.h"
#include "Classes/state/DailyEvents.h"
#include "Classes/state/SaveLoadData.h"
#include "engine/core/Clock.h"
#include "engine/render/Pictures.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Stage.h"
#include "engine/ui/Layout.h"
#include "platform/MessageBridge.h"
#include "tavix/Classes/TxAdsManager.h"
#include "tavix/Classes/TxAppsLinked.h"
#include "tavix/Classes/TxGame.h"
#include "tavix/Classes/TxPlatform.h"
#include "tavix/Classes/Txlog.h"

using namespace engine;

namespace quorvel {
namespace {

constexpr int kLogoTag = 1;
constexpr int kLastClosingFrame = 150;
constexpr float kSpinnerMargin = 20;
constexpr float kSpinnerTurn = 2;
constexpr float kFriendsDelay = 0.5F;
constexpr float kUserInfoDelay = 1;
constexpr float kLongestWait = 10;
constexpr float kClosingTime = 2;
constexpr float kTitleFade = 0.5F;

// The hour is local time on the 24-hour clock.
struct Reminder {
    int id;
    int hour;
    const char* text;
};

constexpr std::array kReminders = std::to_array<Reminder>({
    {.id = 1, .hour = 12, .text = "Time to get your reward!"},
    {.id = 2, .hour = 18, .text = "Don't miss your reward today!"},
});
/// Seconds. Nobody needs reminding of a game that is still on the screen.
constexpr int kShortestNotice = 200;
constexpr StoredInt kReminderDay{"savedaydonha"};

}  // namespace

RefPtr<LayerWelcome> LayerWelcome::create() {
    return makeAndInit<LayerWelcome>();
}

RefPtr<Node> LayerWelcome::createScene() {
    // Has to come before create, whose init already starts the services.
    platform::MessageBridge::getInstance().reset();
    return sceneOf(create());
}

bool LayerWelcome::init() {
    DailyEvents::getInstance();
    registerNotificationReward();
    TxPlatform::getInstance().registerNotification();
    TxAdsManager::getInstance().setBannerVisible(false);
    // The logo only dresses the wait: without it the splash still leads on.
    addLogo();
    scheduleUpdate();
    startServices();
    return true;
}

void LayerWelcome::addLogo() {
    if (Node* logo = addChild(Layout::load("cos/mainUI/layer_welcome_logo.csb"), 0, kLogoTag)) {
        logo->setPosition(VisibleRect::center());
    }
    Node* spinner = addChild(Sprite::create("imageLoading.png"));
    if (!spinner) return;
    const Vec2 half = spinner->size().center();
    // A spinner of 60 by 60 gets its middle 30 + 20 = 50 points in from both edges, which leaves a
    // margin of 20.
    spinner->setPosition(VisibleRect::rightBottom() + Vec2{-half.x - kSpinnerMargin, half.y + kSpinnerMargin});
    spinner->run(forever(rotateBy(kSpinnerTurn, 360)));
}

void LayerWelcome::startServices() {
    // The store may tell of an earlier run's payment at once, and that has a sound.
    Sound::share().PreloadSound("sound.json");
    TxGame::getInstance().requestData();
    TxAdsManager::getInstance().loadRewardAd();
    MyPurchase::getInstance().loadIAPPlugin();
    // The flag is set with or without a login, so a player without an account is not held here.
    after(kFriendsDelay, [this] {
        FacebookAgent& social = FacebookAgent::getInstance();
        if (social.isLoggedIn()) social.fetchFriends();
        ready_ = true;
    });
    SaveLoadData::getInstance().saveDataGameToServer();
}

void LayerWelcome::registerNotificationReward() {
    const int today = DailyEvents::getInstance().getCurrentDay();
    if (kReminderDay.load() == today) return;
    // Saved even if no reminder is set below: the first start of a day decides for that day.
    kReminderDay.save(today);

    const std::tm now = Clock::getInstance().local();
    for (const Reminder& reminder : kReminders) {
        // At 17:30:00 the reminder for 18 gives 3600 - 1800 = 1800 seconds and is set, while the
        // one for 12 gives -19800 and is left out. At 17:58:00 just 120 seconds remain, which is
        // under the shortest notice.
        const int seconds = (reminder.hour - now.tm_hour) * 3600 - now.tm_min * 60 - now.tm_sec;
        if (seconds > kShortestNotice) TxPlatform::getInstance().showNotification(reminder.text, seconds, reminder.id);
    }
}

void LayerWelcome::update(float seconds) {
    waited_ += seconds;
    // The time limit stands apart from the other two conditions, so a service that does not answer
    // cannot hold the splash for good.
    if (waited_ > kLongestWait || (TxAppsLinked::getInstance().isLoadedComplete() && ready_)) {
        animationChangeScene();
        // Without this the next frame would start the change of scene again.
        unscheduleUpdate();
    }
}

void LayerWelcome::animationChangeScene() {
    Txlog::v("animationChangeScene");
    auto* logo = childByTag<Layout>(kLogoTag);
    // Without a logo there is nothing to play, but the change still comes after the same two
    // seconds.
    if (!logo) return after(kClosingTime, &LayerWelcome::changeSceneMenu);
    logo->play(0, kLastClosingFrame);
    logo->after(kClosingTime, &LayerWelcome::changeSceneMenu);
}

void LayerWelcome::changeSceneMenu() {
    SaveLoadData& saved = SaveLoadData::getInstance();
    saved.loadDataGameOnServer();
    // Where the title or the first level cannot be shown, the map is the way on.
    if (saved.loadLevelComplete() > 0) {
        if (const auto title = LayerMenu::create()) {
            Stage::getInstance().replaceScene(sceneOf(title), kTitleFade);
        } else {
            LayerSelectLevel::replaceSceneNew();
        }
        return;
    }

    Profile::getInstance().ensureLoaded();
    // With no level won yet, the player goes straight into level 1: the mission is made here and
    // its play callback is called directly, with no button to pass.
    if (const auto mission = MissionInfo::createWithLevelMap(1)) {
        mission->playBtnCallBack(nullptr);
    } else {
        LayerSelectLevel::replaceSceneNew();
    }
}

void LayerWelcome::loadUserInfoCallBack() {
    after(kUserInfoDelay, [this] { ready_ = true; });
}

void LayerWelcome::onExit() {
    // Asks for the pictures only if they exist already, so that leaving does not create them just
    // to remove a sheet.
    if (Pictures* pictures = Pictures::existing()) pictures->removeSheet("res/res_logo.plist");
}

}  // namespace quorvel
