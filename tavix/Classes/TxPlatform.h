// Questions that the host answers at once, and store pages. Where the host lacks a method the answer is false or empty.
#pragma once

#include <string>

#include "engine/core/Singleton.h"
#include "engine/core/Value.h"

namespace quorvel {

class TxPlatform : public engine::Singleton<TxPlatform> {
public:
    bool isAppInstalled(const std::string& package) const;
    bool isRewardAdReady() const;
    bool isIntersAdReady() const;
    bool isLoggedInFacebook() const;
    bool isNetworkAvailable() const;
    std::string getDeviceId() const;
    /// The player's name on the games service, which no host tells.
    std::string getGameServiceName() const { return {}; }

    void registerNotification() {}
    void showNotification(const std::string& text, int delaySeconds, int id);
    void cancelNotification(int /*id*/) {}

    /// Opens the game's own store page.
    void rate();
    void openOtherApp(const std::string& package);
    static std::string storePageUrl(const std::string& package);

    /// A way in for the host that goes round the bridge; it knows only "loadNativeSuccess".
    void callBackToC(const engine::Value& value, const std::string& name);
};

}  // namespace quorvel

/// The native method that the host's configuration class declares. There is no key to give.
extern "C" void* Java_com_tavix_lib_TxConfig_getKey(void* environment, void* caller);
