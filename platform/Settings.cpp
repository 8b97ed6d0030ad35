/*
 * Fills the settings from the members of a settings file and gives access to the one set that the
 * Platform singleton holds. read() looks up each member's name in a fixed table, checks that its
 * value is a text and writes it through the pointer found there. The first fault ends the reading
 * with a message.
 */
#include "platform/Settings.h"

#include <algorithm>
#include <string_view>

#include "platform/Platform.h"

namespace platform {
namespace {

// Ties a name in the file to the string it fills. A new setting needs a row in kFields too, or
// read() refuses its name.
struct Field {
    std::string_view name;
    std::string Settings::*member;
};

constexpr Field kFields[] = {
    {"gameServerUrl", &Settings::gameServerUrl},
    {"gameServerApiKey", &Settings::gameServerApiKey},
    {"configServerUrl", &Settings::configServerUrl},
    {"configServerApiKey", &Settings::configServerApiKey},
    {"appsLinkedId", &Settings::appsLinkedId},
    {"uploadFolderUrl", &Settings::uploadFolderUrl},
    {"appsFlyerUrl", &Settings::appsFlyerUrl},
    {"facebookAppId", &Settings::facebookAppId},
    {"facebookAppSecret", &Settings::facebookAppSecret},
    {"facebookProbeUrl", &Settings::facebookProbeUrl},
    {"facebookPictureUrl", &Settings::facebookPictureUrl},
    {"inviteAppLinkUrl", &Settings::inviteAppLinkUrl},
    {"invitePictureUrl", &Settings::invitePictureUrl},
    {"analyticsGameKey", &Settings::analyticsGameKey},
    {"analyticsSecretKey", &Settings::analyticsSecretKey},
    {"admobBannerId", &Settings::admobBannerId},
    {"admobInterstitialId", &Settings::admobInterstitialId},
    {"admobRewardId", &Settings::admobRewardId},
    {"admobNativeId", &Settings::admobNativeId},
    {"webStoreUrl", &Settings::webStoreUrl},
    {"shareFolder", &Settings::shareFolder},
};

}  // namespace

// Members stored before a faulty one stay stored, and a setting that the file leaves out keeps its
// former value.
std::optional<std::string> Settings::read(const engine::ValueMap& members) {
    for (const auto& [name, value] : members) {
        const Field* field = std::ranges::find(kFields, std::string_view(name), &Field::name);
        if (field == std::end(kFields)) return "there is no setting \"" + name + "\"";
        if (!value.isText()) return "\"" + name + "\" must be a text";
        this->*field->member = value.asString();
    }
    return std::nullopt;
}

Settings& settings() {
    return Platform::getInstance().settings;
}

}  // namespace platform
