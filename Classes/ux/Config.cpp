/*
 * Answers each request for an id from the platform settings at the moment of the call, keeping no
 * copy here and passing the value on unchanged.
 */
#include "Classes/ux/Config.h"

#include "platform/Settings.h"

namespace quorvel {

std::string Config::APPSLINKED_ID() {
    return platform::settings().appsLinkedId;
}

std::string Config::ADMOB_BANNER_ID() {
    return platform::settings().admobBannerId;
}

std::string Config::ADMOB_INTERSTITIAL_ID() {
    return platform::settings().admobInterstitialId;
}

std::string Config::ADMOB_REWARD_AD_ID() {
    return platform::settings().admobRewardId;
}

std::string Config::ADMOB_NATIVE_ID() {
    return platform::settings().admobNativeId;
}

}  // namespace quorvel
