#include "standins/StandIns.h"

#include "Classes/ux/JsonUtils.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/Json.h"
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

/// The members of a JSON object before the first damage in it: the object up to where it closes, or else with what
/// follows each top-level comma cut off in turn.
ValueMap readableMembers(std::string_view text) {
    ValueMap found;
    const auto keepIfWhole = [&found](std::string_view head, std::string_view end) {
        const std::optional<Value> value = parseJson(std::string(head).append(end));
        if (value && value->isMap() && value->asMap().size() > found.size()) found = value->asMap();
    };
    if (!text.starts_with('{')) return found;
    int depth = 0;
    bool inText = false;
    bool escaped = false;
    std::size_t at = 0;
    for (; at < text.size() && (at == 0 || depth > 0); ++at) {
        const char c = text[at];
        if (escaped) {
            escaped = false;
        } else if (inText) {
            escaped = c == '\\';
            inText = c != '"';
        } else if (c == '"') {
            inText = true;
        } else if (c == '{' || c == '[') {
            ++depth;
        } else if (c == '}' || c == ']') {
            --depth;
        } else if (c == ',' && depth == 1) {
            keepIfWhole(text.substr(0, at), "}");
        }
    }
    // An object that has closed is whole, whatever follows it.
    if (depth == 0) keepIfWhole(text.substr(0, at), "");
    keepIfWhole(text, "}");
    return found;
}

/// Sets a damaged memory aside, as the store does its file, and keeps what can still be read of it.
std::string mended(const std::string& path) {
    // What is not the player's own is not read, and the first change puts a file of the game's in its place.
    if (!Files::getInstance().claim(path)) logFault(path, "not a file of your own, and not read");
    const std::optional<std::string> bytes = Files::getInstance().read(path);
    if (!bytes || parseJson(*bytes).value_or(Value()).isMap()) return path;

    const std::size_t start = bytes->find_first_not_of(" \t\r\n");
    const ValueMap kept = readableMembers(start == std::string::npos ? "" : std::string_view(*bytes).substr(start));
    const std::string said = "; " + std::to_string(kept.size()) + " entries kept";
    if (Files::getInstance().setAside(path, "damaged", {}, said).empty()) return path;
    if (!kept.empty()) Files::getInstance().write(path, quorvel::JsonUtils::toJsonString(kept));
    return path;
}

}  // namespace

StandIns::StandIns(const std::string& folder, bool offline)
    : memory(mended(folder + "device.json")), host(answers, memory, offline) {}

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
        all->network.setUploadFolder(all->server->uploadFolderUrl(), all->server->keyPair());
    }
    return *all;
}

}  // namespace standins
