/*
 * Brings the game up and ties it to foreground and background changes. A launch runs setUp(),
 * which readies agents, view, shared art and analytics in turn, and then shows the first scene.
 * setUp() also starts a per-frame callback that looks for a new day and re-arms itself; coming
 * back to the foreground makes the same check at once.
 */
#include "Classes/AppDelegate.h"

#include "Classes/screens/LayerWelcome.h"
#include "Classes/services/Profile.h"
#include "Classes/services/SavingNotice.h"
#include "Classes/services/Sound.h"
#include "Classes/state/DailyEvents.h"
#include "Classes/state/SaveLoadData.h"
#include "Classes/ux/Constants.h"
#include "agents/FacebookAgent.h"
#include "agents/ProtocolUser.h"
#include "engine/io/Files.h"
#include "engine/render/Font.h"
#include "engine/render/Pictures.h"
#include "engine/scene/Stage.h"
#include "platform/GameAnalytics.h"
#include "platform/Settings.h"
#include "tavix/Classes/TxAppsLinked.h"

using namespace engine;

namespace quorvel {
namespace {

constexpr char kTitle[] = "Quorvel";
constexpr char kBuild[] = "1.0.5";
constexpr Size kFrameSize{720, 960};
constexpr Size kDesignSize{720, 1280};

void setUpAgents(const platform::Settings& settings) {
    FacebookAgent::getInstance().init(settings.facebookAppId, settings.facebookAppSecret);
    ProtocolUser::getInstance().setApiKey(settings.gameServerApiKey);
    // A run may have ended between a login or a logout and the change of progress that goes with it.
    SaveLoadData::getInstance().followThePlayer();
}

void setUpView() {
    Stage& stage = Stage::getInstance();
    // Without a device no window is opened, but the design size is still set.
    if (Device* device = stage.device()) device->openView(kTitle, kFrameSize);
    stage.setDesignSize(kDesignSize);
}

void loadSharedArt() {
    // Comes before the loads below, whose file names are relative.
    Files::getInstance().setSearchPaths({"../../Resources", "../../Resources/res", "../../Resources/cos"});
    Fonts::getInstance().setDefault("fonts/Carter One.ttf");

    Profile::addBoardArt();
    for (const char* sheet : {"res/res.plist", "res/res_game_ava.plist"}) Pictures::getInstance().addSheet(sheet);
    Profile::getInstance().loadProfile(Profile::kFile);
}

void setUpAnalytics(const platform::Settings& settings) {
    using platform::GameAnalytics;
    // GameAnalytics takes its build, currencies and item types before initialize(), so the
    // configure calls stay above it.
    GameAnalytics::configureBuild(kBuild);
    GameAnalytics::configureAvailableResourceCurrencies({GA_CURRENCY_USD, GA_CURRENCY_COIN});
    GameAnalytics::configureAvailableResourceItemTypes(
        {GA_ITEM_TYPE_COIN_PACK, GA_ITEM_TYPE_ITEM_PACK, GA_ITEM_TYPE_BOOST_PACK});
    GameAnalytics::initialize(settings.analyticsGameKey, settings.analyticsSecretKey);
}

void noticeNewDay() {
    // Does nothing as long as there is no DailyEvents object.
    if (DailyEvents* events = DailyEvents::existing()) events->noticeNewDay();
}

/// Every frame, whatever the scene. A launch ends the watch of the one before.
void watchTheDay(int watch) {
    static int latest = 0;
    if (watch > latest) latest = watch;
    // If setUp() runs twice, the second watch raises latest from 1 to 2; the pending callback of
    // watch 1 then fails this test and is not scheduled again, so two loops do not run side by
    // side.
    if (watch != latest) return;
    noticeNewDay();
    Stage::getInstance().after(0, [watch] { watchTheDay(watch); });
}

// Numbers start at 1, above the 0 that latest starts from, and none is given out twice.
int nextWatch() {
    static int watches = 0;
    return ++watches;
}

}  // namespace

void AppDelegate::setUp() {
    SavingNotice::watch();
    setUpAgents(platform::settings());
    setUpView();
    loadSharedArt();
    TxAppsLinked::getInstance().setLanscape(true);
    setUpAnalytics(platform::settings());
    watchTheDay(nextWatch());
}

bool AppDelegate::applicationDidFinishLaunching() {
    setUp();
    Stage::getInstance().replaceScene(LayerWelcome::createScene());
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    Stage::getInstance().stopAnimation();
    Sound::share().pauseMusic();
}

void AppDelegate::applicationWillEnterForeground() {
    noticeNewDay();
    Stage::getInstance().startAnimation();
    Sound::share().resumeMusic();
}

}  // namespace quorvel
