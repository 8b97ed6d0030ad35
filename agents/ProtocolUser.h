// The one client of the game server, which keeps each player's record and level results.
//
// It never retries and keeps no queue. With an empty player id it sends nothing and calls nothing back, and an answer
// whose asker has gone is dropped. What is read of one player leaves out the rows that name another.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "agents/CallbackRegistry.h"

namespace quorvel {

using ServerRow = std::map<std::string, std::string>;
using ServerRows = std::vector<ServerRow>;
/// Sent in the order given, and a key may come twice.
using ServerPairs = std::vector<std::pair<std::string, std::string>>;

class ProtocolUser : public engine::Singleton<ProtocolUser>, public CallbackTarget {
public:
    using WriteCallback = std::function<void(bool ok)>;
    using ReadCallback = std::function<void(bool ok, const ServerRows& rows)>;

    ProtocolUser();

    std::string getApiKey() const { return apiKey_; }
    void setApiKey(std::string apiKey) { apiKey_ = std::move(apiKey); }
    std::string getUrl() const { return url_; }
    void setUrl(std::string url) { url_ = std::move(url); }

    // A write for an asker that is not listed sends nothing and calls back false at once.

    /// Changes fields of a user record. This one is sent even with an empty id.
    void updateDataUser(Asker asker, const std::string& id, const ServerRow& data, WriteCallback callback = {});
    void sendDataUser(Asker asker, const std::string& id, const ServerRow& data, WriteCallback callback = {});
    void sendDataGame(Asker asker, const std::string& id, const ServerRow& data, WriteCallback callback);

    void getDataUser(Asker asker, const std::string& id, ReadCallback callback);
    /// The level results of one player, or of everybody for the id "all".
    void getDataGame(Asker asker, const std::string& id, const ServerRow& pairs, ReadCallback callback);
    void getDataGame(Asker asker, const std::string& id, const ServerPairs& pairs, ReadCallback callback);
    void getDataGame(Asker asker, const std::vector<std::string>& ids, const ServerRow& pairs, ReadCallback callback);
    void getDataGame(Asker asker, const std::vector<std::string>& ids, const ServerPairs& pairs, ReadCallback callback);

    /// The queries are pairs that have been joined already.
    void getRequestDataUser(Asker asker, const std::string& query, ReadCallback callback);
    void getRequestDataGame(Asker asker, const std::string& first, const std::string& second, ReadCallback callback);

    /// Joins pairs as a form does, so that no value can add or change a pair.
    static std::string convertToDataFacebook(const ServerRow& pairs);
    static std::string convertToDataFacebook(const ServerPairs& pairs);
    /// None for a text that is neither empty nor JSON.
    static std::optional<ServerRows> convertJsonToValueMap(std::string_view text);

    /// Where a test of the connection would go; it says yes at once.
    static void checkInternetConntectedServer(const std::function<void(bool reachable)>& callback) { callback(true); }

private:
    std::string urlOf(std::string_view path, std::string_view type, const std::vector<std::string>& queries) const;
    void append(Asker asker, std::string_view path, const std::string& id, const ServerRow& data,
                WriteCallback callback);

    std::string apiKey_;
    std::string url_;
};

}  // namespace quorvel
