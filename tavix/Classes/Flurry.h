// Events for the host's own analytics service. The game's events go to platform::GameAnalytics instead.
#pragma once

#include <string>

#include "engine/core/Value.h"

namespace quorvel {

class Flurry {
public:
    static void logEvent(const std::string& name, const engine::ValueMap& params, bool timed);
    static void endTimedEvent(const std::string& name);
    static void setAge(int age);
    static void setUserID(const std::string& id);
    static void onPageView();

    // The host has no message for these two.
    static void setGender(char /*gender*/) {}
    static void setLogEnabled(bool /*enabled*/) {}
};

}  // namespace quorvel
