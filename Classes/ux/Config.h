// The build's settings. An id that belongs to an account somewhere is not in the source: it is a function here, and
// comes from the settings file.
#pragma once

#include <string>

namespace quorvel {

struct Config {
    static constexpr char GAME_PACKAGE_NAME[] = "com.tavix.puzzle.fruit.quorvel";
    static constexpr char APP_NAME[] = "";
    static constexpr char ADS_BANNER_POSITION[] = "Bottom";
    static constexpr char MOPUB_BANNER_ID[] = "";
    static constexpr char MOPUB_INTERSTITIAL_ID[] = "";
    static constexpr char MOPUB_REWARD_AD_ID[] = "";
    static constexpr bool SHOW_LOG = true;

    /// This game's id on the cross-promotion server.
    static std::string APPSLINKED_ID();
    static std::string ADMOB_BANNER_ID();
    static std::string ADMOB_INTERSTITIAL_ID();
    static std::string ADMOB_REWARD_AD_ID();
    static std::string ADMOB_NATIVE_ID();
};

}  // namespace quorvel
