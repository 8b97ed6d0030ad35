// The game server's protocol, over its records and the made-up rivals. It knows nothing of HTTP but the parameters.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "standins/Records.h"
#include "standins/Rivals.h"

namespace standins {

class GameService {
public:
    /// Those of the address, and then those of the body.
    using Params = std::multimap<std::string, std::string>;

    GameService(const std::string& databasePath, LevelFolders levelFolders)
        : records_(databasePath), levelFolders_(std::move(levelFolders)) {}

    // Each gives the rows of its answer, or none for a request that could not be served.

    Records::Rows readMember(const Params& params);
    Records::Rows writeMember(const Params& params);
    Records::Rows readResults(const Params& params);
    Records::Rows writeResult(const Params& params);

private:
    Records::Rows leaderboard(const std::vector<std::string>& players, int level, int number);
    Records::Rows progress(const std::vector<std::string>& players, int first, int last);

    Records records_;
    const LevelFolders levelFolders_;
};

}  // namespace standins
