#include "standins/Server.h"

#include <httplib.h>

#include <chrono>
#include <mutex>
#include <thread>

#include "Classes/ux/JsonUtils.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/io/Files.h"
#include "platform/Settings.h"
#include "standins/Cast.h"
#include "standins/Connections.h"
#include "standins/GameService.h"
#include "standins/Rivals.h"
#include "standins/Token.h"

namespace standins {

using namespace engine;
using httplib::Request;
using httplib::Response;

namespace {

constexpr char kLoopback[] = "127.0.0.1";
constexpr std::size_t kMaxBodyBytes = 8192;
/// The request line and the headers: the library takes lines of up to 8 KB, and the game's requests need far less.
constexpr std::size_t kMaxHeadBytes = 16384;
constexpr int kBadRequest = 400;
constexpr int kForbidden = 403;
constexpr int kNotFound = 404;

// Any local program can connect, so one that connects and says nothing, or says it a byte at a time, must hold up no
// other for long, one that says too much must not fill the game's memory, and a crowd of them must neither fill the
// game's table of open files nor keep the game's own requests out.
constexpr Connections::Limits kLimits{.workers = 16,
                                      // As many as the game's client opens to one server.
                                      .keptForOwn = 4,
                                      .open = Server::kMostConnections,
                                      .deadline = std::chrono::seconds(3),
                                      .idle = std::chrono::seconds(1),
                                      .wait = std::chrono::seconds(2),
                                      .bytes = kMaxHeadBytes + kMaxBodyBytes,
                                      .betweenClosings = std::chrono::milliseconds(1),
                                      // The game's client speaks as soon as it has connected.
                                      .queued = std::chrono::milliseconds(250)};

ValueMap configuration(const std::string& uploadsUrl) {
    ValueVector apps;
    for (const SampleApp& app : kSampleApps) {
        const std::string pictures = uploadsUrl + std::string(app.key);
        apps.emplace_back(ValueMap{{"name", app.name},
                                   {"packege", app.package()},
                                   {"moreicon", pictures + "_icon.png"},
                                   {"moreicon_2", ""},
                                   {"interstitial", pictures + "_wide.png"},
                                   {"interstitial_2", pictures + "_tall.png"}});
    }
    const ValueMap switches{
        {"isRewardReview", true}, {"isRewardMoreGame", true}, {"limitTime", true}, {"shareBonus", true}};
    return {{"otherapp", apps}, {"customjson", switches}};
}

/// Every answer goes whole. The library would build one of many ranges in memory, a copy of the whole for each: a few
/// kilobytes of "0-," would make a picture hundreds of megabytes.
void takingNoRanges(Request& request) {
    request.ranges.clear();
    request.headers.erase("Range");
}

void sendJson(Response& response, const Value& value) {
    response.set_content(quorvel::JsonUtils::toJsonString(value), "application/json");
}

/// Found before any thread serves: the game sets its search paths as it launches, and anyone may ask for a picture.
std::string picturesFolder() {
    const std::string icon = "standins/" + std::string(kSampleApps.front().key) + "_icon.png";
    const std::optional<std::string> path = Files::getInstance().resolve(icon);
    return path ? Files::beside(*path, "") : std::string();
}

}  // namespace

class Server::Site : private httplib::Server {
public:
    Site(const std::string& folder, std::string_view uploadsAlias)
        : databasePath_(folder + "server.db"),
          uploadsAlias_(uploadsAlias),
          picturesFolder_(picturesFolder()),
          levelFolders_(Files::getInstance().folders()) {
        // Before any thread serves, so that what is wrong with it is said as the game starts, on the game's own thread.
        if (Records::foundAt(databasePath_)) game_.emplace(databasePath_, levelFolders_);
        addRoutes();
        start();
    }

    ~Site() override {
        // Rather than wait for the workers, which may be in the middle of a slow client's request.
        connections_.shutAll();
        stop();
        if (thread_.joinable()) thread_.join();
    }

    std::string uploadFolderUrl() const { return url + "data/upload/"; }
    std::string keyPair() const { return "api_key=" + apiKey; }

    std::string url;
    const std::string apiKey = randomToken();

private:
    using Operation = Records::Rows (GameService::*)(const GameService::Params&);

    void addRoutes() {
        Get("/getapi/member/", serving(&GameService::readMember));
        Post("/getapi/member/", serving(&GameService::writeMember));
        Get("/getapi/complete/", serving(&GameService::readResults));
        Post("/getapi/complete/", serving(&GameService::writeResult));
        Get(R"(/data/upload/(\w{1,64}\.png))", [this](const Request& request, Response& response) {
            // By its whole path, so that the search paths are not read while the game may change them.
            const std::string path = picturesFolder_ + request.matches.str(1);
            if (const auto picture = picturesFolder_.empty() ? std::nullopt : Files::getInstance().read(path)) {
                response.set_content(*picture, "image/png");
            } else {
                response.status = kNotFound;
            }
        });
        Get(R"(/getdata/api_key=(\w{0,64})&id=.{0,64})", [this](const Request& request, Response& response) {
            if (!admits(request.matches.str(1), response)) return;
            sendJson(response, configuration(uploadsAlias_.empty() ? uploadFolderUrl() : uploadsAlias_));
        });
    }

    void start() {
        new_task_queue = [] { return Connections::newQueue(); };
        set_tcp_nodelay(true);
        set_payload_max_length(kMaxBodyBytes);
        // The library's own options would let another program share the port.
        set_socket_options([](socket_t) {});

        const int port = bind_to_any_port(kLoopback);
        if (port < 0) return logFault("the stand-in server", "cannot listen on this machine");
        url = format("http://%s:%d/", kLoopback, port);
        // The library's queue holds five connections, and a sixth would wait a second before it tried again.
        ::listen(svr_sock_, SOMAXCONN);

        thread_ = std::thread([this] { listen_after_bind(); });
        // Until then stop() would do nothing.
        while (!is_running()) std::this_thread::yield();
    }

    /// From the thread that takes the connections: they are read and closed elsewhere.
    bool process_and_close_socket(socket_t socket) override {
        connections_.take(socket);
        return true;
    }

    /// One request, and the connection is closed.
    void exchange(httplib::Stream& stream) {
        bool closed = false;
        process_request(stream, /*close_connection=*/true, closed, takingNoRanges);
    }

    /// Whether the first line of a request carries the run's key, as every request of the game's own does: a picture's
    /// gets it on the way, from the stand-in network.
    bool carriesTheKey(std::string_view requestLine) const {
        const std::size_t method = requestLine.find(' ');
        const std::size_t version = requestLine.rfind(' ');
        if (method == std::string_view::npos || version <= method) return false;
        const std::string_view target = requestLine.substr(method + 1, version - method - 1);
        const std::string pair = keyPair();
        for (std::size_t at = target.find(pair); at != std::string_view::npos; at = target.find(pair, at + 1)) {
            const std::size_t end = at + pair.size();
            if (end == target.size() || target[end] == '&') return true;
        }
        return false;
    }

    bool admits(const std::string& key, Response& response) const {
        if (key != apiKey) response.status = kForbidden;
        return key == apiKey;
    }

    Handler serving(Operation operation) {
        return [this, operation](const Request& request, Response& response) {
            if (!admits(request.get_param_value("api_key"), response)) return;
            const std::scoped_lock oneAtATime(recordsInUse_);
            // A new file is made only now, since many a run never asks.
            if (!game_) game_.emplace(databasePath_, levelFolders_);
            if (const Records::Rows rows = std::invoke(operation, *game_, request.params)) {
                sendJson(response, *rows);
            } else {
                response.status = kBadRequest;
            }
        };
    }

    std::string databasePath_;
    std::string uploadsAlias_;
    const std::string picturesFolder_;
    const LevelFolders levelFolders_;
    std::mutex recordsInUse_;
    std::optional<GameService> game_;
    Connections connections_{kLimits, [this](std::string_view requestLine) { return carriesTheKey(requestLine); },
                             [this](httplib::Stream& stream) { exchange(stream); }};
    std::thread thread_;
};

Server::Server(const std::string& folder, std::string_view uploadsAlias)
    : site_(std::make_unique<Site>(folder, uploadsAlias)) {}

Server::~Server() = default;

const std::string& Server::url() const {
    return site_->url;
}

std::string Server::uploadFolderUrl() const {
    return site_->uploadFolderUrl();
}

const std::string& Server::apiKey() const {
    return site_->apiKey;
}

std::string Server::keyPair() const {
    return site_->keyPair();
}

void Server::introduceTo(platform::Settings& settings) const {
    settings.gameServerUrl = gameServerUrl();
    settings.gameServerApiKey = apiKey();
    settings.configServerUrl = url();
    settings.configServerApiKey = apiKey();
}

}  // namespace standins
