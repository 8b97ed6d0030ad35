// The configuration that is fetched once a start: the apps to promote, and switches for rewards and ads.
// The last good answer is kept, and serves when a request fails. Until one has been handled every switch is off.
#pragma once

#include <string>

#include "engine/core/Singleton.h"
#include "engine/core/Value.h"

namespace engine {
struct HttpResponse;
}

namespace quorvel {

class TxGame : public engine::Singleton<TxGame> {
public:
    TxGame();

    void requestData();
    void onHttpRequestCompleted(const engine::HttpResponse& response);
    /// Applies and keeps an answer. False, and nothing changes, when it is no JSON object.
    bool handleData(const std::string& text);

    /// 0 until the request has ended, and -1 when no server answered it.
    int getResponseCode() const { return responseCode_; }
    bool isRewardReview() const { return rewardReview_; }
    bool isAppflyer() const { return appflyer_; }
    bool isRewardMoreGame() const { return rewardMoreGame_; }
    bool isUseAdmob() const { return useAdmob_; }
    bool isRewardMoreGameNative() const { return rewardMoreGameNative_; }
    /// All the switches, those that only the game knows too, as compact JSON; empty until there are any.
    std::string getCustomJsonString() const { return customJson_; }

private:
    void takeSwitches(const engine::Value& custom);

    int responseCode_ = 0;
    bool rewardReview_ = false;
    bool appflyer_ = false;
    bool rewardMoreGame_ = false;
    bool useAdmob_ = false;
    bool rewardMoreGameNative_ = false;
    std::string customJson_;
    std::string url_;
};

}  // namespace quorvel
