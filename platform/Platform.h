// What the game finds on its device. The launcher puts the real things in before the game starts; until then each is
// one that does nothing, and the game runs all the same.
#pragma once

#include <memory>

#include "engine/core/Singleton.h"
#include "platform/BillingKit.h"
#include "platform/GameAnalytics.h"
#include "platform/Host.h"
#include "platform/Settings.h"
#include "platform/SocialKit.h"

namespace platform {

struct Platform : engine::Singleton<Platform> {
    Settings settings;
    std::shared_ptr<Host> host = std::make_shared<Host>();
    std::shared_ptr<SocialKit> social = std::make_shared<SocialKit>();
    std::shared_ptr<BillingKit> billing = std::make_shared<BillingKit>();
    std::shared_ptr<AnalyticsSink> analytics = std::make_shared<AnalyticsSink>();
};

}  // namespace platform
