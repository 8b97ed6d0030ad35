// The one way to the ad networks, which run in the host, and the keeper of the ads-removed flag.
//
// The flag stops banners and interstitials, but neither rewarded videos nor native ads. A callback belongs to a screen,
// and runs at most once, and only while that screen is in the running scene. What a video pays for is the exception:
// it is paid when the answer comes, whatever is on show by then.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/core/Singleton.h"
#include "engine/core/Value.h"

namespace engine {
class Node;
}

namespace quorvel {

struct TxNativeAdData {
    std::string headline;
    std::string body;
    std::string callToAction;
    std::string iconPath;
    std::string imagePath;
};

class TxAdsManager : public engine::Singleton<TxAdsManager> {
public:
    using RewardCallback = std::function<void(bool completed, int reward)>;

    TxAdsManager();

    void setUpAdsNetworkId();
    void setAdmobEnable(bool enabled) { admobEnabled_ = enabled; }
    void setRemoveAds(bool removed);
    bool isRemovedAds() const { return adsRemoved_; }

    void setBannerVisible(bool visible);
    void loadBanner();
    void showBanner();
    void hideBanner();

    /// An id that is too short to be one stands for the id of the settings.
    void loadInterstitial(const std::string& id = {});
    void showInterstitial(engine::Node* screen = nullptr, std::function<void()> dismissed = {});

    /// The id is not used.
    void loadRewardAd(const std::string& id = {});
    /// When none is, starts loading one.
    bool isRewardAdReady();
    /// `paid` runs at the answer whatever has become of the screen, and before `callback`.
    void showRewardAd(engine::Node* screen, RewardCallback callback, RewardCallback paid = {});
    void showVungleAds(engine::Node* screen, RewardCallback callback) { showRewardAd(screen, std::move(callback)); }
    bool isVungleAdsPlayed() { return isRewardAdReady(); }

    void loadNativeAd(const std::string& id, const std::string& name) { loadAdmobNative(id, name); }
    void loadFacebookNative();
    bool isNativeAdAvailable(const std::string& name) const;
    /// Fills the node's children from a loaded ad, and has the host lay the ad over them. False without such an ad.
    bool setNativeAdPositionWithNode(engine::Node* node, const std::string& name, float scale);
    void setNativeAdVisible(bool visible);

    void showChartBoostHome();

    // One network's own messages. All but the last send nothing while their ad unit has no id.

    void loadAdmobBanner();
    void showAdmobBanner();
    void hideAdmobBanner();
    void loadMopubBanner();
    void showMopubBanner();
    void hideMopubBanner();
    void loadAdmobInters(const std::string& id);
    void showAdmobInters();
    void loadMopubInters(const std::string& id);
    void showMopubInters();
    void loadAdmobNative(const std::string& id, const std::string& name);

    // The host's answers.

    void interstitialDidDismissScreenComplete(engine::Node* target, const engine::Value& params);
    void showRewardAdComplete(engine::Node* target, const engine::Value& params);
    void loadNativeSuccess(engine::Node* target, const engine::Value& params);

private:
    using Answer = void (TxAdsManager::*)(engine::Node*, const engine::Value&);

    void await(const std::string& name, Answer answer, bool lasting = false);
    void sendReward(const std::string& admobMessage, const std::string& mopubMessage);

    std::map<std::string, TxNativeAdData> nativeAds_;
    bool admobEnabled_;
    bool adsRemoved_;
    std::function<void()> interstitialCallback_;
    RewardCallback rewardCallback_;
};

}  // namespace quorvel
