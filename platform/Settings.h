// The endpoints, ids and keys of the services that the game talks to. They come from the settings file, under these
// names; none is in the source, and none may reach the log.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "engine/core/Value.h"

namespace platform {

struct Settings {
    /// Room for every setting many times over; a larger file is no settings file.
    static constexpr std::size_t kMaxFileBytes = 64 * 1024;

    /// Ends in "/getapi/".
    std::string gameServerUrl;
    std::string gameServerApiKey;

    /// Ends in "/".
    std::string configServerUrl;
    std::string configServerApiKey;
    /// This game's id on the configuration server.
    std::string appsLinkedId;
    /// Where promotion pictures lie; when empty, "data/upload/" on the configuration server.
    std::string uploadFolderUrl;
    std::string appsFlyerUrl;

    std::string facebookAppId;
    std::string facebookAppSecret;
    std::string facebookProbeUrl;
    /// Ends in "/"; a user's id follows.
    std::string facebookPictureUrl;
    std::string inviteAppLinkUrl;
    std::string invitePictureUrl;

    std::string analyticsGameKey;
    std::string analyticsSecretKey;

    std::string admobBannerId;
    std::string admobInterstitialId;
    std::string admobRewardId;
    std::string admobNativeId;

    /// Ends in "/app/id"; the game's package id follows.
    std::string webStoreUrl;
    /// Where other apps can read a picture that is shared with them; when empty, "/sdcard/".
    std::string shareFolder;

    /// Takes the members of a settings file. Returns what is wrong with them, if anything, without quoting a value.
    std::optional<std::string> read(const engine::ValueMap& members);
};

/// The settings in force.
Settings& settings();

}  // namespace platform
