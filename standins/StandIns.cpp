#include "standins/StandIns.h"

#include "engine/io/Files.h"
#include "platform/Platform.h"

namespace standins {

using namespace engine;
using platform::Settings;

namespace {

void fillIn(Settings& settings, const std::string& folder) {
    const std::pair<std::string&, std::string> defaults[] = {
        {settings.facebookProbeUrl, kSocialUrl},     {settings.facebookPictureUrl, kSocialUrl},
        {settings.admobBannerId, "stand-in banner"}, {settings.admobInterstitialId, "stand-in interstitial"},
        {settings.admobRewardId, "stand-in video"},  {settings.admobNativeId, "stand-in native"},
        {settings.shareFolder, folder + "shared/"},
    };
    for (const auto& [setting, value] : defaults) {
        if (setting.empty()) setting = value;
    }
}

}  // namespace

StandIns::StandIns(const std::string& folder, bool offline)
    : memory(folder + "device.json"), host(answers, memory, offline) {}

StandIns& StandIns::install(bool offline) {
    // Files comes before the platform, so that it is reset after it: the server reads files until it stops.
    const std::string folder = Files::getInstance().writablePath();
    platform::Platform& device = platform::Platform::getInstance();

    const auto all = std::make_shared<StandIns>(folder, offline);
    device.host = {all, &all->host};
    device.analytics = {all, &all->analytics};
    fillIn(device.settings, folder);
    const bool serverNamed = !device.settings.gameServerUrl.empty() || !device.settings.configServerUrl.empty();
    // Offline too, where the stored configuration shows the pictures that have been cached.
    if (!serverNamed) device.settings.uploadFolderUrl = kUploadsUrl;
    Http::getInstance().setOffline(offline);
    if (offline) return *all;

    device.social = {all, &all->social};
    device.billing = {all, &all->billing};
    Http::getInstance().setFilter(std::bind_front(&Network::route, &all->network));
    if (!serverNamed) {
        all->server = std::make_unique<Server>(folder, kUploadsUrl);
        all->server->introduceTo(device.settings);
        all->network.setUploadFolderUrl(all->server->uploadFolderUrl());
    }
    return *all;
}

}  // namespace standins
