#include "tavix/Classes/TxAdsManager.h"

#include "Classes/ux/Config.h"
#include "engine/io/Store.h"
#include "engine/scene/Node.h"
#include "platform/MessageBridge.h"
#include "tavix/Classes/TxPlatform.h"
#include "tavix/Classes/Txlog.h"

namespace quorvel {

using namespace engine;
using platform::MessageBridge;

namespace {

constexpr char kAdsRemovedKey[] = "gfd89kkMH74ee7z";

constexpr char kGroup[] = "TxAdsManager";
constexpr char kDismissedAnswer[] = "interstitialDidDismissScreenComplete";
constexpr char kRewardAnswer[] = "showRewardAdComplete";
constexpr char kNativeAnswer[] = "loadNativeSuccess";

constexpr std::size_t kShortestId = 5;
constexpr std::size_t kShortestFullId = 10;

bool isId(std::string_view id) {
    return id.size() >= kShortestId;
}

bool isFullId(std::string_view id) {
    return id.size() >= kShortestFullId;
}

std::string idOr(const std::string& given, const std::string& fallback) {
    return isFullId(given) ? given : fallback;
}

/// Sends a message about an ad unit, if there is such a unit.
void sendFor(std::string_view unitId, std::string message, Value params = {}) {
    if (isId(unitId)) MessageBridge::getInstance().send(std::move(message), std::move(params));
}

template <class... Args>
std::function<void(Args...)> whileOnShow(WeakPtr<Node> screen, std::function<void(Args...)> callback) {
    return [screen, callback](Args... args) {
        if (callback && screen && screen->isRunning()) callback(args...);
    };
}

}  // namespace

TxAdsManager::TxAdsManager()
    : admobEnabled_(isFullId(Config::ADMOB_INTERSTITIAL_ID()) || isFullId(Config::ADMOB_REWARD_AD_ID())),
      adsRemoved_(Store::getInstance().getBool(kAdsRemovedKey)) {
    setUpAdsNetworkId();
}

void TxAdsManager::setUpAdsNetworkId() {
    const ValueMap ids{
        {"AdmobBannerId", Config::ADMOB_BANNER_ID()},    {"AdmobIntersId", Config::ADMOB_INTERSTITIAL_ID()},
        {"AdmobRewardId", Config::ADMOB_REWARD_AD_ID()}, {"AdmobNativeId", Config::ADMOB_NATIVE_ID()},
        {"MopubBannerId", Config::MOPUB_BANNER_ID},      {"MopubIntersId", Config::MOPUB_INTERSTITIAL_ID},
        {"BannerPosition", Config::ADS_BANNER_POSITION}};
    MessageBridge::getInstance().send("setUpAdsNetworkId", ids);
}

void TxAdsManager::setRemoveAds(bool removed) {
    adsRemoved_ = removed;
    Store::getInstance().setBool(kAdsRemovedKey, removed);
}

void TxAdsManager::await(const std::string& name, Answer answer, bool lasting) {
    MessageBridge& bridge = MessageBridge::getInstance();
    if (lasting) return bridge.addLastingHandler(kGroup, name, std::bind_front(answer, this));
    bridge.addHandler(kGroup, name, std::bind_front(answer, this));
}

// Banners.

void TxAdsManager::setBannerVisible(bool visible) {
    visible ? showBanner() : hideBanner();
}

void TxAdsManager::loadBanner() {
    admobEnabled_ ? loadAdmobBanner() : loadMopubBanner();
}

void TxAdsManager::showBanner() {
    if (adsRemoved_) return;
    admobEnabled_ ? showAdmobBanner() : showMopubBanner();
}

void TxAdsManager::hideBanner() {
    admobEnabled_ ? hideAdmobBanner() : hideMopubBanner();
}

void TxAdsManager::loadAdmobBanner() {
    sendFor(Config::ADMOB_BANNER_ID(), "loadAdmobBanner");
}

void TxAdsManager::showAdmobBanner() {
    sendFor(Config::ADMOB_BANNER_ID(), "showAdmobBanner");
}

void TxAdsManager::hideAdmobBanner() {
    sendFor(Config::ADMOB_BANNER_ID(), "hideAdmobBanner");
}

void TxAdsManager::loadMopubBanner() {
    sendFor(Config::MOPUB_BANNER_ID, "loadMopubBanner");
}

void TxAdsManager::showMopubBanner() {
    sendFor(Config::MOPUB_BANNER_ID, "showMopubBanner");
}

void TxAdsManager::hideMopubBanner() {
    sendFor(Config::MOPUB_BANNER_ID, "hideMopubBanner");
}

// Interstitials.

void TxAdsManager::loadInterstitial(const std::string& id) {
    if (adsRemoved_) return;
    admobEnabled_ ? loadAdmobInters(id) : loadMopubInters(id);
}

void TxAdsManager::showInterstitial(Node* screen, std::function<void()> dismissed) {
    if (adsRemoved_) return;
    if (dismissed) {
        interstitialCallback_ = whileOnShow(screen, std::move(dismissed));
        await(kDismissedAnswer, &TxAdsManager::interstitialDidDismissScreenComplete);
    }
    admobEnabled_ ? showAdmobInters() : showMopubInters();
}

void TxAdsManager::loadAdmobInters(const std::string& id) {
    const std::string unitId = Config::ADMOB_INTERSTITIAL_ID();
    sendFor(unitId, "loadAdmobInters", ValueMap{{"intersId", idOr(id, unitId)}});
}

void TxAdsManager::showAdmobInters() {
    sendFor(Config::ADMOB_INTERSTITIAL_ID(), "showAdmobInters");
}

void TxAdsManager::loadMopubInters(const std::string& id) {
    const std::string unitId = Config::MOPUB_INTERSTITIAL_ID;
    sendFor(unitId, "loadMopubInters", ValueMap{{"intersId", idOr(id, unitId)}});
}

void TxAdsManager::showMopubInters() {
    sendFor(Config::MOPUB_INTERSTITIAL_ID, "showMopubInters");
}

void TxAdsManager::interstitialDidDismissScreenComplete(Node* /*target*/, const Value& /*params*/) {
    MessageBridge::getInstance().removeHandler(kGroup, kDismissedAnswer);
    if (const auto callback = std::exchange(interstitialCallback_, nullptr)) callback();
}

void TxAdsManager::showChartBoostHome() {
    if (!adsRemoved_) MessageBridge::getInstance().send("showChartBoostHome");
}

// Rewarded videos.

void TxAdsManager::sendReward(const std::string& admobMessage, const std::string& mopubMessage) {
    if (admobEnabled_) {
        MessageBridge::getInstance().send(admobMessage);
    } else {
        MessageBridge::getInstance().send(mopubMessage, ValueMap{{"rewardId", Config::MOPUB_REWARD_AD_ID}});
    }
}

void TxAdsManager::loadRewardAd(const std::string& /*id*/) {
    sendReward("loadAdmobReward", "loadMopubReward");
}

bool TxAdsManager::isRewardAdReady() {
    const bool ready = TxPlatform::getInstance().isRewardAdReady();
    if (!ready) loadRewardAd();
    return ready;
}

void TxAdsManager::showRewardAd(Node* screen, RewardCallback callback, RewardCallback paid) {
    // A change of scene must not lose the answer, as a reward may hang on it.
    await(kRewardAnswer, &TxAdsManager::showRewardAdComplete, /*lasting=*/true);
    rewardCallback_ = [paid = std::move(paid), told = whileOnShow(screen, std::move(callback))](bool completed,
                                                                                                int reward) {
        if (paid) paid(completed, reward);
        told(completed, reward);
    };
    sendReward("showAdmobReward", "showMopubReward");
}

void TxAdsManager::showRewardAdComplete(Node* /*target*/, const Value& params) {
    // Cleared first, so that the callback can show another video.
    MessageBridge::getInstance().removeHandler(kGroup, kRewardAnswer);
    const RewardCallback callback = std::exchange(rewardCallback_, nullptr);
    if (callback && params.isMap()) callback(params["isComplete"].asBool(), params["rewardValue"].asInt());
    loadRewardAd();
}

// Native ads.

void TxAdsManager::loadAdmobNative(const std::string& id, const std::string& name) {
    await(kNativeAnswer, &TxAdsManager::loadNativeSuccess);
    MessageBridge::getInstance().send("loadAdmobNative",
                                      ValueMap{{"nativeId", idOr(id, Config::ADMOB_NATIVE_ID())}, {"name", name}});
}

void TxAdsManager::loadFacebookNative() {
    if (!isId(Config::ADMOB_NATIVE_ID())) return;
    await(kNativeAnswer, &TxAdsManager::loadNativeSuccess);
    MessageBridge::getInstance().send("loadFacebookNative");
}

void TxAdsManager::loadNativeSuccess(Node* /*target*/, const Value& params) {
    MessageBridge::getInstance().removeHandler(kGroup, kNativeAnswer);
    if (!params.isMap()) return;
    const Value& ad = params["nativeAdData"];
    if (ad.isNull()) {
        Txlog::i("nativeAdData is null");
        return;
    }
    nativeAds_[params["name"].asString()] = {.headline = ad["headline"].asString(),
                                             .body = ad["body"].asString(),
                                             .callToAction = ad["callToAction"].asString(),
                                             .iconPath = ad["iconPath"].asString(),
                                             .imagePath = ad["imagePath"].asString()};
}

bool TxAdsManager::isNativeAdAvailable(const std::string& name) const {
    if (nativeAds_.contains(name)) return true;
    Txlog::e("Please loadNativeAd before create it");
    return false;
}

void TxAdsManager::setNativeAdVisible(bool visible) {
    MessageBridge::getInstance().send("setNativeAdVisible", ValueMap{{"visible", visible}});
}

}  // namespace quorvel
