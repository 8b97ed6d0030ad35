/*
 * Puts questions to static methods of the host's classes and turns the answers into plain values,
 * keeping nothing between calls, so each question is asked anew. Store pages go out as addresses
 * through platform::openUrl(), and callBackToC() carries a message the other way, from the host to
 * TxAdsManager.
 */
#include "tavix/Classes/TxPlatform.h"

#include "Classes/ux/Config.h"
#include "engine/io/Http.h"
#include "platform/Host.h"
#include "tavix/Classes/TxAdsManager.h"

namespace quorvel {

using platform::callStatic;

namespace {

constexpr std::string_view kUtilsClass = "com/tavix/lib/TxUtils";

}  // namespace

bool TxPlatform::isAppInstalled(const std::string& package) const {
    // The last text is a JNI signature, here a String in and a boolean out. It must match the Java
    // method exactly, since JNI finds a method by its name and signature together.
    return callStatic({kUtilsClass, "isAppInstalled", "(Ljava/lang/String;)Z"}, {package}).asBool();
}

bool TxPlatform::isRewardAdReady() const {
    return callStatic({kUtilsClass, "isRewardAdReady", "()Z"}).asBool();
}

bool TxPlatform::isIntersAdReady() const {
    return callStatic({"com/tavix/lib/TxAdsManager", "isIntersReady", "()Z"}).asBool();
}

bool TxPlatform::isLoggedInFacebook() const {
    return callStatic({kUtilsClass, "isLoggedIn", "()Z"}).asBool();
}

bool TxPlatform::isNetworkAvailable() const {
    return callStatic({kUtilsClass, "isNetworkAvailable", "()Z"}).asBool();
}

std::string TxPlatform::getDeviceId() const {
    return callStatic({kUtilsClass, "getDeviceId", "()Ljava/lang/String;"}).asString();
}

void TxPlatform::showNotification(const std::string& text, int delaySeconds, int id) {
    // The two numbers have the same type, so swapping the delay and the id would still match the
    // signature and go unnoticed.
    callStatic({"com/tavix/lib/TxNotification", "showNotification", "(Ljava/lang/String;II)V"},
               {text, delaySeconds, id});
}

void TxPlatform::rate() {
    openOtherApp(Config::GAME_PACKAGE_NAME);
}

void TxPlatform::openOtherApp(const std::string& package) {
    platform::openUrl(storePageUrl(package));
}

std::string TxPlatform::storePageUrl(const std::string& package) {
    return "market://details?id=" + engine::percentEncoded(package);
}

void TxPlatform::callBackToC(const engine::Value& value, const std::string& name) {
    // This way brings no node, so the manager gets null as its target.
    if (name == "loadNativeSuccess") TxAdsManager::getInstance().loadNativeSuccess(nullptr, value);
}

}  // namespace quorvel

// JNI finds this function by its name, which spells out the package, class and method, so it must
// change along with them. The C linkage comes from the declaration in the header; without it the
// name would be mangled and not found.
void* Java_com_tavix_lib_TxConfig_getKey(void* /*environment*/, void* /*caller*/) {
    return nullptr;
}
