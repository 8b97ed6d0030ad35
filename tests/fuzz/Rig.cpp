/*
 * Runs the game without the network and lets a target play it. The constructor sets up what lasts,
 * such as the level and the platform. restart() clears what an input has left behind, and has to
 * come before a target plays, because it gives Http its filter and shows the first scene. Requests
 * then pass through route, which answers from server and picture, while skip and press move the
 * game on. The log sink keeps a fault in fault_, and check() turns that, or a state that breaks
 * the rules, into a Finding.
 */
#include "Rig.h"

#include <filesystem>

#include "Classes/AppDelegate.h"
#include "Classes/play/ViewController.h"
#include "Classes/screens/LayerAsk.h"
#include "Classes/screens/LayerSelectLevel.h"
#include "Classes/screens/MissionInfo.h"
#include "Classes/services/MyPurchase.h"
#include "Classes/services/Sound.h"
#include "Classes/state/DailyEvents.h"
#include "Classes/state/GameServerRequest.h"
#include "Classes/state/SaveLoadData.h"
#include "Classes/ux/Constants.h"
#include "agents/FacebookAgent.h"
#include "agents/IAPAgent.h"
#include "agents/ProtocolUser.h"
#include "engine/audio/Audio.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/core/Text.h"
#include "engine/io/Files.h"
#include "engine/io/Store.h"
#include "engine/render/Image.h"
#include "engine/scene/Stage.h"
#include "platform/MessageBridge.h"
#include "platform/Platform.h"
#include "tavix/Classes/TxAdsManager.h"
#include "tavix/Classes/TxAppsLinked.h"
#include "tavix/Classes/TxFacebook.h"
#include "tavix/Classes/TxGame.h"
#include "tests/support/BoardText.h"
#include "tools/drive/HeadlessGame.h"

using namespace engine;
namespace fs = std::filesystem;

namespace quorvel::fuzz {
namespace {

constexpr float kLongFrame = 0.2F;

/// Says yes to everything, and has the apps whose packages end in "installed".
class AgreeableHost : public platform::Host {
    void receive(const std::string& json) override {
        const auto message = platform::Message::fromJson(json);
        require(message.has_value(), "the game sent the host something that is no message");
        if (message->name == "deleteAllLocalData") Store::getInstance().clear();
    }

    platform::StaticMethod findMethod(const platform::MethodId& id) override {
        // Every method is found, and answers true unless it is named here. The name is copied,
        // since the id may be gone by the time the method is called.
        return [name = id.name](const ValueVector& arguments) -> Value {
            if (name == "getDeviceId") return "device";
            return name != "isAppInstalled" || arguments.at(0).asString().ends_with("installed");
        };
    }

    bool openUrl(const std::string& /*url*/) override { return true; }
};

template <class... Singletons>
void forget() {
    (Singletons::destroyInstance(), ...);
}

void setUpPlatform() {
    platform::Platform& platform = platform::Platform::getInstance();
    platform.host = std::make_shared<AgreeableHost>();
    platform.settings.uploadFolderUrl = platform.settings.facebookPictureUrl = Rig::kPictureFolderUrl;
    platform.settings.facebookProbeUrl = Rig::kPictureFolderUrl;
    platform.settings.admobInterstitialId = platform.settings.admobNativeId = "an ad unit's id";
}

}  // namespace

void require(bool holds, std::string_view what) {
    if (!holds) throw Finding(std::string(what));
}

Rig::Rig()
    : previousSink_(setLogSink([this](LogLevel level, std::string_view line) {
          if (level == LogLevel::Fault) fault_ = line;
      })) {
    const auto level = testing_support::board("1 1 2 1", "3 4 5 6", "5 6 3 4").with("move", 1).with("target", 10);
    folder_.write(format("Levels/level%d.tmx", kLevel), level.tmx());
    Files::getInstance().setOverrideFolder(folder_.path());
    Files::getInstance().setWritablePath(dataFolder());
    setUpPlatform();
    Stage::getInstance().attach(device_);
    AppDelegate::setUp();
    Sound::share().PreloadSound("sound.json");
}

Rig::~Rig() {
    Stage::destroyInstance();
    resetSingletons();
    // This comes last, so that faults logged while the singletons go still reach this rig's sink.
    setLogSink(std::move(previousSink_));
}

void Rig::restart() {
    // Destroyed in the order given: the Stage before the singletons that its nodes may use, and
    // the Store after those that may still save.
    forget<Stage, Http, ViewController, LayerAsk, MyPurchase, DailyEvents, GameServerRequest, SaveLoadData, IAPAgent,
           FacebookAgent, ProtocolUser, TxAdsManager, TxAppsLinked, TxFacebook, TxGame, platform::MessageBridge,
           Store>();
    platform::Platform::getInstance().social = std::make_shared<platform::SocialKit>();
    Audio::getInstance().silentOutput().takePlayedPaths();
    // The parent goes too, since check() counts what lies beside the data folder and a leftover
    // would fail the next input.
    fs::remove_all(fs::path(dataFolder()).parent_path());
    fs::create_directories(dataFolder());
    fault_.clear();

    // A fixed time and seed help an input to play out the same way each time.
    Clock::getInstance().set(HeadlessGame::kDefaultStart);
    Random::shared().seed(0);
    server = nullptr;
    static const std::string dot = Image{.width = 1, .height = 1, .pixels = {0, 0, 0, 0}}.encodePng();
    picture = dot;
    Http::getInstance().setOffline(true);
    Http::getInstance().setFilter(std::bind_front(&Rig::route, this));
    Stage::getInstance().attach(device_);
    show(nullptr);
}

/// The client is offline and fails every request; the rig's answer then takes the failure's place.
void Rig::route(const HttpRequest& request, Http::Callback& callback) const {
    const auto body = request.url.starts_with(kPictureFolderUrl) ? picture : server ? server(request) : std::nullopt;
    if (!body || !callback) return;
    // The old callback is copied into the new one before it is replaced. The failure's tag is
    // kept, so that the caller can tell which request was answered.
    callback = [body = *body, callback](const HttpResponse& failure) {
        callback({.code = 200, .succeeded = true, .body = body, .tag = failure.tag});
    };
}

void Rig::check() const {
    // Drawing may log a fault of its own, so it comes before fault_ is read.
    Stage::getInstance().drawList();
    require(fault_.empty(), fault_);
    const SaveLoadData& saved = SaveLoadData::getInstance();
    require(saved.loadCoin() >= 0, "the balance is negative");
    require(saved.loadLevelComplete() >= 0 && saved.loadLevelComplete() <= kLevelCount, "no such level can be won");
    const fs::directory_iterator besideData(fs::path(dataFolder()).parent_path());
    // The data folder itself is the one entry allowed: a file saved there as ../x would make it
    // two.
    require(std::ranges::distance(besideData) == 1, "a file was written outside the data folder");
}

void Rig::replaceFile(const std::string& path, std::string_view bytes) const {
    folder_.write(path, std::string(bytes));
}

void Rig::restoreFile(const std::string& path) const {
    // Removes the override and puts nothing in its place, so the level written by the constructor
    // would not come back.
    fs::remove(fs::path(folder_.path()) / path);
}

void Rig::skip(float seconds) {
    // Rounds up to whole frames: skip(0.5F) steps with 0.5, 0.3 and 0.1 left, which is 0.6 seconds
    // of play. Zero takes no step.
    for (; seconds > 0; seconds -= kLongFrame) Stage::getInstance().step(kLongFrame);
}

void Rig::press(const std::string& path) {
    const Node* node = find(path);
    pressed_[path] |= node != nullptr;
    if (!node) return;
    tap(node->worldBox().center());
    skip(1);
}

void Rig::showMap() {
    // The calendar would lie over the map.
    DailyEvents::getInstance().setDailySignInBonusDay();
    LayerSelectLevel::replaceSceneNew();
    // Its buttons come a few a frame, and friends after the last.
    for (int frame = 0; frame < LayerSelectLevel::kLevelsAPage; ++frame) step();
    skip(1);
}

void Rig::show(const RefPtr<Node>& screen) {
    Stage& stage = Stage::getInstance();
    stage.replaceScene(make<Node>());
    // The step lets the empty scene take over, so that the child is added to it and not to the old
    // one.
    stage.step();
    if (!screen) return;
    stage.runningScene()->addChild(screen, 0, SceneOverlayTag::Mission);
    skip(1);
    stage.drawList();
}

void Rig::openMission() {
    show(MissionInfo::createWithLevelMap(kLevel));
}

void Rig::winLevel() {
    skip(4);
    // Swaps the last two jewels of the top row, 1 1 2 1 to 1 1 1 2, which lines up three, so it
    // depends on the board in the constructor. The waits around it leave time for the level to
    // start and for the win to play out.
    flick(pointOf({3, 2}), pointOf({2, 2}));
    skip(12);
}

}  // namespace quorvel::fuzz
