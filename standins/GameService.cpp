/*
 * Serves the game's requests to read and write members and results, taking its input from a
 * multimap in which one key may come several times. Writes go straight to the records. Reads of a
 * level or of a range of levels mix the records with the made-up rivals and friends. An empty list
 * of rows is a success with nothing to tell, while no rows at all means that the request failed.
 */
#include "standins/GameService.h"

#include <algorithm>

#include "Classes/ux/Constants.h"
#include "standins/Cast.h"

namespace standins {

using namespace engine;
using namespace quorvel;

namespace {

// A multimap keeps equal keys in the order they were inserted, and the occurrence numbers that
// param() takes depend on that.
std::vector<std::string> all(const GameService::Params& params, const std::string& key) {
    std::vector<std::string> values;
    for (auto [at, end] = params.equal_range(key); at != end; ++at) values.push_back(at->second);
    return values;
}

/// Null when the key does not come that often.
Value param(const GameService::Params& params, const std::string& key, std::size_t occurrence = 0) {
    const std::vector<std::string> values = all(params, key);
    return occurrence < values.size() ? Value(values[occurrence]) : Value();
}

std::string playerIn(const GameService::Params& params) {
    return param(params, SERVER_KEY_FBID).asString();
}

Records::Rows written(bool ok) {
    return ok ? Records::Rows(ValueVector()) : std::nullopt;
}

}  // namespace

Records::Rows GameService::readMember(const Params& params) {
    return playerIn(params).empty() ? std::nullopt : records_.member(playerIn(params));
}

Records::Rows GameService::writeMember(const Params& params) {
    const std::string player = playerIn(params);
    // A missing coin is passed on as null and not as 0, so that it can be told from a balance of
    // 0.
    const Value coin = param(params, SERVER_KEY_COIN);
    // The first "fbid" is the address's, and says whose record it is; one in the body links that record to an account.
    const std::string account = param(params, SERVER_KEY_FBID, 1).asString();
    // The order matters: without a player nothing is touched, and an account is linked only after
    // the member's own change has succeeded.
    return written(
        !player.empty() &&
        records_.changeMember(player, param(params, SERVER_KEY_NAME), coin.isNull() ? coin : Value(coin.asInt())) &&
        (account.empty() || records_.link(player, account)));
}

Records::Rows GameService::writeResult(const Params& params) {
    const auto number = [&](const char* key) { return param(params, key).asInt(); };
    return written(!playerIn(params).empty() && records_.addResult(playerIn(params), number(SERVER_KEY_LEVEL),
                                                                   number(SERVER_KEY_SCORE), number(SERVER_KEY_STAR)));
}

Records::Rows GameService::readResults(const Params& params) {
    std::vector<std::string> players = all(params, std::string(SERVER_KEY_FBID) + "[]");
    // The list is never empty from here on, which the calls of front() below and in leaderboard()
    // rely on.
    if (players.empty()) players.push_back(playerIn(params));

    if (params.contains(SERVER_KEY_LEVEL)) {
        return leaderboard(players, param(params, SERVER_KEY_LEVEL).asInt(), param(params, SERVER_KEY_NUMBER).asInt());
    }
    // This key comes twice, first with the lowest level of the range and then with the highest. A
    // request that also names a single level has already been answered above.
    if (params.contains(SERVER_KEY_LEVEL_LIST)) {
        return progress(players, param(params, SERVER_KEY_LEVEL_LIST).asInt(),
                        param(params, SERVER_KEY_LEVEL_LIST, 1).asInt());
    }
    return records_.resultsOf(players.front(), 0, kLevelCount);
}

/// The best first.
Records::Rows GameService::leaderboard(const std::vector<std::string>& players, int level, int number) {
    Records::Rows rows = records_.resultsOn(level);
    if (!rows) return rows;
    std::ranges::move(rivalResultsOn(level, levelFolders_), std::back_inserter(*rows));
    // Filtering after the rivals are added lets the ids asked for pick from both. The id for
    // everyone counts only in first place.
    if (players.front() != SERVER_ID_ALL) {
        std::erase_if(
            *rows, [&](const Value& row) { return std::ranges::count(players, row[SERVER_KEY_FBID].asString()) == 0; });
    }
    // Being stable, the sort keeps recorded rows ahead of rivals with the same score, since the
    // rivals were appended after them.
    std::ranges::stable_sort(*rows, std::greater(), [](const Value& row) { return row[SERVER_KEY_SCORE].asInt(); });
    // Zero or less means no limit. With 10 asked for, 12 rows are cut to 10, and 7 stay 7 because
    // resize() would otherwise add empty ones.
    if (number > 0 && std::ssize(*rows) > number) rows->resize(number);
    return rows;
}

/// One row for each player whose highest level won lies in the range.
Records::Rows GameService::progress(const std::vector<std::string>& players, int first, int last) {
    ValueVector rows;
    for (const std::string& player : players) {
        const Records::Rows results = records_.resultsOf(player, 0, kLevelCount);
        // One player whose results cannot be read fails the whole answer.
        if (!results) return std::nullopt;
        // Taking the last row as the highest level relies on resultsOf() giving its rows by
        // ascending level. For a made-up friend, levelsWon then replaces whatever was found.
        int level = results->empty() ? 0 : results->back()[SERVER_KEY_LEVEL].asInt();
        if (const auto* known = std::ranges::find(kFriends, player, &Person::id); known != kFriends.end())
            level = known->levelsWon;
        // Level 0 stands for nothing won and is left out even when the range starts at 0. For 1 to
        // 20, a player at 20 is listed and one at 21 is not.
        if (level > 0 && level >= first && level <= last) {
            rows.emplace_back(ValueMap{{SERVER_KEY_FBID, player}, {SERVER_KEY_LEVEL, std::to_string(level)}});
        }
    }
    return rows;
}

}  // namespace standins
