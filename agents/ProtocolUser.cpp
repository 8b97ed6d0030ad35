/*
 * Turns reads and writes of player records and level results into HTTP requests, and the JSON
 * answers into rows of text. Every address comes from urlOf; writes go out through post with the
 * row as a form body, reads through get, which parses the answer and filters it by player. The
 * public overloads mostly reshape their arguments until they fit one of those two. The server's
 * address comes from the settings, while the key is empty until setApiKey is called, so that has
 * to come first.
 */
#include "agents/ProtocolUser.h"

#include "Classes/ux/Constants.h"
#include "engine/core/Log.h"
#include "engine/io/Http.h"
#include "engine/io/Json.h"
#include "platform/Settings.h"

namespace quorvel {

using namespace engine;

namespace {

/// As a form writes a value: a space is "+". A "%20" can only be a space, as "%" itself is written "%25".
std::string formEncoded(std::string_view text) {
    std::string encoded = percentEncoded(text, "*-._");
    // For example, "a b%20" is first encoded as "a%20b%2520" and leaves here as "a+b%2520": the
    // escaped percent sign is not mistaken for a space.
    for (std::size_t space = 0; (space = encoded.find("%20", space)) != std::string::npos;) {
        encoded.replace(space, 3, "+");
    }
    return encoded;
}

ServerPairs pairsOf(const ServerRow& row) {
    return {row.begin(), row.end()};
}

std::string playerQuery(const std::string& id) {
    return ProtocolUser::convertToDataFacebook(ServerRow{{SERVER_KEY_FBID, id}});
}

/// Numbers and booleans are taken as their text; nulls and nested values are left out.
ServerRow rowOf(const Value& element) {
    ServerRow row;
    for (const auto& [key, value] : element.asMap()) {
        if (!value.isNull() && !value.isMap() && !value.isVector()) row[key] = value.asString();
    }
    return row;
}

void post(Asker asker, std::string url, const ServerRow& data, ProtocolUser::WriteCallback callback) {
    if (!asker.isListed()) {
        // Called directly, because the guard below drops answers to an asker that is not listed.
        // The callback may be empty, and calling an empty std::function throws.
        if (callback) callback(false);
        return;
    }
    const GuardedCallback<bool> answer(asker, std::move(callback));
    Http::getInstance().send(
        {.url = std::move(url), .method = HttpMethod::Post, .body = ProtocolUser::convertToDataFacebook(data)},
        [answer](const HttpResponse& response) { answer(response.succeeded); });
}

/// A row that names another player than the one asked for is no row of theirs.
ServerRows rowsOf(ServerRows rows, const std::string& player) {
    if (player.empty()) return rows;
    // Rows that name no player are kept. Asked for "7", an answer with rows for "7", for "8" and
    // one without an id loses just the second.
    const auto foreign = std::erase_if(rows, [&](const ServerRow& row) {
        const auto named = row.find(SERVER_KEY_FBID);
        return named != row.end() && named->second != player;
    });
    if (foreign > 0) logInfo("game server: " + std::to_string(foreign) + " rows of another player are left out");
    return rows;
}

/// `player` is the one player asked for, if there is one.
void get(Asker asker, std::string url, ProtocolUser::ReadCallback callback, const std::string& player = {}) {
    const GuardedCallback<bool, const ServerRows&> answer(asker, std::move(callback));
    const auto readRows = [answer, player](const HttpResponse& response) {
        // A failed request and a body that is not JSON both answer false with no rows. An empty
        // body is a success with no rows.
        const auto rows = response.succeeded ? ProtocolUser::convertJsonToValueMap(response.body) : std::nullopt;
        answer(rows.has_value(), rows ? rowsOf(*rows, player) : ServerRows());
    };
    // The lambda captures by reference, which works because the check calls it before returning.
    // If the check ever answers later, asker, url and readRows must be captured by value, and the
    // same goes for append.
    ProtocolUser::checkInternetConntectedServer([&](bool reachable) {
        if (reachable && asker.isListed()) Http::getInstance().send({.url = url}, readRows);
    });
}

}  // namespace

ProtocolUser::ProtocolUser() : url_(platform::settings().gameServerUrl) {}

std::string ProtocolUser::urlOf(std::string_view path, std::string_view type,
                                const std::vector<std::string>& queries) const {
    std::string url = url_;
    // No "?" or "=" is added here, so the constants have to bring them along.
    url.append(path).append(SERVER_API_KEY).append(formEncoded(apiKey_)).append("&").append(SERVER_TYPE).append(type);
    for (const std::string& query : queries) {
        // A query is empty when its pairs were, and skipping it avoids a stray "&".
        if (!query.empty()) url += "&" + query;
    }
    return url;
}

void ProtocolUser::updateDataUser(Asker asker, const std::string& id, const ServerRow& data, WriteCallback callback) {
    // The id goes into the address and the changed fields into the body, so data need not repeat
    // the id.
    post(asker, urlOf(SERVER_PATH_MEMBER, SERVER_TYPE_UPDATE, {playerQuery(id)}), data, std::move(callback));
}

void ProtocolUser::sendDataUser(Asker asker, const std::string& id, const ServerRow& data, WriteCallback callback) {
    append(asker, SERVER_PATH_MEMBER, id, data, std::move(callback));
}

void ProtocolUser::sendDataGame(Asker asker, const std::string& id, const ServerRow& data, WriteCallback callback) {
    append(asker, SERVER_PATH_COMPLETE, id, data, std::move(callback));
}

void ProtocolUser::append(Asker asker, std::string_view path, const std::string& id, const ServerRow& data,
                          WriteCallback callback) {
    if (id.empty()) return;
    checkInternetConntectedServer([&](bool reachable) {
        if (reachable) post(asker, urlOf(path, SERVER_TYPE_APPEND, {playerQuery(id)}), data, std::move(callback));
    });
}

void ProtocolUser::getDataUser(Asker asker, const std::string& id, ReadCallback callback) {
    // The id is passed a second time so that rowsOf can drop rows of other players.
    if (!id.empty()) get(asker, urlOf(SERVER_PATH_MEMBER, SERVER_TYPE_GET, {playerQuery(id)}), std::move(callback), id);
}

void ProtocolUser::getDataGame(Asker asker, const std::string& id, const ServerRow& pairs, ReadCallback callback) {
    getDataGame(asker, id, pairsOf(pairs), std::move(callback));
}

void ProtocolUser::getDataGame(Asker asker, const std::string& id, const ServerPairs& pairs, ReadCallback callback) {
    if (id.empty()) return;
    // An empty player turns the filter off, as the answer for everybody names many; the query
    // still carries the id that was given.
    const std::string player = id == SERVER_ID_ALL ? "" : id;
    get(asker, urlOf(SERVER_PATH_COMPLETE, SERVER_TYPE_GET, {playerQuery(id), convertToDataFacebook(pairs)}),
        std::move(callback), player);
}

void ProtocolUser::getDataGame(Asker asker, const std::vector<std::string>& ids, const ServerRow& pairs,
                               ReadCallback callback) {
    getDataGame(asker, ids, pairsOf(pairs), std::move(callback));
}

void ProtocolUser::getDataGame(Asker asker, const std::vector<std::string>& ids, const ServerPairs& pairs,
                               ReadCallback callback) {
    // With no ids the player query would be empty and left out, and the request would go out
    // without naming a player.
    if (ids.empty()) return;
    ServerPairs players;
    // The key repeats for each player, which a ServerRow could not hold. The ids 7 and 9 become
    // two pairs, key[]=7&key[]=9, with the brackets unescaped because keys are not encoded.
    for (const std::string& id : ids) players.emplace_back(std::string(SERVER_KEY_FBID) + "[]", id);
    getRequestDataGame(asker, convertToDataFacebook(players), convertToDataFacebook(pairs), std::move(callback));
}

void ProtocolUser::getRequestDataUser(Asker asker, const std::string& query, ReadCallback callback) {
    get(asker, urlOf(SERVER_PATH_MEMBER, SERVER_TYPE_GET, {query}), std::move(callback));
}

// No player is passed on, so rows are not filtered here, even when the queries name players.
void ProtocolUser::getRequestDataGame(Asker asker, const std::string& first, const std::string& second,
                                      ReadCallback callback) {
    get(asker, urlOf(SERVER_PATH_COMPLETE, SERVER_TYPE_GET, {first, second}), std::move(callback));
}

std::string ProtocolUser::convertToDataFacebook(const ServerRow& pairs) {
    return convertToDataFacebook(pairsOf(pairs));
}

std::string ProtocolUser::convertToDataFacebook(const ServerPairs& pairs) {
    std::string text;
    for (const auto& [key, value] : pairs) {
        if (!text.empty()) text += '&';
        // The value "x&b=1" under the key "a" becomes "a=x%26b%3D1" and stays one pair. Keys are
        // written as they are, so they must need no encoding.
        text += key + '=' + formEncoded(value);
    }
    return text;
}

std::optional<ServerRows> ProtocolUser::convertJsonToValueMap(std::string_view text) {
    if (text.empty()) return ServerRows();
    const std::optional<Value> answer = parseJson(text);
    if (!answer) return std::nullopt;
    // A single object counts as a list of one: {"a":"1"} and [{"a":"1"}] give the same rows.
    if (answer->isMap()) return ServerRows{rowOf(*answer)};

    ServerRows rows;
    for (const Value& element : answer->asVector()) {
        // Elements that are not objects are skipped without failing the rest, so there may be
        // fewer rows than elements.
        if (element.isMap()) rows.push_back(rowOf(element));
    }
    return rows;
}

}  // namespace quorvel
