#include "standins/Network.h"

#include "Classes/ux/Constants.h"
#include "engine/io/Files.h"
#include "engine/scene/Stage.h"
#include "platform/Settings.h"
#include "standins/Cast.h"

namespace standins {

using namespace engine;

namespace {

constexpr int kOk = 200;
constexpr int kNotFound = 404;

Service serviceAt(const std::string& url) {
    const platform::Settings& settings = platform::settings();
    if (url.starts_with(settings.gameServerUrl + quorvel::SERVER_PATH_COMPLETE)) return Service::LevelResults;
    if (url.starts_with(settings.gameServerUrl + quorvel::SERVER_PATH_MEMBER)) return Service::UserRecords;
    if (url.starts_with(settings.configServerUrl + "getdata/")) return Service::Configuration;
    return url == settings.facebookProbeUrl ? Service::Probe : Service::Pictures;
}

std::optional<std::string> socialPage(const std::string& url) {
    if (url == kSocialUrl) return "";
    const auto pictureOf = [](const Person& person) {
        return Files::getInstance().read("standins/person_" + std::string(person.id) + ".png");
    };
    if (url.starts_with(kPlayer.pictureUrl())) return pictureOf(kPlayer);
    for (const Person& person : kFriends) {
        if (url.starts_with(person.pictureUrl())) return pictureOf(person);
    }
    return std::nullopt;
}

/// The client knows no such scheme and fails the request in its turn; the page then takes the failure's place.
Http::Callback answeringWith(std::optional<std::string> page, Http::Callback callback) {
    return [page = std::move(page), callback = std::move(callback)](const HttpResponse& failure) {
        callback({.code = page ? kOk : kNotFound,
                  .succeeded = page.has_value(),
                  .body = page.value_or(""),
                  .tag = failure.tag});
    };
}

Http::Callback delayed(float seconds, Http::Callback callback) {
    return [seconds, callback = std::move(callback)](const HttpResponse& response) {
        Stage::getInstance().after(seconds, std::bind_front(callback, response));
    };
}

Http::Callback repeated(int times, Http::Callback callback) {
    return [times, callback = std::move(callback)](const HttpResponse& response) {
        for (int i = 0; callback && i < times; ++i) callback(response);
    };
}

/// A server that never answers is not the end of it: the client gives up in time.
Http::Callback timingOut(const HttpRequest& request, Http::Callback callback) {
    return delayed(static_cast<float>(request.timeoutSeconds),
                   [callback = std::move(callback)](const HttpResponse& unheard) {
                       if (callback) callback({.tag = unheard.tag, .error = "timed out"});
                   });
}

}  // namespace

void Network::route(HttpRequest& request, Http::Callback& callback) {
    requests_.add(request);
    const Manner manner = answers_.mannerOf(serviceAt(request.url));
    callback =
        manner.times == 0 ? timingOut(request, std::move(callback)) : repeated(manner.times, std::move(callback));
    if (manner.delay > 0) callback = delayed(manner.delay, std::move(callback));
    if (manner.fails) request.url.clear();
    if (request.url.starts_with(kUploadsUrl)) {
        request.url.replace(0, kUploadsUrl.size(), uploadFolderUrl_);
        // The picture keeps the name that the game took from the address as it was, and the key shows the server
        // that the request is the game's own.
        if (!keyPair_.empty()) request.url += (request.url.find('?') == std::string::npos ? '?' : '&') + keyPair_;
    }
    if (request.url.starts_with(kSocialUrl)) callback = answeringWith(socialPage(request.url), std::move(callback));
}

}  // namespace standins
