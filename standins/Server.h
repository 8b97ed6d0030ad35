// The game server and the configuration server in one, speaking real HTTP on a free port of 127.0.0.1.
//
// It serves several connections at once, on threads of its own, and only to those who have the key that it made for
// this run, whose requests go first; the records are worked on by one request at a time. A connection that says
// nothing is soon closed, one that is slow to say it is closed at its deadline, and a stop closes them all at once. Of
// the engine it uses nothing but Files, which must outlive it, and the search paths only before it serves.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace platform {
struct Settings;
}

namespace standins {

class Server {
public:
    /// Connections open at once, whether served or waiting. When one more comes, the oldest of those that have not sent
    /// a whole head of a request with the key is closed to make room; when there is none, the newcomer. A newcomer
    /// that has sent a whole head without the key, or kept silent for a quarter of a second in the system's queue,
    /// makes no room: it is closed itself.
    static constexpr std::size_t kMostConnections = 64;

    /// Keeps its records in the folder, whose name ends in '/'. A fault is logged when it cannot listen.
    /// With an alias, the configuration names the pictures under that, and not under uploadFolderUrl().
    explicit Server(const std::string& folder, std::string_view uploadsAlias = {});
    ~Server();

    /// Ends in '/'.
    const std::string& url() const;
    std::string gameServerUrl() const { return url() + "getapi/"; }
    std::string uploadFolderUrl() const;
    const std::string& apiKey() const;
    /// "api_key=" and the key: a request that carries it in its address is the game's own, and goes first.
    std::string keyPair() const;
    /// Writes its addresses and its key into the settings.
    void introduceTo(platform::Settings& settings) const;

private:
    class Site;

    std::unique_ptr<Site> site_;
};

}  // namespace standins
