// The platform, as a desktop can provide it: the host, the two kits, analytics and a server, none of which leaves the
// machine. docs/standins.md tells what each does.
#pragma once

#include <memory>
#include <string>

#include "standins/Analytics.h"
#include "standins/Answers.h"
#include "standins/Billing.h"
#include "standins/DesktopHost.h"
#include "standins/Memory.h"
#include "standins/Network.h"
#include "standins/Server.h"
#include "standins/Social.h"

namespace standins {

struct StandIns {
    /// Puts the stand-ins into the platform, which owns them from then on, and points the settings that are still empty
    /// at them. They keep their files in the writable folder. Offline there is only the host, and analytics.
    static StandIns& install(bool offline);

    StandIns(const std::string& folder, bool offline);

    Answers answers;
    Memory memory;
    DesktopHost host;
    Social social{answers, memory};
    Billing billing{answers, memory};
    Analytics analytics;
    Network network{answers};
    /// Null when the settings name a server.
    std::unique_ptr<Server> server;
};

}  // namespace standins
